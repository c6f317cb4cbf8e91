#pragma once

#include <QFont>

class QKeyEvent;
class QPushButton;
class QRect;
class QString;
class QWidget;

// Helpers that give a top-level QWidget the manners of the toolkit's forms.

// A window's default and cancel buttons. Call from the window's key handler
// with a key that no control took for itself: Enter presses Default and
// Escape presses Cancel, when that button is given, shown and enabled.
// Returns true when a button was pressed. Buttons that should take Enter
// for themselves while focused need autoDefault set.
bool PressFormButton(const QKeyEvent *Event, QPushButton *Default, QPushButton *Cancel);

// A push button named Name at its place that, while focused, takes Enter
// for itself rather than leave it to the window's default button.
QPushButton *NewFormButton(QWidget *Parent, const QString &Name, const QString &Text, const QRect &Place);

// Moves a window so that its client area stands in the middle of the
// available area of its screen.
void CentreOnScreen(QWidget *Window);

// The windows' font: Tahoma at the given character height in pixels, or,
// where Tahoma is not installed, a sans-serif face of similar width, so that
// texts laid out for Tahoma still fit their places.
QFont FormFont(int PixelSize);
