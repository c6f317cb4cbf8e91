#pragma once

#include "platform/core/Dialogs.h"

// Modal message boxes on screen; they keep the event loop running. Their
// buttons carry the toolkit's texts (ToolkitTranslation makes them Russian).
// A question is answered only by Yes or No: Escape and the close box do
// nothing there. A notice's OK is also pressed by Escape and the close box.
class MessageBoxDialogs final : public DialogSeam
{
public:
    bool AskYesNo(const QString &Title, const QString &Text) override;
    void ShowMessage(const QString &Title, const QString &Text) override;
};
