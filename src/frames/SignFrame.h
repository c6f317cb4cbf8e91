#pragma once

#include "frames/TestBaseFrame.h"

class Memo;
class RadioGroup;
class WordWrapLabel;

// The options of the sign frames' Answer group.
inline constexpr const char16_t *SignOptions[] = {u"+", u"0", u"-"};

// The frames whose items are single statements answered "+", "0" or "-":
// the answer text is the caption of the option selected in Answer, "" for
// none, and showing an item selects the option whose caption equals the
// stored text as a whole.
class TSignFrame : public TTestFrame
{
    Q_OBJECT

public:
    Memo *Question = nullptr;
    RadioGroup *Answer = nullptr;
    WordWrapLabel *Label1 = nullptr; // the instruction

    void Prepare() override;
    void StoreAnswer(int TaskIndex) override;
    void ShowTask(int TaskIndex) override;

protected:
    TSignFrame(QWidget *Owner, const TFrameLayout &Layout);
};
