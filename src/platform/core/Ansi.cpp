#include "platform/core/Ansi.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <utility>
#include <vector>

namespace {

constexpr const char *CodePage = "windows-1251";

// The code page both ways, asked of the codec once. A character has a byte
// only when the codec encodes it to that one byte and decodes the byte back
// to it: ICU reports unmappable characters by substitution with its own byte
// (0x1A) or by best-fit bytes that do not come back, and "?" stays the one
// replacement. Every such character is the decoding of its byte, so the 256
// bytes give all of them.
class CodePageTable
{
public:
    CodePageTable()
    {
        Bytes.fill('?');
        for (int Code = 0; Code < 0x80; ++Code)
            Bytes[Code] = static_cast<char>(Code);
        QStringDecoder Decoder(CodePage, QStringConverter::Flag::Stateless);
        QStringEncoder Encoder(CodePage, QStringConverter::Flag::Stateless);
        for (int Code = 0; Code < 256; ++Code) {
            const char Byte = static_cast<char>(Code);
            Decoder.resetState();
            const QString Text = Decoder.decode(QByteArrayView(&Byte, 1));
            // A byte that the codec does not decode to one unit is kept as
            // the codec gives it, for the decoding of whole texts.
            if (Text.size() != 1) {
                Unusual.emplace_back(Byte, Text);
                continue;
            }
            Characters[Code] = Text.at(0).unicode();
            if (Code < 0x80)
                continue;
            Encoder.resetState();
            const QByteArray Back = Encoder.encode(Text);
            if (!Encoder.hasError() && Back.size() == 1 && Back.at(0) == Byte)
                Bytes[Characters[Code]] = Byte;
        }
    }

    // The byte of Character, "?" when it has none.
    char ByteOf(char32_t Character) const { return Character < Bytes.size() ? Bytes[Character] : '?'; }

    // True when every byte decodes to one unit, CharacterOf.
    bool Plain() const { return Unusual.empty(); }
    char16_t CharacterOf(char Byte) const { return Characters[static_cast<unsigned char>(Byte)]; }

    void AppendText(QString &Text, char Byte) const
    {
        for (const auto &[Which, Decoded] : Unusual) {
            if (Which == Byte) {
                Text += Decoded;
                return;
            }
        }
        Text += QChar(CharacterOf(Byte));
    }

private:
    std::array<char16_t, 256> Characters{};
    std::array<char, 0x10000> Bytes{}; // of every character of the BMP
    std::vector<std::pair<char, QString>> Unusual;
};

const CodePageTable &Table()
{
    static const CodePageTable Built;
    return Built;
}

// Calls Each with every code point of Text; a lone surrogate counts as
// U+FFFD, as QString::toUcs4 gives it.
template <typename Visitor> void ForEachCodePoint(QStringView Text, Visitor Each)
{
    const qsizetype Size = Text.size();
    for (qsizetype i = 0; i < Size; ++i) {
        const QChar Unit = Text.at(i);
        if (!Unit.isSurrogate()) {
            Each(static_cast<char32_t>(Unit.unicode()));
        } else if (Unit.isHighSurrogate() && i + 1 < Size && Text.at(i + 1).isLowSurrogate()) {
            Each(QChar::surrogateToUcs4(Unit, Text.at(i + 1)));
            ++i;
        } else {
            Each(static_cast<char32_t>(QChar::ReplacementCharacter));
        }
    }
}

} // namespace

QByteArray ToAnsi(QStringView Text)
{
    const CodePageTable &Page = Table();
    QByteArray Result(Text.size(), Qt::Uninitialized);
    char *Out = Result.data();
    ForEachCodePoint(Text, [&](char32_t Code) { *Out++ = Page.ByteOf(Code); });
    Result.truncate(Out - Result.constData());
    return Result;
}

QString FromAnsi(QByteArrayView Bytes)
{
    const CodePageTable &Page = Table();
    if (Page.Plain()) {
        QString Result(Bytes.size(), Qt::Uninitialized);
        char16_t *Out = reinterpret_cast<char16_t *>(Result.data());
        for (const char Byte : Bytes)
            *Out++ = Page.CharacterOf(Byte);
        return Result;
    }
    QString Result;
    Result.reserve(Bytes.size());
    for (const char Byte : Bytes)
        Page.AppendText(Result, Byte);
    return Result;
}

bool IsAnsiRepresentable(QStringView Text)
{
    const CodePageTable &Page = Table();
    bool Representable = true;
    ForEachCodePoint(Text, [&](char32_t Code) {
        if (Code >= 0x80 && Page.ByteOf(Code) == '?')
            Representable = false;
    });
    return Representable;
}
