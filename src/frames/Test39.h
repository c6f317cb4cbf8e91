#pragma once

#include "frames/SignFrame.h"

// "Test39": one statement per item, answered "+", "0" or "-"; the test's
// instruction, when it has one, replaces the frame's own.
class TTest39Frame : public TSignFrame
{
    Q_OBJECT

public:
    explicit TTest39Frame(QWidget *Owner = nullptr);

    void Prepare() override;
};
