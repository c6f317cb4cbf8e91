#include "app/Startup.h"

#include "app/AboutUnit.h"
#include "app/MainUnit.h"
#include "app/PersonChoice.h"
#include "app/TestUnit.h"
#include "model/Catalogue.h"
#include "platform/widgets/FontSubstitutes.h"
#include "platform/widgets/HintHidePause.h"
#include "platform/widgets/MessageBoxDialogs.h"

#include <QApplication>

ProgramWindows::ProgramWindows(Windows Which, const FolderSeam &Folders)
{
    if (Which & Window::About) {
        About = std::make_unique<TAboutForm>();
        AboutForm = About.get();
    }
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
    SetDialogs(nullptr);
    return Result;
}

int RunApplication(const FolderSeam &Folders)
{
    // The program ends only through a terminate request, never because its
    // last window was closed.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutes();
    BuildCatalogue();
    int Result = 0;
    {
        const ProgramWindows Windows(ProgramWindows::All, Folders);
        const HintHidePause Hints(50000);
        Result = QApplication::exec();
    }
    ReleaseCatalogue();
    return Result;
}
