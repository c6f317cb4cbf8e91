#pragma once

#include "frames/OptionLetterFrame.h"

class WordWrapLabel;

// "Shtur4": five words with no question, four of which share a feature; the
// answer text is the letter of the fifth.
class TShtur4Frame : public TOptionLetterFrame
{
    Q_OBJECT

public:
    explicit TShtur4Frame(QWidget *Owner = nullptr);

    WordWrapLabel *Label1 = nullptr;
    WordWrapLabel *Label2 = nullptr;
    WordWrapLabel *Label3 = nullptr;
    WordWrapLabel *Label4 = nullptr;
    WordWrapLabel *Label5 = nullptr;
    WordWrapLabel *Label7 = nullptr;
};
