#pragma once

#include "frames/OptionButtons.h"
#include "frames/TestBaseFrame.h"

class QGroupBox;
class RadioButton;
class RadioGroup;
class WordWrapLabel;

// The frames whose items are pairs of phrases: the respondent selects the
// phrase that fits better, then how strongly it is preferred. The answer
// text is the strength digit followed by the phrase letter ("3а", "1б"),
// the letter alone while no strength is chosen, "" for nothing chosen, and
// "0" alone for the strength "0" (no choice in the pair) where the frame
// offers it. A strength chosen before a phrase is refused with a notice.
class TPhraseStrengthFrame : public TTestFrame
{
    Q_OBJECT

public:
    WordWrapLabel *Hint1 = nullptr;
    RadioGroup *Confidence = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    RadioButton *Answer1 = nullptr; // phrase а
    RadioButton *Answer2 = nullptr; // phrase б
    WordWrapLabel *Hint2 = nullptr;

    void Prepare() override;
    void StoreAnswer(int TaskIndex) override;
    void ShowTask(int TaskIndex) override;

    // Runs on every new selection of a strength, the respondent's or
    // ShowTask's; clears a strength that has no phrase to go with.
    void ConfidenceClick(QObject *Sender);

protected:
    // The layout holds the rows above; Confidence's options are the
    // strengths in order, "0" being the no-choice strength where there is one.
    TPhraseStrengthFrame(QWidget *Owner, const TFrameLayout &Layout);

private:
    TOptionButtons Phrases;
    int NoChoice = -1; // index of the strength "0"; -1 where there is none
};
