#pragma once

#include "frames/TestBaseFrame.h"

class Memo;
class RadioGroup;
class WordWrapLabel;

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
    TSignFrame(QWidget *Owner, const QRect &QuestionPlace, const QRect &AnswerPlace,
               const QRect &InstructionPlace, const QString &Instruction);
};
