#pragma once

#include <QListWidget>

// A list of entries with check boxes laid out in Columns columns of equal
// width, filled from the top of a column down as many rows as the height
// holds, then the next column. While every entry fits it shows no scroll
// bar; with more entries a horizontal one below them brings the further
// columns into view, taking its height from the rows. Ticking or
// unticking from code raises nothing; Clicked is raised after each click or
// key of the respondent in the list. While the list has the focus, an entry
// is current (the first, unless another was made current), so that Space
// ticks it at once.
class CheckListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit CheckListBox(QWidget *Parent = nullptr);

    void SetColumns(int Columns);
    void SetItemHeight(int Height);

    void Clear();
    void AddItem(const QString &Text); // unticked
    int Count() const;
    bool Checked(int Index) const;
    void SetChecked(int Index, bool Checked); // raises nothing

signals:
    void Clicked();

protected:
    void resizeEvent(QResizeEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;

private:
    void UpdateGrid();
    void UpdateScrollBar();
    void MakeAnEntryCurrent();

    int Columns = 1;
    int ItemHeight = 16;
    bool FromCode = false;
};
