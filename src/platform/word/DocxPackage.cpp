/*
 * Serializes a DocxStory into a .docx zip package. Each XML part is written by a Part, a
 * QXmlStreamWriter over an in-memory buffer whose w: prefix is bound to the WordprocessingML
 * namespace; free functions write properties, runs, tables and section properties into it,
 * converting points to twips or half-points on the way. DocumentPart walks the story's blocks in
 * order and relies on its invariants: the last block is a paragraph, and the last section is
 * written at the end of the body. DocxPackage then adds the content types, relationships,
 * document, styles and settings parts to an Archive, which throws EWordError when the zip writer
 * refuses a part.
 */
#include "platform/word/DocxPackage.h"

#include "platform/word/DocxModel.h"
#include "platform/word/ZipWriter.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include <cmath>
#include <utility>

namespace {

// The main namespace qualifies every w: element and attribute; the other two name the
// relationships parts and the types of the package's relationships.
const QString Main = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString Relationships = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString OfficeRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Points to twentieths of a point, rounded to the nearest integer as the format's integer
// attributes need: the default page width of 595.3 points gives 11906.
QString Twips(double Points)
{
    return QString::number(std::lround(Points * 20));
}

// Points to half-points, the unit of w:sz: a 12-point font gives 24, and 10.5 gives 21.
QString HalfPoints(double Points)
{
    return QString::number(std::lround(Points * 2));
}

// Writes one XML part; the w: prefix stands for the main namespace.
class Part
{
public:
    // The fields are built in the order they are declared, and the initializer list depends on it:
    // the buffer wraps Bytes and the writer writes to the buffer, so reordering the fields would
    // hand them objects not yet constructed.
    Part() : Buffer(&Bytes), Xml(&Buffer)
    {
        Buffer.open(QIODevice::WriteOnly);
        Xml.setAutoFormatting(false);
        // Callers declare the w: namespace before their first Start, so that the declaration lands
        // on the part's root element.
        Xml.writeStartDocument(QStringLiteral("1.0"), true);
    }

    QByteArray Finish()
    {
        // Closes any elements still open, then the buffer, and returns what was written.
        Xml.writeEndDocument();
        Buffer.close();
        return Bytes;
    }

    void Start(const QString &Name) { Xml.writeStartElement(Main, Name); }
    void End() { Xml.writeEndElement(); }
    void Attribute(const QString &Name, const QString &Value) { Xml.writeAttribute(Main, Name, Value); }

    // <w:Name w:val="Value"/>
    void Value(const QString &Name, const QString &Value)
    {
        Start(Name);
        Attribute(QStringLiteral("val"), Value);
        End();
    }

    void Empty(const QString &Name)
    {
        Start(Name);
        End();
    }

