#pragma once

#include "platform/word/WordProcessor.h"

#include <QStringList>

#include <memory>
#include <vector>

// A word processor that does nothing but write down, one line per
// operation, what it was asked, in the automation interface's own terms:
//
//   Visible = False
//   Documents.Add -> Document1
//   Selection.Font.Name = "Times New Roman"
//   Selection.TypeText("Вариант 1")
//   Document1.Sections.Count -> 2
//   ActiveDocument.Tables.Add(Selection.Range, 3, 6) -> Table1
//   Table1.Cell(1, 3).Merge(Table1.Cell(1, 6))
//   Selection.InsertFile("<path>") <- "<the file's bytes as Latin-1>"
//
// Texts are quoted with CR, LF, backslash and quote escaped (\r, \n, \\, \").
// Numbers of points are written in their shortest form. Sections.Count is
// one more than the section breaks inserted so far; Selection.End reads as
// the number of lines recorded before it. InsertFile reads the file at the
// call, as the word processor would, and fails when it cannot.
class RecordingWord final : public WordApplication
{
public:
    RecordingWord();
    ~RecordingWord() override;

    QStringList Log;
    // The operation to fail: when a line about to be recorded begins with
    // this text, the call throws EWordError(FailText) instead; empty: none.
    QString FailOn;
    QString FailText = QStringLiteral("Recorded failure");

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

    // Appends Line, or throws when FailOn names it.
    void Record(const QString &Line);
    // How the log writes a text and a number.
    static QString Quoted(const QString &Text);
    static QString Number(double Value);

    int SectionBreaks = 0;

private:
    std::vector<std::unique_ptr<WordDocument>> Documents;
    std::vector<std::unique_ptr<WordTable>> Tables;
};
