#include "app/Startup.h"

#include "model/Catalogue.h"
#include "platform/widgets/MessageBoxDialogs.h"

#include <QApplication>
#include <QWidget>

int RunProgram(int argc, char *argv[])
{
    QApplication Application(argc, argv);
    MessageBoxDialogs Boxes;
    SetDialogs(&Boxes);
    BuildCatalogue();
    int Result = 0;
    {
        QWidget Window;
        Window.show();
        Result = QApplication::exec();
    }
    ReleaseCatalogue();
    SetDialogs(nullptr);
    return Result;
}
