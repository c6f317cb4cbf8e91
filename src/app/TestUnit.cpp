#include "app/TestUnit.h"

#include "app/MailModule.h"
#include "app/MainUnit.h"
#include "results/ResultsFiles.h"

#include "frames/TestBaseFrame.h"
#include "model/Commons.h"
#include "platform/core/Terminate.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Picture.h"
#include "platform/widgets/WheelWithFocus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

TTestForm *TestForm = nullptr;

namespace {

// The controls of a page are shown as made: the first page of a build on the
// window on screen is visible already, and a control added to it would stay
// hidden.
QLabel *NewLabel(QWidget *Page, const QString &Name, const QString &Text, int Left, int Top, bool Bold)
{
    auto *Label = new QLabel(Text, Page);
    Label->setObjectName(Name);
    if (Bold) {
        QFont Font = Label->font();
        Font.setBold(true);
        Label->setFont(Font);
    }
    Label->move(Left, Top);
    Label->adjustSize();
    Label->show();
    return Label;
}

QComboBox *NewChooser(QWidget *Page, const QString &Name, int Left, int Top, int Width)
{
    auto *Chooser = new QComboBox(Page);
    Chooser->setObjectName(Name);
    Chooser->setGeometry(Left, Top, Width, Chooser->sizeHint().height());
    // The wheel of a pupil scrolling the page must not change the item.
    TakeWheelWithFocusOnly(Chooser);
    Chooser->show();
    return Chooser;
}

MailModule ByEmail;

} // namespace

TTestForm::TTestForm(QWidget *Parent) : TForm(Parent), Mail(&ByEmail)
{
    CreateLayout();
    CentreOnScreen(this);
    KeepRestoredOnScreen(size());
    setWindowState(Qt::WindowMaximized);
}

void TTestForm::CreateLayout()
{
    setObjectName(QStringLiteral("TestForm"));
    setFont(FormFont(16));
    QPalette Cream = palette();
    Cream.setColor(QPalette::Window, QColor(255, 251, 240));
    setPalette(Cream);
    setAutoFillBackground(true);
    resize(999, 704);

    FormPanel = new QWidget(this);
    FormPanel->setObjectName(QStringLiteral("FormPanel"));
    FormPanel->setGeometry(0, 0, 1000, 705);
    QPalette ButtonFace = FormPanel->palette();
    ButtonFace.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    FormPanel->setPalette(ButtonFace);
    FormPanel->setAutoFillBackground(true);

    // Made before the controls of the pages, and no tab stop itself, so
    // that the tab order is that of Panel1's controls alone.
    PanelScroll = new QScrollArea(FormPanel);
    PanelScroll->setObjectName(QStringLiteral("PanelScroll"));
    PanelScroll->setFrameShape(QFrame::NoFrame);
    PanelScroll->setFocusPolicy(Qt::NoFocus);
    PanelScroll->setAlignment(Qt::AlignCenter);
    PanelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PanelScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PanelScroll->setGeometry(0, 0, 1000, 669);

    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 1000, 669);
    PanelScroll->setWidget(Panel1);

    // Panel1's controls come first in the tab order, as the pages will.
    TestGroupsControl = new QTabWidget(Panel1);
    TestGroupsControl->setObjectName(QStringLiteral("TestGroupsControl"));
    TestGroupsControl->setGeometry(5, 5, 990, 659);
    TakeWheelWithFocusOnly(TestGroupsControl->tabBar());

    HintImage = new Picture(Panel1);
    HintImage->setObjectName(QStringLiteral("HintImage"));
    HintImage->setGeometry(0, 0, 16, 27);
    HintImage->LoadPicture(QStringLiteral(":/bulb.png"), Qt::white);

    Panel2 = new QWidget(FormPanel);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 669, 1000, 36);

    OKButton =
        NewFormButton(Panel2, QStringLiteral("OKButton"), QStringLiteral("Выход"), QRect(515, 1, 110, 27));
    NextButton =
        NewFormButton(Panel2, QStringLiteral("NextButton"), QStringLiteral("Далее"), QRect(360, 1, 121, 27));
    SetDefaultButton(NextButton);
    PanelControls = TestGroupsControl->geometry() | OKButton->geometry().translated(Panel2->pos()) |
                    NextButton->geometry().translated(Panel2->pos());

    AutoSaveTimer = new QTimer(this);
    AutoSaveTimer->setObjectName(QStringLiteral("AutoSaveTimer"));
    AutoSaveTimer->setInterval(60000);

    // The row of buttons follows the view's width, which a vertical scroll
    // bar narrows once the scroll area has decided to show it.
    PanelScroll->viewport()->installEventFilter(this);
    connect(AutoSaveTimer, &QTimer::timeout, this, &TTestForm::AutoSaveTimerTimer);
    connect(OKButton, &QPushButton::clicked, this, &TTestForm::OKButtonClick);
    connect(NextButton, &QPushButton::clicked, this, &TTestForm::NextButtonClick);
    connect(TestGroupsControl, &QTabWidget::currentChanged, this, &TTestForm::TestGroupChange);
    // However the focus moved (Tab, an arrow key, a move to another item),
    // and after the scroll area's own scrolling to it.
    connect(
        qApp, &QApplication::focusChanged, this, [this] { ShowFocus(false); }, Qt::QueuedConnection);
}

