#pragma once

class QString;
class QWidget;

// Types any text, Cyrillic included, into a control as key presses.
void TypeText(QWidget *Control, const QString &Text);
