// The testing window on the screens that schools have. Where the client area
// has room for the panel, the panel stands centred exactly as laid out; where
// it has not, "Далее" and "Выход" stay whole at the window's bottom and every
// control of the item on show can be scrolled into view and clicked. Clicks
// go to the window as the window system delivers them, at a point of the
// window, so that a control cut off or covered does not get them, and so do
// the turns of the mouse wheel.
//
// Run on the platform's own screen, and by further entries of the test list
// on screens of given sizes and display scales.

#include "app/TestUnit.h"
#include "frames/FrameFactory.h"
#include "frames/TestBaseFrame.h"
#include "model/Commons.h"
#include "platform/widgets/CheckListBox.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"
#include "support/Keyboard.h"
#include "support/ProgramFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString StartCategory = u"Учащийся (Старшая школа) - 11 класс 4 четверть"_s;

// Client areas of maximised windows, a taskbar and a caption taken off the
// screen, where the panel does not fit.
struct TSmallClient
{
    const char *Name;
    QSize Client;
};
const TSmallClient SmallClients[] = {
    {"1366x768 at 125 %", {1093, 551}},
    {"1920x1080 at 150 %", {1280, 657}},
    {"1024x600 at 100 %", {1020, 533}},
    {"1024x768 at 125 %", {819, 551}},
};

// The maximised window on the screens that the test list gives, by the
// screen's size in its own pixels and its display scale: the client area
// and, where the panel fits, its top left corner; then the window restored
// from maximised: its client area within the screen.
struct TScreen
{
    QSize Screen;
    qreal Scale;
    QSize Client;
    std::optional<QPoint> Panel;
    QRect Restored;
};
// clang-format off
const TScreen Screens[] = {
    // The offscreen platform's own, less a frame of 2 pixels.
    {{800, 800},   1.0,  {796, 796},   std::nullopt,      {2, 48, 796, 704}},
    {{1366, 768},  1.25, {1093, 614},  std::nullopt,      {47, 0, 999, 614}},
    {{1024, 600},  1.0,  {1024, 600},  std::nullopt,      {12, 0, 999, 600}},
    {{1920, 1080}, 1.5,  {1280, 720},  QPoint(140, 7),    {140, 8, 999, 704}},
    {{1280, 1024}, 1.0,  {1280, 1024}, QPoint(140, 159),  {140, 160, 999, 704}},
};
// clang-format on

// The row of this platform's screen.
const TScreen *ThisScreen()
{
    const QScreen *Display = QGuiApplication::primaryScreen();
    const QSize Pixels = (QSizeF(Display->geometry().size()) * Display->devicePixelRatio()).toSize();
    const auto Case = std::find_if(std::begin(Screens), std::end(Screens), [&](const TScreen &Known) {
        return Known.Screen == Pixels && qFuzzyCompare(Known.Scale, Display->devicePixelRatio());
    });
    if (Case == std::end(Screens)) {
        QTest::qFail(qPrintable(u"no row for a screen of %1 x %2 at %3"_s.arg(Pixels.width())
                                    .arg(Pixels.height())
                                    .arg(Display->devicePixelRatio())),
                     __FILE__, __LINE__);
        return nullptr;
    }
    return Case;
}

// Where the window is, in the window's own coordinates.
QRect InWindow(const QWidget *Control, const QRect &Part)
{
    return QRect(Control->mapTo(Control->window(), Part.topLeft()), Part.size());
}

QRect InWindow(const QWidget *Control)
{
    return InWindow(Control, Control->rect());
}

// Whether Part of Control is cut by none of its ancestors, the window
// included, and the window's control at its centre is Control or one of its
// own.
bool WhollyShown(const QWidget *Control, const QRect &Part)
{
    if (!Control->isVisible())
        return false;
    for (const QWidget *Ancestor = Control->parentWidget(); Ancestor; Ancestor = Ancestor->parentWidget()) {
        const QRect There(Control->mapTo(Ancestor, Part.topLeft()), Part.size());
        if (!Ancestor->rect().contains(There))
            return false;
        if (Ancestor->isWindow())
            break;
    }
    const QWidget *Hit = Control->window()->childAt(InWindow(Control, Part).center());
    return Hit == Control || Control->isAncestorOf(Hit);
}

