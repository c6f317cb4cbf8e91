#pragma once

#include "frames/OptionLetterFrame.h"

class WordWrapLabel;

// "Shtur1": a sentence with one word missing, then five words, one of which
// completes it; the answer text is the letter of the chosen word.
class TShtur1Frame : public TOptionLetterFrame
{
    Q_OBJECT

public:
    explicit TShtur1Frame(QWidget *Owner = nullptr);

    WordWrapLabel *Label1 = nullptr;
    WordWrapLabel *Label2 = nullptr;
    WordWrapLabel *Label3 = nullptr;
    WordWrapLabel *Label4 = nullptr;
    WordWrapLabel *Label5 = nullptr;
    WordWrapLabel *Label6 = nullptr;
};
