#pragma once

#include <Qt>

class QString;
class QWidget;

// The control with the focus as the tables name it: a layout name, or a
// radio group's name with the button's index, "Answer[2]"; "none".
QString FocusName();

// Types any text, Cyrillic included, into a control as key presses.
void TypeText(QWidget *Control, const QString &Text);

// Keys as the respondent's keyboard gives them: each goes to the control
// that has the focus (QApplication::focusWidget()), or to the active window
// itself while none of its controls has it, as the window system delivers.
// Fail the running test when no window is active.
QWidget *KeyTarget();
void PressKey(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
void TypeText(const QString &Text);
