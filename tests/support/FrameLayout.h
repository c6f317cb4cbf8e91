#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

// The control named Name of type T among Frame's descendants; a missing one
// ends the test run at once with its name, so that no test goes on with a
// null control.
template <class T> T *Control(const QWidget *Frame, const QString &Name)
{
    T *Found = Frame->findChild<T *>(Name);
    if (!Found)
        qFatal("no control %s", qPrintable(Name));
    return Found;
}

// What a look at a frame would find wrong, one line per fault, among its
// named visible controls: a label or a word-wrapped radio button whose text
// needs more room than its box, a label's text that runs into another
// control or into another label's text, a control that stands outside the
// frame. Empty when there is none. Measured in the fonts in use.
QStringList LayoutFaults(const QWidget *Frame);

// Every text that a frame's controls show of their own: label captions,
// group titles, button captions, memo texts.
QStringList FrameTexts(const QWidget *Frame);

// The named controls of a frame in the order they were made, Qt's own
// helpers left out.
QStringList FrameControlNames(const QWidget *Frame);

// The names of the controls that Tab visits from the frame on, in order,
// the visible tab stops only; a radio group's buttons count as the group.
QStringList FrameTabOrder(QWidget *Frame);