    QByteArray Bytes;
    QBuffer Buffer;
    QXmlStreamWriter Xml;
};

// Names the font in all four script slots, so text of any script takes the same face.
void Fonts(Part &W, const QString &Font)
{
    W.Start(QStringLiteral("rFonts"));
    for (const char *Slot : {"ascii", "hAnsi", "eastAsia", "cs"})
        W.Attribute(QString::fromLatin1(Slot), Font);
    W.End();
}

// Writes a complete run format each time: the font and size always, and the on/off properties only
// when set, since an absent element means off. Bold and italic are set for complex scripts too,
// and the size goes into both sz and szCs.
void RunProperties(Part &W, const DocxCharFormat &Format)
{
    W.Start(QStringLiteral("rPr"));
    Fonts(W, Format.Font);
    if (Format.Bold) {
        W.Empty(QStringLiteral("b"));
        W.Empty(QStringLiteral("bCs"));
    }
    if (Format.Italic) {
        W.Empty(QStringLiteral("i"));
        W.Empty(QStringLiteral("iCs"));
    }
    if (Format.StrikeThrough)
        W.Empty(QStringLiteral("strike"));
    W.Value(QStringLiteral("sz"), HalfPoints(Format.Size));
    W.Value(QStringLiteral("szCs"), HalfPoints(Format.Size));
    if (Format.Underline)
        W.Value(QStringLiteral("u"), QStringLiteral("single"));
    W.End();
}

// Maps the backend's alignment codes to w:jc values: the centre code gives center, 2 gives right,
// 3 gives justified (both), and the left code or any other gives left.
QString Justification(int Alignment)
{
    switch (Alignment) {
    case WordCode::AlignCenter:
        return QStringLiteral("center");
    case 2:
        return QStringLiteral("right");
    case 3:
        return QStringLiteral("both");
    default:
        return QStringLiteral("left");
    }
}

// Text with tabs and line breaks as their own elements and the characters
// XML cannot hold left out.
void Text(Part &W, const QString &Text)
{
    // Pending gathers the plain characters between tabs and breaks, so a run's text comes out as
    // the fewest w:t elements: "a\tb" gives a w:t, a w:tab and another w:t.
    QString Pending;
    const auto Flush = [&] {
        if (Pending.isEmpty())
            return;
        W.Start(QStringLiteral("t"));
        // preserve keeps the leading, trailing and repeated spaces of the text.
        W.Xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        W.Xml.writeCharacters(Pending);
        W.End();
        Pending.clear();
    };
    for (const QChar C : Text) {
        if (C == u'\t') {
            Flush();
            W.Empty(QStringLiteral("tab"));
        } else if (C == u'\v') {
            Flush();
            W.Empty(QStringLiteral("br"));
        } else if (C.unicode() >= 0x20 && C.unicode() != 0xFFFE && C.unicode() != 0xFFFF) {
            Pending += C;
        }
    }
    Flush();
}

void Section(Part &W, const DocxSection &Section)
{
    // Every section starts on a new page, sizes and margins are given in twips, and the header and
    // footer distances are fixed at 35.4 points (708 twips).
    W.Start(QStringLiteral("sectPr"));
    W.Value(QStringLiteral("type"), QStringLiteral("nextPage"));
    W.Start(QStringLiteral("pgSz"));
    W.Attribute(QStringLiteral("w"), Twips(Section.PageWidth));
    W.Attribute(QStringLiteral("h"), Twips(Section.PageHeight));
    W.End();
    W.Start(QStringLiteral("pgMar"));
    W.Attribute(QStringLiteral("top"), Twips(Section.TopMargin));
    W.Attribute(QStringLiteral("right"), Twips(Section.RightMargin));
    W.Attribute(QStringLiteral("bottom"), Twips(Section.BottomMargin));
    W.Attribute(QStringLiteral("left"), Twips(Section.LeftMargin));
    W.Attribute(QStringLiteral("header"), Twips(35.4));
    W.Attribute(QStringLiteral("footer"), Twips(35.4));
    W.Attribute(QStringLiteral("gutter"), QStringLiteral("0"));
    W.End();
    W.Start(QStringLiteral("cols"));
    // An empty column list gives a single column, written with only the default gap of 35.4
    // points.
    if (Section.Columns.isEmpty()) {
        W.Attribute(QStringLiteral("space"), Twips(35.4));
    } else {
        W.Attribute(QStringLiteral("num"), QString::number(Section.Columns.size()));
        W.Attribute(QStringLiteral("space"), Twips(Section.Columns.first().SpaceAfter));
        // With equal widths, the columns are described by num and space alone, so only the first
        // column's gap is written and no w:col children follow; uneven columns list each width,
        // and each non-zero gap after it.
        W.Attribute(QStringLiteral("equalWidth"),
                    Section.EvenlySpaced ? QStringLiteral("1") : QStringLiteral("0"));
        if (!Section.EvenlySpaced) {
            for (const DocxColumn &Column : Section.Columns) {
                W.Start(QStringLiteral("col"));
                W.Attribute(QStringLiteral("w"), Twips(Column.Width));
                if (Column.SpaceAfter > 0)
                    W.Attribute(QStringLiteral("space"), Twips(Column.SpaceAfter));
                W.End();
            }
        }
    }
    W.End();
    W.End();
}

void Paragraph(Part &W, const DocxParagraph &Paragraph, const QList<DocxSection> &Sections)
{
    // Properties come before the runs, as the schema orders them. The mark's run properties are
    // written even for an empty paragraph, which is what gives an empty line the height of its
    // mark's font.
    W.Start(QStringLiteral("p"));
    W.Start(QStringLiteral("pPr"));
    W.Start(QStringLiteral("spacing"));
    W.Attribute(QStringLiteral("before"), Twips(Paragraph.SpaceBefore));
    W.Attribute(QStringLiteral("after"), Twips(Paragraph.SpaceAfter));
    W.End();
    W.Value(QStringLiteral("jc"), Justification(Paragraph.Alignment));
    RunProperties(W, Paragraph.Mark);
    // A paragraph that closes a section carries that section's w:sectPr inside its w:pPr. Sections
    // is read only when EndsSection is set, so cells can pass an empty list.
    if (Paragraph.EndsSection >= 0)
        Section(W, Sections.at(Paragraph.EndsSection));
    W.End();
    for (const DocxRun &Run : Paragraph.Runs) {
        W.Start(QStringLiteral("r"));
        RunProperties(W, Run.Format);
        // Each run holds exactly one kind of content; breaks are runs of their own, carrying the
        // format they were inserted with.
        switch (Run.What) {
        case DocxRun::Kind::Text:
            Text(W, Run.Text);
            break;
        case DocxRun::Kind::PageBreak:
            W.Start(QStringLiteral("br"));
            W.Attribute(QStringLiteral("type"), QStringLiteral("page"));
            W.End();
            break;
        case DocxRun::Kind::ColumnBreak:
            W.Start(QStringLiteral("br"));
            W.Attribute(QStringLiteral("type"), QStringLiteral("column"));
            W.End();
            break;
        }
        W.End();
    }
    W.End();
}

void Border(Part &W, const QString &Name, int LineStyle)
{
    W.Start(Name);
    // A single line is half a point wide (sz 4, in eighths of a point) in the automatic colour;
    // every other style is written as nil, so a border never set, 0 in Borders, is written as
    // none.
    if (LineStyle == WordCode::LineStyleSingle) {
        W.Attribute(QStringLiteral("val"), QStringLiteral("single"));
        W.Attribute(QStringLiteral("sz"), QStringLiteral("4"));
        W.Attribute(QStringLiteral("space"), QStringLiteral("0"));
        W.Attribute(QStringLiteral("color"), QStringLiteral("auto"));
    } else {
        W.Attribute(QStringLiteral("val"), QStringLiteral("nil"));
    }
    W.End();
}

void Table(Part &W, const DocxTable &Table)
{
    W.Start(QStringLiteral("tbl"));
    W.Start(QStringLiteral("tblPr"));
    // The table's width is left automatic, while the fixed layout makes the grid's column widths
    // hold whatever the text.
    W.Start(QStringLiteral("tblW"));
    W.Attribute(QStringLiteral("w"), QStringLiteral("0"));
    W.Attribute(QStringLiteral("type"), QStringLiteral("auto"));
    W.End();
    W.Start(QStringLiteral("tblInd"));
    W.Attribute(QStringLiteral("w"), Twips(Table.LeftIndent));
    W.Attribute(QStringLiteral("type"), QStringLiteral("dxa"));
    W.End();
    W.Start(QStringLiteral("tblBorders"));
    // The names follow the order of DocxTable::Borders: top, left, bottom, right, inner
    // horizontal, inner vertical.
    const char *Names[] = {"top", "left", "bottom", "right", "insideH", "insideV"};
    for (std::size_t i = 0; i < Table.Borders.size(); ++i)
        Border(W, QString::fromLatin1(Names[i]), Table.Borders.at(i));
    W.End();
    W.Value(QStringLiteral("tblLayout"), QStringLiteral("fixed"));
    W.End();
    W.Start(QStringLiteral("tblGrid"));
    for (const double Width : Table.ColumnWidths) {
        W.Start(QStringLiteral("gridCol"));
        W.Attribute(QStringLiteral("w"), Twips(Width));
        W.End();
    }
    W.End();
    for (const QList<DocxCell> &Row : Table.Rows) {
        W.Start(QStringLiteral("tr"));
        // Column is the grid column where the cell starts. A cell covers Span grid columns, and
        // its width is their sum, cut off at the grid's end: with widths of 100, 150 and 200
        // points, a cell spanning two from the first column is 250 points, written as 5000 twips.
        qsizetype Column = 0;
        for (const DocxCell &Cell : Row) {
            double Width = 0;
            for (int i = 0; i < Cell.Span && Column + i < Table.ColumnWidths.size(); ++i)
                Width += Table.ColumnWidths.at(Column + i);
            Column += Cell.Span;
            W.Start(QStringLiteral("tc"));
            W.Start(QStringLiteral("tcPr"));
            W.Start(QStringLiteral("tcW"));
            W.Attribute(QStringLiteral("w"), Twips(Width));
            W.Attribute(QStringLiteral("type"), QStringLiteral("dxa"));
            W.End();
            if (Cell.Span > 1)
                W.Value(QStringLiteral("gridSpan"), QString::number(Cell.Span));
            W.End();
            // Each cell paragraph becomes a paragraph in the cell's alignment and format, and an
            // empty one gets no run, only its mark. A cell always has at least one paragraph,
            // which the format requires.
            for (const QString &Text : Cell.Paragraphs) {
                DocxParagraph Inner;
                Inner.Alignment = Cell.Alignment;
                Inner.Mark = Cell.Format;
                if (!Text.isEmpty())
                    Inner.Runs.append(DocxRun{DocxRun::Kind::Text, Text, Cell.Format});
                Paragraph(W, Inner, {});
            }
            W.End();
        }
        W.End();
    }
    W.End();
}

QByteArray DocumentPart(const DocxStory &Document)
{
    Part W;
    // The namespace is declared before the root element, so every w: name in the part resolves
    // against it.
    W.Xml.writeNamespace(Main, QStringLiteral("w"));
    W.Start(QStringLiteral("document"));
    W.Start(QStringLiteral("body"));
    for (qsizetype i = 0; i < Document.Blocks.size(); ++i) {
        const DocxBlock &Block = Document.Blocks.at(i);
        if (Block.Table < 0) {
            Paragraph(W, Block.Paragraph, Document.Sections);
            continue;
        }
        Table(W, Document.Tables.at(static_cast<std::size_t>(Block.Table)));
        // LibreOffice ends a section before a table that the section's
        // closing paragraph directly follows, and so prints the table below
        // the section, out of its column. An empty paragraph between keeps
        // the table in its column; Word shows it as an empty line after the
        // table.
        const DocxParagraph &Next = Document.Blocks.at(i + 1).Paragraph;
        if (Next.EndsSection >= 0) {
            // The spacer copies the next paragraph's alignment, spacing and mark, but neither its
            // runs nor its EndsSection, so the section still ends at that paragraph.
            DocxParagraph Spacer;
            Spacer.Alignment = Next.Alignment;
            Spacer.SpaceBefore = Next.SpaceBefore;
            Spacer.SpaceAfter = Next.SpaceAfter;
            Spacer.Mark = Next.Mark;
            Paragraph(W, Spacer, Document.Sections);
        }
    }
    // The last section has no closing paragraph, so its properties are written as the body's final
    // w:sectPr.
    Section(W, Document.Sections.last());
    W.End();
    W.End();
    return W.Finish();
}

QByteArray StylesPart()
{
    Part W;
    W.Xml.writeNamespace(Main, QStringLiteral("w"));
    W.Start(QStringLiteral("styles"));
    // The document defaults repeat DocxCharFormat's default font and size, with Russian as the
    // language, single line spacing (240 under the auto rule) and no space after paragraphs.
    W.Start(QStringLiteral("docDefaults"));
    W.Start(QStringLiteral("rPrDefault"));
    W.Start(QStringLiteral("rPr"));
    Fonts(W, DocxCharFormat().Font);
    W.Value(QStringLiteral("sz"), HalfPoints(DocxCharFormat().Size));
    W.Value(QStringLiteral("szCs"), HalfPoints(DocxCharFormat().Size));
    W.Start(QStringLiteral("lang"));
    W.Attribute(QStringLiteral("val"), QStringLiteral("ru-RU"));
    W.Attribute(QStringLiteral("eastAsia"), QStringLiteral("ru-RU"));
    W.Attribute(QStringLiteral("bidi"), QStringLiteral("ar-SA"));
    W.End();
    W.End();
    W.End();
    W.Start(QStringLiteral("pPrDefault"));
    W.Start(QStringLiteral("pPr"));
    W.Start(QStringLiteral("spacing"));
    W.Attribute(QStringLiteral("after"), QStringLiteral("0"));
    W.Attribute(QStringLiteral("line"), QStringLiteral("240"));
    W.Attribute(QStringLiteral("lineRule"), QStringLiteral("auto"));
    W.End();
    W.End();
    W.End();
    W.End();

    W.Start(QStringLiteral("style"));
    W.Attribute(QStringLiteral("type"), QStringLiteral("paragraph"));
    W.Attribute(QStringLiteral("default"), QStringLiteral("1"));
    W.Attribute(QStringLiteral("styleId"), QStringLiteral("Normal"));
    W.Value(QStringLiteral("name"), QStringLiteral("Normal"));
    W.Empty(QStringLiteral("qFormat"));
    W.End();

    W.Start(QStringLiteral("style"));
    W.Attribute(QStringLiteral("type"), QStringLiteral("table"));
    W.Attribute(QStringLiteral("default"), QStringLiteral("1"));
    W.Attribute(QStringLiteral("styleId"), QStringLiteral("TableNormal"));
    W.Value(QStringLiteral("name"), QStringLiteral("Normal Table"));
    W.Start(QStringLiteral("tblPr"));
    W.Start(QStringLiteral("tblInd"));
    W.Attribute(QStringLiteral("w"), QStringLiteral("0"));
    W.Attribute(QStringLiteral("type"), QStringLiteral("dxa"));
    W.End();
    W.Start(QStringLiteral("tblCellMar"));
    // The default cell margins are 5.4 points (108 twips) on the left and right, and none at the
    // top and bottom; the side is told apart by its first letter.
    for (const char *Side : {"top", "left", "bottom", "right"}) {
        W.Start(QString::fromLatin1(Side));
        const bool Across = Side[0] == 'l' || Side[0] == 'r';
        W.Attribute(QStringLiteral("w"), Across ? Twips(5.4) : QStringLiteral("0"));
        W.Attribute(QStringLiteral("type"), QStringLiteral("dxa"));
        W.End();
    }
    W.End();
    W.End();
    W.End();

    W.End();
    return W.Finish();
}

QByteArray SettingsPart(bool CheckSpelling, bool CheckGrammar)
{
    Part W;
    W.Xml.writeNamespace(Main, QStringLiteral("w"));
    W.Start(QStringLiteral("settings"));
    // Spelling and grammar marks are hidden only when their checks are off; the default tab stop
    // is 35.4 points, or 708 twips.
    if (!CheckSpelling)
        W.Empty(QStringLiteral("hideSpellingErrors"));
    if (!CheckGrammar)
        W.Empty(QStringLiteral("hideGrammaticalErrors"));
    W.Value(QStringLiteral("defaultTabStop"), Twips(35.4));
    W.Value(QStringLiteral("characterSpacingControl"), QStringLiteral("doNotCompress"));
    W.End();
    return W.Finish();
}

// A relationships part: (type, target) pairs, numbered rId1, rId2, ...
QByteArray RelationshipsPart(const QList<std::pair<QString, QString>> &Targets)
{
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter Xml(&Buffer);
    Xml.writeStartDocument(QStringLiteral("1.0"), true);
    // The relationships and content-types parts use a default namespace instead of the w: prefix,
    // so they are written without a Part.
    Xml.writeDefaultNamespace(Relationships);
    Xml.writeStartElement(Relationships, QStringLiteral("Relationships"));
    for (qsizetype i = 0; i < Targets.size(); ++i) {
        Xml.writeStartElement(Relationships, QStringLiteral("Relationship"));
        Xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(i + 1));
        Xml.writeAttribute(QStringLiteral("Type"), Targets.at(i).first);
        Xml.writeAttribute(QStringLiteral("Target"), Targets.at(i).second);
        Xml.writeEndElement();
    }
    Xml.writeEndElement();
    Xml.writeEndDocument();
    return Bytes;
}

