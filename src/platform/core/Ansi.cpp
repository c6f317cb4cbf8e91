#include "platform/core/Ansi.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr const char *CodePage = "windows-1251";

// ICU reports unmappable characters by substitution with its own byte (0x1A);
// mapping per character keeps "?" as the one replacement.
char AnsiByteOf(char32_t Code)
{
    QStringEncoder Encoder(CodePage, QStringConverter::Flag::Stateless);
    const QString One = QString::fromUcs4(&Code, 1);
    const QByteArray Bytes = Encoder.encode(One);
    if (Encoder.hasError() || Bytes.size() != 1)
        return '?';
    QStringDecoder Decoder(CodePage, QStringConverter::Flag::Stateless);
    const QString Back = Decoder.decode(Bytes);
    return Back == One ? Bytes.at(0) : '?';
}

} // namespace

QByteArray ToAnsi(QStringView Text)
{
    QByteArray Result;
    Result.reserve(Text.size());
    const QList<uint> Codes = Text.toUcs4();
    for (uint Code : Codes) {
        if (Code < 0x80)
            Result.append(static_cast<char>(Code));
        else
            Result.append(AnsiByteOf(static_cast<char32_t>(Code)));
    }
    return Result;
}

QString FromAnsi(QByteArrayView Bytes)
{
    QStringDecoder Decoder(CodePage, QStringConverter::Flag::Stateless);
    return Decoder.decode(Bytes);
}

bool IsAnsiRepresentable(QStringView Text)
{
    const QList<uint> Codes = Text.toUcs4();
    for (uint Code : Codes) {
        if (Code >= 0x80 && AnsiByteOf(static_cast<char32_t>(Code)) == '?')
            return false;
    }
    return true;
}
