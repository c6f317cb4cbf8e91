/*
 * Builds one RadioButton per item inside the group box and lays them out in columns whenever the
 * items, columns, size or font change. It tracks the selected index itself: clicks arrive through
 * ButtonClicked and code goes through SetItemIndex. Both raise Click only when the index moves to
 * another item.
 */
#include "platform/widgets/RadioGroup.h"

#include "platform/widgets/RadioButton.h"

#include <QEvent>

RadioGroup::RadioGroup(QWidget *Parent) : QGroupBox(Parent) {}

void RadioGroup::SetItems(const QStringList &Items)
{
    qDeleteAll(Buttons);
    Buttons.clear();
    Index = -1;
    ItemTexts = Items;
    for (qsizetype i = 0; i < Items.size(); ++i) {
        auto *Button = new RadioButton(Items.at(i), this);
        const int Item = static_cast<int>(i);
        // Each button's lambda carries its own item number, so the index is known without
        // searching the list.
        connect(Button, &QAbstractButton::clicked, this, [this, Item] { ButtonClicked(Item); });
        Button->show();
        Buttons.append(Button);
    }
    Arrange();
}

void RadioGroup::SetColumns(int Columns)
{
    ColumnCount = std::max(1, Columns);
    Arrange();
}

void RadioGroup::SetItemIndex(int NewIndex)
{
    if (NewIndex < 0 || NewIndex >= Buttons.size())
        NewIndex = -1;
    if (NewIndex == Index)
        return;
    if (NewIndex < 0) {
        // This is reached only with a valid old Index: NewIndex is -1 here, and an Index of -1
        // would already have returned above.
        Buttons.at(Index)->SetChecked(false);
        Index = -1;
        return;
    }
    Index = NewIndex;
    Buttons.at(Index)->SetChecked(true);
    emit Click();
}

void RadioGroup::ButtonClicked(int Clicked)
{
    if (Clicked == Index)
        return;
    Index = Clicked;
    emit Click();
}

void RadioGroup::changeEvent(QEvent *Event)
{
    QGroupBox::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        Arrange();
}

void RadioGroup::resizeEvent(QResizeEvent *Event)
{
    QGroupBox::resizeEvent(Event);
    Arrange();
}

void RadioGroup::Arrange()
{
    if (Buttons.isEmpty())
        return;
    const int Count = static_cast<int>(Buttons.size());
    // Example: 5 items in 2 columns give 3 rows. In a box 100 high with 16-pixel captions, Space
    // is 79, each button is 26 high and Top is 17.
    const int PerColumn = (Count + ColumnCount - 1) / ColumnCount;
    const int CaptionHeight = fontMetrics().height();
    const int Space = std::max(0, height() - CaptionHeight - 5);
    const int ButtonWidth = std::max(0, (width() - 10) / ColumnCount);
    const int ButtonHeight = Space / PerColumn;
    const int Top = CaptionHeight + 1 + (Space % PerColumn) / 2;
    for (int i = 0; i < Count; ++i)
        Buttons.at(i)->setGeometry(8 + (i / PerColumn) * ButtonWidth, Top + (i % PerColumn) * ButtonHeight,
                                   ButtonWidth, ButtonHeight);
}
