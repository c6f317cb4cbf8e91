#pragma once

#include "platform/word/WordProcessor.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// A document model with the word processor's meaning of each operation,
// written as a .docx file (WordprocessingML) and opened in the desktop's
// word processor when the application becomes visible.

struct DocxCharFormat
{
    QString Font = QStringLiteral("Times New Roman");
    double Size = 12;
    bool Bold = false;
    bool Italic = false;
    bool StrikeThrough = false;
    bool Underline = false;

    bool operator==(const DocxCharFormat &) const = default;
};

struct DocxRun
{
    enum class Kind
    {
        Text,
        PageBreak,
        ColumnBreak,
    };
    Kind What = Kind::Text;
    QString Text;
    DocxCharFormat Format;
};

struct DocxParagraph
{
    QList<DocxRun> Runs;
    int Alignment = WordCode::AlignLeft;
    double SpaceBefore = 0;
    double SpaceAfter = 0;
    DocxCharFormat Mark;  // the paragraph mark's format: an empty line's height
    int EndsSection = -1; // index of the section this paragraph closes; -1: none

    bool IsEmpty() const { return Runs.isEmpty(); }
};

struct DocxCell
{
    QStringList Paragraphs = {QString()};
    int Span = 1; // grid columns covered
    int Alignment = WordCode::AlignLeft;
    DocxCharFormat Format;
};

struct DocxTable
{
    QList<QList<DocxCell>> Rows;
    QList<double> ColumnWidths; // grid columns, points
    double LeftIndent = 0;
    // Line style of top, left, bottom, right, inner horizontal, inner
    // vertical (border codes -1 to -6).
    std::array<int, 6> Borders = {};
};

struct DocxColumn
{
    double Width = 0;
    double SpaceAfter = 0;
};

struct DocxSection
{
    // A4 with the margins of a new Russian-locale document.
    double PageWidth = 595.3;
    double PageHeight = 841.9;
    double TopMargin = 56.7;
    double BottomMargin = 56.7;
    double LeftMargin = 85.05;
    double RightMargin = 42.55;
    QList<DocxColumn> Columns; // empty: one column over the text width
    bool EvenlySpaced = true;

    double TextWidth() const { return PageWidth - LeftMargin - RightMargin; }
};

struct DocxBlock
{
    // A paragraph, or the table of that index when Table >= 0.
    DocxParagraph Paragraph;
    int Table = -1;
};

// One document: the story as paragraphs and tables, cut into sections.
// The selection is an insertion point at the end of the story; selecting a
// section makes the page-setup calls act on it until the next typing.
class DocxDocument final : public WordDocument
{
public:
    DocxDocument();

    int SectionsCount() override;
    void SelectSection(int Section) override;

    QList<DocxBlock> Blocks; // never empty; the last is a paragraph
    std::vector<DocxTable> Tables;
    QList<DocxSection> Sections; // never empty; the last holds the end
    bool Shown = false;

    // The operations of the selection, at the end of the story.
    DocxParagraph &Current();
    DocxSection &PageSetup();
    void Collapse();
    void EndParagraph();
    void Type(const QString &Text, const DocxCharFormat &Format);
    void Insert(DocxRun::Kind Kind, const DocxCharFormat &Format);
    void BreakSection();
    int AddTable(int Rows, int Columns, const DocxCharFormat &Format);
    // The number of characters of the story, as a position.
    int StoryLength() const;

private:
    int Selected = -1; // the selected section; -1: the one at the end
};

// The application object of the document model.
class DocxWordApplication final : public WordApplication
{
public:
    // Opener opens a written .docx file in the desktop's word processor,
    // true when it did. Folder is where the files are written; Prepare
    // makes sure it may hold them (false: it may not, and nothing is
    // written).
    struct Desktop
    {
        QString Folder;
        std::function<bool(const QString &Folder)> Prepare;
        std::function<bool(const QString &Path)> Opener;
    };

    explicit DocxWordApplication(Desktop Where);
    ~DocxWordApplication() override;

    // The documents made, in order; the last is the active one.
    std::vector<std::unique_ptr<DocxDocument>> Documents;
    bool Visible = false;
    bool CheckSpelling = true;
    bool CheckGrammar = true;
    // The files written when the application became visible.
    QStringList Written;

    WordDocument *DocumentsAdd() override;
    void SetCheckSpellingAsYouType(bool Check) override;
    void SetCheckGrammarAsYouType(bool Check) override;
    void SetLeftMargin(double Points) override;
    void SetTextColumnsCount(int Count) override;
    void AddTextColumn(double Width, double Spacing, bool EvenlySpaced) override;
    void InsertBreak(int Type) override;
    void SetFontName(const QString &Name) override;
    void SetFontBold(bool On) override;
    void SetFontItalic(bool On) override;
    void SetFontStrikeThrough(bool On) override;
    void SetFontUnderline(bool On) override;
    void SetFontSize(double Points) override;
    void SetSpaceBefore(double Points) override;
    void SetSpaceAfter(double Points) override;
    void SetAlignment(int Alignment) override;
    void TypeText(const QString &Text) override;
    void TypeParagraph() override;
    void InsertFile(const QString &Path) override;
    WordTable *AddTable(int Rows, int Columns) override;
    void MoveEnd(int Unit) override;
    int SelectionEnd() override;
    void SetSelectionStart(int Position) override;
    void SetVisible(bool Visible) override;

private:
    DocxDocument &Active();

    Desktop Where;
    DocxCharFormat Format; // of the next typed text
    std::vector<std::unique_ptr<WordTable>> TableHandles;
};
