#pragma once

#include "frames/OptionButtons.h"
#include "frames/TestBaseFrame.h"

class Memo;
class QGroupBox;
class RadioButton;

// The frames whose items are a short list of options lettered "а", "б",
// "в", ..., one of which the respondent selects: the answer text is the
// letter of the selected option, "" for none. Where the layout has a
// Question memo, string 0 of an item is its question and the options
// follow; otherwise the item's strings are its options. The options are
// the layout's radio buttons Answer1, Answer2, ... in GroupBox1.
class TOptionLetterFrame : public TTestFrame
{
    Q_OBJECT

public:
    QGroupBox *GroupBox1 = nullptr;
    Memo *Question = nullptr; // nullptr where the items have no question

    int AnswerCount() const { return Options.Count(); }
    RadioButton *AnswerButton(int Index) const { return Options.Button(Index); }

    void Prepare() override;
    void StoreAnswer(int TaskIndex) override;
    void ShowTask(int TaskIndex) override;

protected:
    // The first AlwaysShown options are shown whatever their text; each
    // later one only while its text is non-empty, and hidden it keeps its
    // last caption. -1: every option is always shown.
    TOptionLetterFrame(QWidget *Owner, const TFrameLayout &Layout, int AlwaysShown = -1);

private:
    TOptionButtons Options;
    int AlwaysShown = 0;
};
