#pragma once

#include "platform/core/Dialogs.h"

// Modal message boxes on screen; they keep the event loop running.
class MessageBoxDialogs final : public DialogSeam
{
public:
    bool AskYesNo(const QString &Title, const QString &Text) override;
    void ShowMessage(const QString &Title, const QString &Text) override;
};
