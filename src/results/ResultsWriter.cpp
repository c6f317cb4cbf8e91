/*
 * Builds the exact bytes of one person's answers file. A Composer collects the document as a
 * QString, putting CR LF and the given number of tabs before each indented line. Escaped runs
 * every text and attribute value through Windows-1251 and back, then escapes the five markup
 * characters. ResultsDocument writes the position, the two given texts and each artifact's
 * non-empty answers in slot order. Encoded then turns each LF into CR LF, drops the other control
 * characters and yields UTF-8, to which the declaration and a final CR LF are added.
 */
#include "results/ResultsWriter.h"

#include "model/Commons.h"
#include "platform/core/Ansi.h"

namespace {

QString Escaped(const QString &Text)
{
    // The round trip through the code page turns characters it cannot hold into the header's "?"
    // before escaping, so the escapes apply to exactly what gets written.
    const QString Ansi = FromAnsi(ToAnsi(Text));
    QString Result;
    Result.reserve(Ansi.size());
    // Only these five characters become numeric references, so "A&B" becomes "A&#38;B". Control
    // characters pass through unchanged here and are filtered later by Encoded.
    for (const QChar Char : Ansi) {
        switch (Char.unicode()) {
        case u'"':
            Result += u"&#34;";
            break;
        case u'&':
            Result += u"&#38;";
            break;
        case u'\'':
            Result += u"&#39;";
            break;
        case u'<':
            Result += u"&#60;";
            break;
        case u'>':
            Result += u"&#62;";
            break;
        default:
            Result += Char;
        }
    }
    return Result;
}

// Every line break inside the root is the three bytes CR CR LF: the
// document is composed with a CR LF before every indented line, and the
// encoding step writes each LF as CR LF. The files keep these bytes because
// the answers are evaluated from files of exactly this form; an XML reader
// takes them as two line ends, white space between the elements.
QByteArray Encoded(const QString &Text)
{
    QString Kept;
    // The extra eighth is only a capacity guess for LF expansions; a text with more line breaks
    // simply grows the string.
    Kept.reserve(Text.size() + Text.size() / 8);
    for (const QChar Char : Text) {
        // An LF from any source gets CR LF, including a bare LF inside an answer. Characters below
        // 0x20 other than TAB and CR are dropped, so a BEL typed into an answer vanishes from the
        // file.
        if (Char == u'\n')
            Kept += u"\r\n";
        else if (Char.unicode() >= 0x20 || Char == u'\t' || Char == u'\r')
            Kept += Char;
    }
    return Kept.toUtf8();
}

class Composer
{
public:
    QString Text;

    // Depth 0 gives only the line break, which is used before the root's end tag.
    void Line(int Depth)
    {
        Text += u"\r\n";
        Text += QString(Depth, u'\t');
    }

    // Name goes in unescaped, so it must be a literal tag name; only Content is escaped.
    void TextElement(QStringView Name, const QString &Content)
    {
        Text += u'<';
        Text += Name;
        Text += u'>';
        Text += Escaped(Content);
        Text += u"</";
        Text += Name;
        Text += u'>';
    }
};

} // namespace

QByteArray ResultsDocument(const TPerson &Person, const QString &Organization, const QString &Name)
{
    Composer Document;
    Document.Text += u"<persons>";
    Document.Line(1);
    Document.Text += u"<person>";
    Document.Line(2);
    // A person without a position still gets the element, as <position></position>.
    Document.TextElement(u"position", Person.Position ? Person.Position->Name : QString());
    Document.Line(2);
    Document.TextElement(u"organization", Organization);
    Document.Line(2);
    Document.TextElement(u"name", Name);
    Document.Line(2);
    Document.Text += u"<artifacts>";
    for (const TArtifact *Artifact : Person.Artifacts) {
        Document.Line(3);
        Document.Text += u"<artifact code=\"";
        Document.Text += Escaped(Artifact->Code);
        Document.Text += u"\">";
        bool Answered = false;
        // Slot numbers in the file count from 1: an answer in slot 0 is written as number="1", and
        // empty slots leave gaps in the numbering.
        for (qsizetype Slot = 0; Slot < Artifact->Answers.size(); ++Slot) {
            const QString &Answer = Artifact->Answers.at(Slot);
            if (Answer.isEmpty())
                continue;
            Answered = true;
            Document.Line(4);
            Document.Text += u"<answer number=\"";
            Document.Text += QString::number(Slot + 1);
            Document.Text += u'"';
            // value() gives 0 when Variants is shorter than Answers or has no entry for this slot,
            // so the attribute is simply left out.
            const std::int32_t Variant = Artifact->Variants.value(Slot);
            if (Variant > 0) {
                Document.Text += u" variant=\"";
                Document.Text += QString::number(Variant);
                Document.Text += u'"';
            }
            Document.Text += u'>';
            Document.Text += Escaped(Answer);
            Document.Text += u"</answer>";
        }
        // An artifact with no answered slot closes on the same line, as <artifact
        // code="X"></artifact>.
        if (Answered)
            Document.Line(3);
        Document.Text += u"</artifact>";
    }
    // An empty artifact list likewise gives <artifacts></artifacts> on one line.
    if (!Person.Artifacts.isEmpty())
        Document.Line(2);
    Document.Text += u"</artifacts>";
    Document.Line(1);
    Document.Text += u"</person>";
    Document.Line(0);
    Document.Text += u"</persons>";

    // The declaration and the trailing CR LF are added as bytes after Encoded, so they end in a
    // single CR LF rather than CR CR LF.
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") + Encoded(Document.Text) +
           QByteArrayLiteral("\r\n");
}