// A turn of the mouse wheel at the window's point At, as the window system
// delivers it: to the control that stands there, and on to its parents
// while none of them takes it.
void WheelWindow(QWidget *Window, QPoint At, QPoint Delta)
{
    QWheelEvent Wheel(At, Window->mapToGlobal(At), QPoint(), Delta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Through notify() as QTest delivers its keys: sendEvent() would take
    // the window system's mark off the event, and the application offers
    // the parents only a wheel that bears it.
    QSpontaneKeyEvent::setSpontaneous(&Wheel);
    qApp->notify(Window->windowHandle(), &Wheel);
}

// Turns the mouse wheel with the pointer in the middle of the scrolled part
// of the window, as the respondent does, until Part of Control is wholly in
// view. False when the wheel no longer moves the view and Part is still not
// whole.
bool WheelIntoView(QScrollArea *Area, const QWidget *Control, const QRect &Part)
{
    QWidget *View = Area->viewport();
    for (int Turns = 0; Turns < 100; ++Turns) {
        const QRect Place(Control->mapTo(View, Part.topLeft()), Part.size());
        QPoint Delta;
        if (Place.top() < 0)
            Delta.setY(120);
        else if (Place.bottom() >= View->height())
            Delta.setY(-120);
        else if (Place.left() < 0)
            Delta.setX(120);
        else if (Place.right() >= View->width())
            Delta.setX(-120);
        else
            return WhollyShown(Control, Part);
        const QPoint Before(Area->horizontalScrollBar()->value(), Area->verticalScrollBar()->value());
        WheelWindow(View->window(), InWindow(View).center(), Delta);
        if (QPoint(Area->horizontalScrollBar()->value(), Area->verticalScrollBar()->value()) == Before)
            return false;
    }
    return false;
}

// Records the widget that the next mouse press reaches first.
class PressRecorder : public QObject
{
public:
    PressRecorder() { qApp->installEventFilter(this); }
    ~PressRecorder() override { qApp->removeEventFilter(this); }
    PressRecorder(const PressRecorder &) = delete;
    PressRecorder &operator=(const PressRecorder &) = delete;

    QPointer<QWidget> Reached;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::MouseButtonPress && !Reached && Watched->isWidgetType())
            Reached = static_cast<QWidget *>(Watched);
        return false;
    }
};

// A left click at the window's point At, as the window system sends it;
// the widget that the press reached first.
QWidget *ClickWindow(QWidget *Window, QPoint At)
{
    PressRecorder Press;
    QTest::mouseClick(Window->windowHandle(), Qt::LeftButton, {}, At);
    return Press.Reached;
}

// The press alone of such a click.
QWidget *PressWindow(QWidget *Window, QPoint At)
{
    PressRecorder Press;
    QTest::mousePress(Window->windowHandle(), Qt::LeftButton, {}, At);
    return Press.Reached;
}

// A control of the item on show, and the point of it where the respondent
// clicks.
struct TAnswerControl
{
    QString Name;
    QWidget *Control;
    QRect Click;
};

// The controls that the respondent answers with: the layout's buttons, the
// shown buttons of its groups, its lists (at the box of the first entry) and
// its edits.
QList<TAnswerControl> AnswerControls(const TTestFrame *Frame)
{
    QList<TAnswerControl> Controls;
    for (const TControlRow &Row : Frame->LayoutTable()->Controls) {
        const QString Name = QString::fromUtf16(Row.Name);
        auto *Control = Frame->findChild<QWidget *>(Name);
        if (!Control)
            continue;
        switch (Row.Kind) {
        case TControlKind::WordWrapRadio:
        case TControlKind::MaskedEdit:
            if (Control->isVisible())
                Controls.append({Name, Control, Control->rect()});
            break;
        case TControlKind::RadioItems: {
            const auto *Group = qobject_cast<const RadioGroup *>(Control);
            for (int i = 0; i < Group->Items().size(); ++i) {
                if (Group->Button(i)->isVisible())
                    Controls.append(
                        {u"%1[%2]"_s.arg(Name).arg(i), Group->Button(i), Group->Button(i)->rect()});
            }
            break;
        }
        case TControlKind::CheckList: {
            auto *List = qobject_cast<CheckListBox *>(Control);
            if (List->Count() == 0)
                break;
            const QRect Entry = List->visualItemRect(List->item(0));
            const QPoint Box = List->viewport()->mapTo(List, QPoint(Entry.left() + 10, Entry.center().y()));
            Controls.append({Name, List, QRect(Box, QSize(1, 1))});
            break;
        }
        default:
            break;
        }
    }
    return Controls;
}

// For every kind of frame, the first test of the catalogue that it shows:
// the category, the page and the test's place on it.
struct TKindPlace
{
    QString Kind;
    QString Category;
    int Group;
    int Test;
};

