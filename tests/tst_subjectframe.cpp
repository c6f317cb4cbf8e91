/*
 * Qt Test cases for TSubjectFrame, which draws a bank number for each item range of a test, looks
 * each number up in the subject bank named after the test code, and shows that question's text
 * above a check list of answer entries. Each test function starts from a new CatalogueFixture and
 * TPerson, with RandomizeWith called on a fixed value, and builds frames through MakeFrame. Ticks
 * are driven through the list by keyboard or mouse and read back with Ticked as 1-based entry
 * numbers. Those numbers are then compared with the space-separated answer strings that
 * StoreAnswer writes into the person's artifact.
 */
#include "frames/FrameFactory.h"
#include "frames/TestSubject.h"
#include "model/Commons.h"
#include "platform/core/RunRandom.h"
#include "platform/widgets/CheckListBox.h"
#include "platform/widgets/RichView.h"
#include "platform/widgets/RtfReader.h"
#include "support/CatalogueFixture.h"

#include <QTextBlock>
#include <QtTest>

#include <memory>

class TestSubjectFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<CatalogueFixture> Catalogue;
    // Frames get a raw pointer to this person and keep their answers in its artifacts, so it must
    // outlive every frame a test function creates.
    std::unique_ptr<TPerson> Person;

    // A prepared frame on a test of the given code and ranges, shown at item 0.
    std::unique_ptr<TSubjectFrame> MakeFrame(const QString &Code, const QStringList &Ranges)
    {
        // Person and Test must be set before Prepare, because Prepare reads them to draw numbers
        // and pick the artifact. ShowTask(0) then fills the question view and the list. show()
        // gives the widgets real geometry, which the layout and mouse tests measure.
        auto Frame = std::make_unique<TSubjectFrame>();
        Frame->Person = Person.get();
        Frame->Test = TTest::Create(Code, QStringLiteral("История"), QString(), Ranges);
        Frame->Prepare();
        Frame->ShowTask(0);
        Frame->show();
        return Frame;
    }

    // The respondent ticks or unticks an entry with the keyboard, as a click would.
    static void Toggle(TSubjectFrame &Frame, int Entry)
    {
        // Making the row current and pressing Space lets the list's own click rules decide the
        // result, so these tests see what a respondent would.
        CheckListBox *List = Frame.AnswersCheckListBox;
        List->setFocus();
        List->setCurrentRow(Entry);
        QTest::keyClick(List, Qt::Key_Space);
    }

    // Returns the ticked entries as 1-based numbers, the form the stored answers use; for example,
    // ticks on rows 0 and 4 give {1, 5}.
    static QList<int> Ticked(const TSubjectFrame &Frame)
    {
        QList<int> Result;
        for (int i = 0; i < Frame.AnswersCheckListBox->Count(); ++i)
            if (Frame.AnswersCheckListBox->Checked(i))
                Result << i + 1;
        return Result;
    }

