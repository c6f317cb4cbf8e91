#pragma once

#include "frames/OptionButtons.h"
#include "frames/TestBaseFrame.h"

class Memo;
class QGroupBox;
class RadioButton;
class WordWrapLabel;

// "Psychology 2": each item is one pair of lettered sentences of a numbered
// question, and consecutive items make up a question. Answers are kept per
// question: the answer text of question N, in slot N - 1, holds the letter
// chosen in each of its pairs, in the order they were last stored. Storing
// an item takes its own pair's letters out of that text and appends the
// chosen one; the question's other pairs keep theirs. An item counts as
// answered while one of its pair's letters stands in its question's text;
// slots that no question number names are never written.
class TPsychology2Frame : public TTestFrame
{
    Q_OBJECT

public:
    explicit TPsychology2Frame(QWidget *Owner = nullptr);

    Memo *Question = nullptr;
    WordWrapLabel *Label1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    RadioButton *Answer1 = nullptr; // the pair's first sentence
    RadioButton *Answer2 = nullptr; // its second

    void Prepare() override;
    void StoreAnswer(int TaskIndex) override;
    void ShowTask(int TaskIndex) override;
    int FirstUnansweredItem(int Slot) const override;

private:
    // The answer slot of item TaskIndex: its question number - 1.
    int QuestionSlot(int TaskIndex) const;
    // The letters of the item's two sentences.
    QString Letter(int TaskIndex, int Option) const;
    // The option of the item found in its question's answer text; -1 for none.
    int StoredOption(int TaskIndex) const;

    TOptionButtons Options;
};
