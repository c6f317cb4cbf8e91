/*
 * The respondent chooser's dialog: it builds a fixed-size window with a prompt, a list of
 * respondents and two buttons, and hands the chosen respondent to the start window through the
 * MainForm global. Making a line current enables "Выбрать". Pressing it looks up Persons by the
 * list's current row, so Persons and the list's lines must match by index. Both buttons hide this
 * window and show the start window, which must already exist when they are pressed.
 */
#include "app/PersonChoice.h"

#include "app/MainUnit.h"
#include "platform/widgets/Forms.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

TPersonChoiceForm *PersonChoiceForm = nullptr;

namespace {

// Every line of the list box is as high as the stored item height.
class FixedHeightLines final : public QStyledItemDelegate
{
public:
    // Height is the line height in pixels that every line of the list gets.
    FixedHeightLines(int Height, QObject *Parent) : QStyledItemDelegate(Parent), Height(Height) {}

    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        // Keeps the width the standard delegate computes and replaces only the height, so a line's
        // font or text never changes how high it is.
        return QSize(QStyledItemDelegate::sizeHint(Option, Index).width(), Height);
    }

private:
    int Height;
};

} // namespace

TPersonChoiceForm::TPersonChoiceForm(QWidget *Parent) : TForm(Parent)
{
    setObjectName(QStringLiteral("PersonChoiceForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Выбор аттестуемого"));
    setFont(FormFont(13));
    setFixedSize(944, 276);

    Label1 =
        new QLabel(QStringLiteral("Выбранный файл содержит данные нескольких аттестуемых. Укажите с ответами "
                                  "какого аттестуемого Вы будете работать."),
                   this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Sized to its text, as the stored 736 x 16 was for Tahoma.
    Label1->move(16, 16);
    Label1->adjustSize();

    PersonList = new QListWidget(this);
    PersonList->setObjectName(QStringLiteral("PersonList"));
    PersonList->setGeometry(16, 48, 895, 161);
    // The delegate is parented to the list, so it goes with it; together with uniform item sizes
    // every line is 16 pixels high.
    PersonList->setItemDelegate(new FixedHeightLines(16, PersonList));
    PersonList->setUniformItemSizes(true);

    SelectButton = NewFormButton(this, QStringLiteral("SelectButton"), QStringLiteral("Выбрать"),
                                 QRect(344, 226, 105, 25));
    CancelButton = NewFormButton(this, QStringLiteral("CancelButton"), QStringLiteral("Отмена"),
                                 QRect(494, 226, 105, 25));
    setTabOrder(PersonList, SelectButton);
    setTabOrder(SelectButton, CancelButton);

    // Fires on any change of the current row, by mouse or keyboard, so the button is enabled
    // however a line is reached.
    connect(PersonList, &QListWidget::currentRowChanged, this, &TPersonChoiceForm::PersonListClick);
    connect(SelectButton, &QPushButton::clicked, this, &TPersonChoiceForm::SelectButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TPersonChoiceForm::CancelButtonClick);
    CentreOnScreen(this);
}

void TPersonChoiceForm::PersonListClick()
{
    SelectButton->setEnabled(true);
}

void TPersonChoiceForm::SelectButtonClick()
{
    const QListWidgetItem *Line = PersonList->currentItem();
    const int Index = PersonList->currentRow();
    // With no current row the item is null and the row is -1; a current but unselected line, or a
    // row past the end of Persons, also leaves everything as it was.
    if (!Line || !Line->isSelected() || Index >= Persons.size())
        return;
    // The testing window is rebuilt for the respondent before this window is hidden; OpenedFile
    // reaches the start window only after it is shown.
    MainForm->SelectPerson(Persons.at(Index));
    hide();
    MainForm->show();
    MainForm->OpenedFile = OpenedFile;
}

void TPersonChoiceForm::CancelButtonClick()
{
    hide();
    MainForm->show();
}
