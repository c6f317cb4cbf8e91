#pragma once

#include "platform/widgets/Forms.h"

// The respondent chooser. Created hidden at start-up; nothing shows it.
class TPersonChoiceForm : public TForm
{
    Q_OBJECT

public:
    explicit TPersonChoiceForm(QWidget *Parent = nullptr);
};

extern TPersonChoiceForm *PersonChoiceForm;
