#pragma once

#include "frames/SignFrame.h"

// "Psychology 1": one statement per item, answered "+", "0" or "-", under
// the frame's own instruction.
class TPsychology1Frame : public TSignFrame
{
    Q_OBJECT

public:
    explicit TPsychology1Frame(QWidget *Owner = nullptr);
};
