#include "platform/widgets/Picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

Picture::Picture(QWidget *Parent) : QWidget(Parent) {}

void Picture::SetPicture(const QImage &Image)
{
    // Kept in a format the painter draws as it is: any other would be
    // converted anew on every paint.
    const QImage::Format Drawn =
        Image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    Shown = Image.isNull() || Image.format() == Drawn ? Image : Image.convertToFormat(Drawn);
    update();
}

void Picture::LoadPicture(const QString &Path, const QColor &Transparent)
{
    // Read by the decoder its name's suffix names: left to guess, the reader
    // would first load every image plugin to ask it.
    QImageReader Reader(Path, QFileInfo(Path).suffix().toLower().toLatin1());
    Reader.setAutoDetectImageFormat(false);
    QImage Image = Reader.read();
    if (!Image.isNull()) {
        Image = Image.convertToFormat(QImage::Format_ARGB32);
        const QRgb Clear = Transparent.rgb();
        for (int y = 0; y < Image.height(); ++y) {
            auto *Line = reinterpret_cast<QRgb *>(Image.scanLine(y));
            for (int x = 0; x < Image.width(); ++x) {
                if ((Line[x] | 0xFF000000u) == (Clear | 0xFF000000u))
                    Line[x] = 0;
            }
        }
    }
    SetPicture(Image);
}

void Picture::SetHint(const QString &Hint)
{
    HintText = Hint;
    QString Text = Hint;
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text.replace(u'\r', u'\n');
    setToolTip(Text);
}

void Picture::paintEvent(QPaintEvent *)
{
    if (Shown.isNull())
        return;
    QPainter Painter(this);
    Painter.drawImage(QPoint(0, 0), Shown);
}

void Picture::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() == Qt::LeftButton)
        Pressed = true;
    QWidget::mousePressEvent(Event);
}

void Picture::mouseReleaseEvent(QMouseEvent *Event)
{
    const bool Clicked =
        Pressed && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
    if (Event->button() == Qt::LeftButton)
        Pressed = false;
    if (Clicked)
        emit Click();
    else
        QWidget::mouseReleaseEvent(Event);
}
