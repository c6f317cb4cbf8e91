/*
 * Draws the stored image unscaled at the top-left corner. A left press followed by a left release
 * inside the control raises Click; any other release goes on to QWidget.
 */
#include "platform/widgets/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *Parent) : QWidget(Parent) {}

void PictureBox::SetPicture(const QImage &Picture)
{
    Image = Picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (Image.isNull())
        return;
    QPainter Painter(this);
    Painter.drawImage(QPoint(0, 0), Image);
}

void PictureBox::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() == Qt::LeftButton)
        Pressed = true;
    QWidget::mousePressEvent(Event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *Event)
{
    // Pressed is reset on every left release, so a release outside the control still ends the
    // press.
    const bool Clicked =
        Pressed && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
    if (Event->button() == Qt::LeftButton)
        Pressed = false;
    if (Clicked)
        emit Click();
    else
        QWidget::mouseReleaseEvent(Event);
}