QByteArray ContentTypesPart()
{
    const QString Types = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
    const QString Word = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter Xml(&Buffer);
    Xml.writeStartDocument(QStringLiteral("1.0"), true);
    Xml.writeDefaultNamespace(Types);
    Xml.writeStartElement(Types, QStringLiteral("Types"));
    // The rels and xml extensions get default types. Each of the three word parts gets an
    // override, whose type is made by appending its suffix to the common prefix, as in the prefix
    // followed by document.main+xml.
    const std::pair<const char *, QString> Defaults[] = {
        {"rels", QStringLiteral("application/vnd.openxmlformats-package.relationships+xml")},
        {"xml", QStringLiteral("application/xml")},
    };
    for (const auto &[Extension, Type] : Defaults) {
        Xml.writeStartElement(Types, QStringLiteral("Default"));
        Xml.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(Extension));
        Xml.writeAttribute(QStringLiteral("ContentType"), Type);
        Xml.writeEndElement();
    }
    const std::pair<const char *, const char *> Overrides[] = {
        {"/word/document.xml", "document.main+xml"},
        {"/word/styles.xml", "styles+xml"},
        {"/word/settings.xml", "settings+xml"},
    };
    for (const auto &[Name, Type] : Overrides) {
        Xml.writeStartElement(Types, QStringLiteral("Override"));
        Xml.writeAttribute(QStringLiteral("PartName"), QString::fromLatin1(Name));
        Xml.writeAttribute(QStringLiteral("ContentType"), Word + QString::fromLatin1(Type));
        Xml.writeEndElement();
    }
    Xml.writeEndElement();
    Xml.writeEndDocument();
    return Bytes;
}

