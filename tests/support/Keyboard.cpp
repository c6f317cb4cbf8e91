/*
 * Turns text and keys into Qt key events for tests. Characters go out as key clicks that carry the
 * character as text, with no key code, so any character a QString holds can be sent. Keys without
 * a given control go to the focus widget, or else to the active window, and the running test fails
 * when neither exists. FocusName reports the focus by object name, or as a radio group's name with
 * the button's index.
 */
#include "support/Keyboard.h"

#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"

#include <QApplication>
#include <QTest>

void TypeText(QWidget *Control, const QString &Text)
{
    // Each character is a press and release with Qt::Key_unknown and the character as the event's
    // text, so characters that have no Qt::Key value still arrive.
    for (QChar Character : Text)
        QTest::sendKeyEvent(QTest::Click, Control, Qt::Key_unknown, QString(Character), Qt::NoModifier);
}

QWidget *KeyTarget()
{
    QWidget *Target = QApplication::focusWidget();
    if (!Target)
        Target = QApplication::activeWindow();
    if (!Target)
        QTest::qFail("no window is active to take the key", __FILE__, __LINE__);
    return Target;
}

void PressKey(Qt::Key Key, Qt::KeyboardModifiers Modifiers)
{
    if (QWidget *Target = KeyTarget())
        QTest::keyClick(Target, Key, Modifiers);
}

void TypeText(const QString &Text)
{
    for (QChar Character : Text) {
        // The target is looked up again for every character, so once a keystroke moves the focus,
        // the next character goes to the new control.
        if (QWidget *Target = KeyTarget())
            QTest::sendKeyEvent(QTest::Click, Target, Qt::Key_unknown, QString(Character), Qt::NoModifier);
    }
}

QString FocusName()
{
    const QWidget *Focus = QApplication::focusWidget();
    if (!Focus)
        return QStringLiteral("none");
    if (const auto *Group = qobject_cast<const RadioGroup *>(Focus->parentWidget())) {
        for (int i = 0; i < Group->Items().size(); ++i) {
            if (Group->Button(i) == Focus)
                return QStringLiteral("%1[%2]").arg(Group->objectName()).arg(i);
        }
    }
    return Focus->objectName();
}
