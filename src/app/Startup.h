#pragma once

#include "results/ResultsFiles.h"

#include <QFlags>

#include <memory>

class TAboutForm;
class TMainForm;
class TPersonChoiceForm;
class TTestForm;

// The program's windows, created in start-up order into their globals: the
// about window first (it makes AppIcon, which the others take), then the
// start, testing and chooser windows. They go in reverse order, each global
// cleared, the testing window before the start window whose respondent its
// frames refer to. Tests make only the windows they need.
class ProgramWindows
{
public:
    enum class Window
    {
        About = 0x1,
        Start = 0x2,
        Testing = 0x4,
        Chooser = 0x8,
    };
    Q_DECLARE_FLAGS(Windows, Window)
    static constexpr Windows All{Window::About, Window::Start, Window::Testing, Window::Chooser};

    // Folders: where the start window's answers files go; it must outlive
    // the windows.
    explicit ProgramWindows(Windows Which = All, const FolderSeam &Folders = SystemFolders());
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    std::unique_ptr<TAboutForm> About;
    std::unique_ptr<TMainForm> Main;
    std::unique_ptr<TTestForm> Test;
    std::unique_ptr<TPersonChoiceForm> Choice;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ProgramWindows::Windows)

// The program: makes the application object, shows its boxes on screen and
// runs RunApplication.
int RunProgram(int argc, char *argv[]);

// The program within an application object that already exists, with the
// boxes of the dialog seam in use: builds the catalogue, creates the windows
// in their order (answers files go to Folders), runs the message loop until
// a terminate request and releases everything. Returns the loop's exit code.
int RunApplication(const FolderSeam &Folders = SystemFolders());
