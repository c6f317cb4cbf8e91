/*
 * Collects the object names of a widget's named descendants, skipping Qt's internal "qt_" widgets.
 */
#include "support/Controls.h"

QStringList ControlNames(const QWidget *Parent)
{
    QStringList Names;
    for (const QWidget *Child : Parent->findChildren<QWidget *>()) {
        if (!Child->objectName().isEmpty() && !Child->objectName().startsWith(u"qt_"))
            Names << Child->objectName();
    }
    return Names;
}
