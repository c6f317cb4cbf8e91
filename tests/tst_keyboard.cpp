// The respondent who uses only the keyboard: every key goes to the control
// that has the focus, as the window system would send it; the boxes are
// answered by the script.

#include "app/AboutUnit.h"
#include "app/MainUnit.h"
#include "app/Startup.h"
#include "app/TestUnit.h"
#include "frames/PhraseStrengthFrame.h"
#include "frames/SignFrame.h"
#include "model/Commons.h"
#include "platform/widgets/CheckListBox.h"
#include "platform/widgets/LabeledEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"
#include "support/Keyboard.h"
#include "support/ProgramFixture.h"
#include "support/RespondentRoad.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString SaveQuestion = u"Вы ответили на все вопросы!\rСохранить Ваши ответы?"_s;

// Tab, or Shift+Tab, until the named control has the focus.
void TabTo(const QString &Name, bool Back = false)
{
    for (int Presses = 0; Presses < 60 && FocusName() != Name; ++Presses)
        PressKey(Qt::Key_Tab, Back ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(FocusName(), Name);
}

// A step of a key script: a key with its modifiers ("Enter", "Ctrl+Tab",
// "Shift+Tab", "Down", "Up", "Space") or "Tab to <name>".
void Step(const QString &Key)
{
    if (Key.startsWith(u"Tab to "_s)) {
        TabTo(Key.mid(7));
        return;
    }
    static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys = {
        {u"Enter"_s, {Qt::Key_Return, Qt::NoModifier}},
        {u"Space"_s, {Qt::Key_Space, Qt::NoModifier}},
        {u"Down"_s, {Qt::Key_Down, Qt::NoModifier}},
        {u"Up"_s, {Qt::Key_Up, Qt::NoModifier}},
        {u"Left"_s, {Qt::Key_Left, Qt::NoModifier}},
        {u"Right"_s, {Qt::Key_Right, Qt::NoModifier}},
        {u"Ctrl+Tab"_s, {Qt::Key_Tab, Qt::ControlModifier}},
        {u"Shift+Tab"_s, {Qt::Key_Tab, Qt::ShiftModifier}},
    };
    QVERIFY2(Keys.contains(Key), qPrintable(Key));
    PressKey(Keys.value(Key).first, Keys.value(Key).second);
}

void Press(Qt::Key Key, int Times = 1, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    for (int i = 0; i < Times; ++i)
        PressKey(Key, Modifiers);
}

// From the focused button of a group of one row, the arrow keys to the
// button of Index, then Space to select it.
void Choose(const RadioGroup *Group, int Index)
{
    int Focused = -1;
    for (int i = 0; i < Group->Items().size(); ++i) {
        if (Group->Button(i) == QApplication::focusWidget())
            Focused = i;
    }
    QVERIFY2(Focused >= 0, qPrintable(FocusName()));
    Press(Index > Focused ? Qt::Key_Right : Qt::Key_Left, std::abs(Index - Focused));
    PressKey(Qt::Key_Space);
    QCOMPARE(Group->ItemIndex(), Index);
}

// Declines to deliver: the closing notice names the file on the desktop.
class NoMail final : public TResultsMail
{
public:
    bool Send(const QString &, const QString &, const QString &) override { return false; }
    QString Organiser() const override { return Road::Organiser; }
};

// Page 1: a phrase-and-strength test and a sign test; page 2 a scale test
// alone; page 3 a subject test and a two-qualities test; page 4 a
// typed-number test and a multi-select test.
const QString Kinds = u"Категория всех видов ответа"_s;

void NewKindsCategory()
{
    TPosition *Position = TPosition::Create(Kinds, QString());
    const QList<QList<std::pair<QString, QStringList>>> Pages = {
        {{u"OVRP"_s, {u"Фраза 1а"_s, u"Фраза 1б"_s, u"Фраза 2а"_s, u"Фраза 2б"_s}},
         {u"Test39"_s, {u"Утверждение 1"_s, u"Утверждение 2"_s}}},
        {{u"Our class"_s, {u"Дружный"_s, u"Разобщенный"_s}}},
        {{u"Subject History"_s, {u"101-102"_s, u"126-127"_s}},
         {u"Who is better 1"_s, {u"Качество 1"_s, u"Качество 2"_s}}},
        {{u"Shtur6"_s, {u"2  4  6  8  10"_s, u"1  3  5  7  9"_s}},
         {u"Psychology3"_s,
          {u"Вопрос 1\r\nа) да\r\nб) нет"_s, u"2"_s, u"Вопрос 2\r\nа) да\r\nб) нет\r\nв) не знаю"_s,
           u"3"_s}}},
    };
    for (qsizetype p = 0; p < Pages.size(); ++p) {
        const QString Number = QString::number(p + 1);
        TTestGroup *Group = TTestGroup::Create(u"Group"_s + Number, u"Страница "_s + Number, QString());
        Position->AddGroup(Group);
        for (const auto &[Code, Items] : Pages.at(p))
            Group->AddTest(TTest::Create(Code, u"Тест "_s + Code, QString(), Items));
    }
}

} // namespace

