#pragma once

#include <QWidget>

// The start window. Stand-in until the start window itself is merged.
class TMainForm : public QWidget
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *Owner = nullptr);
};

extern TMainForm *MainForm;
