#pragma once

#include "frames/OptionLetterFrame.h"

class WordWrapLabel;

// "Shtur3": an analogy, two related words and a third, then five words, one
// of which stands to the third as the second to the first; the answer text
// is the letter of the chosen word.
class TShtur3Frame : public TOptionLetterFrame
{
    Q_OBJECT

public:
    explicit TShtur3Frame(QWidget *Owner = nullptr);

    WordWrapLabel *Label1 = nullptr;
    WordWrapLabel *Label2 = nullptr;
    WordWrapLabel *Label3 = nullptr;
    WordWrapLabel *Label4 = nullptr;
    WordWrapLabel *Label5 = nullptr;
    WordWrapLabel *Label6 = nullptr;
    WordWrapLabel *Label7 = nullptr;
};
