/*
 * Reads RTF into a QTextDocument in one pass. Run scans the bytes and keeps a stack of GroupState:
 * '{' pushes a copy of the top state, '}' pops it, and control words change the top. Plain bytes
 * gather in Pending and are decoded with the current code page only at Flush. Format changes,
 * group edges and directly inserted characters call Flush first, so each run of text takes the
 * format in force while it was read. Font-table text becomes font names rather than document text,
 * and ignored destinations drop their text.
 */
#include "platform/widgets/RtfReader.h"

#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>
#include <vector>

namespace {

// The formatting in force for one group. It is copied on '{', so changes made inside a group are
// undone at its '}'.
struct GroupState
{
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int Font = -1;
    int HalfPoints = 0;
    int SkipAfterUnicode = 1;
    bool Skip = false; // an ignored destination
    bool FontTable = false;
};

class Reader
{
public:
    Reader(QTextDocument *Document, QByteArrayView Rtf) : Cursor(Document), Rtf(Rtf) {}

    void Run()
    {
        // The bottom state is never popped, so State() always has a group, even when the braces
        // are unbalanced.
        States.push_back(GroupState());
        while (Position < Rtf.size()) {
            const char C = Rtf[Position++];
            if (C == '{') {
                Flush();
                States.push_back(States.back());
            } else if (C == '}') {
                Flush();
                // A font name whose ';' never came is still recorded when the font-table group
                // closes.
                if (States.back().FontTable && !FontName.isEmpty())
                    EndFontName();
                if (States.size() > 1)
                    States.pop_back();
            } else if (C == '\\') {
                ControlSymbolOrWord();
            } else if (C == '\r' || C == '\n') {
                continue;
            } else {
                Text(static_cast<unsigned char>(C));
            }
        }
        Flush();
        DropClosingParagraph();
    }

private:
    // A document ends with \par; the empty block after it is not a line.
    void DropClosingParagraph()
    {
        QTextBlock Last = Cursor.document()->lastBlock();
        // An empty last block that follows another block is the one the closing \par made;
        // deleting the character before it removes that break.
        if (Last.length() <= 1 && Last.previous().isValid()) {
            Cursor.movePosition(QTextCursor::End);
            Cursor.deletePreviousChar();
        }
    }

    GroupState &State() { return States.back(); }

    void ControlSymbolOrWord()
    {
        if (Position >= Rtf.size())
            return;
        const char C = Rtf[Position];
        if (std::isalpha(static_cast<unsigned char>(C))) {
            ControlWord();
            return;
        }
        ++Position;
        switch (C) {
        case '\'': {
            // \'hh needs two hex digits. The pair is consumed even when it does not parse, and the
            // byte joins Pending to be decoded with the code page.
            if (Position + 2 <= Rtf.size()) {
                bool Ok = false;
                const int Byte = QByteArray(Rtf.data() + Position, 2).toInt(&Ok, 16);
                Position += 2;
                if (Ok)
                    Text(static_cast<unsigned char>(Byte));
            }
            break;
        }
        case '*':
            // Because the state is copied into nested groups, those groups are skipped too.
            State().Skip = true;
            break;
        case '~':
            Character(QChar(0x00A0));
            break;
        case '\r':
        case '\n':
            // A backslash before a line break is a paragraph mark.
            Paragraph();
            break;
        case '-':
            break;
        default:
            Text(static_cast<unsigned char>(C));
        }
    }

    void ControlWord()
    {
        const qsizetype Start = Position;
        while (Position < Rtf.size() && std::isalpha(static_cast<unsigned char>(Rtf[Position])))
            ++Position;
        const QByteArray Word(Rtf.data() + Start, Position - Start);
        bool HasParameter = false;
        int Parameter = 0;
        const qsizetype NumberStart = Position;
        // The parameter is an optional '-' followed by digits; a lone '-' gives no parameter,
        // since toInt fails on it.
        if (Position < Rtf.size() && Rtf[Position] == '-')
            ++Position;
        while (Position < Rtf.size() && std::isdigit(static_cast<unsigned char>(Rtf[Position])))
            ++Position;
        if (Position > NumberStart) {
            Parameter = QByteArray(Rtf.data() + NumberStart, Position - NumberStart).toInt(&HasParameter);
        }
        // One space after a control word is its delimiter, not text.
        if (Position < Rtf.size() && Rtf[Position] == ' ')
            ++Position;
        Apply(Word, HasParameter, Parameter);
    }

