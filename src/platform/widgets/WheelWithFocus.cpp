#include "platform/widgets/WheelWithFocus.h"

#include <QEvent>
#include <QWidget>

namespace {

class WheelWithFocus final : public QObject
{
public:
    explicit WheelWithFocus(QWidget *Control) : QObject(Control), Control(Control)
    {
        Control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched != Control || Event->type() != QEvent::Wheel || Control->hasFocus())
            return false;
        // Taken from the control but left unaccepted: the application then
        // offers the window system's wheel to the control's parents.
        Event->ignore();
        return true;
    }

private:
    QWidget *Control;
};

} // namespace

void TakeWheelWithFocusOnly(QWidget *Control)
{
    // A wheel that gave the focus would be taken at once.
    if (Control->focusPolicy() == Qt::WheelFocus)
        Control->setFocusPolicy(Qt::StrongFocus);
    new WheelWithFocus(Control);
}