QList<TKindPlace> KindPlaces()
{
    QList<TKindPlace> Places;
    QList<const QMetaObject *> Found;
    for (const TPosition *Position : std::as_const(PositionList)) {
        for (int g = 0; g < Position->Groups.size(); ++g) {
            const QList<TTest *> &Tests = Position->Groups.at(g)->Tests;
            for (int t = 0; t < Tests.size(); ++t) {
                const TFrameKind *Kind = FindFrameKind(Tests.at(t)->Code);
                if (!Kind || Found.contains(Kind->Class))
                    continue;
                Found.append(Kind->Class);
                Places.append({QString::fromLatin1(Kind->Class->className()), Position->Name, g, t});
            }
        }
    }
    return Places;
}

} // namespace

class TestTestWindowScreens : public QObject, ProgramFixture
{
    Q_OBJECT

    QScrollBar *Across() const { return Test->PanelScroll->horizontalScrollBar(); }
    QScrollBar *Down() const { return Test->PanelScroll->verticalScrollBar(); }

    // The testing window of Category shown restored with that client area.
    TPerson *ShowAt(const QSize &Client, const QString &Category = StartCategory)
    {
        TPerson *Person = NewPerson(Category);
        Test->BuildTestPages(Person);
        Test->setWindowState(Qt::WindowNoState);
        Test->show();
        if (!QTest::qWaitForWindowExposed(Test))
            return nullptr;
        Test->resize(Client);
        if (!QTest::qWaitFor([&] { return Test->size() == Client; }))
            return nullptr;
        // The scroll area shows or hides its bars once their ranges are posted.
        QCoreApplication::sendPostedEvents();
        return Person;
    }

    // The layout as it stands with the panel's top left corner at Panel.
    void VerifyCentred(const QPoint &Panel)
    {
        QCOMPARE(Test->FormPanel->geometry(), QRect(Panel, QSize(1000, 705)));
        QCOMPARE(InWindow(Test->Panel1), QRect(Panel, QSize(1000, 669)));
        QCOMPARE(Test->Panel1->size(), QSize(1000, 669));
        QCOMPARE(InWindow(Test->TestGroupsControl), QRect(Panel + QPoint(5, 5), QSize(990, 659)));
        QCOMPARE(Test->Panel2->geometry(), QRect(0, 669, 1000, 36));
        QCOMPARE(InWindow(Test->NextButton), QRect(Panel + QPoint(360, 670), QSize(121, 27)));
        QCOMPARE(InWindow(Test->OKButton), QRect(Panel + QPoint(515, 670), QSize(110, 27)));
        QVERIFY(!Across()->isVisible());
        QVERIFY(!Down()->isVisible());
        const TTestFrame *Frame =
            Test->Person->Position->Groups.at(Test->CurGroup)->Tests.at(Test->CurTest)->Frame;
        QCOMPARE(Frame->pos(), QPoint(14, 35));
        QCOMPARE(Frame->parentWidget(), Test->TestGroupsControl->currentWidget());
    }

