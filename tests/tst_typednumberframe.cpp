// The number-series frame: what the masked edit takes and refuses, what is
// stored and shown again, where the keyboard focus goes, and how the
// completion check counts its answers.

#include "app/TestUnit.h"
#include "frames/TestShtur6.h"
#include "model/Commons.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Memo.h"
#include "support/CatalogueFixture.h"
#include "support/FrameFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TerminateRecorder.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Category name passed both to FindPosition and to the TPerson constructor, so the frame built
// alone and the frame inside the window come from the same catalogue entry.
const QString Grade8 = u"Учащийся (Основная школа) - 8 класс 1 четверть"_s;
const int PsychologyPage = 1;
// Shtur4Test and Shtur6Test are neighbouring indices on the same page, so focusFollowsTheItems can
// reach item 0 of the number test with one "Далее" click from the earlier test's item 9.
const int Shtur4Test = 9;
const int Shtur6Test = 10;

// Walks position, group and test through the catalogue that CatalogueFixture provides, and does so
// afresh on each call.
TTest *CatalogueShtur6()
{
    return FindPosition(Grade8)->Groups.at(PsychologyPage)->Tests.at(Shtur6Test);
}

// Keys as the respondent presses them: characters are typed, "<" is
// Backspace, ">" Delete, "^" Home and "~" the right arrow.
void Press(QWidget *Edit, const QString &Keys)
{
    // Each character is one key click, so the four marker characters can never be typed as text.
    for (const QChar Key : Keys) {
        switch (Key.unicode()) {
        case u'<':
            QTest::keyClick(Edit, Qt::Key_Backspace);
            break;
        case u'>':
            QTest::keyClick(Edit, Qt::Key_Delete);
            break;
        case u'^':
            QTest::keyClick(Edit, Qt::Key_Home);
            break;
        case u'~':
            QTest::keyClick(Edit, Qt::Key_Right);
            break;
        default:
            // Other characters go out as Key_unknown carrying only their text, so Cyrillic letters
            // and signs reach the edit as typed input, and the mask alone decides whether they
            // land.
            QTest::sendKeyEvent(QTest::KeyAction::Click, Edit, Qt::Key_unknown, QString(Key), {});
        }
    }
}

} // namespace

// Each test slot gets fresh fixtures from init and loses them in cleanup; Form and Person are null
// until ShowWindow runs.
class TestTypedNumberFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<CatalogueFixture> Catalogue;
    std::unique_ptr<FrameFixture> Frames;
    std::unique_ptr<ScriptedDialogs> Boxes;
    std::unique_ptr<TerminateRecorder> Terminate;
    std::unique_ptr<TTestForm> Form;
    std::unique_ptr<TPerson> Person;

    // The cast gives null if Make returns another frame type, and every caller rejects that with
    // QVERIFY before using the frame.
    TShtur6Frame *MakeFrame()
    {
        auto *Frame = qobject_cast<TShtur6Frame *>(Frames->Make(CatalogueShtur6()));
        // Showing task 0 fills Question and Answer with the first item, which layout and typing
        // read straight away.
        if (Frame)
            Frame->ShowTask(0);
        return Frame;
    }

    // The grade-8 category in the testing window, on screen and active.
    bool ShowWindow()
    {
        // Person must exist before BuildTestPages takes it; WindowFrame then reads the frame
        // stored on the catalogue test of that person's position.
        Person = std::make_unique<TPerson>(Grade8);
        Form = std::make_unique<TTestForm>();
        Form->BuildTestPages(Person.get());
        Form->show();
        // Key clicks, mouse clicks and focus checks need an active window, and a false result
        // fails the caller through QVERIFY.
        return QTest::qWaitForWindowActive(Form.get());
    }

    // Searches by Code; qFatal stops the run when nothing matches, so callers never get a null
    // pointer back.
    TArtifact *AnswersTo(const QString &Code) const
    {
        for (TArtifact *Artifact : std::as_const(Person->Artifacts)) {
            if (Artifact->Code == Code)
                return Artifact;
        }
        qFatal("no artifact %s", qPrintable(Code));
    }

    TShtur6Frame *WindowFrame() const
    {
        return qobject_cast<TShtur6Frame *>(
            Person->Position->Groups.at(PsychologyPage)->Tests.at(Shtur6Test)->Frame);
    }

