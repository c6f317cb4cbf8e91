/*
 * Creates and destroys the program's windows and runs the program. ProgramWindows makes the about
 * window first and leaves the others to MakeRest. MakeRest runs at once, or once the about window
 * has had its first paint through AfterFirstPaint; the about window's hand-over also calls it, and
 * RestMade keeps it to one run whichever comes first. Each window is published in its global
 * pointer. RunProgram puts on-screen message boxes in place around RunApplication, which runs the
 * message loop with all windows and releases the catalogue after they are gone.
 */
#include "app/Startup.h"

#include "app/AboutUnit.h"
#include "app/MainUnit.h"
#include "app/PersonChoice.h"
#include "app/TestUnit.h"
#include "model/Catalogue.h"
#include "platform/widgets/FontSubstitutes.h"
#include "platform/widgets/HintHidePause.h"
#include "platform/widgets/MessageBoxDialogs.h"
#include "platform/widgets/ToolkitTranslation.h"

#include <QApplication>
#include <QEvent>

#include <functional>

namespace {

// Calls Then once, right after Window's first paint has ended (queued, so
// the paint reaches the screen first).
class AfterFirstPaint final : public QObject
{
public:
    AfterFirstPaint(QWidget *Window, std::function<void()> Then) : Then(std::move(Then))
    {
        Window->installEventFilter(this);
    }

    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint) {
            // Removed at the first paint, so Then is queued once only; returning false lets the
            // paint itself go on.
            Watched->removeEventFilter(this);
            // Queued, so Then runs only after the paint event has been handled and control is back
            // in the loop.
            QMetaObject::invokeMethod(this, Then, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> Then;
};

} // namespace

ProgramWindows::ProgramWindows(Windows Which, const FolderSeam &Folders, Timing When,
                               std::function<void()> First)
    : Which(Which), Folders(Folders), First(std::move(First))
{
    // Without an about window there is no paint to wait for, so the other windows are made at
    // once.
    if (!(Which & Window::About)) {
        MakeRest();
        return;
    }
    About = std::make_unique<TAboutForm>();
    AboutForm = About.get();
    // The start window comes only from the about window, which asks first.
    About->BeforeHandOver = [this] { MakeRest(); };
    if (When == Timing::AtOnce)
        MakeRest();
    else
        FirstPaint = std::make_unique<AfterFirstPaint>(About.get(), [this] { MakeRest(); });
}

void ProgramWindows::MakeRest()
{
    if (RestMade)
        return;
    RestMade = true;
    // In RunApplication this builds the catalogue, before any later window is made.
    if (First)
        First();
    if (About)
        About->MakeAppIcon();
    if (Which & Window::Start) {
        Main = std::make_unique<TMainForm>(nullptr, Folders);
        MainForm = Main.get();
    }
    if (Which & Window::Testing) {
        Test = std::make_unique<TTestForm>();
        TestForm = Test.get();
    }
    if (Which & Window::Chooser) {
        Choice = std::make_unique<TPersonChoiceForm>();
        PersonChoiceForm = Choice.get();
    }
}

ProgramWindows::~ProgramWindows()
{
    // Destroying the filter first drops a MakeRest still queued on it, since Qt delivers no queued
    // call to a deleted object.
    FirstPaint.reset();
    Choice.reset();
    PersonChoiceForm = nullptr;
    Test.reset();
    TestForm = nullptr;
    Main.reset();
    MainForm = nullptr;
    About.reset();
    AboutForm = nullptr;
}

int RunProgram(int argc, char *argv[])
{
    QApplication Application(argc, argv);
    MessageBoxDialogs Boxes;
    SetDialogs(&Boxes);
    const int Result = RunApplication();
    // Cleared before Boxes goes out of scope, so the dialog seam never keeps a pointer to it.
    SetDialogs(nullptr);
    return Result;
}

int RunApplication(const FolderSeam &Folders)
{
    // The program ends only through a terminate request, never because its
    // last window was closed.
    QApplication::setQuitOnLastWindowClosed(false);
    const ToolkitTranslation Russian;
    InstallFontSubstitutes();
    int Result = 0;
    {
        // The inner scope ends the windows and the hint pause before ReleaseCatalogue, so the
        // catalogue outlives every window.
        const ProgramWindows Windows(ProgramWindows::All, Folders, ProgramWindows::Timing::AfterFirstPaint,
                                     BuildCatalogue);
        const HintHidePause Hints(50000);
        Result = QApplication::exec();
    }
    ReleaseCatalogue();
    return Result;
}
