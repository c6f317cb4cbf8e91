#include "app/Startup.h"

#include "app/AboutUnit.h"
#include "app/MainUnit.h"
#include "model/Catalogue.h"
#include "platform/widgets/FontSubstitutes.h"
#include "platform/widgets/MessageBoxDialogs.h"

#include <QApplication>

int RunProgram(int argc, char *argv[])
{
    QApplication Application(argc, argv);
    MessageBoxDialogs Boxes;
    SetDialogs(&Boxes);
    InstallFontSubstitutes();
    BuildCatalogue();
    // The about window first: it makes AppIcon, which the start window takes.
    AboutForm = new TAboutForm;
    MainForm = new TMainForm;
    const int Result = QApplication::exec();
    delete MainForm;
    MainForm = nullptr;
    delete AboutForm;
    AboutForm = nullptr;
    ReleaseCatalogue();
    SetDialogs(nullptr);
    return Result;
}
