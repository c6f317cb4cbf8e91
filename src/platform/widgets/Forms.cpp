#include "platform/widgets/Forms.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

bool PressFormButton(const QKeyEvent *Event, QPushButton *Default, QPushButton *Cancel)
{
    QPushButton *Button = nullptr;
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)
        Button = Default;
    else if (Event->key() == Qt::Key_Escape)
        Button = Cancel;
    if (!Button || !Button->isVisible() || !Button->isEnabled())
        return false;
    Button->click();
    return true;
}

QPushButton *NewFormButton(QWidget *Parent, const QString &Name, const QString &Text, const QRect &Place)
{
    auto *Button = new QPushButton(Text, Parent);
    Button->setObjectName(Name);
    Button->setGeometry(Place);
    Button->setAutoDefault(true);
    return Button;
}

void CentreOnScreen(QWidget *Window)
{
    const QRect Area = Window->screen()->availableGeometry();
    Window->move(Area.center() - QPoint(Window->width() / 2, Window->height() / 2));
}

QFont FormFont(int PixelSize)
{
    QFont Font;
    Font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    Font.setPixelSize(PixelSize);
    return Font;
}
