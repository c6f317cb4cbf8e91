/*
 * Installs itself as the dialog seam for its lifetime and puts the previous one back afterwards.
 * It records every title and text, and answers each question from the Answers queue.
 */
#include "support/ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs() : Previous(SetDialogs(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    SetDialogs(Previous);
}

bool ScriptedDialogs::AskYesNo(const QString &Title, const QString &Text)
{
    Titles.append(Title);
    Questions.append(Text);
    if (WhileShown)
        WhileShown(Text);
    return Answers.isEmpty() ? DefaultAnswer : Answers.takeFirst();
}

void ScriptedDialogs::ShowMessage(const QString &Title, const QString &Text)
{
    Titles.append(Title);
    Messages.append(Text);
    if (WhileShown)
        WhileShown(Text);
}
