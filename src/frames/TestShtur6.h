#pragma once

#include "frames/TestBaseFrame.h"

class MaskEdit;
class Memo;
class WordWrapLabel;

// "Shtur6": each item is a number series; the respondent types the number
// that continues it into a three-digit masked edit. The answer text is the
// edit's text as it gives it, three characters, each a digit or a blank;
// three blanks when nothing was typed, which counts as answered. The
// keyboard focus goes into the edit whenever an item is shown on screen.
class TShtur6Frame : public TTestFrame
{
    Q_OBJECT

public:
    explicit TShtur6Frame(QWidget *Owner = nullptr);

    WordWrapLabel *Label1 = nullptr;
    Memo *Question = nullptr;
    WordWrapLabel *Label2 = nullptr;
    WordWrapLabel *Label3 = nullptr;
    WordWrapLabel *Label4 = nullptr;
    WordWrapLabel *Label5 = nullptr;
    WordWrapLabel *Label6 = nullptr;
    WordWrapLabel *Label7 = nullptr;
    WordWrapLabel *Label8 = nullptr;
    MaskEdit *Answer = nullptr;

    void Prepare() override;
    void StoreAnswer(int TaskIndex) override;
    void ShowTask(int TaskIndex) override;
    void AfterShow() override;
};
