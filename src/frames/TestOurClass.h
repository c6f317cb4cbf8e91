#pragma once

#include "frames/TestBaseFrame.h"

class Memo;
class RadioGroup;
class WordWrapLabel;

// "Our class": a pair of opposite qualities per item, rated on a seven-point
// scale from "+3" (the left quality always) to "-3" (the right one always).
// The answer text is the index of the selected point, "0" for "+3" to "6"
// for "-3", or "" for none.
class TOurClassFrame : public TTestFrame
{
    Q_OBJECT

public:
    explicit TOurClassFrame(QWidget *Owner = nullptr);

    WordWrapLabel *Label1 = nullptr;
    WordWrapLabel *Label2 = nullptr;
    WordWrapLabel *Label3 = nullptr;
    WordWrapLabel *Label4 = nullptr;
    RadioGroup *Answer = nullptr;
    Memo *Question1 = nullptr;
    WordWrapLabel *Label5 = nullptr;
    WordWrapLabel *Label6 = nullptr;
    WordWrapLabel *Label7 = nullptr;
    WordWrapLabel *Label8 = nullptr;
    Memo *Question2 = nullptr;

    void Prepare() override;
    void StoreAnswer(int TaskIndex) override;
    void ShowTask(int TaskIndex) override;
};