TTest *TTestForm::TestAt(int GroupIndex, int TestIndex) const
{
    return Person->Position->Groups.at(GroupIndex)->Tests.at(TestIndex);
}

void TTestForm::BuildTestPages(TPerson *APerson)
{
    Person = APerson;
    const qsizetype GroupCount = Person->Position->Groups.size();
    TestChoosers = QList<QWidget *>(GroupCount, nullptr);
    TaskChoosers = QList<QComboBox *>(GroupCount, nullptr);
    if (AppIcon)
        setWindowIcon(*AppIcon);
    // The old frames go now; no item may count as on show until the new
    // build has ended.
    CurGroup = CurTest = CurTask = -1;

    // The lamp belongs to the window and must outlive the old pages.
    HintImage->setParent(Panel1);
    HintImage->move(7, 5);
    HintImage->show();

    bool Complete = true;
    {
        // Pages added or freed here are no choice of the respondent.
        const QSignalBlocker Quiet(TestGroupsControl);
        FreePages();
        for (int g = 0; g < GroupCount && Complete; ++g)
            Complete = BuildPage(g);
    }
    // The buttons come after the pages in the tab order.
    setTabOrder(previousInFocusChain(), OKButton);
    setTabOrder(OKButton, NextButton);
    if (!Complete)
        return;

    CurGroup = CurTest = CurTask = -1;
    setWindowTitle(QStringLiteral("Индивидуальное тестирование"));
    GoToTask(0, 0, 0);
}

void TTestForm::FreePages()
{
    for (TTestFrame *Frame : std::as_const(Frames)) {
        Frame->hide();
        Frame->setParent(Panel1);
        // Tests of another category would otherwise keep a freed frame.
        if (Frame->Test && Frame->Test->Frame == Frame)
            Frame->Test->Frame = nullptr;
        delete Frame;
    }
    Frames.clear();
    for (int i = TestGroupsControl->count() - 1; i >= 0; --i)
        delete TestGroupsControl->widget(i);
}