    // Both buttons whole, and a click at the centre of each reaches its
    // handler: "Далее" shows another item, "Выход" runs the completion
    // check.
    void VerifyButtonsWork()
    {
        for (QPushButton *Button : {Test->NextButton, Test->OKButton})
            QVERIFY2(WhollyShown(Button, Button->rect()), qPrintable(Button->objectName()));

        const QList<int> Before = {Test->CurGroup, Test->CurTest, Test->CurTask};
        QCOMPARE(ClickWindow(Test, InWindow(Test->NextButton).center()), Test->NextButton);
        QVERIFY(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}) != Before);

        Boxes->Messages.clear();
        QCOMPARE(ClickWindow(Test, InWindow(Test->OKButton).center()), Test->OKButton);
        QCOMPARE(Boxes->Messages.size(), 1);
        QVERIFY(Boxes->Messages.first().startsWith(u"Необходимо ответить на все вопросы!"_s));
    }

    // Every tab, the page's choosers and every answer control of the item
    // of test Index on page Group: wheeled into view and clicked.
    void VerifyWithinReach(int Group, int Index)
    {
        QTabBar *Tabs = Test->TestGroupsControl->tabBar();
        for (int i = 0; i < Tabs->count(); ++i) {
            QVERIFY2(WheelIntoView(Test->PanelScroll, Tabs, Tabs->tabRect(i)), qPrintable(Tabs->tabText(i)));
            QWidget *Reached = ClickWindow(Test, InWindow(Tabs, Tabs->tabRect(i)).center());
            QVERIFY2(Reached == Tabs || Tabs->isAncestorOf(Reached), qPrintable(Tabs->tabText(i)));
            QCOMPARE(Test->CurGroup, i);
        }
        Test->GoToTask(Group, Index, 0);

        QList<QComboBox *> Choosers = {Test->TaskChoosers.at(Group)};
        if (auto *Tests = qobject_cast<QComboBox *>(Test->TestChoosers.at(Group)))
            Choosers.prepend(Tests);
        else
            QVERIFY(WheelIntoView(Test->PanelScroll, Test->TestChoosers.at(Group),
                                  Test->TestChoosers.at(Group)->rect()));
        for (QComboBox *Chooser : std::as_const(Choosers)) {
            QVERIFY2(WheelIntoView(Test->PanelScroll, Chooser, Chooser->rect()),
                     qPrintable(Chooser->objectName()));
            // The list opens on the press; a release over it would choose.
            const QPoint At = InWindow(Chooser).center();
            QCOMPARE(PressWindow(Test, At), Chooser);
            QTRY_VERIFY(Chooser->view()->isVisible());
            QTest::keyClick(Chooser->view(), Qt::Key_Escape);
            QTRY_VERIFY(!Chooser->view()->isVisible());
            QTest::mouseRelease(Test->windowHandle(), Qt::LeftButton, {}, At);
        }
        QCOMPARE(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}), QList<int>({Group, Index, 0}));

        const TTestFrame *Frame = Test->Person->Position->Groups.at(Group)->Tests.at(Index)->Frame;
        const QList<TAnswerControl> Controls = AnswerControls(Frame);
        QVERIFY(!Controls.isEmpty());
        for (const TAnswerControl &Answer : Controls) {
            // Of a control wider than the view, its left half of the view,
            // where a button has its circle.
            QRect Part = Answer.Click;
            if (Part.width() > Test->PanelScroll->viewport()->width())
                Part.setWidth(Test->PanelScroll->viewport()->width() / 2);
            QVERIFY2(WheelIntoView(Test->PanelScroll, Answer.Control, Part), qPrintable(Answer.Name));
            // What the frame connects to: the button's click, the list's.
            auto *Button = qobject_cast<RadioButton *>(Answer.Control);
            auto *List = qobject_cast<CheckListBox *>(Answer.Control);
            QSignalSpy Clicked(Answer.Control, Button ? SIGNAL(clicked()) : SIGNAL(Clicked()));
            QWidget *Reached = ClickWindow(Test, InWindow(Answer.Control, Part).center());
            QVERIFY2(Reached == Answer.Control || Answer.Control->isAncestorOf(Reached),
                     qPrintable(Answer.Name));
            if (Button || List)
                QVERIFY2(Clicked.size() >= 1, qPrintable(Answer.Name));
            else
                QVERIFY2(Answer.Control->hasFocus(), qPrintable(Answer.Name));
        }
    }

