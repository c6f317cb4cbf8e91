#pragma once

#include "frames/OptionButtons.h"
#include "frames/TestBaseFrame.h"

class QGroupBox;
class RadioButton;
class WordWrapLabel;

// The two layouts of this design, alike but for the root name.
extern const TFrameLayout WhoIsBetter1Layout;
extern const TFrameLayout WhoIsBetter2Layout;

// The frames whose items are two qualities, of which the respondent picks
// one: the answer text is "1" for the first, "2" for the second and "" for
// neither.
class TWhoIsBetterFrame : public TTestFrame
{
    Q_OBJECT

public:
    WordWrapLabel *Hint1 = nullptr;
    WordWrapLabel *Hint2 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    RadioButton *Answer1 = nullptr;
    RadioButton *Answer2 = nullptr;

    void Prepare() override;
    void StoreAnswer(int TaskIndex) override;
    void ShowTask(int TaskIndex) override;

protected:
    TWhoIsBetterFrame(QWidget *Owner, const TFrameLayout &Layout);

private:
    TOptionButtons Qualities;
};
