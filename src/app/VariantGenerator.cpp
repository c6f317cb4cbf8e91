/*
 * Builds a set of test variants in the word processor. MakeButtonClick checks the requested count,
 * starts a hidden word processor through StartWord and hands a new document to VariantSet. For
 * each variant number in turn, VariantSet's Variant writes one task sheet per test of the fixed
 * category's first group, then an answer blank listing the bank numbers drawn for those sheets.
 * Text goes in through WordSetFont and WordTypeLine, which reset every font and paragraph
 * attribute on each call. Tasks stored as RTF resources are cleaned by RemoveDoubledParagraphMarks
 * and inserted through one temporary file, and any EWordError or EGeneratorError thrown on the way
 * ends the run inside MakeButtonClick.
 */
#include "app/VariantGenerator.h"

#include "app/MainUnit.h"
#include "frames/TestSubject.h"
#include "model/Commons.h"
#include "platform/core/UserFiles.h"
#include "platform/widgets/LabeledEdit.h"
#include "platform/word/WordProcessor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The generator is fixed to one category, and to its grade and quarter.
const QString GeneratorPosition = QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть");
const QString GradeText = QStringLiteral("11");
const QString QuarterText = QStringLiteral("четвертая четверть");
const QString SheetFont = QStringLiteral("Times New Roman");
const QString BlankFont = QStringLiteral("Courier New");

// Lines of an answer-blank column before the next table must go on to the
// next column.
constexpr int ColumnLines = 49;

// Every word-processor step goes through here, so a step taken while WordApp is unset throws
// EWordError instead of dereferencing null, and MakeButtonClick catches it.
WordApplication &Started(const std::unique_ptr<WordApplication> &Word)
{
    if (!Word)
        throw EWordError(QStringLiteral("Текстовый процессор не запущен"));
    return *Word;
}

// The bank is looked up by the test's code without its first eight characters; a test with no bank
// throws, which stops the whole run.
TSubject *BankOf(const TTest *Test)
{
    TSubject *Bank = FindSubject(Test->Code.mid(8));
    if (!Bank)
        throw EGeneratorError(QStringLiteral("Для теста \"%1\" нет банка заданий").arg(Test->Title));
    return Bank;
}

// One run of the generator in an open document.
class VariantSet
{
public:
    // Binds Word through Started, so construction itself throws when no word processor runs; the
    // object keeps references to the form and the document and must not outlive them.
    VariantSet(TMainForm &Form, WordDocument &Document, QString RtfFile)
        : Form(Form), Word(Started(Form.WordApp)), Document(Document), RtfFile(std::move(RtfFile))
    {
    }

