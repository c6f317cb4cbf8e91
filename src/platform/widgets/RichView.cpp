/*
 * A read-only QTextEdit whose key presses are first checked by TextBoxKeepsKey, which Memo shares.
 * Kept keys are accepted and go no further.
 */
#include "platform/widgets/RichView.h"

#include <QKeyEvent>

bool TextBoxKeepsKey(const QKeyEvent *Event, bool ReadOnly)
{
    const bool Enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    return Event->key() == Qt::Key_Escape || (Enter && ReadOnly);
}

RichView::RichView(QWidget *Parent) : QTextEdit(Parent)
{
    setReadOnly(true);
}

void RichView::keyPressEvent(QKeyEvent *Event)
{
    if (TextBoxKeepsKey(Event, isReadOnly())) {
        Event->accept();
        return;
    }
    QTextEdit::keyPressEvent(Event);
}
