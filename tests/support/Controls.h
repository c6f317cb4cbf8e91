#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

// The control named Name of type T among Parent's descendants; a missing
// one ends the test run at once with its name, so that no test goes on
// with a null control.
template <class T> T *Control(const QWidget *Parent, const QString &Name)
{
    T *Found = Parent->findChild<T *>(Name);
    if (!Found)
        qFatal("no control %s", qPrintable(Name));
    return Found;
}

// The names of Parent's named descendants in the order they were made,
// leaving out the toolkit's own inner widgets ("qt_...").
QStringList ControlNames(const QWidget *Parent);
