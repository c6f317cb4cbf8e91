/*
 * Keeps the caption as given and a copy with CR LF and lone CR turned into LF, which measuring and
 * painting both use with the same flags, so the measured size is the painted one. With auto size
 * on, AdjustBounds resizes the label after caption, auto-size and font changes.
 */
#include "platform/widgets/WordWrapLabel.h"

#include <QEvent>
#include <QPainter>

#include <climits>

namespace {

constexpr int Flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

WordWrapLabel::WordWrapLabel(QWidget *Parent) : QWidget(Parent) {}

void WordWrapLabel::SetCaption(const QString &Caption)
{
    Text = Caption;
    Shown = Caption;
    Shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Shown.replace(u'\r', u'\n');
    AdjustBounds();
    update();
}

void WordWrapLabel::SetAutoSize(bool AutoSize)
{
    Auto = AutoSize;
    AdjustBounds();
}

QSize WordWrapLabel::TextSize(int Width) const
{
    return fontMetrics().boundingRect(QRect(0, 0, Width, INT_MAX / 2), Flags, Shown).size();
}

QSize WordWrapLabel::sizeHint() const
{
    return TextSize(width());
}

void WordWrapLabel::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        AdjustBounds();
}

void WordWrapLabel::paintEvent(QPaintEvent *)
{
    QPainter Painter(this);
    Painter.setPen(palette().color(QPalette::WindowText));
    Painter.drawText(rect(), Flags, Shown);
}

void WordWrapLabel::AdjustBounds()
{
    if (!Auto)
        return;
    const QWidget *Parent = parentWidget();
    // Kept at least 1 wide even when the label starts past the parent's right edge; without a
    // parent it wraps at its own width.
    resize(TextSize(Parent ? std::max(1, Parent->width() - x()) : width()));
}
