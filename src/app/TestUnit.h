#pragma once

#include "frames/FrameFactory.h"
#include "mail/ResultsMail.h"
#include "platform/widgets/Forms.h"

#include <QList>
#include <QRect>

#include <cstdint>

class Picture;
class QCloseEvent;
class QComboBox;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class TPerson;
class TTest;
class TTestFrame;

// The testing window: one page per test group of the respondent's category,
// on each page a chooser of its tests, a chooser of the item number and one
// item frame per test. Every move between items goes through GoToTask.
class TTestForm : public TForm
{
    Q_OBJECT

public:
    explicit TTestForm(QWidget *Parent = nullptr);

    QWidget *FormPanel = nullptr;
    // Holds Panel1; it scrolls only where the client area is too small for
    // the panel, the row of Panel2 then staying whole below it.
    QScrollArea *PanelScroll = nullptr;
    QWidget *Panel1 = nullptr;
    QWidget *Panel2 = nullptr;
    QPushButton *OKButton = nullptr;   // "Выход"
    QPushButton *NextButton = nullptr; // "Далее", the default button
    QTimer *AutoSaveTimer = nullptr;   // 60000 ms, off
    QTabWidget *TestGroupsControl = nullptr;
    Picture *HintImage = nullptr;

    TPerson *Person = nullptr; // not owned
    // Per page: a title label (one test) or a combo box of test titles.
    QList<QWidget *> TestChoosers;
    QList<QComboBox *> TaskChoosers;
    // Every frame of the last build, in page order, then test order.
    QList<TTestFrame *> Frames;
    // The item on show; -1 while none is.
    std::int32_t CurGroup = -1;
    std::int32_t CurTest = -1;
    std::int32_t CurTask = -1;
    // Set by every successful write of an answers file.
    QString Organization;
    QString RespondentName;
    QString ResultsFile;
    QString AttachmentFile;

    // How frames are made by test code; nullptr for an unknown code.
    using TFrameMaker = TTestFrame *(*)(const QString &Code, QWidget *Owner);
    TFrameMaker MakeFrame = CreateTestFrame;

    // Replaces every page, frame and chooser by those of APerson's category
    // (at least one group, at least one test per group) and shows its first
    // item. An unknown test code is reported and ends the build there, with
    // no item on show.
    void BuildTestPages(TPerson *APerson);

    // Stores the answer of the item on show, if any, and shows the given
    // item of an existing test, keeping page, choosers, "Далее" and the lamp
    // in step with it.
    void GoToTask(int GroupIndex, int TestIndex, int TaskIndex);

    // Navigation handlers; they do nothing while no item is on show.
    void NextButtonClick();
    void TestGroupChange();
    void TestChooserSelect();
    void TaskChooserSelect();

    // How the results reach the organiser; not owned. The program's
    // sends them by e-mail through the mail module, with the installation's
    // settings.
    TResultsMail *Mail;

    // The completion check: 0 when an answer is missing (it was reported and
    // is now on show), 1 when all are answered and the respondent declined
    // to save, 2 when they are to be saved (Yes, or the window is hidden).
    std::uint8_t CheckAnswers();

    // Delivers AttachmentFile to the organiser; true when it was accepted.
    bool SendResultsByMail();

    void OKButtonClick();
    // Keeps the window open while an answer is missing; otherwise saves
    // when asked to and ends the program. When neither the results file nor
    // the backup file can be written, it says so and the window stays open.
    void FormClose(QCloseEvent &Action) override;
    // Centres the panel while every control on it is whole in the client
    // area; otherwise the panel fills the client area, Panel2 at its bottom
    // and Panel1 scrolling above it, each at its own size.
    void FormResize() override;
    // Writes the answers as last stored to the backup file.
    void AutoSaveTimerTimer();
    void FormShow() override;
    void FormHide() override;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CreateLayout();
    // Panel2 at FormPanel's bottom, centred below the view of Panel1.
    void PlaceButtonRow();
    // Where the controls of FormPanel stand within it, as laid out.
    QRect PanelControls;
    // Scrolls the control with the focus into view where Panel1 scrolls: of
    // one larger than the view, its top left, where a button has its circle.
    // FromTop: from the page's top left rather than from where it stands.
    void ShowFocus(bool FromTop);
    TTest *TestAt(int GroupIndex, int TestIndex) const;
    bool BuildPage(int GroupIndex);
    void FreePages();
};

extern TTestForm *TestForm;