    void Apply(const QByteArray &Word, bool HasParameter, int Parameter)
    {
        // A toggle with no parameter or a non-zero one turns the setting on: \b and \b1 set bold,
        // \b0 clears it.
        const bool On = !HasParameter || Parameter != 0;
        if (Word == "fonttbl") {
            State().FontTable = true;
        } else if (Word == "colortbl" || Word == "stylesheet" || Word == "info" || Word == "pict" ||
                   Word == "header" || Word == "footer" || Word == "object" || Word == "listtable" ||
                   Word == "listoverridetable" || Word == "generator") {
            State().Skip = true;
        } else if (Word == "ansicpg" && HasParameter) {
            CodePage = "windows-" + QByteArray::number(Parameter);
        } else if (Word == "f" && HasParameter) {
            Flush();
            if (State().FontTable)
                FontNumber = Parameter;
            else
                State().Font = Parameter;
        } else if (Word == "par") {
            Paragraph();
        } else if (Word == "line") {
            Character(QChar(QChar::LineSeparator));
        } else if (Word == "tab") {
            Character(QChar(u'\t'));
        } else if (Word == "b") {
            Flush();
            State().Bold = On;
        } else if (Word == "i") {
            Flush();
            State().Italic = On;
        } else if (Word == "ul") {
            Flush();
            State().Underline = On;
        } else if (Word == "ulnone") {
            Flush();
            State().Underline = false;
        } else if (Word == "fs" && HasParameter) {
            Flush();
            State().HalfPoints = Parameter;
        } else if (Word == "plain") {
            Flush();
            const GroupState Keep = State();
            State() = GroupState();
            State().Skip = Keep.Skip;
            State().FontTable = Keep.FontTable;
            State().SkipAfterUnicode = Keep.SkipAfterUnicode;
        } else if (Word == "uc" && HasParameter) {
            State().SkipAfterUnicode = std::max(0, Parameter);
        } else if (Word == "u" && HasParameter) {
            Character(QChar(static_cast<char16_t>(Parameter < 0 ? Parameter + 65536 : Parameter)));
            SkipFallback();
        }
    }

    // After \uN the next characters are the ANSI fallback of a reader that
    // knows no Unicode.
    void SkipFallback()
    {
        // Each fallback counts as one character, a \'hh escape included; any other control word or
        // a brace ends the skipping early.
        for (int Left = State().SkipAfterUnicode; Left > 0 && Position < Rtf.size(); --Left) {
            const char C = Rtf[Position];
            if (C == '{' || C == '}')
                break;
            if (C == '\\') {
                if (Position + 1 < Rtf.size() && Rtf[Position + 1] == '\'')
                    Position += 4;
                else
                    break;
            } else {
                ++Position;
            }
        }
    }

    void Text(unsigned char Byte)
    {
        if (State().Skip)
            return;
        Pending.append(static_cast<char>(Byte));
    }

    void Character(QChar C)
    {
        Flush();
        // Direct characters and paragraph breaks are dropped in the font table as well as in
        // skipped groups, whereas Text keeps font-table bytes for the names.
        if (State().Skip || State().FontTable)
            return;
        Cursor.insertText(QString(C), Format());
    }

    void Paragraph()
    {
        Flush();
        if (State().Skip || State().FontTable)
            return;
        Cursor.insertBlock();
    }

    void Flush()
    {
        if (Pending.isEmpty())
            return;
        // A code page unknown to QStringDecoder falls back to Latin-1, byte for byte.
        QStringDecoder Decoder(CodePage.constData());
        QString Decoded = Decoder.isValid() ? Decoder.decode(Pending) : QString::fromLatin1(Pending);
        Pending.clear();
        if (State().FontTable) {
            FontName += Decoded;
            // A name may arrive over several flushes. It ends at ';' and is keyed by the number
            // that \f set when the name began.
            if (FontName.contains(u';'))
                EndFontName();
            return;
        }
        Cursor.insertText(Decoded, Format());
    }

    void EndFontName()
    {
        // Only the text before the first ';' is kept, trimmed, so "Arial;" is stored as "Arial".
        Fonts.insert(FontNumber, FontName.section(u';', 0, 0).trimmed());
        FontName.clear();
    }

    QTextCharFormat Format()
    {
        QTextCharFormat Result;
        Result.setFontWeight(State().Bold ? QFont::Bold : QFont::Normal);
        Result.setFontItalic(State().Italic);
        Result.setFontUnderline(State().Underline);
        // \fs counts half-points, so \fs24 gives 12 points; without \fs the size is left as the
        // document's.
        if (State().HalfPoints > 0)
            Result.setFontPointSize(State().HalfPoints / 2.0);
        if (Fonts.contains(State().Font))
            Result.setFontFamilies({Fonts.value(State().Font)});
        return Result;
    }

    QTextCursor Cursor;
    QByteArrayView Rtf;
    qsizetype Position = 0;
    std::vector<GroupState> States;
    QByteArray Pending;
    QByteArray CodePage = "windows-1251";
    QHash<int, QString> Fonts;
    int FontNumber = -1;
    QString FontName;
};

} // namespace

bool LoadRtf(QTextDocument *Document, QByteArrayView Rtf)
{
    Document->clear();
    // Input that does not start with {\rtf leaves the document empty and reports failure.
    if (!Rtf.startsWith("{\\rtf"))
        return false;
    Reader(Document, Rtf).Run();
    return true;
}
