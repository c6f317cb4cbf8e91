/*
 * Places a caption label, a sibling in the edit's parent, to the left of the edit. Changes of
 * text, spacing, place or size each re-run PlaceLabel, and setVisible is passed on to the label.
 */
#include "platform/widgets/LabeledEdit.h"

#include <QLabel>

LabeledEdit::LabeledEdit(QWidget *Parent) : QLineEdit(Parent), Label(new QLabel(Parent))
{
    Label->setObjectName(QStringLiteral("EditLabel"));
    Label->setBuddy(this);
    PlaceLabel();
}

LabeledEdit::~LabeledEdit()
{
    delete Label;
}

void LabeledEdit::SetLabelText(const QString &Text)
{
    Label->setText(Text);
    PlaceLabel();
}

void LabeledEdit::SetLabelSpacing(int Pixels)
{
    Spacing = Pixels;
    PlaceLabel();
}

void LabeledEdit::setVisible(bool Visible)
{
    QLineEdit::setVisible(Visible);
    if (Label)
        Label->setVisible(Visible);
}

void LabeledEdit::moveEvent(QMoveEvent *Event)
{
    QLineEdit::moveEvent(Event);
    PlaceLabel();
}

void LabeledEdit::resizeEvent(QResizeEvent *Event)
{
    QLineEdit::resizeEvent(Event);
    PlaceLabel();
}

void LabeledEdit::PlaceLabel()
{
    if (!Label)
        return;
    Label->adjustSize();
    const QRect Edit = geometry();
    // Example: with the edit at (100, 20) and 24 high, a label of 60 x 16 and spacing 3, the label
    // goes to (37, 24).
    Label->move(Edit.left() - Label->width() - Spacing, Edit.top() + (Edit.height() - Label->height()) / 2);
}
