#pragma once

#include "frames/PhraseStrengthFrame.h"

// "MSD": pairs of judgements on motives for learning, with strengths "3",
// "2" and "1"; the frame always shows its own instruction.
class TMSDFrame : public TPhraseStrengthFrame
{
    Q_OBJECT

public:
    explicit TMSDFrame(QWidget *Owner = nullptr);

    WordWrapLabel *Label1 = nullptr;
};
