#include "support/Keyboard.h"

#include <QTest>

void TypeText(QWidget *Control, const QString &Text)
{
    for (QChar Character : Text)
        QTest::sendKeyEvent(QTest::Click, Control, Qt::Key_unknown, QString(Character), Qt::NoModifier);
}
