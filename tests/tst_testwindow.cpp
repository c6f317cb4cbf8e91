/*
 * Drives the testing window through a fixture that opens it, registers a three-page category of
 * made-up tests and swaps in FakeFrame as the frame factory, so each frame's Prepare, Show, After
 * and Store calls land in FakeFrame::Log. Each test builds the pages with BuildTestPages for a new
 * person of a category. It then moves between items by GoToTask, the "Далее" button, tab clicks,
 * the two choosers or keys, and compares the log, the CurGroup/CurTest/CurTask triple and widget
 * geometry with expected values. VerifyOnShow gathers what must hold after any move, and
 * ShownControls records which named controls are visible for every test. init and cleanup open and
 * close the window around each test.
 */
#include "app/TestUnit.h"
#include "frames/FrameFactory.h"
#include "frames/TestBaseFrame.h"
#include "model/Commons.h"
#include "platform/widgets/Picture.h"
#include "support/CatalogueFixture.h"
#include "support/FakeFrame.h"
#include "support/ProgramFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// A category of the catalogue that buildsTheStartCategory expects to give one page of two tests,
// with artifact codes OVRP and Test39.
const QString StartCategory = QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть");

// Page 1: A (3 items), B (2); page 2: C (2) alone; page 3: D (1), E (2).
const QString ThreePages = QStringLiteral("Проверочная категория");

// Picks a row from the combo box's drop-down list, as the respondent does.
void ChooseFromList(QComboBox *Box, int Row)
{
    // The row is picked by a Return key on the opened view rather than by setCurrentIndex on the
    // box, so the box reacts as it would to a respondent's choice.
    Box->showPopup();
    QAbstractItemView *List = Box->view();
    // The popup may appear only after events are processed, so the wait retries instead of
    // checking once.
    QTRY_VERIFY(List->isVisible());
    List->setCurrentIndex(List->model()->index(Row, 0));
    QTest::keyClick(List, Qt::Key_Return);
    // Waiting for the list to close lets the caller's checks run after the popup has handed its
    // choice back to the box.
    QTRY_VERIFY(!List->isVisible());
}

} // namespace

// ProgramFixture provides Test, Boxes, Open, Close, NewPerson and NewCategory as this class uses
// them.
class TestTestWindow : public QObject, ProgramFixture
{
    Q_OBJECT

    QWidget *Page(int Group) const { return Test->TestGroupsControl->widget(Group); }

