/*
 * Implements the word-processor interface by building documents in memory as DocxStory models and
 * handing them over as .docx files. DocxWordApplication keeps a list of documents, the last being
 * the active one, and one current character format that typing, breaks, tables and inserted files
 * take. DocxDocument keeps the insertion point always at the end of its story, in the last block's
 * paragraph. Page setup goes to the section chosen by SelectSection until the next edit collapses
 * the choice back to the last section. Table handles reach their table through its index, and
 * SetVisible writes each document not yet shown to a file and opens it.
 */
#include "platform/word/DocxWord.h"

#include "platform/widgets/RtfReader.h"
#include "platform/word/DocxPackage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The narrowest text column the word processor accepts.
constexpr double MinimumColumn = 36;
// The spacing of columns made by SetCount.
constexpr double DefaultColumnSpacing = 35.4;

QString Native(const QString &Path)
{
    return QDir::toNativeSeparators(Path);
}

// CR LF, a lone CR and a lone LF each end a paragraph.
QStringList Paragraphs(const QString &Text)
{
    QString Unified = Text;
    // CR LF is folded first, or it would split twice and leave an empty paragraph between:
    // "a\r\nb\nc" becomes "a\rb\rc", then the pieces a, b and c. Empty text gives one empty piece,
    // and a trailing break gives a last empty one.
    Unified.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    Unified.replace(u'\n', u'\r');
    return Unified.split(u'\r');
}

void CheckAlignment(int Alignment)
{
    if (Alignment < 0 || Alignment > 3)
        throw EWordError(QStringLiteral("Недопустимое выравнивание: %1").arg(Alignment));
}

void CheckSize(double Points)
{
    // The range is negated so that NaN, for which every comparison is false, is rejected too;
    // sizes run from 1 to 1638 points.
    if (!(Points >= 1 && Points <= 1638))
        throw EWordError(QStringLiteral("Недопустимый размер шрифта: %1").arg(Points));
}

void CheckSpacing(double Points)
{
    // The same NaN-rejecting form; spacing runs from 0 to 1584 points.
    if (!(Points >= 0 && Points <= 1584))
        throw EWordError(QStringLiteral("Недопустимый интервал: %1").arg(Points));
}

// The file's last paragraph is closed by a paragraph mark of its own.
bool EndsWithParagraphMark(QByteArray Rtf)
{
    // Closing braces, and whitespace or control bytes, are stripped from the end of this copy:
    // "...\par }\r\n" counts as ending with \par, while "...\pard}" does not.
    while (!Rtf.isEmpty() && (Rtf.back() == '}' || static_cast<unsigned char>(Rtf.back()) <= ' '))
        Rtf.chop(1);
    return Rtf.endsWith("\\par");
}

int AlignmentOf(Qt::Alignment Alignment)
{
    // Horizontal centre is tested first, so a centred block with other bits set still centres; 2
    // and 3 are the right and justified codes that Justification reads back.
    if (Alignment & Qt::AlignHCenter)
        return WordCode::AlignCenter;
    if (Alignment & Qt::AlignRight)
        return 2;
    if (Alignment & Qt::AlignJustify)
        return 3;
    return WordCode::AlignLeft;
}

DocxCharFormat FormatOf(const QTextCharFormat &Rich, const DocxCharFormat &Fallback)
{
    // The font and size come from the rich format only where it names them, and otherwise from
    // Fallback. The four on/off properties are always taken from the rich format, so a plain
    // fragment drops the current bold or italic. Weights below QFont::Bold, such as DemiBold,
    // count as regular.
    DocxCharFormat Result = Fallback;
    const QStringList Families = Rich.fontFamilies().toStringList();
    if (!Families.isEmpty() && !Families.first().isEmpty())
        Result.Font = Families.first();
    if (Rich.fontPointSize() > 0)
        Result.Size = Rich.fontPointSize();
    Result.Bold = Rich.fontWeight() >= QFont::Bold;
    Result.Italic = Rich.fontItalic();
    Result.Underline = Rich.fontUnderline();
    Result.StrikeThrough = Rich.fontStrikeOut();
    return Result;
}

class DocxTableHandle final : public WordTable
{
public:
    // Holds the document and the table's index rather than the table: Tables is a std::vector,
    // whose elements move when later tables are added, while the index stays valid and the
    // document, owned through a unique_ptr, does not move.
    DocxTableHandle(DocxDocument &Document, int Index) : Document(Document), Index(Index) {}

