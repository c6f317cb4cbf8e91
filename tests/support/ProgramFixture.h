#pragma once

#include "app/Startup.h"
#include "support/CatalogueFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolders.h"
#include "support/TerminateRecorder.h"

#include <memory>
#include <vector>

class TAboutForm;
class TMainForm;
class TPerson;
class TPersonChoiceForm;
class TTestForm;

// What a window test needs of the program's surroundings: the built-in
// catalogue, scripted modal boxes, a recorder of terminate requests, a
// desktop and temporary folder of its own (the start window's), and the
// windows asked for, made in start-up order into their globals. A test class
// derives from it, opens it in init() and closes it in cleanup(), so that
// nothing of one test function, the frame log included, reaches the next.
class ProgramFixture
{
public:
    using Window = ProgramWindows::Window;

    ProgramFixture() = default;
    ~ProgramFixture();
    ProgramFixture(const ProgramFixture &) = delete;
    ProgramFixture &operator=(const ProgramFixture &) = delete;

    // Closes what is open, then sets everything up anew with the windows Which.
    void Open(ProgramWindows::Windows Which);
    // The windows in reverse order, the respondents, then the surroundings.
    void Close();

    // A respondent of Category that outlives the windows whose frames refer
    // to it.
    TPerson *NewPerson(const QString &Category);

    std::unique_ptr<CatalogueFixture> Catalogue;
    std::unique_ptr<ScriptedDialogs> Boxes;
    std::unique_ptr<TerminateRecorder> Terminate;
    std::unique_ptr<TempFolders> Folders;
    // The windows asked for, or nullptr; the same as the globals.
    TAboutForm *About = nullptr;
    TMainForm *Main = nullptr;
    TTestForm *Test = nullptr;
    TPersonChoiceForm *Choice = nullptr;

private:
    std::vector<std::unique_ptr<TPerson>> People;
    std::unique_ptr<ProgramWindows> Windows;
};
