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

#include <memory>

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
    const ToolkitTranslation Russian;
    InstallFontSubstitutes();
    BuildCatalogue();
    int Result = 0;
    {
        // The about window first: it makes AppIcon, which the other windows take.
        auto About = std::make_unique<TAboutForm>();
        AboutForm = About.get();
        auto Main = std::make_unique<TMainForm>(nullptr, Folders);
        MainForm = Main.get();
        auto Test = std::make_unique<TTestForm>();
        TestForm = Test.get();
        auto Choice = std::make_unique<TPersonChoiceForm>();
        PersonChoiceForm = Choice.get();
        const HintHidePause Hints(50000);

        Result = QApplication::exec();

        // The testing window's frames refer to the start window's respondent.
        Choice.reset();
        PersonChoiceForm = nullptr;
        Test.reset();
        TestForm = nullptr;
        Main.reset();
        MainForm = nullptr;
        About.reset();
        AboutForm = nullptr;
    }
    ReleaseCatalogue();
    return Result;
}
