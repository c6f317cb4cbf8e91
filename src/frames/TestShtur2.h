#pragma once

#include "frames/OptionLetterFrame.h"

class WordWrapLabel;

// "Shtur2": a word, then four words, one of which means the same or nearly
// the same; the answer text is the letter of the chosen word.
class TShtur2Frame : public TOptionLetterFrame
{
    Q_OBJECT

public:
    explicit TShtur2Frame(QWidget *Owner = nullptr);

    WordWrapLabel *Label1 = nullptr;
    WordWrapLabel *Label2 = nullptr;
    WordWrapLabel *Label3 = nullptr;
    WordWrapLabel *Label4 = nullptr;
    WordWrapLabel *Label6 = nullptr;
};
