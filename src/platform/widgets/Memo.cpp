#include "platform/widgets/Memo.h"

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
    // A read-only memo would leave Enter to the window's default button.
    const bool Enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    if (Event->key() == Qt::Key_Escape || (Enter && isReadOnly())) {
        Event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(Event);
}
