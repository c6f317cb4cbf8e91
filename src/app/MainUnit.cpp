#include "app/MainUnit.h"

TMainForm *MainForm = nullptr;

TMainForm::TMainForm(QWidget *Owner) : QWidget(Owner)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Ввод данных для аккредитации"));
    resize(348, 447);
}
