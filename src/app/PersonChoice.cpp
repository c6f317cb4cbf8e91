#include "app/PersonChoice.h"

TPersonChoiceForm *PersonChoiceForm = nullptr;

TPersonChoiceForm::TPersonChoiceForm(QWidget *Parent) : TForm(Parent)
{
    setObjectName(QStringLiteral("PersonChoiceForm"));
}
