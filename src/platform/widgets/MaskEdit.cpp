/*
 * Keeps the text as a fixed row of digit positions read from the mask. SetEditMask sets the count,
 * the alignment and the blank; SetText and key presses overwrite single positions; Show writes
 * text and cursor back together. Paste, drops, the context menu, input methods and middle-click
 * are shut off, and the mouse handlers pull the cursor back onto a position.
 */
#include "platform/widgets/MaskEdit.h"

#include <QKeyEvent>

MaskEdit::MaskEdit(QWidget *Parent) : QLineEdit(Parent)
{
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void MaskEdit::SetEditMask(const QString &NewMask)
{
    Mask = NewMask;
    // The fields split at ';' are the picture, a flag that is not used here, and the blank:
    // "!999;1;_" gives right alignment, 3 positions and '_' as the blank.
    const QStringList Fields = NewMask.split(u';');
    QString Picture = Fields.value(0);
    RightAligned = Picture.startsWith(u'!');
    if (RightAligned)
        Picture.remove(0, 1);
    Positions = static_cast<int>(Picture.count(u'9'));
    const QString BlankField = Fields.value(2);
    Blank = BlankField.isEmpty() ? QChar(u' ') : BlankField.at(0);
    setMaxLength(Positions);
    Show(QString(Positions, Blank), 0);
}

void MaskEdit::SetText(const QString &Text)
{
    if (Mask.isEmpty()) {
        setText(Text);
        return;
    }
    QString Field = Text.left(Positions);
    for (QChar &Character : Field) {
        if (!IsDigit(Character))
            Character = Blank;
    }
    // Example with mask "!999": "7" becomes "  7", "12345" is cut to "123", and "4a" becomes "4 "
    // and is then padded in front to " 4 ".
    const QString Padding(Positions - Field.size(), Blank);
    Show(RightAligned ? Padding + Field : Field + Padding, 0);
}

void MaskEdit::keyPressEvent(QKeyEvent *Event)
{
    if (Mask.isEmpty()) {
        QLineEdit::keyPressEvent(Event);
        return;
    }
    // These keys would insert or remove runs of text and shift the positions, so they are
    // swallowed.
    static const QKeySequence::StandardKey Refused[] = {
        QKeySequence::Paste,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteCompleteLine,
    };
    for (QKeySequence::StandardKey Key : Refused) {
        if (Event->matches(Key)) {
            Event->accept();
            return;
        }
    }
    // Cut copies the selection but blanks it in place rather than removing it, so the text keeps
    // its length.
    if (Event->matches(QKeySequence::Cut)) {
        copy();
        BlankSelection();
        Event->accept();
        return;
    }
    if (Event->key() == Qt::Key_Backspace || Event->key() == Qt::Key_Delete) {
        if (hasSelectedText()) {
            BlankSelection();
        } else {
            // Backspace clears the position before the cursor and Delete the one at it; in both
            // cases the cursor ends on the cleared position.
            const int At = cursorPosition() - (Event->key() == Qt::Key_Backspace ? 1 : 0);
            if (At >= 0 && At < Positions) {
                QString Text = text();
                Text[At] = Blank;
                Show(Text, At);
            }
        }
        Event->accept();
        return;
    }
    const QString Typed = Event->text();
    // Printable keys other than a single digit are accepted and dropped; non-printing keys such as
    // arrows and Home fall through to QLineEdit.
    if (!Typed.isEmpty() && Typed.at(0).isPrint()) {
        if (Typed.size() == 1 && IsDigit(Typed.at(0))) {
            int At = cursorPosition();
            if (hasSelectedText()) {
                At = selectionStart();
                BlankSelection();
            }
            // A digit at or past the last position is refused, so the text never grows.
            if (At < Positions) {
                QString Text = text();
                Text[At] = Typed.at(0);
                Show(Text, At + 1);
            }
        }
        Event->accept();
        return;
    }
    QLineEdit::keyPressEvent(Event);
}

void MaskEdit::mousePressEvent(QMouseEvent *Event)
{
    QLineEdit::mousePressEvent(Event);
    KeepCursorOnAPosition();
}

void MaskEdit::mouseReleaseEvent(QMouseEvent *Event)
{
    // A middle click would paste the selection clipboard.
    if (Event->button() == Qt::MiddleButton) {
        Event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(Event);
    KeepCursorOnAPosition();
}

void MaskEdit::mouseDoubleClickEvent(QMouseEvent *Event)
{
    QLineEdit::mouseDoubleClickEvent(Event);
    KeepCursorOnAPosition();
}

void MaskEdit::inputMethodEvent(QInputMethodEvent *Event)
{
    Event->accept();
}

void MaskEdit::BlankSelection()
{
    if (!hasSelectedText())
        return;
    const int From = selectionStart();
    QString Text = text();
    // Only positions inside the mask are blanked, and the cursor lands on the start of the former
    // selection.
    for (int At = From; At < selectionEnd() && At < Positions; ++At)
        Text[At] = Blank;
    Show(Text, From);
}

void MaskEdit::KeepCursorOnAPosition()
{
    // The positions take a few pixels of a wider box; a cursor left behind
    // them would refuse every digit, and the answer would stay blank.
    if (Mask.isEmpty() || Positions == 0 || hasSelectedText() || cursorPosition() < Positions)
        return;
    const qsizetype FirstBlank = text().indexOf(Blank);
    setCursorPosition(FirstBlank >= 0 && FirstBlank < Positions ? static_cast<int>(FirstBlank)
                                                                : Positions - 1);
}

void MaskEdit::Show(const QString &Text, int Cursor)
{
    setText(Text);
    setCursorPosition(Cursor);
}