private slots:
    void init()
    {
        Catalogue = std::make_unique<CatalogueFixture>();
        Frames = std::make_unique<FrameFixture>();
        Boxes = std::make_unique<ScriptedDialogs>();
        Terminate = std::make_unique<TerminateRecorder>();
    }

    // Releases in reverse order of init, with the window dropped before the person it was built
    // from; resetting an empty pointer does nothing, so tests that never called ShowWindow also
    // pass through here.
    void cleanup()
    {
        Form.reset();
        Person.reset();
        Terminate.reset();
        Boxes.reset();
        Frames.reset();
        Catalogue.reset();
    }

    void layout()
    {
        TShtur6Frame *Frame = MakeFrame();
        QVERIFY(Frame);
        // There are seven answer slots, one for each item, which matches the 0 to 6 loops in
        // blanksCountAsAnswered.
        QCOMPARE(Frame->Artifact->Answers.size(), 7);
        QCOMPARE(Frame->Answer->EditMask(), u"!999;1; "_s);
        QCOMPARE(Frame->Answer->maxLength(), 3);
        // An empty edit reads as three blanks, one for each mask position, rather than as an empty
        // string.
        QCOMPARE(Frame->Answer->text(), u"   "_s);
        QCOMPARE(Frame->Question->toPlainText(), CatalogueShtur6()->Items.at(0));
    }

    // Typed on an item shown with nothing stored; the cursor starts in the
    // first position.
    void typing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("stored");
        // Each row gives the keys pressed from the first position and the text expected both in
        // the edit and in slot 0 once it is stored.
        QTest::newRow("nothing typed") << u""_s << u"   "_s;
        QTest::newRow("one digit") << u"7"_s << u"7  "_s;
        QTest::newRow("two digits") << u"12"_s << u"12 "_s;
        QTest::newRow("three digits") << u"192"_s << u"192"_s;
        // Only digits are taken, and only while a position is free, so "1924" keeps 192 and
        // "a1б-2+,.3x" keeps 123.
        QTest::newRow("a fourth is refused") << u"1924"_s << u"192"_s;
        QTest::newRow("leading zeros") << u"007"_s << u"007"_s;
        QTest::newRow("letters and signs are refused") << u"a1б-2+,.3x"_s << u"123"_s;
        QTest::newRow("a blank is refused") << u" 4"_s << u"4  "_s;
        QTest::newRow("backspace leaves a blank") << u"123<"_s << u"12 "_s;
        // Trace: "123" fills all three positions, Home goes to position 0, the right arrow to 1,
        // and Delete blanks position 1 without shifting "3", which gives "1 3".
        QTest::newRow("delete in the middle") << u"123^~>"_s << u"1 3"_s;
        // Home followed by "9" overwrites the first position instead of inserting, so "12 "
        // becomes "92 ".
        QTest::newRow("retyped over a digit") << u"12^9"_s << u"92 "_s;
        QTest::newRow("all deleted") << u"12<<"_s << u"   "_s;
    }

    void typing()
    {
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        TShtur6Frame *Frame = MakeFrame();
        QVERIFY(Frame);
        Press(Frame->Answer, keys);
        QCOMPARE(Frame->Answer->text(), stored);
        Frame->StoreAnswer(0);
        // Slot 0 takes the edit's text unchanged, trailing blanks included, and slot 1 stays
        // untouched.
        QCOMPARE(Frame->Artifact->Answers.at(0), stored);
        QCOMPARE(Frame->Artifact->Answers.at(1), QString());
    }

    // A click anywhere in the edit, then digits: they land in the clicked
    // position, or past the last one on the first blank (the last position
    // when none is blank).
    void clickThenType_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        // x is a pixel offset from the edit's left edge; on a blank edit every x still types from
        // the first position.
        QTest::newRow("blank, in the first position") << u""_s << 3 << u"12"_s << u"12 "_s;
        QTest::newRow("blank, just past the positions") << u""_s << 20 << u"12"_s << u"12 "_s;
        QTest::newRow("blank, at the right edge") << u""_s << 39 << u"12"_s << u"12 "_s;
        QTest::newRow("blank, three digits") << u""_s << 30 << u"123"_s << u"123"_s;
        // "12 " is shown as " 12", so the first blank is position 0 and "3" makes "312"; "1 2"
        // keeps its blank at position 1, giving "152"; "150" has no blank, so the last position
        // takes "7".
        QTest::newRow("two digits shown right-aligned") << u"12 "_s << 30 << u"3"_s << u"312"_s;
        QTest::newRow("a blank between digits") << u"1 2"_s << 30 << u"5"_s << u"152"_s;
        QTest::newRow("none blank") << u"150"_s << 30 << u"7"_s << u"157"_s;
    }

    void clickThenType()
    {
        QFETCH(QString, stored);
        QFETCH(int, x);
        QFETCH(QString, keys);
        QFETCH(QString, result);
        TShtur6Frame *Frame = MakeFrame();
        QVERIFY(Frame);
        // Slot 1 is filled before ShowTask(1) so that the edit shows the stored text the click
        // lands in.
        Frame->Artifact->Answers[1] = stored;
        Frame->ShowTask(1);
        // Clicking at half the height keeps the click inside the edit, so only x decides where the
        // cursor goes.
        QTest::mouseClick(Frame->Answer, Qt::LeftButton, {}, QPoint(x, Frame->Answer->height() / 2));
        Press(Frame->Answer, keys);
        Frame->StoreAnswer(1);
        QCOMPARE(Frame->Artifact->Answers.at(1), result);
    }

    // The respondent clicks into the edit of the window's item, types and
    // presses "Далее".
    void clickTypeAndNext()
    {
        QVERIFY(ShowWindow());
        TShtur6Frame *Frame = WindowFrame();
        QVERIFY(Frame);
        Form->GoToTask(PsychologyPage, Shtur6Test, 0);
        QTest::mouseClick(Frame->Answer, Qt::LeftButton, {}, QPoint(20, 12));
        // The keys go to whatever widget has focus, so the check also proves the click put focus
        // into Answer.
        Press(QApplication::focusWidget(), u"12"_s);
        QTest::mouseClick(Form->NextButton, Qt::LeftButton);
        QCOMPARE(Form->CurTask, 1);
        // Moving on stores the text as typed, "12 ", not right-aligned.
        QCOMPARE(AnswersTo(u"Shtur6"_s)->Answers.at(0), u"12 "_s);
    }

    // A stored answer shown again, then left unchanged.
    void restore_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("never shown") << u""_s << u"   "_s;
        QTest::newRow("nothing typed") << u"   "_s << u"   "_s;
        // Showing moves trailing blanks to the front: "12 " becomes " 12" and " 7 " becomes "  7",
        // while a blank between digits stays where it is, as in "1 2".
        QTest::newRow("two digits typed first") << u"12 "_s << u" 12"_s;
        QTest::newRow("one digit typed last") << u"  7"_s << u"  7"_s;
        QTest::newRow("one digit typed in the middle") << u" 7 "_s << u"  7"_s;
        QTest::newRow("a blank between digits") << u"1 2"_s << u"1 2"_s;
        QTest::newRow("three digits") << u"150"_s << u"150"_s;
    }

    void restore()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        TShtur6Frame *Frame = MakeFrame();
        QVERIFY(Frame);
        // Slot 1 is shown and stored before item 2 is, so the same run checks that showing rewrote
        // "99 " as " 99".
        Frame->Artifact->Answers[1] = u"99 "_s;
        Frame->Artifact->Answers[2] = stored;
        Frame->ShowTask(1);
        Frame->StoreAnswer(1);
        Frame->ShowTask(2);
        QCOMPARE(Frame->Question->toPlainText(), CatalogueShtur6()->Items.at(2));
        QCOMPARE(Frame->Answer->text(), shown);
        Frame->StoreAnswer(2);
        // Storing without typing writes back the shown, right-aligned text.
        QCOMPARE(Frame->Artifact->Answers.at(2), shown);
        QCOMPARE(Frame->Artifact->Answers.at(1), u" 99"_s);
        // Typing goes on in the positions as shown.
        Frame->ShowTask(2);
        // Home followed by "5" overwrites the first shown position, for example " 12" becomes
        // "512" and "   " becomes "5  ".
        Press(Frame->Answer, u"^5"_s);
        QCOMPARE(Frame->Answer->text(), u"5"_s + shown.mid(1));
    }

    // The respondent reaches the test with "Далее" and types at once; the
    // focus stays in the edit from item to item.
    void focusFollowsTheItems()
    {
        QVERIFY(ShowWindow());
        TShtur6Frame *Frame = WindowFrame();
        QVERIFY(Frame);
        // The Answer edit has no focus before the number test is reached.
        Form->GoToTask(PsychologyPage, Shtur4Test, 9);
        QVERIFY(!Frame->Answer->hasFocus());
        QTest::mouseClick(Form->NextButton, Qt::LeftButton);
        QCOMPARE(QList<int>({Form->CurGroup, Form->CurTest, Form->CurTask}),
                 QList<int>({PsychologyPage, Shtur6Test, 0}));
        // QTRY_VERIFY waits because focus may arrive through later events; the next line then
        // checks that Answer is the exact focus widget.
        QTRY_VERIFY(Frame->Answer->hasFocus());
        QCOMPARE(QApplication::focusWidget(), Frame->Answer);
        Press(QApplication::focusWidget(), u"32"_s);

        QTest::mouseClick(Form->NextButton, Qt::LeftButton);
        QCOMPARE(Form->CurTask, 1);
        // Focus stays in Answer across the item change without another click.
        QVERIFY(Frame->Answer->hasFocus());
        QCOMPARE(AnswersTo(u"Shtur6"_s)->Answers.at(0), u"32 "_s);
        Press(QApplication::focusWidget(), u"192"_s);

        // Back to the first item through the item-number chooser.
        Form->TaskChoosers.at(PsychologyPage)->setFocus();
        Form->TaskChoosers.at(PsychologyPage)->setCurrentIndex(0);
        Form->TaskChooserSelect();
        QVERIFY(Frame->Answer->hasFocus());
        // Item 0 was stored as "32 " and comes back right-aligned; leaving item 1 stored its
        // "192".
        QCOMPARE(Frame->Answer->text(), u" 32"_s);
        QCOMPARE(AnswersTo(u"Shtur6"_s)->Answers.at(1), u"192"_s);
    }

    // Shown and left without typing is answered; never shown is not.
    void blanksCountAsAnswered()
    {
        QVERIFY(ShowWindow());
        Form->GoToTask(PsychologyPage, Shtur6Test, 0);
        // Every slot of every artifact is filled so that only the number test's slots can fail the
        // check.
        for (TArtifact *Artifact : std::as_const(Person->Artifacts)) {
            for (QString &Answer : Artifact->Answers)
                Answer = u"1"_s;
        }
        // "Psychology 2" keeps its letters in the slots of its questions.
        TArtifact *Pairs = AnswersTo(u"Psychology 2"_s);
        // Only the first three slots get letters and the rest are left empty.
        Pairs->Answers.fill(QString());
        for (int Slot = 0; Slot < 3; ++Slot)
            Pairs->Answers[Slot] = u"абвгдежзиклмно"_s;
        TArtifact *Typed = AnswersTo(u"Shtur6"_s);
        Typed->Answers.fill(QString());

        // Every item but the fifth shown and left as it came.
        for (int i = 1; i < 7; ++i) {
            if (i != 4)
                Form->GoToTask(PsychologyPage, Shtur6Test, i);
        }
        // The check returns 0, raises one message naming question No. 5 and jumps there; shown
        // items were stored as three blanks, and the skipped slot stays empty.
        QCOMPARE(Form->CheckAnswers(), 0);
        QCOMPARE(Boxes->Messages,
                 QStringList(u"Необходимо ответить на все вопросы!\rВы не ответили на вопрос №5 теста "
                             u"\"Тест \"ШТУР\". Часть 6\""_s));
        QCOMPARE(QList<int>({Form->CurGroup, Form->CurTest, Form->CurTask}),
                 QList<int>({PsychologyPage, Shtur6Test, 4}));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(Typed->Answers.at(i), i == 4 ? QString() : u"   "_s);

        Boxes->Messages.clear();
        // A false reply is queued for ScriptedDialogs; the second check must return 1 without any
        // message, because showing item 5 stored three blanks in slot 4.
        Boxes->Answers = {false};
        QCOMPARE(Form->CheckAnswers(), 1);
        QCOMPARE(Boxes->Messages, QStringList());
        QCOMPARE(Typed->Answers.at(4), u"   "_s);
    }
};

// QTEST_MAIN creates the application object the widgets need and runs each private slot, wrapping
// every one in init and cleanup.
QTEST_MAIN(TestTypedNumberFrame)
#include "tst_typednumberframe.moc"