// The package's parts in a zip archive.
class Archive
{
public:
    void Add(const char *Name, const QByteArray &Bytes)
    {
        // Any part the zip writer refuses aborts the whole package with an EWordError naming that
        // part.
        if (!Zip.Add(QString::fromLatin1(Name), Bytes))
            throw EWordError(QStringLiteral("Невозможно собрать документ: ") + QString::fromLatin1(Name));
    }

    QByteArray Finish() const { return Zip.Finish(); }

private:
    ZipWriter Zip;
};

} // namespace

QByteArray DocxPackage(const DocxStory &Document, bool CheckSpelling, bool CheckGrammar)
{
    Archive Zip;
    // [Content_Types].xml goes first. The package root's relationship points at word/document.xml,
    // whose own relationships reach styles.xml and settings.xml relative to the word folder.
    Zip.Add("[Content_Types].xml", ContentTypesPart());
    Zip.Add("_rels/.rels", RelationshipsPart({{OfficeRelationships + QStringLiteral("/officeDocument"),
                                               QStringLiteral("word/document.xml")}}));
    Zip.Add("word/_rels/document.xml.rels",
            RelationshipsPart(
                {{OfficeRelationships + QStringLiteral("/styles"), QStringLiteral("styles.xml")},
                 {OfficeRelationships + QStringLiteral("/settings"), QStringLiteral("settings.xml")}}));
    Zip.Add("word/document.xml", DocumentPart(Document));
    Zip.Add("word/styles.xml", StylesPart());
    Zip.Add("word/settings.xml", SettingsPart(CheckSpelling, CheckGrammar));
    return Zip.Finish();
}
