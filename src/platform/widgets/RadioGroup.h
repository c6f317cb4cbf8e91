#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class RadioButton;

// A radio group: a group box, titled with its caption, holding one radio button
// per item in Columns columns, filled top to bottom and column by column,
// sharing out the box below the caption evenly. ItemIndex is the selected item,
// -1 for none. Click is raised whenever the selection becomes another item, by
// the respondent's click or arrow key and by SetItemIndex alike, after
// ItemIndex has changed; clearing the selection raises nothing, nor does a
// click on the item already selected.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit RadioGroup(QWidget *Parent = nullptr);

    QStringList Items() const { return ItemTexts; }
    // Replaces every item; nothing is selected afterwards and nothing raised.
    void SetItems(const QStringList &Items);

    int Columns() const { return ColumnCount; }
    void SetColumns(int Columns); // at least 1

    int ItemIndex() const { return Index; }
    // An index outside the items clears the selection.
    void SetItemIndex(int Index);

    // The button of an item, for the respondent's clicks; select from code
    // through SetItemIndex only.
    RadioButton *Button(int Index) const { return Buttons.at(Index); }

signals:
    void Click();

protected:
    void changeEvent(QEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    void ButtonClicked(int Clicked);
    void Arrange();

    QStringList ItemTexts;
    QList<RadioButton *> Buttons;
    int ColumnCount = 1;
    int Index = -1;
};