private slots:
    void init() { Open(Window::Testing); }

    void cleanup() { Close(); }

    // The client areas that hold every control of the panel: the panel
    // centred as laid out, no scroll bar, also after a smaller window that
    // was scrolled.
    void centredWhereThePanelFits_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("panel");
        QTest::addColumn<bool>("smallFirst");
        const struct
        {
            const char *Name;
            QSize Client;
            QPoint Panel;
        } Rows[] = {
            {"the panel's size", {1000, 705}, {0, 0}},
            {"restored", {999, 704}, {0, 0}},
            {"only the margins overhang", {990, 694}, {-5, -5}},
            {"1024x768 at 100 %", {1024, 705}, {12, 0}},
            {"1366x768 at 100 %", {1366, 705}, {183, 0}},
            {"1280x1024 at 100 %", {1280, 961}, {140, 128}},
            {"1920x1080 at 125 %", {1536, 801}, {268, 48}},
        };
        for (const auto &Row : Rows) {
            QTest::addRow("%s", Row.Name) << Row.Client << Row.Panel << false;
            QTest::addRow("%s after 1093x551", Row.Name) << Row.Client << Row.Panel << true;
        }
    }

    void centredWhereThePanelFits()
    {
        QFETCH(QSize, client);
        QFETCH(QPoint, panel);
        QFETCH(bool, smallFirst);
        if (smallFirst) {
            QVERIFY(ShowAt(QSize(1093, 551)));
            Down()->setValue(Down()->maximum());
            QVERIFY(Down()->value() > 0);
            Test->resize(client);
            QTRY_COMPARE(Test->size(), client);
            QCoreApplication::sendPostedEvents();
        } else {
            QVERIFY(ShowAt(client));
        }
        VerifyCentred(panel);
        VerifyButtonsWork();
    }

    // Where a control of the panel would be cut, the panel takes the whole
    // client area: the row of buttons at its bottom, centred on the width
    // of the scrolled view as the panel is, and above it the rest, scrolled
    // where it does not fit.
    void bottomRowAtTheBottom_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("across");
        QTest::addColumn<bool>("down");
        QTest::newRow("a pixel too narrow") << QSize(989, 704) << true << true;
        QTest::newRow("a pixel too low") << QSize(999, 693) << true << true;
        QTest::newRow("1366x768 at 125 %") << QSize(1093, 551) << false << true;
        QTest::newRow("1920x1080 at 150 %") << QSize(1280, 657) << false << true;
        QTest::newRow("1024x600 at 100 %") << QSize(1020, 533) << false << true;
        QTest::newRow("1024x768 at 125 %") << QSize(819, 551) << true << true;
        QTest::newRow("wide, low") << QSize(1600, 400) << false << true;
        QTest::newRow("narrow, high") << QSize(900, 1000) << true << false;
    }

    void bottomRowAtTheBottom()
    {
        QFETCH(QSize, client);
        QFETCH(bool, across);
        QFETCH(bool, down);
        QVERIFY(ShowAt(client));
        QCOMPARE(Test->FormPanel->geometry(), QRect(QPoint(0, 0), client));
        QCOMPARE(Test->Panel2->geometry().bottom(), client.height() - 1);
        QCOMPARE(Test->Panel2->geometry().size(), QSize(1000, 36));
        // The vertical bar narrows the view, and the row follows its middle.
        const QRect View = InWindow(Test->PanelScroll->viewport());
        QCOMPARE(View.width(), client.width() - (down ? Down()->width() : 0));
        const QRect Row = InWindow(Test->Panel2);
        QVERIFY2(std::abs(2 * Row.left() + Row.width() - (2 * View.left() + View.width())) <= 1,
                 qPrintable(u"row at %1, view %2 wide"_s.arg(Row.left()).arg(View.width())));
        if (!across)
            QCOMPARE(InWindow(Test->Panel1).left(), Row.left());
        QCOMPARE(Test->PanelScroll->geometry(), QRect(0, 0, client.width(), client.height() - 36));
        QCOMPARE(Test->Panel1->size(), QSize(1000, 669));
        QCOMPARE(Test->TestGroupsControl->geometry(), QRect(5, 5, 990, 659));
        QCOMPARE(Test->NextButton->geometry(), QRect(360, 1, 121, 27));
        QCOMPARE(Test->OKButton->geometry(), QRect(515, 1, 110, 27));
        QCOMPARE(Across()->isVisible(), across);
        QCOMPARE(Down()->isVisible(), down);
        VerifyButtonsWork();
    }

private:
    // The start category's pages, shown as the start window shows them:
    // maximised on the screen that the platform has.
    void ShowMaximised(const TScreen &Case)
    {
        Test->BuildTestPages(NewPerson(StartCategory));
        Test->show();
        QVERIFY(QTest::qWaitForWindowExposed(Test));
        QVERIFY(Test->windowState() & Qt::WindowMaximized);
        QTRY_COMPARE(Test->size(), Case.Client);
    }