class TestKeyboard : public QObject, public ProgramFixture
{
    Q_OBJECT

    // The testing window on the category of every kind, on show, after the
    // keys; the respondent. A failed step fails the test function.
    TPerson *WalkKinds(const QStringList &Keys)
    {
        Open(Window::Testing);
        NewKindsCategory();
        TPerson *Person = NewPerson(Kinds);
        Test->BuildTestPages(Person);
        Test->show();
        if (!QTest::qWaitForWindowActive(Test)) {
            QTest::qFail("the testing window never became active", __FILE__, __LINE__);
            return Person;
        }
        for (const QString &Key : Keys) {
            Step(Key);
            if (QTest::currentTestFailed())
                break;
        }
        return Person;
    }

private slots:
    void cleanup()
    {
        Close();
        ResetCatalogue();
    }

    // From the about window to the closing with keys alone: every item
    // answered, the results file checked byte for byte.
    void wholeRoadByKeyboard()
    {
        ScriptedDialogs Script;
        Script.Answers = {true};
        TempFolders Places;
        NoMail Mail;

        const auto Walk = [&] {
            QVERIFY(QTest::qWaitForWindowActive(AboutForm));
            PressKey(Qt::Key_Space);
            QVERIFY(QTest::qWaitForWindowActive(MainForm));
            QCOMPARE(QApplication::focusWidget(), MainForm->Memo1);
            PressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), MainForm->VariantsCount);
            TypeText(Road::Institution);
            Press(Qt::Key_Tab, 3);
            QCOMPARE(QApplication::focusWidget(), MainForm->LabeledEdit1);
            TypeText(Road::Respondent);
            PressKey(Qt::Key_Return);

