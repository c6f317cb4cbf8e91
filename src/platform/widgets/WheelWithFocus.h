#pragma once

class QWidget;

// Control takes the mouse wheel only while it has the keyboard focus;
// otherwise the wheel goes on to its parents as over a control that takes
// none, so that a scrolled page scrolls and a chooser that merely passes
// under the pointer is not changed. Lasts as long as Control.
void TakeWheelWithFocusOnly(QWidget *Control);