    // What must belong to the item on show after every move.
    void VerifyOnShow(int Group, int TestIndex, int Task)
    {
        // The three indices are compared as one list, so a failure prints the whole triple.
        QCOMPARE(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}),
                 QList<int>({Group, TestIndex, Task}));
        QCOMPARE(Test->TestGroupsControl->currentIndex(), Group);
        const TTestGroup *Shown = Test->Person->Position->Groups.at(Group);
        // The hint image is a single widget that moves onto whichever page is on show; it must sit
        // at (7, 5) there and carry that group's Hint.
        QCOMPARE(Test->HintImage->parentWidget(), Page(Group));
        QCOMPARE(Test->HintImage->pos(), QPoint(7, 5));
        QCOMPARE(Test->HintImage->Hint(), Shown->Hint);
        // A page of several tests has a QComboBox as its test chooser, and a page of one test has
        // a QLabel with the test's title; qobject_cast tells the two apart.
        if (auto *Tests = qobject_cast<QComboBox *>(Test->TestChoosers.at(Group)))
            QCOMPARE(Tests->currentIndex(), TestIndex);
        else
            QCOMPARE(qobject_cast<QLabel *>(Test->TestChoosers.at(Group))->text(),
                     Shown->Tests.at(TestIndex)->Title);
        TTestFrame *Frame = Shown->Tests.at(TestIndex)->Frame;
        QComboBox *Tasks = Test->TaskChoosers.at(Group);
        // The item chooser has one entry per answer of the frame's artifact, numbered from 1, so
        // task 2 must read "3".
        QCOMPARE(Tasks->count(), Frame->Artifact->Answers.size());
        QCOMPARE(Tasks->currentIndex(), Task);
        QCOMPARE(Tasks->currentText(), QString::number(Task + 1));
        // Only the current frame may be visible; every other frame in Frames must be hidden,
        // whatever page it is on.
        for (const TTestFrame *Other : std::as_const(Test->Frames))
            QCOMPARE(Other->isHidden(), Other != Frame);
    }

    // "<page>/<test> <name>" of every named control visible on each page,
    // with the first item of each of its tests on show in turn.
    QStringList ShownControls()
    {
        // isVisible is true only once the window itself is shown, so this list is meaningful only
        // after Test->show().
        QStringList Shown;
        const QList<TTestGroup *> &Groups = Test->Person->Position->Groups;
        for (int g = 0; g < Groups.size(); ++g) {
            for (int t = 0; t < Groups.at(g)->Tests.size(); ++t) {
                // Each test of each page is put on show at its first item before its page's
                // children are read.
                Test->GoToTask(g, t, 0);
                const QString Where = QStringLiteral("%1/%2 ").arg(g).arg(t);
                for (const QWidget *Control : Page(g)->findChildren<QWidget *>()) {
                    const QString Name = Control->objectName();
                    // Unnamed widgets and Qt's own "qt_" children are skipped, so only the
                    // window's named controls count.
                    if (!Name.isEmpty() && !Name.startsWith(QStringLiteral("qt_")) && Control->isVisible())
                        Shown.append(Where + Name);
                }
            }
        }
        // Sorting makes the comparison independent of the order findChildren returns.
        Shown.sort();
        return Shown;
    }

