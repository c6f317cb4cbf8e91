#pragma once

#include "platform/word/DocxModel.h"
#include "platform/word/WordProcessor.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The document model (DocxModel.h) with the word processor's meaning of
// each operation, written as a .docx file (WordprocessingML) and opened in
// the desktop's word processor when the application becomes visible.

// One document: the story as paragraphs and tables, cut into sections.
// The selection is an insertion point at the end of the story; selecting a
// section makes the page-setup calls act on it until the next typing.
class DocxDocument final : public WordDocument, public DocxStory
{
public:
    DocxDocument();

    int SectionsCount() override;
    void SelectSection(int Section) override;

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