    void SetRowsLeftIndent(double Points) override
    {
        if (!std::isfinite(Points))
            throw EWordError(QStringLiteral("Недопустимый отступ: %1").arg(Points));
        Table().LeftIndent = Points;
    }

    void SetColumnWidth(int Column, double Points) override
    {
        // Columns are grid columns, numbered from 1 regardless of merges; widths are points in (0,
        // 1584], and NaN fails the test.
        if (Column < 1 || Column > Table().ColumnWidths.size())
            throw EWordError(QStringLiteral("Столбец %1 таблицы не существует").arg(Column));
        if (!(Points > 0 && Points <= 1584))
            throw EWordError(QStringLiteral("Недопустимая ширина столбца: %1").arg(Points));
        Table().ColumnWidths[Column - 1] = Points;
    }

    void SetCellText(int Row, int Column, const QString &Text) override
    {
        // The text is split into cell paragraphs at CR LF, CR and LF, like typed text.
        At(Row, Column).Paragraphs = Paragraphs(Text);
    }

    void SetCellAlignment(int Row, int Column, int Alignment) override
    {
        CheckAlignment(Alignment);
        At(Row, Column).Alignment = Alignment;
    }

    void MergeCells(int Row, int Column, int ToRow, int ToColumn) override
    {
        // Both corners are checked first, so either one out of range throws before anything
        // changes. Columns here are cell positions in the row after earlier merges, not grid
        // columns. The merged cell keeps the first cell's alignment and format, adds up the spans,
        // and collects the paragraphs of every cell that is not just one empty paragraph: merging
        // "A", "" and "B" gives span 3 with paragraphs A and B.
        At(Row, Column);
        At(ToRow, ToColumn);
        if (ToRow != Row)
            throw EWordError(QStringLiteral("Объединить можно только ячейки одной строки"));
        const int From = std::min(Column, ToColumn) - 1;
        const int To = std::max(Column, ToColumn) - 1;
        QList<DocxCell> &Cells = Table().Rows[Row - 1];
        DocxCell Merged = Cells.at(From);
        QStringList Texts;
        for (int c = From; c <= To; ++c) {
            if (c > From)
                Merged.Span += Cells.at(c).Span;
            if (Cells.at(c).Paragraphs != QStringList(QString()))
                Texts += Cells.at(c).Paragraphs;
        }
        Merged.Paragraphs = Texts.isEmpty() ? QStringList(QString()) : Texts;
        // The merged cell was built from a copy, so the later cells can be removed before it is
        // written back over the first.
        Cells.remove(From + 1, To - From);
        Cells[From] = Merged;
    }

    void SetBorderLineStyle(int Border, int LineStyle) override
    {
        if (Border < WordCode::BorderVertical || Border > WordCode::BorderTop)
            throw EWordError(QStringLiteral("Граница %1 не существует").arg(Border));
        if (LineStyle != WordCode::LineStyleNone && LineStyle != WordCode::LineStyleSingle)
            throw EWordError(QStringLiteral("Вид линии %1 не поддерживается").arg(LineStyle));
        // The negated code minus one gives the array index: -1 gives 0 and -6 gives 5, in the
        // order of DocxTable::Borders.
        Table().Borders[static_cast<std::size_t>(-Border - 1)] = LineStyle;
    }

private:
    DocxTable &Table() { return Document.Tables[static_cast<std::size_t>(Index)]; }

    DocxCell &At(int Row, int Column)
    {
        // Rows and columns count from 1; a column past the row's current cells, which merges
        // reduce, throws.
        if (Row < 1 || Row > Table().Rows.size() || Column < 1 || Column > Table().Rows.at(Row - 1).size())
            throw EWordError(QStringLiteral("Ячейка (%1, %2) таблицы не существует").arg(Row).arg(Column));
        return Table().Rows[Row - 1][Column - 1];
    }

    DocxDocument &Document;
    int Index;
};

} // namespace

DocxDocument::DocxDocument()
{
    // A new document keeps the story's rules from the start: one empty paragraph as its last
    // block, and one section.
    Blocks.append(DocxBlock());
    Sections.append(DocxSection());
}

int DocxDocument::SectionsCount()
{
    return static_cast<int>(Sections.size());
}

void DocxDocument::SelectSection(int Section)
{
    if (Section < 1 || Section > Sections.size())
        throw EWordError(QStringLiteral("Раздел %1 не существует").arg(Section));
    // Page setup goes to this section until typing, a break, a table, an inserted file or
    // SetSelectionStart calls Collapse.
    Selected = Section - 1;
}

