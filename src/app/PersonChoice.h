#pragma once

#include <QWidget>

// The respondent chooser. Created hidden at start-up; nothing shows it.
class TPersonChoiceForm : public QWidget
{
    Q_OBJECT

public:
    explicit TPersonChoiceForm(QWidget *Parent = nullptr);
};

extern TPersonChoiceForm *PersonChoiceForm;
