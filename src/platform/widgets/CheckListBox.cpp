#include "platform/widgets/CheckListBox.h"

#include <QScopedValueRollback>

CheckListBox::CheckListBox(QWidget *Parent) : QListWidget(Parent)
{
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    // The entries stand in fixed columns; a scroll bar allowed as needed
    // would be kept room for below them, taking away the second row, so
    // UpdateScrollBar shows it only when the entries overflow.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemChanged, this, [this] {
        if (!FromCode)
            emit Clicked();
    });
    connect(this, &QListWidget::itemClicked, this, &CheckListBox::Clicked);
    UpdateGrid();
}

void CheckListBox::SetColumns(int Value)
{
    Columns = std::max(1, Value);
    UpdateGrid();
}

void CheckListBox::SetItemHeight(int Height)
{
    ItemHeight = std::max(1, Height);
    UpdateGrid();
}

void CheckListBox::Clear()
{
    QScopedValueRollback Guard(FromCode, true);
    clear();
    UpdateScrollBar();
}

void CheckListBox::AddItem(const QString &Text)
{
    QScopedValueRollback Guard(FromCode, true);
    auto *Item = new QListWidgetItem(Text, this);
    Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    Item->setCheckState(Qt::Unchecked);
    Item->setSizeHint(QSize(gridSize().width(), ItemHeight));
    UpdateScrollBar();
    // Entries refilled under the focus (the next item of the same test)
    // would otherwise leave Space nothing to tick.
    if (hasFocus())
        MakeAnEntryCurrent();
}

int CheckListBox::Count() const
{
    return count();
}

bool CheckListBox::Checked(int Index) const
{
    return item(Index)->checkState() == Qt::Checked;
}

void CheckListBox::SetChecked(int Index, bool Value)
{
    QScopedValueRollback Guard(FromCode, true);
    item(Index)->setCheckState(Value ? Qt::Checked : Qt::Unchecked);
}

void CheckListBox::resizeEvent(QResizeEvent *Event)
{
    QListWidget::resizeEvent(Event);
    UpdateScrollBar();
    UpdateGrid();
}

void CheckListBox::focusInEvent(QFocusEvent *Event)
{
    QListWidget::focusInEvent(Event);
    MakeAnEntryCurrent();
}

void CheckListBox::MakeAnEntryCurrent()
{
    if (count() > 0 && !currentIndex().isValid())
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

void CheckListBox::UpdateScrollBar()
{
    // The rows that the list holds without a scroll bar decide; with one,
    // fewer rows are left, never more.
    const int Rows = std::max(1, contentsRect().height() / ItemHeight);
    const bool Overflow = count() > Columns * Rows;
    setHorizontalScrollBarPolicy(Overflow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void CheckListBox::UpdateGrid()
{
    const int Width = std::max(1, viewport()->width() / Columns);
    setGridSize(QSize(Width, ItemHeight));
}