    void Variant(int V)
    {
        // Variants after the first begin in a new section on a new page; the first begins at the
        // start of the fresh document.
        if (V > 1) {
            Word.InsertBreak(WordCode::SectionBreakNextPage);
            // The section of the previous blank had two columns.
            Word.SetTextColumnsCount(1);
        }
        // The category is looked up again for each variant; only its first group's tests are used,
        // in their stored order, and the numbers drawn for each test are kept for the blank.
        const TPerson Respondent(GeneratorPosition);
        if (!Respondent.Position || Respondent.Position->Groups.isEmpty())
            throw EGeneratorError(QStringLiteral("Нет тестов категории \"%1\"").arg(GeneratorPosition));
        const QList<TTest *> Tests = Respondent.Position->Groups.first()->Tests;
        QList<QList<int>> Drawn;
        for (qsizetype i = 0; i < Tests.size(); ++i)
            Drawn.append(TaskSheet(i, *Tests.at(i), V));
        AnswerBlank(V, Tests, Drawn);
    }

private:
    // Writes one test's sheet: a centred header with title, variant number, grade and quarter, the
    // instructions, then one task per item range. It returns the drawn bank numbers in item order,
    // one per range even when no bank entry bears that number.
    QList<int> TaskSheet(qsizetype Index, const TTest &Test, int V)
    {
        const TSubject *Bank = BankOf(&Test);
        QList<int> Drawn;
        // Each test after the first starts on its own page; the first follows the variant's
        // section break or the document start.
        if (Index > 0)
            Word.InsertBreak(WordCode::PageBreak);

        // The arguments after the size are bold, italic, strikethrough, underline and centred;
        // here they give a 14-point bold centred title.
        Form.WordSetFont(SheetFont, 14, true, false, false, false, true);
        Word.SetAlignment(WordCode::AlignCenter);
        Word.TypeText(Test.Title);
        Word.TypeParagraph();
        Word.TypeText(QStringLiteral("Вариант ") + QString::number(V));
        Word.TypeParagraph();
        Form.WordSetFont(SheetFont, 13, false, false, false, false, true);
        Word.TypeText(QStringLiteral("тестируемые: "));
        Form.WordSetFont(SheetFont, 13, true, false, false, false, true);
        Word.TypeText(QStringLiteral("учащиеся ") + GradeText + QStringLiteral(" класса"));
        Word.TypeParagraph();
        Form.WordSetFont(SheetFont, 13, false, false, false, false, true);
        Word.TypeText(QStringLiteral("календарное время тестирования: "));
        Form.WordSetFont(SheetFont, 13, true, false, false, false, true);
        Word.TypeText(QuarterText);
        Word.TypeParagraph();
        Word.TypeParagraph();
        Form.WordSetFont(SheetFont, 13, false, false, false, false, true);
        Word.TypeText(QStringLiteral("Найдите правильные ответы."));
        // A bank with SingleAnswer zero may have several right answers per task, so the sheet
        // warns of it; the blank then gets one column per option.
        if (Bank->SingleAnswer == 0) {
            Word.TypeParagraph();
            Word.TypeText(
                QStringLiteral("Обратите внимание, что в отдельных заданиях (в которых относительно "
                               "большое количество вариантов ответов) может быть более одного "
                               "правильного ответа."));
        }
        Word.TypeParagraph();
        Form.WordTypeLine(QStringLiteral("Номера выбранных Вами ответов укажите на бланке."), SheetFont, 13,
                          false, false, false, false, true);
        Form.WordTypeLine(QStringLiteral("Внимание! На данном листе с заданиями ничего не пишите!"),
                          SheetFont, 13, true, false, false, false, true);

        for (const QString &Range : Test.Items) {
            const int Number = DrawVariantNumber(Range);
            Drawn.append(Number);
            // A number that no entry bears types nothing; one that two bear
            // types both.
            for (qsizetype k = 0; k < Bank->Numbers.size(); ++k) {
                if (Bank->Numbers.at(k) != Number)
                    continue;
                // An empty 12-point line separates each task from the one before.
                Form.WordTypeLine(QString(), SheetFont, 12, false, false, false, false, false);
                const QString &Text = Bank->Texts.at(k);
                // A text starting with '$' names a resource that holds the task as RTF; the rest
                // of the text is that name.
                if (Text.startsWith(u'$'))
                    InsertRtf(Number, Text.mid(1));
                else
                    Form.WordTypeLine(QString::number(Number) + QStringLiteral(". ") + Text, SheetFont, 12,
                                      false, false, false, false, false);
            }
        }
        return Drawn;
    }

