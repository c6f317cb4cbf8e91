#pragma once

#include "frames/WhoIsBetterFrame.h"

// "Who is better 1": two qualities per item, answered "1" or "2".
class TWhoIsBetter1Frame : public TWhoIsBetterFrame
{
    Q_OBJECT

public:
    explicit TWhoIsBetter1Frame(QWidget *Owner = nullptr);
};
