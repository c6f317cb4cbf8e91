#pragma once

#include "platform/widgets/Forms.h"

#include <QList>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class TPerson;

// The respondent chooser, for a results file that holds several
// respondents: it lists them and hands the chosen one, with the file's name,
// to the start window. Created hidden at start-up; nothing fills or shows
// it. Whatever does must first put the respondents into Persons, one line
// per respondent into PersonList in the same order, and set OpenedFile.
class TPersonChoiceForm : public TForm
{
    Q_OBJECT

public:
    explicit TPersonChoiceForm(QWidget *Parent = nullptr);

    QLabel *Label1 = nullptr;
    QListWidget *PersonList = nullptr;
    QPushButton *SelectButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // Entry i belongs to line i of PersonList; not owned.
    QList<TPerson *> Persons;
    QString OpenedFile;

    // Every change of the list's selection enables "Выбрать".
    void PersonListClick();
    // Hands the selected line's respondent to the start window, which
    // rebuilds the testing window for it, then hides this window, shows the
    // start window and gives it OpenedFile. Does nothing when no line with
    // a respondent is selected.
    void SelectButtonClick();
    // Hides this window and shows the start window; nothing else changes.
    void CancelButtonClick();
};

extern TPersonChoiceForm *PersonChoiceForm;