    // Each task reuses the same temporary file: it is truncated, filled with the cleaned RTF and
    // closed before the word processor inserts it after the task's number.
    void InsertRtf(int Number, const QString &Resource)
    {
        QFile Source(QStringLiteral(":/") + Resource);
        // The resource is read from Qt's resource system; an empty name or an unreadable resource
        // throws.
        if (Resource.isEmpty() || !Source.open(QIODevice::ReadOnly))
            throw EGeneratorError(QStringLiteral("Не найден ресурс \"%1\"").arg(Resource));
        const QByteArray Rtf = RemoveDoubledParagraphMarks(Source.readAll());

        const QString Folder = QFileInfo(QDir::fromNativeSeparators(RtfFile)).absolutePath();
        if (!PrepareUserTempFolder(Folder))
            throw EGeneratorError(QStringLiteral("Папка для временного файла недоступна: ") +
                                  QDir::toNativeSeparators(Folder));
        QFile File(RtfFile);
        // A short write or a failed flush counts as failure, so the word processor is never handed
        // a partial file.
        if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) || File.write(Rtf) != Rtf.size() ||
            !File.flush())
            throw EGeneratorError(QStringLiteral("Невозможно записать файл: ") + RtfFile);
        File.close();

        Word.TypeText(QString::number(Number) + QStringLiteral(". "));
        Word.InsertFile(RtfFile);
    }

    // Writes the answer blank of variant V in a new section at the end of the document, filling
    // columns of ColumnLines lines. L is the next line of the current column, and C is that
    // column's number counted from 1.
    void AnswerBlank(int V, const QList<TTest *> &Tests, const QList<QList<int>> &Drawn)
    {
        Word.InsertBreak(WordCode::SectionBreakNextPage);
        Document.SelectSection(Document.SectionsCount());
        Word.AddTextColumn(250, 10, false);
        Word.InsertBreak(WordCode::PageBreak);
        int L = 1;
        int C = 1;
        for (qsizetype t = 0; t < Tests.size(); ++t) {
            const TSubject *Bank = BankOf(Tests.at(t));
            const QList<int> &Numbers = Drawn.at(t);
            const int N = static_cast<int>(Numbers.size());
            // The check reserves N+4 lines: the N+3 counted for the title and table below, plus
            // one for a separating paragraph. For example, at L = 40 with N = 6, 40 + 6 + 4 = 50
            // exceeds 49, so the table starts a new column at L = 1.
            if (L + N + 4 > ColumnLines) {
                Word.InsertBreak(WordCode::ColumnBreak);
                L = 1;
                C += 1;
            }
            // The three header lines for school, school code and variant go only at the top of
            // odd-numbered columns.
            if (C % 2 == 1 && L == 1) {
                // In the monospaced blank font a one-digit number gets a trailing space, so
                // "Вариант 7 " and "Вариант 12" have the same width and the index field stays
                // aligned.
                const QString W = QString::number(V) + (V < 10 ? QStringLiteral(" ") : QString());
                Form.WordTypeLine(QStringLiteral("ОУ __________________________"), BlankFont, 11, false,
                                  false, false, false, false);
                Form.WordTypeLine(QStringLiteral("Код ОУ ______________________"), BlankFont, 11, false,
                                  false, false, false, false);
                Form.WordTypeLine(QStringLiteral("Вариант ") + W + QStringLiteral("    Инд. № ________"),
                                  BlankFont, 11, false, false, false, false, false);
                L += 3;
            }
            // A table that does not open its column is set off from the previous one by an empty
            // paragraph.
            if (L > 1) {
                Word.TypeParagraph();
                L += 1;
            }
            const int A = AnswerColumns(*Bank, Numbers);
            Form.WordTypeLine(Bank->Title + QStringLiteral(" ") + GradeText + QStringLiteral(" класс"),
                              BlankFont, 11, true, false, false, false, false);
            Form.WordSetFont(BlankFont, 11, false, false, false, false, false);

            // Row 1 is the header and rows 2 to N+1 the items. Column 1 holds the item's order
            // number, column 2 the drawn bank number, and columns 3 to A+2 the answers.
            WordTable &Table = *Word.AddTable(N + 1, A + 2);
            Table.SetRowsLeftIndent(6);
            Table.SetColumnWidth(1, 25);
            Table.SetColumnWidth(2, 33);
            Table.SetCellAlignment(1, 1, WordCode::AlignCenter);
            Table.SetCellAlignment(1, 2, WordCode::AlignCenter);
            Table.SetCellText(1, 1, QStringLiteral("№ и код задания"));
            // A single-answer bank gets one wide answer column; otherwise each option column is
            // narrow and their header cells are merged under one caption.
            if (Bank->SingleAnswer != 0) {
                Table.SetCellText(1, 3, QStringLiteral("номер ответа"));
                Table.SetColumnWidth(3, 52);
            } else {
                for (int Column = 3; Column <= A + 2; ++Column)
                    Table.SetColumnWidth(Column, 21);
                Table.SetCellText(1, 3, QStringLiteral("номера ответов"));
                Table.MergeCells(1, 3, 1, A + 2);
            }
            Table.SetCellAlignment(1, 3, WordCode::AlignCenter);
            // Header cells 1 and 2 are joined under the single caption set in cell 1.
            Table.MergeCells(1, 1, 1, 2);
            for (int r = 1; r <= N; ++r) {
                Table.SetCellText(r + 1, 1, QString::number(r));
                Table.SetCellText(r + 1, 2, QString::number(Numbers.at(r - 1)));
                Table.SetCellAlignment(r + 1, 2, WordCode::AlignCenter);
            }
            for (const int Border :
                 {WordCode::BorderTop, WordCode::BorderLeft, WordCode::BorderBottom, WordCode::BorderRight,
                  WordCode::BorderHorizontal, WordCode::BorderVertical})
                Table.SetBorderLineStyle(Border, WordCode::LineStyleSingle);
            // Moving to the end of the document and collapsing the selection there leaves the
            // cursor after the table, so the next title or break is typed outside it.
            Word.MoveEnd(WordCode::Story);
            Word.SetSelectionStart(Word.SelectionEnd());
            // For example, a table of 6 items advances L by 9.
            L += N + 3;
        }
    }

    // One answer column for a single-answer bank; else as many as the
    // drawn question with the most options has, each number counted by the
    // first entry that bears it.
    static int AnswerColumns(const TSubject &Bank, const QList<int> &Numbers)
    {
        if (Bank.SingleAnswer != 0)
            return 1;
        int Columns = 0;
        for (const int Number : Numbers) {
            const qsizetype k = Bank.Numbers.indexOf(Number);
            if (k >= 0)
                Columns = std::max(Columns, static_cast<int>(Bank.ChoiceCounts.at(k)));
        }
        return Columns;
    }

    TMainForm &Form;
    WordApplication &Word;
    WordDocument &Document;
    const QString RtfFile;
};

} // namespace

