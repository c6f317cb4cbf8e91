/*
 * Keeps the installed dialog seam in one pointer, defaulting to one that answers No and shows
 * nothing.
 */
#include "platform/core/Dialogs.h"

namespace {

class SilentDialogs final : public DialogSeam
{
public:
    bool AskYesNo(const QString &, const QString &) override { return false; }
    void ShowMessage(const QString &, const QString &) override {}
};

SilentDialogs Silent;
DialogSeam *Current = &Silent;

} // namespace

DialogSeam &Dialogs()
{
    return *Current;
}

DialogSeam *SetDialogs(DialogSeam *Seam)
{
    // The silent default comes back as nullptr, so passing the result back to SetDialogs restores
    // it.
    DialogSeam *Previous = Current == &Silent ? nullptr : Current;
    Current = Seam ? Seam : &Silent;
    return Previous;
}