bool TTestForm::BuildPage(int GroupIndex)
{
    const TTestGroup *Group = Person->Position->Groups.at(GroupIndex);
    const QString Index = QString::number(GroupIndex);
    auto *Page = new QWidget;
    Page->setObjectName(QStringLiteral("GroupPage") + Index);
    TestGroupsControl->addTab(Page, Group->Caption);

    NewLabel(Page, QStringLiteral("TestLabel") + Index, QStringLiteral("Тест:"), 30, 12, true);
    if (Group->Tests.size() < 2) {
        TestChoosers[GroupIndex] =
            NewLabel(Page, QStringLiteral("TestChooser") + Index, Group->Tests.first()->Title, 77, 12, true);
    } else {
        QComboBox *Tests = NewChooser(Page, QStringLiteral("TestChooser") + Index, 85, 10, 600);
        for (const TTest *Test : Group->Tests)
            Tests->addItem(Test->Title);
        Tests->setCurrentIndex(-1);
        connect(Tests, &QComboBox::activated, this, &TTestForm::TestChooserSelect);
        TestChoosers[GroupIndex] = Tests;
    }

    for (TTest *Test : Group->Tests) {
        TTestFrame *Frame = MakeFrame(Test->Code, Page);
        if (!Frame) {
            ShowMessage(QStringLiteral("Неизвестный тест: ") + Test->Code);
            return false;
        }
        Frame->move(14, 35);
        Frame->hide();
        Frame->Person = Person;
        Frame->Test = Test;
        Frame->Prepare();
        Test->Frame = Frame;
        Frames.append(Frame);
    }

    const QLabel *TaskLabel =
        NewLabel(Page, QStringLiteral("TaskLabel") + Index, QStringLiteral("Задание №:"), 762, 13, false);
    QComboBox *Tasks = NewChooser(Page, QStringLiteral("TaskChooser") + Index,
                                  TaskLabel->x() + TaskLabel->width() + 10, 10, 70);
    connect(Tasks, &QComboBox::activated, this, &TTestForm::TaskChooserSelect);
    TaskChoosers[GroupIndex] = Tasks;
    return true;
}

void TTestForm::GoToTask(int GroupIndex, int TestIndex, int TaskIndex)
{
    const bool ChangeOfTest = GroupIndex != CurGroup || TestIndex != CurTest;
    if (CurGroup >= 0 && CurTest >= 0 && CurTask >= 0) {
        TTestFrame *Leaving = TestAt(CurGroup, CurTest)->Frame;
        Leaving->StoreAnswer(CurTask);
        if (ChangeOfTest)
            Leaving->hide();
    }

    const TTestGroup *Group = Person->Position->Groups.at(GroupIndex);
    const TTest *Target = Group->Tests.at(TestIndex);
    TTestFrame *Frame = Target->Frame;
    Frame->ShowTask(TaskIndex);
    const int TaskCount = static_cast<int>(Frame->Artifact->Answers.size());
    QComboBox *Tasks = TaskChoosers.at(GroupIndex);

    if (ChangeOfTest) {
        {
            const QSignalBlocker Quiet(TestGroupsControl);
            TestGroupsControl->setCurrentIndex(GroupIndex);
        }
        QWidget *TestChooser = TestChoosers.at(GroupIndex);
        if (auto *Tests = qobject_cast<QComboBox *>(TestChooser)) {
            Tests->setCurrentIndex(TestIndex);
        } else if (auto *Title = qobject_cast<QLabel *>(TestChooser)) {
            Title->setText(Target->Title);
            Title->adjustSize();
        }
        Tasks->clear();
        for (int Number = 1; Number <= TaskCount; ++Number)
            Tasks->addItem(QString::number(Number));
        Frame->show();
        Frame->AfterShow();
    }
    Tasks->setCurrentIndex(TaskIndex);

    const bool LastItem = GroupIndex == Person->Position->Groups.size() - 1 &&
                          TestIndex == Group->Tests.size() - 1 && TaskIndex == TaskCount - 1;
    NextButton->setEnabled(!LastItem);

    QWidget *Page = TestGroupsControl->widget(GroupIndex);
    if (HintImage->parentWidget() != Page)
        HintImage->setParent(Page);
    HintImage->move(7, 5);
    HintImage->show();
    HintImage->raise();
    HintImage->SetHint(Group->Hint);

    CurGroup = GroupIndex;
    CurTest = TestIndex;
    CurTask = TaskIndex;

    // Whatever the move, the keyboard is where the item's answer begins; a
    // window not yet on screen gives it there once shown.
    if (QWidget *Start = Frame->AnswerStart())
        Start->setFocus(Qt::TabFocusReason);
    // Each item shows from the page's top, as a turned page does, yet with
    // the control that has the focus in view: at most one scroll each way,
    // decided before anything is painted.
    ShowFocus(true);
}

