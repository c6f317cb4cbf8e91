#include "platform/widgets/Picture.h"

#include <QBitmap>
#include <QPixmap>

Picture::Picture(QWidget *Parent) : QLabel(Parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Picture::LoadPicture(const QString &Path, const QColor &Transparent)
{
    QPixmap Image(Path);
    if (!Image.isNull())
        Image.setMask(Image.createMaskFromColor(Transparent));
    setPixmap(Image);
}

void Picture::SetHint(const QString &Hint)
{
    HintText = Hint;
    QString Shown = Hint;
    Shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Shown.replace(u'\r', u'\n');
    setToolTip(Shown);
}
