/*
 * Turns a frame's static row table into live widgets. BuildLayout names, sizes and gives a font to
 * the frame, then creates one control per row through MakeControl. Each control is parented to an
 * already-built control looked up by name, and is recorded under its row's name. Afterwards
 * CollectTabStops walks the rows into one tab chain, descending into group boxes and radio groups,
 * and consecutive pairs of that chain are linked with setTabOrder.
 */
#include "frames/LayoutTable.h"

#include "platform/widgets/CheckListBox.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/WordWrapLabel.h"

#include <QGroupBox>

#include <algorithm>

namespace {

// A null pointer gives a null QString, so two null parents compare equal; CollectTabStops relies
// on this to pick out the frame's own top-level rows.
QString Text(const char16_t *Value)
{
    return Value ? QString::fromUtf16(Value) : QString();
}

// Only kind-specific setup happens here; the name, font, geometry and auto-size are applied by
// BuildLayout to every kind alike.
QWidget *MakeControl(const TControlRow &Row, QWidget *Parent)
{
    const QString Caption = Text(Row.Caption);
    switch (Row.Kind) {
    case TControlKind::Label:
    case TControlKind::AutoLabel: {
        auto *Label = new WordWrapLabel(Parent);
        Label->SetCaption(Caption);
        return Label;
    }
    case TControlKind::ReadOnlyMemo: {
        auto *Edit = new Memo(Parent);
        Edit->setReadOnly(true);
        Edit->setPlainText(Caption);
        return Edit;
    }
    case TControlKind::GroupBox:
        return new QGroupBox(Caption, Parent);
    case TControlKind::WordWrapRadio: {
        auto *Button = new RadioButton(Caption, Parent);
        Button->SetWordWrap(true);
        return Button;
    }
    case TControlKind::RadioItems: {
        auto *Group = new RadioGroup(Parent);
        Group->setTitle(Caption);
        Group->SetColumns(Row.Columns);
        QStringList Items;
        for (const char16_t *Option : Row.Options)
            Items << Text(Option);
        Group->SetItems(Items);
        return Group;
    }
    case TControlKind::CheckList: {
        auto *List = new CheckListBox(Parent);
        List->SetColumns(Row.Columns);
        List->SetItemHeight(16);
        for (const char16_t *Option : Row.Options)
            List->AddItem(Text(Option));
        return List;
    }
    case TControlKind::MaskedEdit: {
        auto *Edit = new MaskEdit(Parent);
        Edit->SetEditMask(Caption);
        return Edit;
    }
    }
    Q_UNREACHABLE();
    return nullptr;
}

// Pairs a row with its built widget, so that sorting by the row's TabOrder carries the widget
// along.
struct TTabStop
{
    const TControlRow *Row;
    QWidget *Control;
};

// The tab stops below Parent in the order Tab visits them: each parent's
// own rows by tab order, every control followed by what it holds.
void CollectTabStops(const TFrameLayout &Layout, const TLayoutControls &Controls, const char16_t *Parent,
                     QList<QWidget *> &Chain)
{
    QList<TTabStop> Stops;
    for (const TControlRow &Row : Layout.Controls) {
        // Rows with TabOrder -1 are left out. Because recursion starts only from a stop, a group
        // box left out also drops everything it holds.
        if (Row.TabOrder >= 0 && Text(Row.Parent) == Text(Parent))
            Stops.append({&Row, Controls.Get<QWidget>(Row.Name)});
    }
    // A stable sort keeps declaration order among equal TabOrder values.
    std::stable_sort(Stops.begin(), Stops.end(),
                     [](const TTabStop &A, const TTabStop &B) { return A.Row->TabOrder < B.Row->TabOrder; });
    for (const TTabStop &Stop : std::as_const(Stops)) {
        Chain.append(Stop.Control);
        // A radio group's buttons follow the group directly, in item order. In Test39 this gives
        // Question, Answer, then Answer's three buttons; Label1 is not a stop.
        if (Stop.Row->Kind == TControlKind::RadioItems) {
            const auto *Group = qobject_cast<RadioGroup *>(Stop.Control);
            for (int i = 0; i < Group->Items().size(); ++i)
                Chain.append(Group->Button(i));
        } else if (Stop.Row->Kind == TControlKind::GroupBox) {
            // Recursing here puts a box's contents right after the box and before its next
            // sibling.
            CollectTabStops(Layout, Controls, Stop.Row->Name, Chain);
        }
    }
}

} // namespace

QFont OwnFont(int PixelSize)
{
    return FormFont(PixelSize);
}

TLayoutControls BuildLayout(QWidget *Frame, const TFrameLayout &Layout)
{
    Frame->setObjectName(Text(Layout.RootName));
    Frame->resize(Layout.Size);
    // With FontPixels 0, as in Test39, the frame keeps the font it inherits.
    if (Layout.FontPixels > 0)
        Frame->setFont(OwnFont(Layout.FontPixels));
    TLayoutControls Controls;
    for (const TControlRow &Row : Layout.Controls) {
        // The parent must come from an earlier row; if it is absent or later, Get fails hard, so a
        // group box must be listed before its contents.
        QWidget *Parent = Row.Parent ? Controls.Get<QWidget>(Row.Parent) : Frame;
        QWidget *Control = MakeControl(Row, Parent);
        Control->setObjectName(Text(Row.Name));
        if (Row.Font == TControlFont::Tahoma13)
            Control->setFont(FormFont(13));
        Control->setGeometry(Row.Place);
        // Auto-size is set last, once the font, caption and place are in effect.
        if (Row.Kind == TControlKind::AutoLabel)
            qobject_cast<WordWrapLabel *>(Control)->SetAutoSize(true);
        // The key is the row's name; a duplicate name replaces the earlier entry in the hash.
        Controls.Add(Control->objectName(), Control);
    }
    QList<QWidget *> Chain;
    // A null parent starts the chain from the frame's own rows.
    CollectTabStops(Layout, Controls, nullptr, Chain);
    // Each control is linked to the one before it; a chain of fewer than two controls links
    // nothing.
    for (qsizetype i = 1; i < Chain.size(); ++i)
        QWidget::setTabOrder(Chain.at(i - 1), Chain.at(i));
    return Controls;
}
