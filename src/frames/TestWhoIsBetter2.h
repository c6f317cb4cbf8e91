#pragma once

#include "frames/WhoIsBetterFrame.h"

// "Who is better 2": two qualities per item, answered "1" or "2".
class TWhoIsBetter2Frame : public TWhoIsBetterFrame
{
    Q_OBJECT

public:
    explicit TWhoIsBetter2Frame(QWidget *Owner = nullptr);
};