private slots:
    // Shown maximised, as the start window shows it, on the screen that the
    // platform has: with the items of the start category.
    void maximisedOnThisScreen()
    {
        const TScreen *Case = ThisScreen();
        QVERIFY(Case);
        ShowMaximised(*Case);
        if (QTest::currentTestFailed())
            return;
        QCoreApplication::sendPostedEvents();
        if (Case->Panel) {
            VerifyCentred(*Case->Panel);
        } else {
            QCOMPARE(Test->FormPanel->geometry(), Test->rect());
            VerifyWithinReach(0, 0);
            VerifyWithinReach(0, 1);
        }
        VerifyButtonsWork();
    }

    // Restored from maximised (the caption's button), the window stays
    // within the screen's free area: where that area is too small for its
    // client area, it takes what there is and its pages scroll; elsewhere it
    // keeps the client area as laid out, centred.
    void restoredWithinTheScreen()
    {
        const TScreen *Case = ThisScreen();
        QVERIFY(Case);
        ShowMaximised(*Case);
        if (QTest::currentTestFailed())
            return;
        Test->setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(Test->geometry(), Case->Restored);
        QCoreApplication::sendPostedEvents();
        QVERIFY(Test->screen()->availableGeometry().contains(Test->frameGeometry()));
        if (Case->Restored.size() == QSize(999, 704)) {
            VerifyCentred(QPoint(0, 0));
        } else {
            QCOMPARE(Test->FormPanel->geometry(), Test->rect());
            QVERIFY(Down()->isVisible());
            VerifyWithinReach(0, 1);
        }
        VerifyButtonsWork();
    }

    // The keyboard goes as where the panel fits: Tab visits the same
    // controls in the same order, each in view as it takes the focus, and
    // Enter presses "Далее".
    void keyboardRoadAsWhereItFits_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("1280x1024 at 100 %") << QSize(1280, 961);
        for (const TSmallClient &Small : SmallClients)
            QTest::addRow("%s", Small.Name) << Small.Client;
    }

    void keyboardRoadAsWhereItFits()
    {
        QFETCH(QSize, client);
        QVERIFY(ShowAt(client));
        QVERIFY(QTest::qWaitForWindowActive(Test));
        QCOMPARE(FocusName(), u"Answer1"_s);
        QStringList Visited;
        for (int Presses = 0; Presses < 7; ++Presses) {
            PressKey(Qt::Key_Tab);
            Visited << FocusName();
            // Of a control larger than the view, its top left.
            const QWidget *Focus = QApplication::focusWidget();
            const QRect Part(QPoint(0, 0),
                             Focus->size().boundedTo(Test->PanelScroll->viewport()->size() / 2));
            QTRY_VERIFY2(WhollyShown(Focus, Part), qPrintable(Visited.join(u", ")));
        }
        QCOMPARE(Visited,
                 QStringList({u"TaskChooser0"_s, u"OKButton"_s, u"NextButton"_s, u"qt_tabwidget_tabbar"_s,
                              u"TestChooser0"_s, u"Confidence[0]"_s, u"Answer1"_s}));
        PressKey(Qt::Key_Return);
        QCOMPARE(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}), QList<int>({0, 0, 1}));
        QCOMPARE(FocusName(), u"Answer1"_s);
    }

    // On the small screens, with the item of every kind of frame on show in
    // its category of the catalogue.
    void everyControlWithinReach_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("test");
        const QList<TKindPlace> Places = [] {
            CatalogueFixture Catalogue;
            return KindPlaces();
        }();
        QCOMPARE(Places.size(), 16);
        for (const TSmallClient &Small : SmallClients) {
            for (const TKindPlace &Place : Places)
                QTest::addRow("%s %s", Small.Name, qPrintable(Place.Kind))
                    << Small.Client << Place.Category << Place.Group << Place.Test;
        }
    }

    void everyControlWithinReach()
    {
        QFETCH(QSize, client);
        QFETCH(QString, category);
        QFETCH(int, group);
        QFETCH(int, test);
        TPerson *Person = ShowAt(client, category);
        QVERIFY(Person);
        QCOMPARE(Person->Position->Name, category);
        VerifyWithinReach(group, test);
        if (QTest::currentTestFailed())
            return;
        Test->GoToTask(group, test, 0);
        VerifyButtonsWork();
    }

    // A turn of the wheel over a chooser or the tab bar that has not the
    // focus goes to the page: it scrolls where the page scrolls, and
    // nothing changes where it does not. With the focus, the wheel changes
    // the item, the test or the page.
    void wheelOverAChooser_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("focused");
        const struct
        {
            const char *Name;
            QSize Client;
        } Clients[] = {{"1366x768 at 125 %", {1093, 551}},
                       {"1024x600 at 100 %", {1020, 533}},
                       {"1280x1024 at 100 %", {1280, 961}}};
        for (const auto &Client : Clients) {
            for (const QString &Control : {u"test chooser"_s, u"item chooser"_s, u"tab bar"_s}) {
                for (const bool Focused : {false, true})
                    QTest::addRow("%s, %s%s", Client.Name, qPrintable(Control), Focused ? ", focused" : "")
                        << Client.Client << Control << Focused;
            }
        }
    }

    void wheelOverAChooser()
    {
        QFETCH(QSize, client);
        QFETCH(QString, control);
        QFETCH(bool, focused);
        // A page of two tests that another page follows.
        const QString Category = u"Две страницы"_s;
        const int Group = 0;
        NewCategory(Category, {{{u"Test39"_s, 3}, {u"Psychology 1"_s, 3}}, {{u"Our class"_s, 4}}});
        QVERIFY(ShowAt(client, Category));
        QVERIFY(QTest::qWaitForWindowActive(Test));
        Test->GoToTask(Group, 0, 1);
        QTabBar *Tabs = Test->TestGroupsControl->tabBar();
        QWidget *Control = Tabs;
        QRect Part = Tabs->tabRect(Group);
        if (control != u"tab bar"_s) {
            Control =
                control == u"test chooser"_s ? Test->TestChoosers.at(Group) : Test->TaskChoosers.at(Group);
            Part = Control->rect();
        }
        QVERIFY(qobject_cast<QComboBox *>(Control) || Control == Tabs);
        if (focused) {
            Control->setFocus(Qt::MouseFocusReason);
            QVERIFY(Control->hasFocus());
        }
        QCoreApplication::sendPostedEvents();
        QTRY_VERIFY(WhollyShown(Control, Part));
        const int Scrolled = Down()->value();

        WheelWindow(Test, InWindow(Control, Part).center(), QPoint(0, -120));
        const QList<int> Shown = {Test->CurGroup, Test->CurTest, Test->CurTask};
        if (focused) {
            const QList<int> Moved = control == u"test chooser"_s   ? QList<int>({Group, 1, 0})
                                     : control == u"item chooser"_s ? QList<int>({Group, 0, 2})
                                                                    : QList<int>({Group + 1, 0, 0});
            QCOMPARE(Shown, Moved);
        } else {
            QCOMPARE(Shown, QList<int>({Group, 0, 1}));
            QCOMPARE(Test->TaskChoosers.at(Group)->currentIndex(), 1);
            QCOMPARE(Test->TestGroupsControl->currentIndex(), Group);
            if (Down()->isVisible())
                QVERIFY2(Down()->value() > Scrolled, qPrintable(QString::number(Down()->value())));
            else
                QCOMPARE(Down()->value(), 0);
        }
    }

    // Each item shown, by whatever move, shows from the page's top and from
    // its left, though the last one was scrolled down: no further than the
    // control that then takes the focus needs to be in view. An item -1 in
    // "from" is the test's last.
    void eachItemFromThePageTop_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<QList<int>>("to");
        QList<std::pair<QString, QSize>> Clients;
        for (const TSmallClient &Small : SmallClients)
            Clients.append({QString::fromLatin1(Small.Name), Small.Client});
        // Where the answer of the second test lies below the first view.
        Clients.append({u"wide, low"_s, QSize(1600, 400)});
        Clients.append({u"1280x1024 at 100 %"_s, QSize(1280, 961)});
        const int LastOfFirst = -1;
        for (const auto &[Name, Client] : Clients) {
            QTest::addRow("%s, Далее clicked", qPrintable(Name))
                << Client << u"click Далее"_s << QList<int>({0, 0, 0}) << QList<int>({0, 0, 1});
            QTest::addRow("%s, Enter to the next test", qPrintable(Name))
                << Client << u"Enter"_s << QList<int>({0, 0, LastOfFirst}) << QList<int>({0, 1, 0});
            QTest::addRow("%s, item chooser", qPrintable(Name))
                << Client << u"item chooser"_s << QList<int>({0, 1, 0}) << QList<int>({0, 1, 2});
            QTest::addRow("%s, test chooser", qPrintable(Name))
                << Client << u"test chooser"_s << QList<int>({0, 0, 2}) << QList<int>({0, 1, 0});
            QTest::addRow("%s, completion check", qPrintable(Name))
                << Client << u"click Выход"_s << QList<int>({0, 1, 2}) << QList<int>({0, 0, 0});
        }
    }

    void eachItemFromThePageTop()
    {
        QFETCH(QSize, client);
        QFETCH(QString, move);
        QFETCH(QList<int>, from);
        QFETCH(QList<int>, to);
        TPerson *Person = ShowAt(client);
        QVERIFY(Person);
        QVERIFY(QTest::qWaitForWindowActive(Test));
        if (from.at(2) < 0)
            from[2] = static_cast<int>(
                          Person->Position->Groups.at(0)->Tests.at(0)->Frame->Artifact->Answers.size()) -
                      1;
        Test->GoToTask(from.at(0), from.at(1), from.at(2));
        QCoreApplication::sendPostedEvents();

        auto *Chooser = qobject_cast<QComboBox *>(move == u"item chooser"_s ? Test->TaskChoosers.at(0)
                                                                            : Test->TestChoosers.at(0));
        if (move.endsWith(u"chooser"_s)) {
            // Scrolled so far that only the chooser's lower half shows; the
            // press there opens its list, and keys choose.
            Across()->setValue(Across()->maximum());
            Down()->setValue(Chooser->mapTo(Test->Panel1, QPoint(0, 0)).y() + Chooser->height() / 2);
            const QRect Shown = InWindow(Chooser) & InWindow(Test->PanelScroll->viewport());
            QVERIFY(!Shown.isEmpty());
            QCOMPARE(PressWindow(Test, Shown.center()), Chooser);
            QTRY_VERIFY(Chooser->view()->isVisible());
            const int Steps = to.at(move == u"item chooser"_s ? 2 : 1) - Chooser->currentIndex();
            for (int i = 0; i < Steps; ++i)
                QTest::keyClick(Chooser->view(), Qt::Key_Down);
            QTest::keyClick(Chooser->view(), Qt::Key_Return);
            QTRY_VERIFY(!Chooser->view()->isVisible());
            QTest::mouseRelease(Test->windowHandle(), Qt::LeftButton, {}, Shown.center());
        } else {
            Across()->setValue(Across()->maximum());
            Down()->setValue(Down()->maximum());
            if (move == u"Enter"_s) {
                PressKey(Qt::Key_Return);
            } else {
                QPushButton *Button = move == u"click Далее"_s ? Test->NextButton : Test->OKButton;
                QCOMPARE(ClickWindow(Test, InWindow(Button).center()), Button);
            }
        }
        QCOMPARE(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}), to);
        QCoreApplication::sendPostedEvents();

        const QWidget *Focus = QApplication::focusWidget();
        QVERIFY(Focus && Test->Panel1->isAncestorOf(Focus));
        QWidget *View = Test->PanelScroll->viewport();
        const QRect Part(QPoint(0, 0), Focus->size().boundedTo(View->size()));
        QVERIFY2(WhollyShown(Focus, Part), qPrintable(FocusName()));
        // The page's top left, or as near to it as the focus allows: its
        // control then stands at the view's bottom or left edge (a control
        // wider than the view with its left edge there).
        const QRect Place(Focus->mapTo(View, QPoint(0, 0)), Part.size());
        if (Down()->value() > 0)
            QCOMPARE(Place.bottom(), View->height() - 1);
        if (Across()->value() > 0)
            QVERIFY2(Place.left() == 0 || Place.right() == View->width() - 1, qPrintable(FocusName()));
        if (Down()->value() == 0 && client.width() >= 1000)
            QVERIFY(WhollyShown(Test->TaskChoosers.at(0), Test->TaskChoosers.at(0)->rect()));
    }

    // Every Tab stop is a control that the respondent sees and uses: never
    // the item's frame nor another box of controls, and in view once it has
    // the focus. Tab goes round them all back to where it began.
    void tabStopsAreControls_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("test");
        const QList<TKindPlace> Places = [] {
            CatalogueFixture Catalogue;
            return KindPlaces();
        }();
        for (const auto &[Name, Client] : {std::pair{"1366x768 at 125 %", QSize(1093, 551)},
                                           std::pair{"1280x1024 at 100 %", QSize(1280, 961)}}) {
            for (const TKindPlace &Place : Places)
                QTest::addRow("%s %s", Name, qPrintable(Place.Kind))
                    << Client << Place.Category << Place.Group << Place.Test;
        }
    }

    void tabStopsAreControls()
    {
        QFETCH(QSize, client);
        QFETCH(QString, category);
        QFETCH(int, group);
        QFETCH(int, test);
        QVERIFY(ShowAt(client, category));
        QVERIFY(QTest::qWaitForWindowActive(Test));
        Test->GoToTask(group, test, 0);
        QWidget *Start = QApplication::focusWidget();
        QVERIFY(Start);
        QStringList Visited;
        do {
            PressKey(Qt::Key_Tab);
            QWidget *Focus = QApplication::focusWidget();
            Visited << FocusName();
            QVERIFY2(!qobject_cast<TTestFrame *>(Focus), qPrintable(Visited.join(u", ")));
            for (const QWidget *Child : Focus->findChildren<QWidget *>()) {
                QVERIFY2(!Child->isVisible() || !(Child->focusPolicy() & Qt::TabFocus),
                         qPrintable(Visited.join(u", ") + u" holds "_s + Child->objectName()));
            }
            const QRect Part(QPoint(0, 0),
                             Focus->size().boundedTo(Test->PanelScroll->viewport()->size() / 2));
            QTRY_VERIFY2(WhollyShown(Focus, Part), qPrintable(Visited.join(u", ")));
        } while (QApplication::focusWidget() != Start && Visited.size() < 60);
        QCOMPARE(QApplication::focusWidget(), Start);
    }
};

QTEST_MAIN(TestTestWindowScreens)
#include "tst_testwindowscreens.moc"