private slots:
    void init()
    {
        Open(Window::Testing);
        // The numbers are item counts per test; the page layout is the one described above
        // ThreePages.
        NewCategory(ThreePages, {{{QStringLiteral("A"), 3}, {QStringLiteral("B"), 2}},
                                 {{QStringLiteral("C"), 2}},
                                 {{QStringLiteral("D"), 1}, {QStringLiteral("E"), 2}}});
        // Frames come from FakeFrame::Make, so they log calls instead of showing real controls;
        // buildOnAShownWindow sets CreateTestFrame back.
        Test->MakeFrame = FakeFrame::Make;
    }

    void cleanup() { Close(); }

    void buildsTheStartCategory()
    {
        TPerson *Person = NewPerson(StartCategory);
        // The start category builds with FakeFrame as the factory, set in init.
        Test->BuildTestPages(Person);

        QCOMPARE(Test->TestGroupsControl->count(), 1);
        QCOMPARE(Test->TestGroupsControl->tabText(0), QStringLiteral("Психолого-педагогические тесты"));
        QCOMPARE(Test->windowTitle(), QStringLiteral("Индивидуальное тестирование"));
        QWidget *Sheet = Page(0);

        auto *TestLabel = Sheet->findChild<QLabel *>(QStringLiteral("TestLabel0"));
        QVERIFY(TestLabel);
        QCOMPARE(TestLabel->text(), QStringLiteral("Тест:"));
        QCOMPARE(TestLabel->pos(), QPoint(30, 12));
        QVERIFY(TestLabel->font().bold());

        auto *Tests = qobject_cast<QComboBox *>(Test->TestChoosers.at(0));
        QVERIFY(Tests);
        QCOMPARE(Tests->parentWidget(), Sheet);
        QCOMPARE(Tests->pos(), QPoint(85, 10));
        QCOMPARE(Tests->width(), 600);
        QVERIFY(!Tests->isEditable());
        QCOMPARE(Tests->count(), 2);
        QCOMPARE(Tests->itemText(0), QStringLiteral("ПО/ЛР"));
        QCOMPARE(Tests->itemText(1), QStringLiteral("Тест-103"));

        auto *TaskLabel = Sheet->findChild<QLabel *>(QStringLiteral("TaskLabel0"));
        QVERIFY(TaskLabel);
        QCOMPARE(TaskLabel->text(), QStringLiteral("Задание №:"));
        QCOMPARE(TaskLabel->pos(), QPoint(762, 13));
        QVERIFY(!TaskLabel->font().bold());
        // The task label is sized to its hint, and the item chooser follows it after a gap of 10
        // pixels; a hint 70 wide puts the chooser at x = 762 + 70 + 10 = 842.
        QCOMPARE(TaskLabel->width(), TaskLabel->sizeHint().width());
        QComboBox *Tasks = Test->TaskChoosers.at(0);
        QCOMPARE(Tasks->parentWidget(), Sheet);
        QCOMPARE(Tasks->pos(), QPoint(762 + TaskLabel->width() + 10, 10));
        QCOMPARE(Tasks->width(), 70);

        QCOMPARE(Test->Frames.size(), 2);
        const QList<TTest *> &Catalogued = Person->Position->Groups.at(0)->Tests;
        for (int t = 0; t < 2; ++t) {
            TTestFrame *Frame = Test->Frames.at(t);
            QCOMPARE(Catalogued.at(t)->Frame, Frame);
            QCOMPARE(Frame->Test, Catalogued.at(t));
            QCOMPARE(Frame->Person, Person);
            QCOMPARE(Frame->parentWidget(), Sheet);
            // Every frame of a page stands at the same spot (14, 35), so visibility alone tells
            // which one is on show.
            QCOMPARE(Frame->pos(), QPoint(14, 35));
        }
        QCOMPARE(Person->Artifacts.size(), 2);
        QCOMPARE(Person->Artifacts.at(0)->Code, QStringLiteral("OVRP"));
        QCOMPARE(Person->Artifacts.at(1)->Code, QStringLiteral("Test39"));

        // The expected log has Prepare for every test in catalogue order, then Show and After only
        // for the first test, whose frame is still hidden at Show.
        QCOMPARE(FakeFrame::Log,
                 QStringList({QStringLiteral("Prepare OVRP"), QStringLiteral("Prepare Test39"),
                              QStringLiteral("Show OVRP 0 hidden"), QStringLiteral("After OVRP")}));
        VerifyOnShow(0, 0, 0);
        // Next is enabled because the first item is not the last one of the category.
        QVERIFY(Test->NextButton->isEnabled());
    }

    void buildsOnePagePerGroup()
    {
        TPerson *Person = NewPerson(ThreePages);
        Test->BuildTestPages(Person);

        // One tab, test chooser and item chooser per group, and one frame per test: A to E make 5.
        QCOMPARE(Test->TestGroupsControl->count(), 3);
        QCOMPARE(Test->TestChoosers.size(), 3);
        QCOMPARE(Test->TaskChoosers.size(), 3);
        QCOMPARE(Test->Frames.size(), 5);
        for (int g = 0; g < 3; ++g) {
            QCOMPARE(Test->TestGroupsControl->tabText(g), QStringLiteral("Страница %1").arg(g + 1));
            QCOMPARE(Test->TaskChoosers.at(g)->parentWidget(), Page(g));
            // Every page's item chooser has the same geometry as page 0's.
            QCOMPARE(Test->TaskChoosers.at(g)->geometry(), Test->TaskChoosers.at(0)->geometry());
            auto *TaskLabel = Page(g)->findChild<QLabel *>(QStringLiteral("TaskLabel%1").arg(g));
            QVERIFY(TaskLabel);
            QCOMPARE(TaskLabel->pos(), QPoint(762, 13));
        }
        // A page of one test names it in a bold label and has no test list.
        auto *Title = qobject_cast<QLabel *>(Test->TestChoosers.at(1));
        QVERIFY(Title);
        QCOMPARE(Title->text(), QStringLiteral("Тест C"));
        // The title label stands at (77, 12), not where a test list stands on page 0, (85, 10).
        QCOMPARE(Title->pos(), QPoint(77, 12));
        QVERIFY(Title->font().bold());
        // Page 1's only combo box is its item chooser.
        QCOMPARE(Page(1)->findChildren<QComboBox *>().size(), 1);
        // Pages not shown yet: no test chosen, no item numbers.
        QCOMPARE(qobject_cast<QComboBox *>(Test->TestChoosers.at(2))->currentIndex(), -1);
        QCOMPARE(Test->TaskChoosers.at(2)->count(), 0);

        QStringList Codes;
        for (const TArtifact *Artifact : std::as_const(Person->Artifacts))
            Codes.append(Artifact->Code);
        // Artifacts are added in page order, then in test order within a page.
        QCOMPARE(Codes, QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                     QStringLiteral("D"), QStringLiteral("E")}));
        VerifyOnShow(0, 0, 0);
    }

    void unknownCodeEndsTheBuild()
    {
        // Page 0 holds the code "Bad" between A and B, and a second page follows it.
        NewCategory(QStringLiteral("Категория с неизвестным тестом"),
                    {{{QStringLiteral("A"), 2}, {QStringLiteral("Bad"), 2}, {QStringLiteral("B"), 2}},
                     {{QStringLiteral("C"), 2}}});
        // FakeFrame::UnknownCodes makes the factory reject "Bad".
        FakeFrame::UnknownCodes = {QStringLiteral("Bad")};
        Test->BuildTestPages(NewPerson(QStringLiteral("Категория с неизвестным тестом")));

        // The build stops at "Bad" with one message: only the first page and A's frame exist, no
        // item chooser or task label, the triple stays at -1 and the title stays empty.
        QCOMPARE(Boxes->Messages, QStringList(QStringLiteral("Неизвестный тест: Bad")));
        QCOMPARE(Test->TestGroupsControl->count(), 1);
        QCOMPARE(Test->Frames.size(), 1);
        // value(0) gives nullptr on an empty list, where at(0) would assert.
        QCOMPARE(Test->TaskChoosers.value(0), nullptr);
        QVERIFY(!Page(0)->findChild<QLabel *>(QStringLiteral("TaskLabel0")));
        QCOMPARE(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}), QList<int>({-1, -1, -1}));
        QVERIFY(Test->windowTitle().isEmpty());
        // No item is on show, and navigation has nothing to move from.
        QTest::mouseClick(Test->NextButton, Qt::LeftButton);
        // A Next click with the triple at -1 must add no call after A's Prepare.
        QCOMPARE(FakeFrame::Log, QStringList(QStringLiteral("Prepare A")));
    }

    void secondBuildReplacesAllButTheLamp()
    {
        TPerson *First = NewPerson(ThreePages);
        Test->BuildTestPages(First);
        // Moving to page 1, item 1 first means the rebuild starts from a state other than the
        // first item.
        Test->GoToTask(1, 0, 1);
        QList<QPointer<QWidget>> Old;
        // QPointer collects the old page widgets by name prefix; each becomes null once its widget
        // is deleted.
        for (QWidget *Widget : Test->TestGroupsControl->findChildren<QWidget *>()) {
            if (Widget->objectName().contains(
                    QRegularExpression(QStringLiteral("^(GroupPage|Test|Task|FakeFrame)"))))
                Old.append(Widget);
        }
        // Requiring more than 15 matches keeps the null checks below from passing on an empty
        // list.
        QVERIFY(Old.size() > 15);
        Picture *Lamp = Test->HintImage;
        TTest *OldTest = First->Position->Groups.at(0)->Tests.at(0);
        FakeFrame::Log.clear();

        TPerson *Second = NewPerson(StartCategory);
        Test->BuildTestPages(Second);

        for (const QPointer<QWidget> &Widget : std::as_const(Old))
            QVERIFY(Widget.isNull());
        // The old test's Frame pointer must be cleared when its frame goes.
        QCOMPARE(OldTest->Frame, nullptr);
        QCOMPARE(Test->TestGroupsControl->count(), 1);
        QCOMPARE(Test->Frames.size(), 2);
        // Only the new page's two combo boxes remain anywhere in the window.
        QCOMPARE(Test->findChildren<QComboBox *>().size(), 2);
        // The hint image is the one widget kept across builds: the same pointer.
        QCOMPARE(Test->HintImage, Lamp);
        QCOMPARE(Test->Person, Second);
        // Because the log was cleared before the second build, it must match a first build
        // exactly.
        QCOMPARE(FakeFrame::Log,
                 QStringList({QStringLiteral("Prepare OVRP"), QStringLiteral("Prepare Test39"),
                              QStringLiteral("Show OVRP 0 hidden"), QStringLiteral("After OVRP")}));
        VerifyOnShow(0, 0, 0);
    }

    // A build on the window on screen, as the chooser's hand-over makes
    // it, shows every control of every page as a build before the window
    // is shown does: with each test of each page on show in turn, the same
    // named controls are visible.
    void buildOnAShownWindow_data()
    {
        // "before" is built between two builds of "category" while the window is shown.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("category");
        const QString Grade8 = QStringLiteral("Учащийся (Основная школа) - 8 класс 1 четверть");
        const QString Primary = QStringLiteral("Учащийся (Начальная школа)");
        QTest::newRow("the start category again") << StartCategory << StartCategory;
        QTest::newRow("grade 8 after the start category") << StartCategory << Grade8;
        QTest::newRow("the primary school after grade 8") << Grade8 << Primary;
    }

    void buildOnAShownWindow()
    {
        QFETCH(QString, before);
        QFETCH(QString, category);
        // Real frames are used here, so the visibility of real controls is compared.
        Test->MakeFrame = CreateTestFrame;
        Test->BuildTestPages(NewPerson(category));
        Test->show();
        QVERIFY(QTest::qWaitForWindowExposed(Test));
        // The baseline comes from a build made before the window was shown.
        const QStringList FirstBuild = ShownControls();
        // The page-0 controls are named with their page index and must be among the visible ones.
        for (const QString &Control : {QStringLiteral("TestLabel0"), QStringLiteral("TestChooser0"),
                                       QStringLiteral("TaskLabel0"), QStringLiteral("TaskChooser0")})
            QVERIFY2(FirstBuild.contains(QStringLiteral("0/0 ") + Control), qPrintable(Control));

        // Two rebuilds on the shown window, the second back to the first category, must leave the
        // same named controls visible.
        Test->BuildTestPages(NewPerson(before));
        Test->BuildTestPages(NewPerson(category));
        QCOMPARE(ShownControls(), FirstBuild);
    }

    void panelCentred_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("panel");
        // Rows are the client size and the panel's expected position. With a 1000x705 panel
        // centred by integer halving, 999x704 gives (-1/2, -1/2) = (0, 0).
        QTest::newRow("restored") << QSize(999, 704) << QPoint(0, 0);
        // 997x702 leaves -3 on each axis, and -3/2 truncates to -1, not -2.
        QTest::newRow("truncated toward zero") << QSize(997, 702) << QPoint(-1, -1);
        // 1200x800 leaves (200, 95), which halve to (100, 47).
        QTest::newRow("larger") << QSize(1200, 800) << QPoint(100, 47);
    }

    void panelCentred()
    {
        QFETCH(QSize, client);
        QFETCH(QPoint, panel);
        // The window opens maximised, as layout checks, so it is restored first or the resize
        // would not take effect.
        Test->setWindowState(Qt::WindowNoState);
        Test->show();
        QVERIFY(QTest::qWaitForWindowExposed(Test));
        Test->resize(client);
        // The window system applies the resize asynchronously, so the size is polled.
        QTRY_COMPARE(Test->size(), client);
        QCOMPARE(Test->FormPanel->pos(), panel);
    }

    void layout()
    {
        QVERIFY(Test->windowState() & Qt::WindowMaximized);
        // The maximised client area is 999x704, while the panel below is 1000x705 at (0, 0);
        // Panel1 and Panel2 split its height as 669 + 36 = 705.
        QCOMPARE(Test->size(), QSize(999, 704));
        QCOMPARE(Test->FormPanel->geometry(), QRect(0, 0, 1000, 705));
        QCOMPARE(Test->Panel1->geometry(), QRect(0, 0, 1000, 669));
        QCOMPARE(Test->Panel2->geometry(), QRect(0, 669, 1000, 36));
        QCOMPARE(Test->TestGroupsControl->geometry(), QRect(5, 5, 990, 659));
        QCOMPARE(Test->HintImage->geometry(), QRect(0, 0, 16, 27));
        QCOMPARE(Test->OKButton->text(), QStringLiteral("Выход"));
        QCOMPARE(Test->OKButton->geometry(), QRect(515, 1, 110, 27));
        QCOMPARE(Test->NextButton->text(), QStringLiteral("Далее"));
        QCOMPARE(Test->NextButton->geometry(), QRect(360, 1, 121, 27));
        // The autosave timer has an interval of 60000 ms, and opening the window alone does not
        // start it.
        QCOMPARE(Test->AutoSaveTimer->interval(), 60000);
        QVERIFY(!Test->AutoSaveTimer->isActive());
        // Each object must be found by its objectName.
        for (const char *Name : {"FormPanel", "Panel1", "Panel2", "OKButton", "NextButton", "AutoSaveTimer",
                                 "TestGroupsControl", "HintImage"})
            QVERIFY2(Test->findChild<QObject *>(QString::fromLatin1(Name)), Name);
    }

    void navigation_data()
    {
        // "path" is a flat list of triples applied with GoToTask after the build; an empty list
        // stays on (0, 0, 0).
        QTest::addColumn<QList<int>>("path"); // triples, visited through GoToTask after the build
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<int>>("argument");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QList<int>>("after");
        // "refilled" is true when the target page's item chooser lost the "seen" mark set on its
        // first entry.
        QTest::addColumn<bool>("refilled"); // the item numbers of the target page

        const auto Log = [](std::initializer_list<const char *> Lines) {
            QStringList List;
            for (const char *Line : Lines)
                List.append(QString::fromUtf8(Line));
            return List;
        };
        // Within one test, Next stores the item left and shows the next item on the frame already
        // shown, with no refill.
        QTest::newRow("next item") << QList<int>{} << "next" << QList<int>{}
                                   << Log({"Store A 0", "Show A 1 shown"}) << QList<int>{0, 0, 1} << false;
        // From A's last item (index 2 of 3), Next goes to B's first item and refills the item
        // list.
        QTest::newRow("next test") << QList<int>{0, 0, 2} << "next" << QList<int>{}
                                   << Log({"Store A 2", "Show B 0 hidden", "After B"}) << QList<int>{0, 1, 0}
                                   << true;
        QTest::newRow("next page") << QList<int>{0, 1, 1} << "next" << QList<int>{}
                                   << Log({"Store B 1", "Show C 0 hidden", "After C"}) << QList<int>{1, 0, 0}
                                   << true;
        // Page 1 holds only C, so its last item (index 1) leads to page 2.
        QTest::newRow("next page after single test")
            << QList<int>{1, 0, 1} << "next" << QList<int>{}
            << Log({"Store C 1", "Show D 0 hidden", "After D"}) << QList<int>{2, 0, 0} << true;
        QTest::newRow("tab") << QList<int>{0, 0, 1} << "tab" << QList<int>{1}
                             << Log({"Store A 1", "Show C 0 hidden", "After C"}) << QList<int>{1, 0, 0}
                             << true;
        // After visiting B and then page 1, the tab back to page 0 lands on A's first item, not on
        // B.
        QTest::newRow("tab back starts at first test")
            << QList<int>{0, 1, 1, 1, 0, 1} << "tab" << QList<int>{0}
            << Log({"Store C 1", "Show A 0 hidden", "After A"}) << QList<int>{0, 0, 0} << true;
        QTest::newRow("test chooser")
            << QList<int>{0, 0, 2} << "test" << QList<int>{1}
            << Log({"Store A 2", "Show B 0 hidden", "After B"}) << QList<int>{0, 1, 0} << true;
        // Choosing the test already on show still stores the item and shows item 0 again, without
        // a refill.
        QTest::newRow("test chooser, test on show")
            << QList<int>{0, 0, 2} << "test" << QList<int>{0} << Log({"Store A 2", "Show A 0 shown"})
            << QList<int>{0, 0, 0} << false;
        QTest::newRow("item chooser") << QList<int>{} << "task" << QList<int>{2}
                                      << Log({"Store A 0", "Show A 2 shown"}) << QList<int>{0, 0, 2} << false;
        QTest::newRow("item chooser, item on show")
            << QList<int>{0, 0, 1} << "task" << QList<int>{1} << Log({"Store A 1", "Show A 1 shown"})
            << QList<int>{0, 0, 1} << false;
        // GoToTask can jump straight to an item of a later page; the log still stores the item
        // left.
        QTest::newRow("from code, raising no handler")
            << QList<int>{} << "code" << QList<int>{2, 1, 1}
            << Log({"Store A 0", "Show E 1 hidden", "After E"}) << QList<int>{2, 1, 1} << true;
    }

    void navigation()
    {
        QFETCH(QList<int>, path);
        QFETCH(QString, action);
        QFETCH(QList<int>, argument);
        QFETCH(QStringList, log);
        QFETCH(QList<int>, after);
        QFETCH(bool, refilled);

        Test->BuildTestPages(NewPerson(ThreePages));
        Test->show();
        QVERIFY(QTest::qWaitForWindowExposed(Test));
        // The condition i + 2 < size admits only whole triples.
        for (qsizetype i = 0; i + 2 < path.size(); i += 3)
            Test->GoToTask(path.at(i), path.at(i + 1), path.at(i + 2));
        for (QComboBox *Tasks : std::as_const(Test->TaskChoosers)) {
            if (Tasks->count() > 0)
                Tasks->setItemData(0, QStringLiteral("seen"));
        }
        // The log is cleared so that only the action's own calls are compared.
        FakeFrame::Log.clear();

        if (action == u"next") {
            QTest::mouseClick(Test->NextButton, Qt::LeftButton);
        } else if (action == u"tab") {
            QTabBar *Tabs = Test->TestGroupsControl->tabBar();
            // The click goes to the centre of the target tab's rectangle.
            QTest::mouseClick(Tabs, Qt::LeftButton, {}, Tabs->tabRect(argument.at(0)).center());
        } else if (action == u"test") {
            // The rows using "test" start on page 0, whose two tests make its chooser a QComboBox.
            ChooseFromList(qobject_cast<QComboBox *>(Test->TestChoosers.at(Test->CurGroup)), argument.at(0));
        } else if (action == u"task") {
            ChooseFromList(Test->TaskChoosers.at(Test->CurGroup), argument.at(0));
        } else {
            Test->GoToTask(argument.at(0), argument.at(1), argument.at(2));
        }

        QCOMPARE(FakeFrame::Log, log);
        VerifyOnShow(after.at(0), after.at(1), after.at(2));
        QCOMPARE(Test->TaskChoosers.at(after.at(0))->itemData(0).isNull(), refilled);
    }

    void nextDisabledOnlyAtTheLastItem()
    {
        Test->BuildTestPages(NewPerson(ThreePages));
        Test->show();
        QVERIFY(QTest::qWaitForWindowExposed(Test));
        int Clicks = 0;
        // The cap of 20 clicks stops the loop if Next never becomes disabled.
        while (Test->NextButton->isEnabled() && Clicks < 20) {
            QTest::mouseClick(Test->NextButton, Qt::LeftButton);
            ++Clicks;
        }
        // The category has 3 + 2 + 2 + 1 + 2 = 10 items, so 9 clicks lead from the first to the
        // last.
        QCOMPARE(Clicks, 3 + 2 + 2 + 1 + 2 - 1);
        VerifyOnShow(2, 1, 1);

        FakeFrame::Log.clear();
        // With Next disabled at the last item, Return on the item chooser must cause no frame
        // call.
        QTest::keyClick(Test->TaskChoosers.at(2), Qt::Key_Return);
        QVERIFY(FakeFrame::Log.isEmpty());

        // Choosing item 0 of the last page moves away from the last item, so Next is enabled
        // again.
        ChooseFromList(Test->TaskChoosers.at(2), 0);
        QVERIFY(Test->NextButton->isEnabled());
    }

    // The disabled button is not all that keeps the window on the last page.
    void nextAtTheLastItemGoesNowhere()
    {
        Test->BuildTestPages(NewPerson(ThreePages));
        Test->show();
        QVERIFY(QTest::qWaitForWindowExposed(Test));
        Test->GoToTask(2, 1, 1);
        QVERIFY(!Test->NextButton->isEnabled());
        // Next is enabled by force to check that its handler itself refuses to move past the last
        // item.
        Test->NextButton->setEnabled(true);
        FakeFrame::Log.clear();
        QTest::mouseClick(Test->NextButton, Qt::LeftButton);
        QVERIFY(FakeFrame::Log.isEmpty());
        QCOMPARE(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}), QList<int>({2, 1, 1}));
        QCOMPARE(Test->TestGroupsControl->currentIndex(), 2);
    }

    void enterPressesNext()
    {
        Test->BuildTestPages(NewPerson(ThreePages));
        Test->show();
        QVERIFY(QTest::qWaitForWindowActive(Test));
        Test->TaskChoosers.at(0)->setFocus();
        // Return on the focused item chooser moves one item on, and Enter on the tab bar moves one
        // more.
        QTest::keyClick(Test->TaskChoosers.at(0), Qt::Key_Return);
        VerifyOnShow(0, 0, 1);
        QTest::keyClick(Test->TestGroupsControl->tabBar(), Qt::Key_Enter);
        VerifyOnShow(0, 0, 2);

        // A focused button takes Enter for itself: "Выход" runs the
        // completion check rather than "Далее" moving on.
        Test->OKButton->setFocus();
        QTest::keyClick(Test->OKButton, Qt::Key_Return);
        // The completion check reports through exactly one message box.
        QCOMPARE(Boxes->Messages.size(), 1);
        QVERIFY(Boxes->Messages.first().startsWith(QStringLiteral("Необходимо ответить на все вопросы!")));
        QVERIFY(Test->CurTask != 3);
    }

    void buttonsFollowThePagesInTabOrder()
    {
        Test->BuildTestPages(NewPerson(ThreePages));
        // The focus chain runs from the last page's item chooser to "Выход" and then to "Далее".
        QCOMPARE(Test->TaskChoosers.at(2)->nextInFocusChain(), Test->OKButton);
        QCOMPARE(Test->OKButton->nextInFocusChain(), Test->NextButton);
        // Enter must not meet "Выход" first.
        Test->show();
        QVERIFY(QTest::qWaitForWindowActive(Test));
        // The window starts with the focus on the tab bar, so Enter reaches "Далее" rather than
        // "Выход".
        QCOMPARE(QApplication::focusWidget(), Test->TestGroupsControl->tabBar());
    }
};

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTestWindow)
#include "tst_testwindow.moc"