// Keeps the text both as the standard exception message, converted to a std::string, and as the
// QString that the handlers show.
EGeneratorError::EGeneratorError(const QString &Text) : std::runtime_error(Text.toStdString()), Text(Text) {}

// Bytes up to 32, spaces and control characters, count as blanks. Only the first mark of a pair is
// removed and the scan resumes at its position, so runs collapse one mark at a time: in "\par \par
// \par x" the first two marks go and one "\par" stays before " x".
QByteArray RemoveDoubledParagraphMarks(QByteArray Rtf)
{
    const QByteArrayView Mark("\\par");
    const auto Blank = [](char C) { return static_cast<unsigned char>(C) <= 32; };
    // Past the end of the text without its trailing blanks.
    qsizetype End = Rtf.size();
    while (End > 0 && Blank(Rtf.at(End - 1)))
        --End;
    qsizetype From = 0;
    for (qsizetype At; (At = Rtf.indexOf(Mark, From)) >= 0;) {
        qsizetype Next = At + Mark.size();
        while (Next < End && Blank(Rtf.at(Next)))
            ++Next;
        const qsizetype After = Next + Mark.size();
        // The byte after the second mark must be a backslash or a blank, so a control word that
        // merely starts with the mark, as in "\par\pard", does not count as a doubled mark.
        if (QByteArrayView(Rtf).sliced(Next).startsWith(Mark) && After < End &&
            (Rtf.at(After) == '\\' || Rtf.at(After) == ' ')) {
            Rtf.remove(At, Mark.size());
            // End shifts with the removed bytes so that it still stands past the last non-blank
            // byte.
            End -= Mark.size();
            From = At;
        } else {
            // A kept mark is passed by one byte; the next search cannot find a mark starting
            // inside it.
            From = At + 1;
        }
    }
    return Rtf;
}

// Checks only the shape of the range and leaves the drawing to DrawBankNumber. "3-7" passes, while
// "3-", "-7" and "7" all throw.
int DrawVariantNumber(const QString &Range)
{
    const qsizetype Dash = Range.indexOf(u'-');
    bool LowOk = false;
    bool HighOk = false;
    if (Dash >= 0) {
        Range.left(Dash).toInt(&LowOk, 10);
        Range.mid(Dash + 1).toInt(&HighOk, 10);
    }
    if (!LowOk || !HighOk)
        throw EGeneratorError(QStringLiteral("\"%1\" не является диапазоном номеров заданий").arg(Range));
    return DrawBankNumber(Range);
}

