#pragma once

#include "results/ResultsFiles.h"

#include <QFlags>

#include <functional>
#include <memory>

class QObject;

class TAboutForm;
class TMainForm;
class TPersonChoiceForm;
class TTestForm;

// The program's windows, created in start-up order into their globals: the
// about window first, then (after it has made AppIcon, which they take) the
// start, testing and chooser windows. They go in reverse order, each global
// cleared, the testing window before the start window whose respondent its
// frames refer to. Tests make only the windows they need.
class ProgramWindows
{
public:
    // When the windows after the about window are made: at once, or once the
    // about window has been painted, so that it shows sooner. Either way
    // they exist before the about window hands over to the start window.
    enum class Timing
    {
        AtOnce,
        AfterFirstPaint,
    };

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
    // First: what the later windows need, done right before they are made.
    explicit ProgramWindows(Windows Which = All, const FolderSeam &Folders = SystemFolders(),
                            Timing When = Timing::AtOnce, std::function<void()> First = {});
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    std::unique_ptr<TAboutForm> About;
    std::unique_ptr<TMainForm> Main;
    std::unique_ptr<TTestForm> Test;
    std::unique_ptr<TPersonChoiceForm> Choice;

    // Makes the windows that are still to come; once only.
    void MakeRest();

private:
    const Windows Which;
    const FolderSeam &Folders;
    std::function<void()> First;
    bool RestMade = false;
    std::unique_ptr<QObject> FirstPaint;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ProgramWindows::Windows)

// The program: makes the application object, shows its boxes on screen and
// runs RunApplication.
int RunProgram(int argc, char *argv[]);

// The program within an application object that already exists, with the
// boxes of the dialog seam in use: puts the toolkit's texts into Russian,
// creates the about window, and once it has been painted builds the
// catalogue and creates the other windows in their order (answers files go
// to Folders), runs the message loop until a terminate
// request and releases everything. Returns the loop's exit code.
int RunApplication(const FolderSeam &Folders = SystemFolders());