DocxParagraph &DocxDocument::Current()
{
    // The insertion point is always the end of the story, and the last block is always a
    // paragraph, so typing goes here.
    return Blocks.last().Paragraph;
}

DocxSection &DocxDocument::PageSetup()
{
    // -1 means no section is chosen, and page setup then applies to the last one, where the
    // insertion point is.
    return Sections[Selected >= 0 ? Selected : Sections.size() - 1];
}

void DocxDocument::Collapse()
{
    Selected = -1;
}

void DocxDocument::EndParagraph()
{
    Collapse();
    // The new paragraph carries on the alignment, spacing and mark format of the one it follows,
    // but none of its runs and no section end.
    DocxBlock Next;
    Next.Paragraph.Alignment = Current().Alignment;
    Next.Paragraph.SpaceBefore = Current().SpaceBefore;
    Next.Paragraph.SpaceAfter = Current().SpaceAfter;
    Next.Paragraph.Mark = Current().Mark;
    Blocks.append(Next);
}

void DocxDocument::Type(const QString &Text, const DocxCharFormat &Format)
{
    Collapse();
    const QStringList Pieces = Paragraphs(Text);
    for (qsizetype i = 0; i < Pieces.size(); ++i) {
        // Every piece after the first starts a paragraph whose mark takes the typed format, so the
        // empty line left by "a\n\nb" is as high as its text.
        if (i > 0) {
            EndParagraph();
            Current().Mark = Format;
        }
        // An empty piece adds no run, so text ending in a break leaves an empty current paragraph.
        if (Pieces.at(i).isEmpty())
            continue;
        QList<DocxRun> &Runs = Current().Runs;
        // Text in the same format as the last text run extends that run; a break run in between
        // always means a new one.
        if (!Runs.isEmpty() && Runs.last().What == DocxRun::Kind::Text && Runs.last().Format == Format)
            Runs.last().Text += Pieces.at(i);
        else
            Runs.append(DocxRun{DocxRun::Kind::Text, Pieces.at(i), Format});
    }
}

void DocxDocument::Insert(DocxRun::Kind Kind, const DocxCharFormat &Format)
{
    Collapse();
    Current().Runs.append(DocxRun{Kind, QString(), Format});
}

void DocxDocument::BreakSection()
{
    Collapse();
    // The current paragraph closes the last section, then a copy of that section, with its page
    // setup and columns, opens for what follows.
    Current().EndsSection = static_cast<int>(Sections.size() - 1);
    Sections.append(Sections.last());
    EndParagraph();
    Current().EndsSection = -1;
}

int DocxDocument::AddTable(int Rows, int Columns, const DocxCharFormat &Format)
{
    if (Rows < 1 || Rows > 32767 || Columns < 1 || Columns > 63)
        throw EWordError(QStringLiteral("Недопустимый размер таблицы: %1 x %2").arg(Rows).arg(Columns));
    Collapse();
    // After a non-empty paragraph, a new one is started first, so the empty last paragraph is the
    // one the table goes before.
    if (!Current().IsEmpty())
        EndParagraph();
    const DocxSection &Section = Sections.last();
    // The columns share the width of the last section's text, or of its first text column: a
    // default section has 595.3 - 85.05 - 42.55 = 467.7 points, so three columns of 155.9 each.
    const double Width = Section.Columns.isEmpty() ? Section.TextWidth() : Section.Columns.first().Width;
    DocxTable Table;
    Table.ColumnWidths = QList<double>(Columns, Width / Columns);
    DocxCell Cell;
    // Every cell starts with one empty paragraph, the current paragraph's alignment and the
    // current character format.
    Cell.Alignment = Current().Alignment;
    Cell.Format = Format;
    Table.Rows = QList<QList<DocxCell>>(Rows, QList<DocxCell>(Columns, Cell));
    Tables.push_back(Table);
    DocxBlock Block;
    Block.Table = static_cast<int>(Tables.size() - 1);
    // The table takes the place of the empty paragraph, whose mark then
    // follows the table.
    Blocks.insert(Blocks.size() - 1, Block);
    // The returned index into Tables is what a table handle keeps.
    return Block.Table;
}

