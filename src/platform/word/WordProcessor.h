#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

// The word processor as the variant-set generator drives it: one method per
// operation of its automation interface, with the word processor's own
// arguments and codes. Numbers of points are the word processor's points
// (1/72 inch); rows, columns, cells and sections count from 1.
//
// Every operation reports a failure of the word processor by throwing
// EWordError with the word processor's own text; what was done before stays.

// A failure the word processor reported, with its text for the user.
class EWordError : public std::runtime_error
{
public:
    explicit EWordError(const QString &Text);
    QString Text;
};

// Codes of the word processor.
namespace WordCode {
// InsertBreak
constexpr int SectionBreakNextPage = 2;
constexpr int PageBreak = 7;
constexpr int ColumnBreak = 8;
// ParagraphFormat.Alignment
constexpr int AlignLeft = 0;
constexpr int AlignCenter = 1;
// Borders.Item
constexpr int BorderTop = -1;
constexpr int BorderLeft = -2;
constexpr int BorderBottom = -3;
constexpr int BorderRight = -4;
constexpr int BorderHorizontal = -5;
constexpr int BorderVertical = -6;
// LineStyle
constexpr int LineStyleNone = 0;
constexpr int LineStyleSingle = 1;
// MoveEnd: the whole story
constexpr int Story = 6;
} // namespace WordCode

// A table of the document (the result of Tables.Add). It lives as long as
// the application object that made it.
class WordTable
{
public:
    virtual ~WordTable();

    // Rows.LeftIndent
    virtual void SetRowsLeftIndent(double Points) = 0;
    // Columns.Item(Column).Width
    virtual void SetColumnWidth(int Column, double Points) = 0;
    // Cell(Row, Column).Range.Text
    virtual void SetCellText(int Row, int Column, const QString &Text) = 0;
    // Cell(Row, Column).Range.ParagraphFormat.Alignment
    virtual void SetCellAlignment(int Row, int Column, int Alignment) = 0;
    // Cell(Row, Column).Merge(Cell(ToRow, ToColumn)): within a row, the
    // cells from Column to ToColumn become one and later cells move left.
    virtual void MergeCells(int Row, int Column, int ToRow, int ToColumn) = 0;
    // Borders.Item(Border).LineStyle
    virtual void SetBorderLineStyle(int Border, int LineStyle) = 0;
};

// A document of the word processor (the result of Documents.Add). It lives
// as long as the application object that made it.
class WordDocument
{
public:
    virtual ~WordDocument();

    // Sections.Count
    virtual int SectionsCount() = 0;
    // Sections.Item(Section).Range.Select
    virtual void SelectSection(int Section) = 0;
};

// The application object ("Word.Application"). Releasing it neither closes
// its documents nor ends the word processor.
class WordApplication
{
public:
    virtual ~WordApplication();

    // Documents.Add, its optional argument left out. The new document is
    // the active one and holds the selection.
    virtual WordDocument *DocumentsAdd() = 0;

    // Options.CheckSpellingAsYouType, Options.CheckGrammarAsYouType
    virtual void SetCheckSpellingAsYouType(bool Check) = 0;
    virtual void SetCheckGrammarAsYouType(bool Check) = 0;

    // Selection.PageSetup.LeftMargin
    virtual void SetLeftMargin(double Points) = 0;
    // Selection.PageSetup.TextColumns.SetCount
    virtual void SetTextColumnsCount(int Count) = 0;
    // Selection.PageSetup.TextColumns.Add(Width, Spacing, EvenlySpaced)
    virtual void AddTextColumn(double Width, double Spacing, bool EvenlySpaced) = 0;

    // Selection.InsertBreak(Type): WordCode::SectionBreakNextPage, PageBreak
    // or ColumnBreak.
    virtual void InsertBreak(int Type) = 0;

    // Selection.Font.Name, .Bold, .Italic, .StrikeThrough, .Underline, .Size
    virtual void SetFontName(const QString &Name) = 0;
    virtual void SetFontBold(bool On) = 0;
    virtual void SetFontItalic(bool On) = 0;
    virtual void SetFontStrikeThrough(bool On) = 0;
    virtual void SetFontUnderline(bool On) = 0;
    virtual void SetFontSize(double Points) = 0;

    // Selection.ParagraphFormat.SpaceBefore, .SpaceAfter, .Alignment
    virtual void SetSpaceBefore(double Points) = 0;
    virtual void SetSpaceAfter(double Points) = 0;
    virtual void SetAlignment(int Alignment) = 0;

    // Selection.TypeText: a CR in Text is a paragraph mark.
    virtual void TypeText(const QString &Text) = 0;
    // Selection.TypeParagraph
    virtual void TypeParagraph() = 0;
    // Selection.InsertFile: the formatted contents of an RTF file.
    virtual void InsertFile(const QString &Path) = 0;

    // ActiveDocument.Tables.Add(Selection.Range, Rows, Columns)
    virtual WordTable *AddTable(int Rows, int Columns) = 0;

    // Selection.MoveEnd(Unit)
    virtual void MoveEnd(int Unit) = 0;
    // Selection.End (read) and Selection.Start (written)
    virtual int SelectionEnd() = 0;
    virtual void SetSelectionStart(int Position) = 0;

    // Visible
    virtual void SetVisible(bool Visible) = 0;
};

// Starts the desktop's word processor: on Windows "Word.Application"
// through its automation interface, elsewhere a document of our own that
// becomes a .docx file opened in the desktop's word processor. Throws
// EWordError when the word processor cannot be started.
std::unique_ptr<WordApplication> StartWordApplication();

using WordStarter = std::function<std::unique_ptr<WordApplication>()>;