            QVERIFY(QTest::qWaitForWindowActive(TestForm));
            TestForm->Mail = &Mail;
            QCOMPARE(TestForm->Frames.size(), 2);
            const auto *Ovrp = qobject_cast<TPhraseStrengthFrame *>(TestForm->Frames.at(0));
            const auto *Signs = qobject_cast<TSignFrame *>(TestForm->Frames.at(1));
            QVERIFY(Ovrp && Signs);
            for (int i = 0; i < 36; ++i) {
                QCOMPARE(TestForm->CurTask, i);
                QCOMPARE(QApplication::focusWidget(), Ovrp->Answer1);
                // The phrase: а where the focus is, б below it.
                const int Phrase = i % 2;
                Press(Qt::Key_Down, Phrase);
                PressKey(Qt::Key_Space);
                // Back to the strengths: Tab stops once in a group of radio
                // buttons, at the one last focused there.
                PressKey(Qt::Key_Tab, Qt::ShiftModifier);
                Choose(Ovrp->Confidence, i % 4);
                PressKey(Qt::Key_Return);
            }
            for (int i = 0; i < 103; ++i) {
                QCOMPARE(TestForm->CurTest, 1);
                QCOMPARE(TestForm->CurTask, i);
                QCOMPARE(QApplication::focusWidget(), Signs->Answer->Button(0));
                Choose(Signs->Answer, i % 3);
                // At the last item "Далее" is disabled and Enter does nothing.
                PressKey(Qt::Key_Return);
            }
            QCOMPARE(TestForm->CurTask, 102);
            QCOMPARE(Script.Messages, QStringList());
            TabTo(u"OKButton"_s);
            PressKey(Qt::Key_Space);
        };
        const int Result = Road::RunProgramWalk(Walk, Places);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Result, 0);
        QCOMPARE(Script.Questions, QStringList{SaveQuestion});
        QCOMPARE(Script.Messages.size(), 1);
        QVERIFY2(Script.Messages.first().startsWith(u"Спасибо! Ваши ответы сохранены на рабочем столе"_s),
                 qPrintable(Script.Messages.first()));
        QFile Results(Places.Assessment() + u"/Child 1.xml"_s);
        QVERIFY(Results.open(QIODevice::ReadOnly));
        QCOMPARE(Results.readAll(), Road::ExpectedResults());
    }

    // Every move that shows an item leaves the keyboard where the item's
    // answer begins; a memo keeps Enter.
    void focusAfterEveryMove_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("item"); // group, test, item shown at the end
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("notices");
        using L = QStringList;
        using I = QList<int>;
        QTest::newRow("the window shown") << L{} << I{0, 0, 0} << u"Answer1"_s << 0;
        QTest::newRow("Далее within a test") << L{u"Enter"_s} << I{0, 0, 1} << u"Answer1"_s << 0;
        QTest::newRow("Далее to the next test")
            << L{u"Enter"_s, u"Enter"_s} << I{0, 1, 0} << u"Answer[0]"_s << 0;
        QTest::newRow("Далее to the next page")
            << L{u"Enter"_s, u"Enter"_s, u"Enter"_s, u"Enter"_s} << I{1, 0, 0} << u"Answer[0]"_s << 0;
        QTest::newRow("the page tabs") << L{u"Ctrl+Tab"_s} << I{1, 0, 0} << u"Answer[0]"_s << 0;
        QTest::newRow("to the check list")
            << L{u"Ctrl+Tab"_s, u"Ctrl+Tab"_s} << I{2, 0, 0} << u"AnswersCheckListBox"_s << 0;
        QTest::newRow("to the two qualities")
            << L{u"Ctrl+Tab"_s, u"Ctrl+Tab"_s, u"Enter"_s, u"Enter"_s} << I{2, 1, 0} << u"Answer1"_s << 0;
        QTest::newRow("to the typed number")
            << L{u"Ctrl+Tab"_s, u"Ctrl+Tab"_s, u"Ctrl+Tab"_s} << I{3, 0, 0} << u"Answer"_s << 0;
        QTest::newRow("the test chooser")
            << L{u"Tab to TestChooser0"_s, u"Down"_s} << I{0, 1, 0} << u"Answer[0]"_s << 0;
        QTest::newRow("the item chooser")
            << L{u"Tab to TaskChooser0"_s, u"Down"_s} << I{0, 0, 1} << u"Answer1"_s << 0;
        QTest::newRow("back to an answered item")
            << L{u"Down"_s, u"Space"_s, u"Enter"_s, u"Tab to TaskChooser0"_s, u"Up"_s} << I{0, 0, 0}
            << u"Answer2"_s << 0;
        QTest::newRow("the completion check's jump")
            << L{u"Ctrl+Tab"_s, u"Ctrl+Tab"_s, u"Tab to OKButton"_s, u"Space"_s} << I{0, 0, 0} << u"Answer1"_s
            << 1;
        QTest::newRow("Enter in a read-only question memo")
            << L{u"Enter"_s, u"Enter"_s, u"Shift+Tab"_s, u"Enter"_s} << I{0, 1, 0} << u"Question"_s << 0;
        QTest::newRow("Enter in the read-only question view")
            << L{u"Ctrl+Tab"_s, u"Ctrl+Tab"_s, u"Tab to QuestionEdit"_s, u"Enter"_s} << I{2, 0, 0}
            << u"QuestionEdit"_s << 0;
    }

    void focusAfterEveryMove()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, item);
        QFETCH(QString, focus);
        QFETCH(int, notices);
        TPerson *Person = WalkKinds(keys);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}), item);
        QCOMPARE(FocusName(), focus);
        const TTestFrame *Frame = Person->Position->Groups.at(item.at(0))->Tests.at(item.at(1))->Frame;
        QVERIFY(Frame->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(Boxes->Messages.size(), notices);
        QCOMPARE(Terminate->Requests, 0);
    }

    // Space ticks an entry of a check list as soon as the list has the
    // focus, however the item came on show: the first entry is current.
    void spaceTicksInACheckList_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("item"); // group, test, item shown before Space
        using L = QStringList;
        using I = QList<int>;
        QTest::newRow("the tabs to the subject test") << L{u"Ctrl+Tab"_s, u"Ctrl+Tab"_s} << I{2, 0, 0};
        QTest::newRow("Далее within the subject test")
            << L{u"Ctrl+Tab"_s, u"Ctrl+Tab"_s, u"Enter"_s} << I{2, 0, 1};
        QTest::newRow("Далее after a tick")
            << L{u"Ctrl+Tab"_s, u"Ctrl+Tab"_s, u"Space"_s, u"Enter"_s} << I{2, 0, 1};
        QTest::newRow("the item chooser")
            << L{u"Ctrl+Tab"_s, u"Ctrl+Tab"_s, u"Tab to TaskChooser2"_s, u"Down"_s} << I{2, 0, 1};
        QTest::newRow("Далее into the multi-select test")
            << L{u"Ctrl+Tab"_s, u"Ctrl+Tab"_s, u"Ctrl+Tab"_s, u"Enter"_s, u"Enter"_s} << I{3, 1, 0};
        QTest::newRow("Далее within the multi-select test")
            << L{u"Ctrl+Tab"_s, u"Ctrl+Tab"_s, u"Ctrl+Tab"_s, u"Enter"_s, u"Enter"_s, u"Enter"_s}
            << I{3, 1, 1};
    }

    void spaceTicksInACheckList()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, item);
        WalkKinds(keys);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}), item);
        auto *List = qobject_cast<CheckListBox *>(QApplication::focusWidget());
        QVERIFY2(List, qPrintable(FocusName()));
        PressKey(Qt::Key_Space);
        QList<int> Ticked;
        for (int k = 0; k < List->Count(); ++k) {
            if (List->Checked(k))
                Ticked.append(k);
        }
        QCOMPARE(Ticked, QList<int>{0});
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