int DocxDocument::StoryLength() const
{
    qsizetype Length = 0;
    // Each text character counts one, as do each break run and each paragraph mark. In tables,
    // each cell counts its paragraphs joined by CR plus an end-of-cell mark, and each row one
    // end-of-row mark. A paragraph "abc", then a table of two rows of one empty cell, then the
    // empty last paragraph gives 4 + 2 + 2 + 1 = 9, less the final mark, 8; a new document gives
    // 0.
    for (const DocxBlock &Block : Blocks) {
        if (Block.Table < 0) {
            for (const DocxRun &Run : Block.Paragraph.Runs)
                Length += Run.What == DocxRun::Kind::Text ? Run.Text.size() : 1;
            Length += 1;
            continue;
        }
        for (const QList<DocxCell> &Row : Tables.at(static_cast<std::size_t>(Block.Table)).Rows) {
            for (const DocxCell &Cell : Row)
                Length += Cell.Paragraphs.join(u'\r').size() + 1;
            Length += 1;
        }
    }
    // The final paragraph mark is not a position the selection can pass.
    return static_cast<int>(Length - 1);
}

DocxWordApplication::DocxWordApplication(Desktop Where) : Where(std::move(Where)) {}

DocxWordApplication::~DocxWordApplication() = default;

DocxDocument &DocxWordApplication::Active()
{
    // The active document is always the most recently added one.
    if (Documents.empty())
        throw EWordError(QStringLiteral("Нет открытого документа"));
    return *Documents.back();
}

WordDocument *DocxWordApplication::DocumentsAdd()
{
    Documents.push_back(std::make_unique<DocxDocument>());
    // The current character format resets to the default with each new document.
    Format = DocxCharFormat();
    return Documents.back().get();
}

void DocxWordApplication::SetCheckSpellingAsYouType(bool Check)
{
    CheckSpelling = Check;
}

void DocxWordApplication::SetCheckGrammarAsYouType(bool Check)
{
    CheckGrammar = Check;
}

void DocxWordApplication::SetLeftMargin(double Points)
{
    DocxSection &Section = Active().PageSetup();
    // At least MinimumColumn must remain between the margins, and NaN fails: with a 595.3-point
    // page and a 42.55-point right margin, the left margin can be at most 516.75. Columns already
    // set are not recomputed.
    if (!(Points >= 0 && Section.PageWidth - Points - Section.RightMargin >= MinimumColumn))
        throw EWordError(QStringLiteral("Недопустимое поле страницы: %1").arg(Points));
    Section.LeftMargin = Points;
}

void DocxWordApplication::SetTextColumnsCount(int Count)
{
    DocxSection &Section = Active().PageSetup();
    if (Count < 1 || Count > 45)
        throw EWordError(QStringLiteral("Недопустимое число колонок: %1").arg(Count));
    Section.EvenlySpaced = true;
    Section.Columns.clear();
    // A single column is the empty list, one column over the text width.
    if (Count == 1)
        return;
    // The columns are equal, with the default gap between them and none after the last: a
    // 467.7-point text width in two columns gives (467.7 - 35.4) / 2 = 216.15 each.
    const double Width = (Section.TextWidth() - (Count - 1) * DefaultColumnSpacing) / Count;
    if (Width < MinimumColumn)
        throw EWordError(QStringLiteral("Колонки не помещаются на странице"));
    for (int i = 0; i < Count; ++i)
        Section.Columns.append(DocxColumn{Width, i + 1 < Count ? DefaultColumnSpacing : 0});
}

void DocxWordApplication::AddTextColumn(double Width, double Spacing, bool EvenlySpaced)
{
    DocxSection &Section = Active().PageSetup();
    if (!(Width > 0) || !(Spacing >= 0))
        throw EWordError(
            QStringLiteral("Недопустимая колонка: ширина %1, интервал %2").arg(Width).arg(Spacing));
    // Works on a copy, so a layout that does not fit throws and leaves the section as it was. An
    // empty list stands for one column over the whole text width.
    QList<DocxColumn> Columns = Section.Columns;
    if (Columns.isEmpty())
        Columns.append(DocxColumn{Section.TextWidth(), 0});
    // Evenly spaced ignores Width: all the columns, the new one included, become equal with
    // Spacing between them, so one full-width column plus a new one at a 35.4-point gap gives two
    // of 216.15.
    if (EvenlySpaced) {
        const auto Count = Columns.size() + 1;
        const double Each = (Section.TextWidth() - (Count - 1) * Spacing) / Count;
        Columns = QList<DocxColumn>(Count, DocxColumn{Each, Spacing});
        Columns.last().SpaceAfter = 0;
    } else {
        Columns.last().SpaceAfter = Spacing;
        Columns.append(DocxColumn{Width, 0});
        // The columns there were give up what the new one needs, in
        // proportion to their widths.
        double Total = 0;
        double Before = 0;
        for (qsizetype i = 0; i < Columns.size(); ++i) {
            Total += Columns.at(i).Width + Columns.at(i).SpaceAfter;
            if (i + 1 < Columns.size())
                Before += Columns.at(i).Width;
        }
        // For example, one column of 467.7 points plus a new one of 100 with a gap of 20 totals
        // 587.7, which is 120 too many, so the first column shrinks to 347.7 and the columns again
        // fill 467.7.
        const double Excess = Total - Section.TextWidth();
        if (Excess > 0) {
            for (qsizetype i = 0; i + 1 < Columns.size(); ++i)
                Columns[i].Width -= Excess * Columns.at(i).Width / Before;
        }
    }
    // Every column, the reduced ones included, must stay at least MinimumColumn wide.
    for (const DocxColumn &Column : Columns) {
        if (Column.Width < MinimumColumn)
            throw EWordError(QStringLiteral("Колонки не помещаются на странице"));
    }
    Section.Columns = Columns;
    Section.EvenlySpaced = EvenlySpaced;
}

