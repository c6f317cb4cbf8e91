/*
 * A radio button that takes clicks across its whole rectangle and that code can clear even within
 * an exclusive set. It can draw a wrapped caption by painting the indicator without text and then
 * the text in the contents rectangle.
 */
#include "platform/widgets/RadioButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

RadioButton::RadioButton(QWidget *Parent) : QRadioButton(Parent) {}

RadioButton::RadioButton(const QString &Caption, QWidget *Parent) : QRadioButton(Caption, Parent) {}

void RadioButton::SetChecked(bool Checked)
{
    if (Checked == isChecked())
        return;
    if (Checked) {
        setChecked(true);
        return;
    }
    // Qt refuses to clear the checked button of an exclusive set.
    const bool Exclusive = autoExclusive();
    // Exclusiveness is lifted only around the setChecked(false) call and is then put back as it
    // was.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(Exclusive);
}

void RadioButton::SetWordWrap(bool WordWrap)
{
    Wrap = WordWrap;
    update();
}

bool RadioButton::hitButton(const QPoint &Pos) const
{
    return rect().contains(Pos);
}

void RadioButton::paintEvent(QPaintEvent *Event)
{
    if (!Wrap) {
        QRadioButton::paintEvent(Event);
        return;
    }
    QStylePainter Painter(this);
    QStyleOptionButton Option;
    initStyleOption(&Option);
    const QString Caption = Option.text;
    // The text is cleared so the style draws only the indicator; the caption is drawn afterwards
    // with word wrap and mnemonics.
    Option.text.clear();
    Painter.drawControl(QStyle::CE_RadioButton, Option);
    const QRect Contents = style()->subElementRect(QStyle::SE_RadioButtonContents, &Option, this);
    Painter.drawItemText(Contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         Option.palette, isEnabled(), Caption, QPalette::WindowText);
}
