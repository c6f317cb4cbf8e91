/*
 * Inspects a built frame's widgets in frame coordinates. LayoutFaults first gathers the named,
 * visible controls. It checks each one for escaping the frame and for text that needs more room
 * than it has, then compares every label's text area with the other controls for overlap.
 * FrameTexts, FrameControlNames and FrameTabOrder each walk the descendants or the focus chain to
 * report captions, names, or the Tab order.
 */
#include "support/FrameLayout.h"

#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/WordWrapLabel.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionButton>

#include <climits>

namespace {

QRect InFrame(const QWidget *Frame, const QWidget *Control, const QRect &Local)
{
    // The control's origin is mapped into the frame, and the local rectangle is shifted by that
    // offset.
    return Local.translated(Control->mapTo(Frame, QPoint(0, 0)));
}

// Where the control's text actually reaches, in frame coordinates.
QRect TextArea(const QWidget *Frame, const QWidget *Control)
{
    if (const auto *Label = qobject_cast<const WordWrapLabel *>(Control))
        return InFrame(Frame, Control, QRect(QPoint(0, 0), Label->TextSize(Label->width())));
    return InFrame(Frame, Control, Control->rect());
}

QString Size(const QSize &Value)
{
    // A 200 by 40 size becomes "200 x 40".
    return QStringLiteral("%1 x %2").arg(Value.width()).arg(Value.height());
}

QString ButtonFault(const RadioButton *Button)
{
    QStyleOptionButton Option;
    Option.initFrom(Button);
    Option.text = Button->text();
    const QRect Contents = Button->style()->subElementRect(QStyle::SE_RadioButtonContents, &Option, Button);
    // The text is measured at the style's content width with an effectively unbounded height, so
    // only the wrapped height can exceed the room. For example, a 200 x 20 content area whose text
    // needs 200 x 40 gives "Name: caption needs 200 x 40 in 200 x 20".
    const QRect Needed = Button->fontMetrics().boundingRect(QRect(0, 0, Contents.width(), INT_MAX / 2),
                                                            Qt::TextWordWrap, Button->text());
    if (Needed.height() <= Contents.height())
        return QString();
    return QStringLiteral("%1: caption needs %2 in %3")
        .arg(Button->objectName(), Size(Needed.size()), Size(Contents.size()));
}

} // namespace

QStringList LayoutFaults(const QWidget *Frame)
{
    QList<const QWidget *> Controls;
    for (const QWidget *Child : Frame->findChildren<QWidget *>()) {
        // isVisibleTo judges visibility relative to the frame, so an unshown frame is still
        // checked.
        if (!Child->objectName().isEmpty() && Child->isVisibleTo(Frame))
            Controls.append(Child);
    }
    QStringList Faults;
    const QRect Whole = Frame->rect();
    for (const QWidget *Control : Controls) {
        const QString Name = Control->objectName();
        if (!Whole.contains(InFrame(Frame, Control, Control->rect())))
            Faults << Name + QStringLiteral(" stands outside the frame");
        if (const auto *Label = qobject_cast<const WordWrapLabel *>(Control)) {
            const QSize Needed = Label->TextSize(Label->width());
            if (Needed.height() > Label->height() || Needed.width() > Label->width())
                Faults
                    << QStringLiteral("%1: text needs %2 in %3").arg(Name, Size(Needed), Size(Label->size()));
        }
        if (const auto *Button = qobject_cast<const RadioButton *>(Control); Button && Button->WordWrap()) {
            if (const QString Fault = ButtonFault(Button); !Fault.isEmpty())
                Faults << Fault;
        }
    }
    // Overlap is checked only from labels; other controls count with their whole rectangle.
    for (const QWidget *Label : Controls) {
        if (!qobject_cast<const WordWrapLabel *>(Label))
            continue;
        const QRect Text = TextArea(Frame, Label);
        for (const QWidget *Other : Controls) {
            // A parent contains its children by design, so those pairs are skipped.
            if (Other == Label || Other->isAncestorOf(Label) || Label->isAncestorOf(Other))
                continue;
            // Two labels meet only where both texts reach.
            const bool OtherIsLabel = qobject_cast<const WordWrapLabel *>(Other) != nullptr;
            // Each pair of labels is checked once, from the label whose name sorts first.
            if (OtherIsLabel && Other->objectName() < Label->objectName())
                continue;
            if (Text.intersects(TextArea(Frame, Other)))
                Faults
                    << QStringLiteral("%1's text runs into %2").arg(Label->objectName(), Other->objectName());
        }
    }
    return Faults;
}

QStringList FrameTexts(const QWidget *Frame)
{
    QStringList Texts;
    for (const QWidget *Child : Frame->findChildren<QWidget *>()) {
        // The first matching type decides which text is taken, so a word-wrap label gives its
        // Caption. Unnamed children are included too.
        if (const auto *Label = qobject_cast<const WordWrapLabel *>(Child))
            Texts << Label->Caption();
        else if (const auto *Box = qobject_cast<const QGroupBox *>(Child))
            Texts << Box->title();
        else if (const auto *Button = qobject_cast<const QAbstractButton *>(Child))
            Texts << Button->text();
        else if (const auto *Edit = qobject_cast<const QPlainTextEdit *>(Child))
            Texts << Edit->toPlainText();
    }
    return Texts;
}

QStringList FrameControlNames(const QWidget *Frame)
{
    QStringList Names;
    for (const QWidget *Child : Frame->findChildren<QWidget *>()) {
        if (!Child->objectName().isEmpty() && !Child->objectName().startsWith(u"qt_"))
            Names << Child->objectName();
    }
    return Names;
}

QStringList FrameTabOrder(QWidget *Frame)
{
    QStringList Names;
    // The walk stops on returning to the frame or on reaching a widget outside it.
    for (QWidget *Each = Frame->nextInFocusChain(); Each != Frame && Frame->isAncestorOf(Each);
         Each = Each->nextInFocusChain()) {
        // Once a button of an exclusive set has had the focus, Qt takes Tab
        // from the others, so that Tab enters the set once: each is still
        // a stop of the order.
        const auto *Button = qobject_cast<QAbstractButton *>(Each);
        const bool Exclusive = Button && Button->isCheckable() && Button->autoExclusive();
        // Controls without Tab focus and hidden controls are skipped, except for exclusive
        // checkable buttons, which always count.
        if (!((Each->focusPolicy() & Qt::TabFocus) || Exclusive) || !Each->isVisibleTo(Frame))
            continue;
        QString Name = Each->objectName();
        if (qobject_cast<RadioGroup *>(Each->parentWidget()))
            Name = Each->parentWidget()->objectName();
        // Buttons of a radio group take the group's name, and consecutive repeats are merged.
        // Buttons A1 and A2 in group "Answers" therefore give "Answers" once.
        if (Names.isEmpty() || Names.last() != Name)
            Names << Name;
    }
    return Names;
}
