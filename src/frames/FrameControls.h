#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class Memo;
class QFont;
class QGroupBox;
class QWidget;
class RadioButton;
class RadioGroup;
class WordWrapLabel;

// Makers of the frames' controls at their stored places. Each control is
// named after its layout entry; fonts are
// inherited from the parent unless the caller sets one.

// A frame's own font, which its layout gives by character height alone: the
// windows' face (FormFont), as wide as the face the stored places were made
// for, so that the texts keep to them.
QFont OwnFont(int PixelSize);

// A word-wrapped label; with AutoSize it takes the size of its caption,
// measured within the parent's width at the time.
WordWrapLabel *NewLabel(QWidget *Parent, const QString &Name, const QString &Caption, const QRect &Place,
                        bool AutoSize = false);

// A read-only memo showing the layout text "Question".
Memo *NewQuestion(QWidget *Parent, const QString &Name, const QRect &Place);

QGroupBox *NewGroupBox(QWidget *Parent, const QString &Name, const QString &Caption, const QRect &Place);

// A word-wrapped radio button.
RadioButton *NewRadioButton(QWidget *Parent, const QString &Name, const QString &Caption, const QRect &Place);

RadioGroup *NewRadioGroup(QWidget *Parent, const QString &Name, const QString &Caption, const QRect &Place,
                          int Columns, const QStringList &Items);