private slots:
    // Runs before each test function, so banks created by one test are gone in the next. The frame
    // list and person are also rebuilt, and the random draws restart from the same seed.
    void init()
    {
        Catalogue = std::make_unique<CatalogueFixture>();
        Person = std::make_unique<TPerson>(QString());
        RandomizeWith(20261215);
    }

    // Releases the objects in the reverse order of their creation in init.
    void cleanup()
    {
        Person.reset();
        Catalogue.reset();
    }

    // The expected high bound is one below the range's upper number, except when both bounds are
    // equal. For example, 101-105 yields only 101 to 104, and 330-330 still yields 330.
    void drawNeverGivesTheHighNumber_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("101-105") << QStringLiteral("101-105") << 101 << 104;
        QTest::newRow("251-254") << QStringLiteral("251-254") << 251 << 253;
        QTest::newRow("equal bounds") << QStringLiteral("330-330") << 330 << 330;
        QTest::newRow("adjacent") << QStringLiteral("658-659") << 658 << 658;
    }

    void drawNeverGivesTheHighNumber()
    {
        QFETCH(QString, range);
        QFETCH(int, low);
        QFETCH(int, high);
        QSet<int> Seen;
        for (int i = 0; i < 2000; ++i) {
            const int Number = DrawBankNumber(range);
            QVERIFY2(Number >= low && Number <= high, qPrintable(QString::number(Number)));
            Seen.insert(Number);
        }
        // Every number in the allowed span must also turn up within the 2000 draws, so a draw
        // stuck on one part of the span fails here.
        QCOMPARE(Seen.size(), high - low + 1);
    }

    void drawIsUniform()
    {
        // Chi-square with 8 degrees of freedom; 26.1 is the 0.1 % critical value.
        const int Draws = 90000;
        // The range 251-260 yields the nine values 251 to 259, so each slot should get 10000 of
        // the 90000 draws.
        QList<int> Counts(9, 0);
        for (int i = 0; i < Draws; ++i)
            ++Counts[DrawBankNumber(QStringLiteral("251-260")) - 251];
        double ChiSquare = 0;
        for (int Count : Counts)
            ChiSquare += (Count - Draws / 9.0) * (Count - Draws / 9.0) / (Draws / 9.0);
        QVERIFY2(ChiSquare < 26.1, qPrintable(QString::number(ChiSquare)));
    }

    void itemsDrawIndependently()
    {
        // Items 8 and 9 share a range: over many preparations every pair of
        // numbers comes up about equally often, the same number included.
        QHash<QPair<int, int>, int> Pairs;
        // The range 276-283 gives 7 values, so there are 7 × 7 = 49 ordered pairs; 4900 runs put
        // an expected 100 runs on each.
        const int Runs = 4900;
        for (int Run = 0; Run < Runs; ++Run) {
            TSubjectFrame Frame;
            Frame.Person = Person.get();
            Frame.Test = TTest::Create(QStringLiteral("Subject History"), QString(), QString(),
                                       {QStringLiteral("276-283"), QStringLiteral("276-283")});
            Frame.Prepare();
            ++Pairs[{Frame.BankNumbers.at(0), Frame.BankNumbers.at(1)}];
        }
        // All 49 pairs must occur, including equal pairs, so a draw that avoids repeating the
        // previous item's number fails here before the chi-square check.
        QCOMPARE(Pairs.size(), 49);
        double ChiSquare = 0;
        for (int Count : std::as_const(Pairs))
            ChiSquare += (Count - Runs / 49.0) * (Count - Runs / 49.0) / (Runs / 49.0);
        QVERIFY2(ChiSquare < 84.0, qPrintable(QString::number(ChiSquare))); // 48 dof, 0.1 %
    }

    void prepareFindsTheBank()
    {
        // Uses the item ranges of the first test in the fixture's catalogue, so the counts of 12
        // below come from that fixture's data.
        const QStringList Ranges = PositionList.at(0)->Groups.at(0)->Tests.at(0)->Items;
        auto Frame = MakeFrame(QStringLiteral("Subject History"), Ranges);
        // The bank name is the part of the code after "Subject ", and the bank is found by that
        // name.
        QCOMPARE(Frame->SubjectName, QStringLiteral("History"));
        QCOMPARE(Frame->Bank, FindSubject(QStringLiteral("History")));
        QCOMPARE(Frame->BankNumbers.size(), 12);
        QCOMPARE(Frame->Artifact->Answers.size(), 12);
        QCOMPARE(Frame->Artifact->Code, QStringLiteral("Subject History"));
        for (int i = 0; i < 12; ++i) {
            // Each drawn number is mapped back to its position in the bank, and text and choice
            // count must come from that same position.
            const qsizetype Entry = Frame->Bank->Numbers.indexOf(Frame->BankNumbers.at(i));
            QCOMPARE(Frame->TaskTexts.at(i), Frame->Bank->Texts.at(Entry));
            QCOMPARE(Frame->ChoiceCounts.at(i), int(Frame->Bank->ChoiceCounts.at(Entry)));
        }
        QVERIFY(Frame->QuestionEdit->isReadOnly());
        QCOMPARE(Frame->QuestionEdit->geometry(), QRect(16, 66, 905, 311));
        // Bank texts separate lines with carriage returns; the view shows them as newlines.
        QCOMPARE(Frame->QuestionEdit->toPlainText(), QString(Frame->TaskTexts.at(0)).replace(u'\r', u'\n'));
        QCOMPARE(Frame->AnswersCheckListBox->Count(), Frame->ChoiceCounts.at(0));
    }

    // Each row leaves the frame without a bank question for item 0. A code with no bank name, a
    // bank name whose letter case differs from the bank's, and a range whose numbers are not in
    // the bank all lead to the same result.
    void noBankOrMissingNumber_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("range");
        QTest::newRow("code Subject") << QStringLiteral("Subject") << QStringLiteral("101-105");
        QTest::newRow("bank in small letters")
            << QStringLiteral("Subject history") << QStringLiteral("101-105");
        QTest::newRow("number between blocks")
            << QStringLiteral("Subject History") << QStringLiteral("106-110");
    }

    void noBankOrMissingNumber()
    {
        QFETCH(QString, code);
        QFETCH(QString, range);
        auto Frame = MakeFrame(code, {range});
        QCOMPARE(Frame->TaskTexts, QStringList{QString()});
        QCOMPARE(Frame->ChoiceCounts, QList<int>{0});
        QVERIFY(Frame->QuestionEdit->toPlainText().isEmpty());
        QCOMPARE(Frame->AnswersCheckListBox->Count(), 0);
        // With no entries to read, storing still writes an answer, and that answer is the empty
        // string.
        Frame->StoreAnswer(0);
        QCOMPARE(Frame->Artifact->Answers.at(0), QString());
    }

    void storedCountSizesTheList()
    {
        auto Frame = MakeFrame(QStringLiteral("Subject History"), {QStringLiteral("658-659")});
        QCOMPARE(Frame->BankNumbers.at(0), 658);
        // The text has six carriage returns, yet the list gets four entries. The entry count comes
        // from the stored choice count, not from the lines of the text.
        QCOMPARE(Frame->TaskTexts.at(0).count(u'\r'), 6);
        QCOMPARE(Frame->AnswersCheckListBox->Count(), 4);
        QCOMPARE(Frame->AnswersCheckListBox->item(3)->text(), QStringLiteral("4"));
    }

    // Entries are numbered from 1 here. At most one tick stays: ticking a lower entry moves the
    // tick there, while ticking a higher entry than the ticked one is undone. Clicking the ticked
    // entry again removes it.
    void clicksKeepOneTick_data()
    {
        QTest::addColumn<QList<int>>("clicks"); // entries, 1-based
        QTest::addColumn<QList<int>>("ticked");
        QTest::newRow("one") << QList<int>{2} << QList<int>{2};
        QTest::newRow("lower moves the tick") << QList<int>{3, 1} << QList<int>{1};
        QTest::newRow("higher undone") << QList<int>{1, 3} << QList<int>{1};
        QTest::newRow("untick") << QList<int>{4, 4} << QList<int>{};
    }

    void clicksKeepOneTick()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, ticked);
        auto Frame = MakeFrame(QStringLiteral("Subject History"), {QStringLiteral("101-102")});
        for (int Entry : clicks)
            Toggle(*Frame, Entry - 1);
        QCOMPARE(Ticked(*Frame), ticked);
    }

    void mouseClickOnTheBoxTicks()
    {
        auto Frame = MakeFrame(QStringLiteral("Subject History"), {QStringLiteral("101-102")});
        CheckListBox *List = Frame->AnswersCheckListBox;
        for (int Entry : {3, 1}) {
            const QRect Rect = List->visualItemRect(List->item(Entry - 1));
            // The click lands 10 pixels inside the entry's left edge, where the check box is, and
            // must follow the same rules as the keyboard: 3 and then 1 leaves only 1.
            QTest::mouseClick(List->viewport(), Qt::LeftButton, {},
                              QPoint(Rect.left() + 10, Rect.center().y()));
        }
        QCOMPARE(Ticked(*Frame), QList<int>{1});
    }

    // Entries fill the list column by column, two rows of 16 pixels in six
    // equal columns, every one inside the list and reachable by a click.
    void entriesStandInTwoRows_data()
    {
        QTest::addColumn<int>("options");
        QTest::newRow("3") << 3;
        QTest::newRow("6") << 6;
        QTest::newRow("7") << 7;
        QTest::newRow("8") << 8;
    }

    void entriesStandInTwoRows()
    {
        QFETCH(int, options);
        QStringList Bank;
        // Each bank entry is a triple of number, text and choice count, and here the choice count
        // equals the number. The range "7-7" therefore shows a question with 7 entries.
        for (int Count : {3, 6, 7, 8})
            Bank << QString::number(Count) << QStringLiteral("Вопрос") << QString::number(Count);
        QVERIFY(TSubject::Create(QStringLiteral("Places"), QString(), Bank, 1, QString()));
        const QString Range = QStringLiteral("%1-%1").arg(options);
        auto Frame = MakeFrame(QStringLiteral("Subject Places"), {Range});
        CheckListBox *List = Frame->AnswersCheckListBox;
        QCOMPARE(List->geometry(), QRect(16, 421, 905, 36));
        QCOMPARE(List->Count(), options);
        const int Width = List->viewport()->width() / 6;
        for (int k = 0; k < options; ++k) {
            const QRect Place = List->visualItemRect(List->item(k));
            // Entry k sits in column k / 2 and row k % 2. For example, entry 5 lands at x = 2 ×
            // Width and y = 16. Eight entries use only four of the six columns.
            QCOMPARE(Place, QRect((k / 2) * Width, (k % 2) * 16, Width, 16));
            QVERIFY(List->viewport()->rect().contains(Place));
        }
        const QRect Last = List->visualItemRect(List->item(options - 1));
        // A click on the last entry must reach it even in the second row of the last used column.
        // With nothing ticked before, that entry is the only tick.
        QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, QPoint(Last.left() + 10, Last.center().y()));
        QCOMPARE(Ticked(*Frame), QList<int>{options});
    }

    void storeAndRestore_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("ticked");
        // Ticks are stored as their 1-based numbers in ascending order, separated by one space; no
        // ticks store the empty string.
        QTest::newRow("none") << QString() << QList<int>{};
        QTest::newRow("one") << QStringLiteral("2") << QList<int>{2};
        QTest::newRow("two, ascending") << QStringLiteral("2 5") << QList<int>{2, 5};
    }

    void storeAndRestore()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, ticked);
        auto Frame = MakeFrame(QStringLiteral("Subject History"),
                               {QStringLiteral("101-102"), QStringLiteral("126-127")});
        Frame->Artifact->Answers[1] = QStringLiteral("1");
        for (int Entry : ticked)
            Frame->AnswersCheckListBox->SetChecked(Entry - 1, true);
        Frame->StoreAnswer(0);
        QCOMPARE(Frame->Artifact->Answers.at(0), stored);
        // Switching tasks must show task 1's preset answer and not keep task 0's ticks. Returning
        // to task 0 rebuilds its ticks from the stored string, and storing again gives the same
        // string.
        Frame->ShowTask(1);
        QCOMPARE(Ticked(*Frame), QList<int>{1});
        Frame->ShowTask(0);
        QCOMPARE(Ticked(*Frame), ticked);
        Frame->StoreAnswer(0);
        QCOMPARE(Frame->Artifact->Answers.at(0), stored);
        QCOMPARE(Frame->Artifact->Answers.at(1), QStringLiteral("1"));
    }

    void emptyStoreReplacesAnEarlierAnswer()
    {
        auto Frame = MakeFrame(QStringLiteral("Subject History"), {QStringLiteral("101-102")});
        Frame->Artifact->Answers[0] = QStringLiteral("3");
        // ShowTask is called again so the preset "3" is shown as a tick; toggling row 2 then
        // removes it.
        Frame->ShowTask(0);
        Toggle(*Frame, 2);
        QCOMPARE(Ticked(*Frame), QList<int>{});
        // Storing with no ticks overwrites "3" with the empty string rather than keeping the
        // earlier answer.
        Frame->StoreAnswer(0);
        QCOMPARE(Frame->Artifact->Answers.at(0), QString());
    }

    void rebuildDrawsAnewButKeepsAnswers()
    {
        auto First = MakeFrame(QStringLiteral("Subject History"), {QStringLiteral("101-105")});
        First->Artifact->Answers[0] = QStringLiteral("4");
        TArtifact *Artifact = First->Artifact;
        // Destroying the frame leaves the artifact in place, since the person holds it. The second
        // frame's EnsureArtifact finds it by code, and ShowTask(0) restores the tick on entry 4.
        First.reset();
        auto Second = MakeFrame(QStringLiteral("Subject History"), {QStringLiteral("101-105")});
        QCOMPARE(Second->Artifact, Artifact);
        QCOMPARE(Ticked(*Second), QList<int>{4});
    }

    void richTextItem()
    {
        // The bank text $TestQuestion does not show literally: it loads as a formatted document of
        // two blocks, whose fonts are checked below.
        TSubject *Bank = TSubject::Create(
            QStringLiteral("Rich"), QString(),
            {QStringLiteral("1"), QStringLiteral("$TestQuestion"), QStringLiteral("2")}, 1, QString());
        QVERIFY(Bank);
        auto Frame = MakeFrame(QStringLiteral("Subject Rich"), {QStringLiteral("1-1")});
        const QTextDocument *Document = Frame->QuestionEdit->document();
        QCOMPARE(Document->blockCount(), 2);
        QCOMPARE(Document->firstBlock().text(), QStringLiteral("Вопрос: кто"));
        // U+2028 is a line separator inside one block, which is why the answers stay in a single
        // last block.
        QCOMPARE(Document->lastBlock().text(), QStringLiteral("1) да;\u20282) {x}"));
        QTextCursor Cursor(Document->firstBlock());
        // A cursor's charFormat is the format of the character before it, so moving one step reads
        // the first character.
        Cursor.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(Cursor.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(Cursor.charFormat().fontPointSize(), 12.0);
        QCOMPARE(Cursor.charFormat().fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Times New Roman")});
        Cursor.setPosition(Document->firstBlock().position() + 9);
        QVERIFY(Cursor.charFormat().fontItalic());
        QCOMPARE(Cursor.charFormat().fontWeight(), int(QFont::Normal));
        Cursor.setPosition(Document->lastBlock().position() + 4);
        QVERIFY(Cursor.charFormat().fontUnderline());
        QCOMPARE(Cursor.charFormat().fontPointSize(), 14.0);
        QCOMPARE(Cursor.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
        QCOMPARE(Frame->AnswersCheckListBox->Count(), 2);
    }

    // A plain question after a rich one shows in the view's own font, as
    // it does in a view that never showed rich text.
    void plainItemAfterRichText()
    {
        const QString Plain = QStringLiteral("Простой вопрос\r1) да\r2) нет");
        QVERIFY(TSubject::Create(QStringLiteral("Mixed"), QString(),
                                 {QStringLiteral("1"), QStringLiteral("$TestQuestion"), QStringLiteral("2"),
                                  QStringLiteral("2"), Plain, QStringLiteral("2")},
                                 1, QString()));
        // Fresh has only ever shown the plain question and serves as the reference for Frame.
        // Frame shows the rich question first and then switches to the plain one.
        auto Fresh = MakeFrame(QStringLiteral("Subject Mixed"), {QStringLiteral("2-2")});
        auto Frame =
            MakeFrame(QStringLiteral("Subject Mixed"), {QStringLiteral("1-1"), QStringLiteral("2-2")});
        QCOMPARE(Frame->QuestionEdit->document()->firstBlock().text(), QStringLiteral("Вопрос: кто"));
        Frame->ShowTask(1);
        const QTextDocument *Document = Frame->QuestionEdit->document();
        QCOMPARE(Document->toPlainText(), Fresh->QuestionEdit->document()->toPlainText());
        // characterCount() includes the closing paragraph separator, hence the minus one. The
        // cursor sits at Position + 1 so that charFormat reads the character at Position.
        for (int Position = 0; Position < Document->characterCount() - 1; ++Position) {
            QTextCursor Cursor(Frame->QuestionEdit->document());
            Cursor.setPosition(Position + 1);
            QTextCursor Expected(Fresh->QuestionEdit->document());
            Expected.setPosition(Position + 1);
            QCOMPARE(Cursor.charFormat(), Expected.charFormat());
            QCOMPARE(Cursor.blockFormat(), Expected.blockFormat());
            // Resolving against the default font gives what is actually drawn. The view's own font
            // must show: Times New Roman at 12 points, with none of the bold, italic or underline
            // left over from the rich question.
            const QFont Shown = Cursor.charFormat().font().resolve(Document->defaultFont());
            QCOMPARE(Shown.family(), QStringLiteral("Times New Roman"));
            QCOMPARE(Shown.pointSize(), 12);
            QCOMPARE(Shown.weight(), QFont::Normal);
            QVERIFY(!Shown.italic());
            QVERIFY(!Shown.underline());
        }
    }

    void notRtfLeavesTheDocumentEmpty()
    {
        QTextDocument Document;
        Document.setPlainText(QStringLiteral("старое"));
        // Text that is not RTF makes LoadRtf return false, and the document's earlier content is
        // also cleared.
        QVERIFY(!LoadRtf(&Document, "plain text"));
        QVERIFY(Document.isEmpty());
        // Unclosed groups are still accepted: the text inside them loads and the call returns
        // true.
        QVERIFY(LoadRtf(&Document, "{\\rtf1 unterminated {\\b group"));
        QCOMPARE(Document.toPlainText(), QStringLiteral("unterminated group"));
    }

    void factorySelectsTheSubjectFrame_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("subject");
        // Any code starting with "Subject", with that exact letter case, selects the subject
        // frame, even when no space or bank name follows.
        QTest::newRow("Subject") << QStringLiteral("Subject") << true;
        QTest::newRow("Subject History") << QStringLiteral("Subject History") << true;
        QTest::newRow("SubjectX") << QStringLiteral("SubjectX") << true;
        QTest::newRow("small letter") << QStringLiteral("subject History") << false;
    }

    void factorySelectsTheSubjectFrame()
    {
        QFETCH(QString, code);
        QFETCH(bool, subject);
        QWidget Owner;
        std::unique_ptr<TTestFrame> Frame(CreateTestFrame(code, &Owner));
        QCOMPARE(qobject_cast<TSubjectFrame *>(Frame.get()) != nullptr, subject);
        // For codes that select no frame the factory may return null, so the hidden check runs
        // only when a frame exists.
        if (Frame)
            QVERIFY(Frame->isHidden());
    }
};

QTEST_MAIN(TestSubjectFrame)
#include "tst_subjectframe.moc"