// A count that is not a whole number, lies outside 1 to 99, or is above 30 without confirmation
// ends the click before anything is started.
void TMainForm::MakeButtonClick()
{
    bool Ok = false;
    const int Count = VariantsCount->text().toInt(&Ok, 10);
    if (!Ok) {
        ShowMessage(QStringLiteral("Укажите количество вариантов в комплекте от 1 до 99"));
        return;
    }
    if (Count < 1 || Count > 99) {
        ShowMessage(QStringLiteral("Допустимо количество вариантов от 1 до 99"));
        return;
    }
    if (Count > 30 &&
        !AskYesNo(QStringLiteral("Формирование большого количества вариантов может занять много "
                                 "времени. Продолжить?")))
        return;
    // The respondent is kept in OwnPersons so that Person stays valid after the click; each click
    // adds another.
    OwnPersons.push_back(std::make_unique<TPerson>(GeneratorPosition));
    Person = OwnPersons.back().get();
    const QString RtfFile = TempRtfFileName();
    // Whatever fails from here on stops the run where it is: the word
    // processor stays hidden with what was built so far.
    try {
        // StartWord reports its own failure; Started then throws when WordApp is still unset, so
        // the run stops before any document is added.
        StartWord();
        WordApplication &Word = Started(WordApp);
        WordDocument &Document = *Word.DocumentsAdd();
        Word.SetCheckSpellingAsYouType(false);
        Word.SetCheckGrammarAsYouType(false);
        Word.SetLeftMargin(45);
        VariantSet Set(*this, Document, RtfFile);
        for (int V = 1; V <= Count; ++V)
            Set.Variant(V);
        // The document is shown only once all Count variants are written.
        Word.SetVisible(true);
    } catch (const EWordError &Failure) {
        ShowMessage(Failure.Text);
    } catch (const EGeneratorError &Failure) {
        ShowMessage(Failure.Text);
    }
}

// A missing factory, or one that returns null, is reported here and leaves WordApp as it was. On
// success the new instance replaces any previous one and stays hidden while the document is built.
void TMainForm::StartWord()
{
    try {
        std::unique_ptr<WordApplication> Word = MakeWordApp ? MakeWordApp() : nullptr;
        if (!Word)
            throw EWordError(QStringLiteral("Не удалось запустить текстовый процессор"));
        WordApp = std::move(Word);
        WordApp->SetVisible(false);
    } catch (const EWordError &Failure) {
        ShowMessage(Failure.Text);
    }
}

QString TMainForm::TempRtfFileName() const
{
    // The user's own temporary folder, as for the backup: a fixed name in a
    // folder that others can write to could be made to point elsewhere.
    return QDir::toNativeSeparators(UserTempFolder(QDir::fromNativeSeparators(Folders.TempLocation())) +
                                    QStringLiteral("/Assessment.rtf"));
}

// Sets every attribute on each call, so nothing carries over from earlier text; zero space before
// and after keeps the typed lines free of paragraph gaps.
void TMainForm::WordSetFont(const QString &FontName, int Size, bool Bold, bool Italic, bool StrikeThrough,
                            bool Underline, bool Centred)
{
    WordApplication &Word = Started(WordApp);
    Word.SetFontName(FontName);
    Word.SetFontBold(Bold);
    Word.SetFontItalic(Italic);
    Word.SetFontStrikeThrough(StrikeThrough);
    Word.SetFontUnderline(Underline);
    Word.SetFontSize(Size);
    Word.SetSpaceBefore(0);
    Word.SetSpaceAfter(0);
    Word.SetAlignment(Centred ? WordCode::AlignCenter : WordCode::AlignLeft);
}

// An empty Text yields an empty paragraph in the given font.
void TMainForm::WordTypeLine(const QString &Text, const QString &FontName, int Size, bool Bold, bool Italic,
                             bool StrikeThrough, bool Underline, bool Centred)
{
    WordSetFont(FontName, Size, Bold, Italic, StrikeThrough, Underline, Centred);
    WordApplication &Word = Started(WordApp);
    Word.TypeText(Text);
    Word.TypeParagraph();
}
