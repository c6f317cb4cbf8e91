#include "app/Startup.h"

#include "app/MainUnit.h"
#include "app/PersonChoice.h"
#include "app/TestUnit.h"
#include "model/Catalogue.h"
#include "platform/widgets/HintHidePause.h"
#include "platform/widgets/MessageBoxDialogs.h"

#include <QApplication>

#include <memory>

int RunProgram(int argc, char *argv[])
{
    QApplication Application(argc, argv);
    // The program ends only through a terminate request, never because its
    // last window was closed.
    QApplication::setQuitOnLastWindowClosed(false);
    MessageBoxDialogs Boxes;
    SetDialogs(&Boxes);
    BuildCatalogue();
    int Result = 0;
    {
        auto Main = std::make_unique<TMainForm>();
        MainForm = Main.get();
        auto Test = std::make_unique<TTestForm>();
        TestForm = Test.get();
        auto Choice = std::make_unique<TPersonChoiceForm>();
        PersonChoiceForm = Choice.get();
        const HintHidePause Hints(50000);

        MainForm->show();
        Result = QApplication::exec();

        // The testing window's frames refer to the start window's respondent.
        Choice.reset();
        PersonChoiceForm = nullptr;
        Test.reset();
        TestForm = nullptr;
        Main.reset();
        MainForm = nullptr;
    }
    ReleaseCatalogue();
    SetDialogs(nullptr);
    return Result;
}