void TTestForm::NextButtonClick()
{
    if (CurGroup < 0)
        return;
    const int TaskCount = static_cast<int>(TestAt(CurGroup, CurTest)->Frame->Artifact->Answers.size());
    if (CurTask + 1 < TaskCount)
        GoToTask(CurGroup, CurTest, CurTask + 1);
    else if (CurTest + 1 < Person->Position->Groups.at(CurGroup)->Tests.size())
        GoToTask(CurGroup, CurTest + 1, 0);
    // Past the last page there is nowhere to go, whatever the button's state.
    else if (CurGroup + 1 < Person->Position->Groups.size())
        GoToTask(CurGroup + 1, 0, 0);
}

void TTestForm::TestGroupChange()
{
    if (CurGroup < 0)
        return;
    GoToTask(TestGroupsControl->currentIndex(), 0, 0);
}

void TTestForm::TestChooserSelect()
{
    if (CurGroup < 0)
        return;
    GoToTask(CurGroup, qobject_cast<QComboBox *>(TestChoosers.at(CurGroup))->currentIndex(), 0);
}

void TTestForm::TaskChooserSelect()
{
    if (CurGroup < 0)
        return;
    GoToTask(CurGroup, CurTest, TaskChoosers.at(CurGroup)->currentIndex());
}

void TTestForm::OKButtonClick()
{
    QCloseEvent Action;
    FormClose(Action);
}

std::uint8_t TTestForm::CheckAnswers()
{
    if (CurGroup >= 0)
        TestAt(CurGroup, CurTest)->Frame->StoreAnswer(CurTask);
    const QList<TTestGroup *> &Groups = Person->Position->Groups;
    for (int g = 0; g < Groups.size(); ++g) {
        const QList<TTest *> &Tests = Groups.at(g)->Tests;
        for (int t = 0; t < Tests.size(); ++t) {
            // A build that stopped at an unknown code left later tests without a frame.
            const TTestFrame *Frame = Tests.at(t)->Frame;
            if (!Frame)
                continue;
            const QStringList &Answers = Frame->Artifact->Answers;
            for (int k = 0; k < Answers.size(); ++k) {
                // The frame knows which of its items answer into slot k.
                const int Item = Frame->FirstUnansweredItem(k);
                if (Item < 0)
                    continue;
                ShowMessage(
                    QStringLiteral("Необходимо ответить на все вопросы!\rВы не ответили на вопрос №") +
                    QString::number(k + 1) + QStringLiteral(" теста \"") + Tests.at(t)->Title +
                    QStringLiteral("\""));
                GoToTask(g, t, Item);
                return 0;
            }
        }
    }
    if (!isVisible())
        return 2;
    return AskYesNo(QStringLiteral("Вы ответили на все вопросы!\rСохранить Ваши ответы?")) ? 2 : 1;
}

bool TTestForm::SendResultsByMail()
{
    return Mail && Mail->Send(Organization, RespondentName, AttachmentFile);
}

void TTestForm::FormClose(QCloseEvent &Action)
{
    const std::uint8_t Outcome = CheckAnswers();
    if (Outcome == 0) {
        Action.ignore();
        return;
    }
    if (CurGroup >= 0)
        TestAt(CurGroup, CurTest)->Frame->StoreAnswer(CurTask);
    if (Outcome == 2) {
        // The answers must not be lost with a failed save: a file of their
        // own beside the backup takes them, which no later run touches, and
        // the notice below names it. When that fails too, nothing ends, so
        // that the answers stay while help is called.
        if (!MainForm->SaveResults() && !MainForm->WriteKeptBackup()) {
            ShowMessage(QStringLiteral("Ваши ответы не удалось сохранить.\rНе закрывайте программу и "
                                       "обратитесь за помощью к организатору тестирования."));
            Action.ignore();
            return;
        }
        if (SendResultsByMail()) {
            ShowMessage(QStringLiteral("Спасибо! Ваши ответы отправлены на электронную почту организатора "
                                       "тестирования\rдля выработки рекомендаций по совершенствованию "
                                       "образовательного процесса."));
        } else {
            // A file on the desktop is named as such; a backup or nothing is not.
            const QString Opening =
                MainForm->IsOnDesktop(ResultsFile)
                    ? QStringLiteral("Спасибо! Ваши ответы сохранены на рабочем столе в файле \"")
                    : QStringLiteral("Спасибо! Ваши ответы сохранены в файл \"");
            ShowMessage(Opening + ResultsFile + QStringLiteral("\".\r") +
                        QStringLiteral("Пожалуйста перешлите этот файл на электронную почту организатора "
                                       "тестирования: ") +
                        (Mail ? Mail->Organiser() : QString()));
        }
    }
    TerminateApplication();
}

