#pragma once

#include "platform/core/Dialogs.h"

#include <QList>
#include <QStringList>

#include <functional>

// Answers the system's boxes from a script and records what they showed.
// Installed for its lifetime; the previous seam comes back afterwards.
class ScriptedDialogs final : public DialogSeam
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers for the next questions, in order; when the script runs out,
    // questions are answered with DefaultAnswer.
    QList<bool> Answers;
    bool DefaultAnswer = false;

    // Runs inside each box, as a modal box would let the event loop run.
    std::function<void(const QString &Text)> WhileShown;

    QStringList Questions;
    QStringList Messages;
    QStringList Titles;

    bool AskYesNo(const QString &Title, const QString &Text) override;
    void ShowMessage(const QString &Title, const QString &Text) override;

private:
    DialogSeam *Previous = nullptr;
};
