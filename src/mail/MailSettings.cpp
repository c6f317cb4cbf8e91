#include "mail/MailSettings.h"

#include "platform/core/UserFiles.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QVariant>

namespace {

// The settings file is read from bytes, never opened by QSettings, which
// would block on a FIFO and read a file of any size. What follows reads
// QSettings' INI format as QSettings does for text values, so that the file
// lumera-mail-setup writes through QSettings reads back the same.

bool IsIniSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\r';
}

int HexValue(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

int OctValue(char C)
{
    return C >= '0' && C <= '7' ? C - '0' : -1;
}

// The next line from Pos: blank and comment lines (";" first) skipped; a
// quoted part or a backslash carries it over a line end; ";" outside quotes
// ends it. Equals is the place of its first "=" outside quotes, or -1.
bool NextIniLine(QByteArrayView Data, qsizetype &Pos, QByteArrayView &Line, qsizetype &Equals)
{
    const qsizetype Size = Data.size();
    bool InQuotes = false;
    Equals = -1;
    qsizetype Start = Pos;
    while (Start < Size && IsIniSpace(Data.at(Start)))
        ++Start;
    qsizetype I = Start;
    while (I < Size) {
        const char C = Data.at(I++);
        if (C == '=') {
            if (!InQuotes && Equals == -1)
                Equals = I - 1;
        } else if (C == '\n' || C == '\r') {
            if (I == Start + 1) {
                ++Start;
            } else if (!InQuotes) {
                --I;
                break;
            }
        } else if (C == '\\') {
            if (I < Size) {
                const char Escaped = Data.at(I++);
                if (I < Size) {
                    const char After = Data.at(I);
                    if ((Escaped == '\n' && After == '\r') || (Escaped == '\r' && After == '\n'))
                        ++I;
                }
            }
        } else if (C == '"') {
            InQuotes = !InQuotes;
        } else if (C == ';') {
            if (I == Start + 1) {
                while (I < Size && Data.at(I) != '\n' && Data.at(I) != '\r')
                    ++I;
                while (I < Size && IsIniSpace(Data.at(I)))
                    ++I;
                Start = I;
            } else if (!InQuotes) {
                --I;
                break;
            }
        }
    }
    Pos = I;
    Line = Data.sliced(Start, I - Start);
    if (Equals >= 0)
        Equals -= Start;
    return !Line.isEmpty();
}

// A key or section name: "\" stands for "/", "%XX" and "%UXXXX" for one
// character.
QString UnescapeIniKey(QByteArrayView Key)
{
    const QString Decoded = QString::fromUtf8(Key);
    const qsizetype Size = Decoded.size();
    QString Result;
    qsizetype I = 0;
    while (I < Size) {
        const QChar C = Decoded.at(I);
        if (C == u'\\') {
            Result += u'/';
            ++I;
            continue;
        }
        if (C != u'%' || I == Size - 1) {
            Result += C;
            ++I;
            continue;
        }
        qsizetype First = I + 1;
        qsizetype Digits = 2;
        if (Decoded.at(I + 1) == u'U') {
            ++First;
            Digits = 4;
        }
        bool Ok = false;
        const ushort Code =
            First + Digits <= Size ? QStringView(Decoded).sliced(First, Digits).toUShort(&Ok, 16) : 0;
        if (!Ok) {
            Result += u'%';
            ++I;
            continue;
        }
        Result += QChar(Code);
        I = First + Digits;
    }
    return Result;
}

void ChopIniBlanks(QString &Text, qsizetype Limit)
{
    while (Text.size() > Limit && (Text.back() == u' ' || Text.back() == u'\t'))
        Text.chop(1);
}

// A value: quoted parts, backslash escapes (\n, \x41, \101, a line end),
// blanks around it dropped unless quoted, and a comma outside quotes making
// a list. True for a list, which then is in List; otherwise Text holds it.
bool UnescapeIniValue(QByteArrayView Value, QString &Text, QStringList &List)
{
    const qsizetype Size = Value.size();
    QStringDecoder FromUtf8(QStringDecoder::Utf8);
    bool IsList = false;
    bool InQuotes = false;
    bool Quoted = false;
    bool Chop = true; // false when the value ends inside an escape
    qsizetype I = 0;
    auto SkipBlanks = [&] {
        while (I < Size && (Value.at(I) == ' ' || Value.at(I) == '\t'))
            ++I;
    };
    SkipBlanks();
    qsizetype ChopLimit = Text.size();
    while (I < Size) {
        const char C = Value.at(I);
        if (C == '\\') {
            if (++I >= Size) {
                Chop = false;
                break;
            }
            const char Escaped = Value.at(I++);
            static constexpr char Simple[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                                 {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                                 {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool Done = false;
            for (const auto &Code : Simple) {
                if (Escaped == Code[0]) {
                    Text += QLatin1Char(Code[1]);
                    Done = true;
                    break;
                }
            }
            const bool Hex = Escaped == 'x' && I < Size && HexValue(Value.at(I)) >= 0;
            if (!Done && (Hex || OctValue(Escaped) >= 0)) {
                const int Base = Hex ? 16 : 8;
                char16_t Code = Hex ? 0 : static_cast<char16_t>(OctValue(Escaped));
                for (int Digit = 0;
                     I < Size && (Digit = Hex ? HexValue(Value.at(I)) : OctValue(Value.at(I))) >= 0; ++I)
                    Code = static_cast<char16_t>(Code * Base + Digit);
                Text += QChar(Code);
                if (I >= Size) {
                    Chop = false;
                    break;
                }
            } else if (!Done && Escaped == 'x' && I >= Size) {
                Chop = false;
                break;
            } else if (!Done && (Escaped == '\n' || Escaped == '\r') && I < Size) {
                const char After = Value.at(I);
                if ((After == '\n' || After == '\r') && After != Escaped)
                    ++I;
            }
            // Any other escaped character is dropped.
            ChopLimit = Text.size();
        } else if (C == '"') {
            ++I;
            Quoted = true;
            InQuotes = !InQuotes;
            if (!InQuotes) {
                SkipBlanks();
                ChopLimit = Text.size();
            }
        } else if (C == ',' && !InQuotes) {
            if (!Quoted)
                ChopIniBlanks(Text, ChopLimit);
            if (!IsList) {
                IsList = true;
                List.clear();
            }
            List.append(Text);
            Text.clear();
            Quoted = false;
            ++I;
            SkipBlanks();
            ChopLimit = Text.size();
        } else {
            qsizetype End = I + 1;
            while (End < Size && Value.at(End) != '\\' && Value.at(End) != '"' && Value.at(End) != ',')
                ++End;
            Text += FromUtf8(Value.sliced(I, End - I));
            I = End;
        }
    }
    if (Chop && !Quoted)
        ChopIniBlanks(Text, ChopLimit);
    if (IsList)
        List.append(Text);
    return IsList;
}

// A value's text as QSettings::value().toString() gives it: "@@" stands
// for "@"; "@ByteArray(...)", "@Variant(...)" and the like are values of
// other types, turned into text as QVariant does.
QString IniText(const QString &Value)
{
    if (!Value.startsWith(u'@'))
        return Value;
    if (Value.endsWith(u')')) {
        if (Value.startsWith(QLatin1StringView("@ByteArray(")))
            return QVariant(QStringView(Value).sliced(11, Value.size() - 12).toLatin1()).toString();
        const bool Stamp = Value.startsWith(QLatin1StringView("@DateTime("));
        if (Stamp || Value.startsWith(QLatin1StringView("@Variant("))) {
            QByteArray Bytes = QStringView(Value).sliced(Stamp ? 10 : 9).toLatin1();
            QDataStream Stream(&Bytes, QIODevice::ReadOnly);
            Stream.setVersion(Stamp ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant Result;
            Stream >> Result;
            return Result.toString();
        }
        // A rectangle, size or point has no text; with the wrong number of
        // numbers it is text after all.
        const qsizetype Numbers = Value.count(u' ') + 1;
        if ((Value.startsWith(QLatin1StringView("@Rect(")) && Numbers == 4) ||
            ((Value.startsWith(QLatin1StringView("@Size(")) ||
              Value.startsWith(QLatin1StringView("@Point("))) &&
             Numbers == 2) ||
            Value == QLatin1StringView("@Invalid()"))
            return {};
    }
    if (Value.startsWith(QLatin1StringView("@@")))
        return Value.sliced(1);
    return Value;
}

// Every key of the file's groups ("Group/Key") with its text; a list reads
// as an empty text, as QSettings gives it. A later key replaces an earlier
// one. Keys before the first group or in [General] are left out: QSettings
// does not look there for a key of a group, even one written "Group\Key".
QHash<QString, QString> ReadIni(QByteArrayView Data)
{
    QHash<QString, QString> Result;
    if (Data.startsWith("\xef\xbb\xbf"))
        Data = Data.sliced(3);
    QString Section;
    qsizetype Pos = 0;
    QByteArrayView Line;
    qsizetype Equals = -1;
    while (NextIniLine(Data, Pos, Line, Equals)) {
        if (Line.startsWith('[')) {
            qsizetype Close = Line.indexOf(']');
            if (Close < 0)
                Close = Line.size();
            const QByteArrayView Name = Line.first(Close).sliced(1).trimmed();
            if (Name.compare("general", Qt::CaseInsensitive) == 0)
                Section.clear();
            else if (Name.compare("%general", Qt::CaseInsensitive) == 0)
                Section = QString::fromLatin1(Name.sliced(1)) + u'/';
            else
                Section = UnescapeIniKey(Name) + u'/';
            continue;
        }
        if (Equals < 0 || Section.isEmpty())
            continue;
        QString Text;
        QStringList List;
        const bool IsList = UnescapeIniValue(Line.sliced(Equals + 1), Text, List);
        Result.insert(Section + UnescapeIniKey(Line.first(Equals).trimmed()),
                      IsList ? QString() : IniText(Text));
    }
    return Result;
}

// A line break or any other control character.
bool HoldsControl(const QString &Text)
{
    for (const QChar C : Text) {
        const QChar::Category Category = C.category();
        if (Category == QChar::Other_Control || Category == QChar::Separator_Line ||
            Category == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

} // namespace

bool MailSettings::IsComplete() const
{
    return !Server.trimmed().isEmpty() && !Account.trimmed().isEmpty() && !Password.isEmpty() &&
           !Organiser.trimmed().isEmpty() && Port > 0 && Port <= 65535;
}

QString MailSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Lumera/mail.ini");
}

QString MailSettingsGroup()
{
    return QStringLiteral("Mail");
}

std::optional<MailSettings> ReadMailSettingsFile()
{
    const QString File = MailSettingsFile();
    const std::optional<QByteArray> Bytes = ReadSmallRegularFile(File, MaxMailSettingsBytes);
    if (!Bytes)
        return std::nullopt;
    const QHash<QString, QString> Ini = ReadIni(*Bytes);
    const QString Group = MailSettingsGroup() + u'/';
    const QString Organiser = Ini.value(Group + QStringLiteral("Organiser"));
    // The closing notice shows the address; no line of it may come from the file.
    if (HoldsControl(Organiser))
        return std::nullopt;
    MailSettings Result;
    Result.Server = Ini.value(Group + QStringLiteral("Server")).trimmed();
    Result.Account = Ini.value(Group + QStringLiteral("Account")).trimmed();
    Result.Organiser = Organiser.trimmed();
    const auto Port = Ini.constFind(Group + QStringLiteral("Port"));
    if (Port != Ini.constEnd()) {
        bool Ok = false;
        Result.Port = Port->trimmed().toInt(&Ok);
        if (!Ok)
            Result.Port = 0;
    }
    const QString CaFile = Ini.value(Group + QStringLiteral("CaFile")).trimmed();
    if (!CaFile.isEmpty())
        Result.CaFile = QFileInfo(QFileInfo(File).dir(), CaFile).absoluteFilePath();
    return Result;
}

QString OrganiserAddress()
{
    const std::optional<MailSettings> Stored = ReadMailSettingsFile();
    return Stored ? Stored->Organiser : QString();
}