void DocxWordApplication::InsertBreak(int Type)
{
    DocxDocument &Document = Active();
    switch (Type) {
    // A next-page section break ends the current paragraph; page and column breaks are runs inside
    // it, in the current format.
    case WordCode::SectionBreakNextPage:
        Document.BreakSection();
        break;
    case WordCode::PageBreak:
        Document.Insert(DocxRun::Kind::PageBreak, Format);
        break;
    case WordCode::ColumnBreak:
        Document.Insert(DocxRun::Kind::ColumnBreak, Format);
        break;
    default:
        throw EWordError(QStringLiteral("Неизвестный вид разрыва: %1").arg(Type));
    }
}

namespace {

// Formatting an insertion point in an empty paragraph formats its mark.
void FormatChanged(DocxDocument &Document, const DocxCharFormat &Format)
{
    // Once the paragraph has runs, its mark stays as it is, and the new format reaches only text
    // typed later.
    if (Document.Current().IsEmpty())
        Document.Current().Mark = Format;
}

} // namespace

void DocxWordApplication::SetFontName(const QString &Name)
{
    // Each setter calls Active first, so with no document open that is the error, not a bad value.
    DocxDocument &Document = Active();
    if (Name.trimmed().isEmpty())
        throw EWordError(QStringLiteral("Не указано имя шрифта"));
    Format.Font = Name;
    FormatChanged(Document, Format);
}

void DocxWordApplication::SetFontBold(bool On)
{
    DocxDocument &Document = Active();
    Format.Bold = On;
    FormatChanged(Document, Format);
}

void DocxWordApplication::SetFontItalic(bool On)
{
    DocxDocument &Document = Active();
    Format.Italic = On;
    FormatChanged(Document, Format);
}

void DocxWordApplication::SetFontStrikeThrough(bool On)
{
    DocxDocument &Document = Active();
    Format.StrikeThrough = On;
    FormatChanged(Document, Format);
}

void DocxWordApplication::SetFontUnderline(bool On)
{
    DocxDocument &Document = Active();
    Format.Underline = On;
    FormatChanged(Document, Format);
}

void DocxWordApplication::SetFontSize(double Points)
{
    DocxDocument &Document = Active();
    CheckSize(Points);
    Format.Size = Points;
    FormatChanged(Document, Format);
}

void DocxWordApplication::SetSpaceBefore(double Points)
{
    DocxDocument &Document = Active();
    CheckSpacing(Points);
    // Spacing and alignment go to the current paragraph, and EndParagraph carries them on to the
    // paragraphs after it.
    Document.Current().SpaceBefore = Points;
}

void DocxWordApplication::SetSpaceAfter(double Points)
{
    DocxDocument &Document = Active();
    CheckSpacing(Points);
    Document.Current().SpaceAfter = Points;
}

void DocxWordApplication::SetAlignment(int Alignment)
{
    DocxDocument &Document = Active();
    CheckAlignment(Alignment);
    Document.Current().Alignment = Alignment;
}

void DocxWordApplication::TypeText(const QString &Text)
{
    Active().Type(Text, Format);
}

void DocxWordApplication::TypeParagraph()
{
    DocxDocument &Document = Active();
    Document.EndParagraph();
    // The new paragraph's mark takes the current format, not the previous paragraph's mark.
    Document.Current().Mark = Format;
}

