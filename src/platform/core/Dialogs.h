#pragma once

#include <QString>

// The one seam through which the system shows its modal boxes. The program
// installs boxes on screen; tests install scripted answers.
class DialogSeam
{
public:
    virtual ~DialogSeam() = default;
    // A Yes/No question box with a question icon; true for Yes. It has no
    // cancel: only Yes or No answers it.
    virtual bool AskYesNo(const QString &Title, const QString &Text) = 0;
    // A notice with an OK button only and no icon.
    virtual void ShowMessage(const QString &Title, const QString &Text) = 0;
};

// The seam in use. Until one is installed, questions are answered No and
// notices are dropped, so nothing ever blocks without a seam.
DialogSeam &Dialogs();

// Installs a seam (not owned) and returns the one it replaces; nullptr
// restores the silent default.
DialogSeam *SetDialogs(DialogSeam *Seam);
