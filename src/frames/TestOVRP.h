#pragma once

#include "frames/PhraseStrengthFrame.h"

// "OVRP": pairs of phrases with strengths "3", "2", "1" and "0", the last
// marking a pair without a choice. The test's instruction, when it has one,
// takes the place of both of the frame's own instruction labels.
class TOVRPFrame : public TPhraseStrengthFrame
{
    Q_OBJECT

public:
    explicit TOVRPFrame(QWidget *Owner = nullptr);

    void Prepare() override;
};
