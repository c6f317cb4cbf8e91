#include "app/PersonChoice.h"

TPersonChoiceForm *PersonChoiceForm = nullptr;

TPersonChoiceForm::TPersonChoiceForm(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("PersonChoiceForm"));
}