void TTestForm::AutoSaveTimerTimer()
{
    // A write that fails without a notice of its own shows its failure's
    // text; the timer goes on.
    try {
        MainForm->WriteResultsFile(MainForm->BackupFileName());
    } catch (const EResultsFileError &Error) {
        ShowMessage(Error.Text);
    }
}

void TTestForm::FormShow()
{
    AutoSaveTimer->start();
}

void TTestForm::FormHide()
{
    AutoSaveTimer->stop();
}

void TTestForm::ShowFocus(bool FromTop)
{
    QScrollBar *Across = PanelScroll->horizontalScrollBar();
    QScrollBar *Down = PanelScroll->verticalScrollBar();
    QPoint View = FromTop ? QPoint(0, 0) : QPoint(Across->value(), Down->value());
    QWidget *Focus = QApplication::focusWidget();
    if (Focus && Panel1->isAncestorOf(Focus)) {
        const QSize Room = PanelScroll->viewport()->size();
        const QRect Place(Focus->mapTo(Panel1, QPoint(0, 0)), Focus->size().boundedTo(Room));
        // The least scroll that brings Place into view.
        if (Place.left() < View.x())
            View.setX(Place.left());
        else if (Place.right() >= View.x() + Room.width())
            View.setX(Place.right() + 1 - Room.width());
        if (Place.top() < View.y())
            View.setY(Place.top());
        else if (Place.bottom() >= View.y() + Room.height())
            View.setY(Place.bottom() + 1 - Room.height());
    }
    // A value already held moves nothing and paints nothing.
    Across->setValue(View.x());
    Down->setValue(View.y());
}

void TTestForm::FormResize()
{
    const QSize Panel = Panel1->size() + QSize(0, Panel2->height());
    const QPoint Centred((width() - Panel.width()) / 2, (height() - Panel.height()) / 2);
    // Only the panel's own margins may overhang, as they do by a pixel in
    // the restored window.
    const bool Whole = rect().contains(PanelControls.translated(Centred));
    const Qt::ScrollBarPolicy Bars = Whole ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    PanelScroll->setHorizontalScrollBarPolicy(Bars);
    PanelScroll->setVerticalScrollBarPolicy(Bars);
    if (Whole) {
        FormPanel->setGeometry(QRect(Centred, Panel));
        PanelScroll->setGeometry(0, 0, Panel1->width(), Panel1->height());
    } else {
        FormPanel->setGeometry(rect());
        PanelScroll->setGeometry(0, 0, width(), height() - Panel2->height());
    }
    PlaceButtonRow();
}

void TTestForm::PlaceButtonRow()
{
    // Centred on the view's width, as Panel1 is where it is narrower; where
    // the panel fits, the view is Panel1's own width and the row below it.
    const QWidget *View = PanelScroll->viewport();
    const int Left = View->mapTo(FormPanel, QPoint(0, 0)).x() + (View->width() - Panel2->width()) / 2;
    Panel2->move(Left, FormPanel->height() - Panel2->height());
}

bool TTestForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PanelScroll->viewport() && Event->type() == QEvent::Resize)
        PlaceButtonRow();
    return TForm::eventFilter(Watched, Event);
}
