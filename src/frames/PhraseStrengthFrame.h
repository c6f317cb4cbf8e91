#pragma once

#include "frames/TestBaseFrame.h"

#include <QRect>
#include <QStringList>

class QGroupBox;
class RadioButton;
class RadioGroup;
class WordWrapLabel;

// The frames whose items are pairs of phrases: the respondent selects the
// phrase that fits better, then how strongly it is preferred. The answer
// text is the strength digit followed by the phrase letter ("3а", "1б"),
// the letter alone while no strength is chosen, "" for nothing chosen, and
// "0" alone for the strength "0" (no choice in the pair) where the frame
// offers it. A strength chosen before a phrase is refused with a notice.
class TPhraseStrengthFrame : public TTestFrame
{
    Q_OBJECT

public:
    WordWrapLabel *Hint1 = nullptr;
    RadioGroup *Confidence = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    RadioButton *Answer1 = nullptr; // phrase а
    RadioButton *Answer2 = nullptr; // phrase б
    WordWrapLabel *Hint2 = nullptr;

    void Prepare() override;
    void StoreAnswer(int TaskIndex) override;
    void ShowTask(int TaskIndex) override;

    // Runs on every new selection of a strength, the respondent's or
    // ShowTask's; clears a strength that has no phrase to go with.
    void ConfidenceClick(QObject *Sender);

    // The places and texts of a kind's stored layout.
    struct TLayout
    {
        QRect Hint1;
        QString Hint1Text;
        QRect Hint2;
        QString Hint2Text;
        QRect GroupBox1;
        QRect Answer1;
        QRect Answer2;
        QRect Confidence;
        QStringList Strengths; // in option order; "0" is the no-choice strength
    };

protected:
    TPhraseStrengthFrame(QWidget *Owner, const TLayout &Layout);

private:
    bool PhraseSelected() const;

    int NoChoice = -1; // index of the strength "0"; -1 where there is none
};
