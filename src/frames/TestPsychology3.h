#pragma once

#include "frames/TestBaseFrame.h"

class CheckListBox;
class Memo;
class WordWrapLabel;

// "Psychology3": each item is a question with lettered options, one a line;
// the respondent ticks the letters of the chosen options, at most three on
// the first item of the test and two on every other. The answer text is
// the ticked letters in list order ("аг"), "-" when none is ticked.
class TPsychology3Frame : public TTestFrame
{
    Q_OBJECT

public:
    explicit TPsychology3Frame(QWidget *Owner = nullptr);

    Memo *Question = nullptr;
    WordWrapLabel *Label4 = nullptr;
    CheckListBox *AnswersCheckListBox = nullptr;
    WordWrapLabel *Label1 = nullptr;
    int CurTask = 0; // the item on show

    void Prepare() override;
    void StoreAnswer(int TaskIndex) override;
    void ShowTask(int TaskIndex) override;

    // After each click of the respondent in the list: the first ticked
    // entries in list order up to the item's limit stay ticked, the later
    // ones are unticked.
    void AnswersCheckListBoxClick(QObject *Sender);
};
