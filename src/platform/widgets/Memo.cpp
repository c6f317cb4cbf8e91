/*
 * A multi-line edit whose lines are its plain text split at LF. Every key press is first checked
 * by TextBoxKeepsKey, which swallows Escape, and Enter too when the edit is read-only.
 */
#include "platform/widgets/Memo.h"

#include "platform/widgets/RichView.h"

#include <QKeyEvent>

Memo::Memo(QWidget *Parent) : QPlainTextEdit(Parent)
{
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QStringList Memo::Lines() const
{
    return toPlainText().split(u'\n');
}

void Memo::SetLines(const QStringList &Lines)
{
    setPlainText(Lines.join(u'\n'));
}

void Memo::keyPressEvent(QKeyEvent *Event)
{
    if (TextBoxKeepsKey(Event, isReadOnly())) {
        Event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(Event);
}
