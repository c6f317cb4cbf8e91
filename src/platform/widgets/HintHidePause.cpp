/*
 * An application-wide event filter, installed on construction and removed on destruction, that
 * answers tool-tip requests itself and shows each tip for Pause milliseconds.
 */
#include "platform/widgets/HintHidePause.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

HintHidePause::HintHidePause(int Milliseconds) : Pause(Milliseconds)
{
    QCoreApplication::instance()->installEventFilter(this);
}

HintHidePause::~HintHidePause()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool HintHidePause::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() != QEvent::ToolTip)
        return false;
    auto *Widget = qobject_cast<QWidget *>(Watched);
    // Returning false leaves widgets without a tip, or with a duration of their own, to Qt's usual
    // handling.
    if (!Widget || Widget->toolTip().isEmpty() || Widget->toolTipDuration() > 0)
        return false;
    QToolTip::showText(static_cast<QHelpEvent *>(Event)->globalPos(), Widget->toolTip(), Widget, QRect(),
                       Pause);
    // True stops the widget from showing the tip again with the default duration.
    return true;
}