void DocxWordApplication::InsertFile(const QString &Path)
{
    DocxDocument &Document = Active();
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        throw EWordError(QStringLiteral("Невозможно открыть файл: ") + Native(Path));
    const QByteArray Rtf = File.readAll();
    QTextDocument Rich;
    // LoadRtf leaves the rich document empty when the bytes are not RTF, and the story is not
    // touched before this check.
    if (!LoadRtf(&Rich, Rtf))
        throw EWordError(QStringLiteral("Файл не является документом RTF: ") + Native(Path));
    Document.Collapse();
    for (QTextBlock Block = Rich.begin(); Block.isValid(); Block = Block.next()) {
        // The first RTF paragraph joins the current paragraph and keeps its alignment; each later
        // one starts a new paragraph with its own alignment.
        if (Block != Rich.begin()) {
            Document.EndParagraph();
            Document.Current().Alignment = AlignmentOf(Block.blockFormat().alignment());
        }
        for (auto Fragment = Block.begin(); !Fragment.atEnd(); ++Fragment) {
            if (!Fragment.fragment().isValid())
                continue;
            QString Text = Fragment.fragment().text();
            // Line breaks inside an RTF paragraph come out of QTextDocument as U+2028; as vertical
            // tabs they survive the split into paragraphs and are written as w:br.
            Text.replace(QChar::LineSeparator, u'\v');
            Document.Type(Text, FormatOf(Fragment.fragment().charFormat(), Format));
        }
    }
    // When the file closes its last paragraph with \par, a new paragraph in the current format
    // follows, so text typed next starts on a line of its own.
    if (EndsWithParagraphMark(Rtf)) {
        Document.EndParagraph();
        Document.Current().Mark = Format;
    }
}

WordTable *DocxWordApplication::AddTable(int Rows, int Columns)
{
    DocxDocument &Document = Active();
    const int Index = Document.AddTable(Rows, Columns, Format);
    // The application owns the handle, so the returned pointer stays valid as long as the
    // application does.
    TableHandles.push_back(std::make_unique<DocxTableHandle>(Document, Index));
    return TableHandles.back().get();
}

void DocxWordApplication::MoveEnd(int Unit)
{
    // Active only checks that a document exists; the insertion point is already at the story's
    // end, so there is nothing to move.
    Active();
    if (Unit != WordCode::Story)
        throw EWordError(QStringLiteral("Единица перемещения %1 не поддерживается").arg(Unit));
}

int DocxWordApplication::SelectionEnd()
{
    return Active().StoryLength();
}

void DocxWordApplication::SetSelectionStart(int Position)
{
    DocxDocument &Document = Active();
    // Only a start at the end, where the insertion point already is, can be honoured, and it
    // clears any section chosen for page setup.
    if (Position != Document.StoryLength())
        throw EWordError(QStringLiteral("Выделение можно начать только в конце документа"));
    Document.Collapse();
}

void DocxWordApplication::SetVisible(bool Visible)
{
    // Hiding, or asking again while already visible, only records the flag; documents are written
    // only on a change to visible.
    if (!Visible || this->Visible) {
        this->Visible = Visible;
        return;
    }
    for (const auto &Document : Documents) {
        if (Document->Shown)
            continue;
        // The package is built before the folder is touched, so a story that cannot be packaged
        // throws without leaving a file.
        const QByteArray Package = DocxPackage(*Document, CheckSpelling, CheckGrammar);
        if (Where.Prepare && !Where.Prepare(Where.Folder))
            throw EWordError(QStringLiteral("Папка для документа недоступна: ") + Native(Where.Folder));
        // QTemporaryFile replaces XXXXXX with a unique part, so documents get files of their own;
        // auto-remove is off because the file must outlive this object for the opener.
        QTemporaryFile File(Where.Folder + QStringLiteral("/Варианты и бланки XXXXXX.docx"));
        File.setAutoRemove(false);
        // A file that could not be written in full is removed before throwing.
        if (!File.open() || File.write(Package) != Package.size() || !File.flush()) {
            const QString Name = File.fileName();
            File.close();
            if (!Name.isEmpty())
                QFile::remove(Name);
            throw EWordError(QStringLiteral("Невозможно записать документ в папку ") + Native(Where.Folder));
        }
        const QString Path = File.fileName();
        File.close();
        Written << Path;
        // Shown is set before the opener runs, so when opening fails and throws, the document is
        // not written again on the next call, and Visible stays false.
        Document->Shown = true;
        if (!Where.Opener || !Where.Opener(Path))
            throw EWordError(QStringLiteral("Невозможно открыть документ в текстовом процессоре: ") +
                             Native(Path));
    }
    this->Visible = true;
}
