#pragma once

#include "frames/OptionLetterFrame.h"

class WordWrapLabel;

// "Int": a row of three to six words with no question, one of which stands
// apart; the answer text is its letter. Options 4 to 6 show only while the
// item has a word for them.
class TIntFrame : public TOptionLetterFrame
{
    Q_OBJECT

public:
    explicit TIntFrame(QWidget *Owner = nullptr);

    WordWrapLabel *Label1 = nullptr;
    WordWrapLabel *Label2 = nullptr;
};
