/*
 * Implements the phrase-pair frames. Two lettered buttons hold the phrases and the Confidence
 * group holds the strengths. StoreAnswer combines them into one text. ShowTask splits that text
 * back apart, and ConfidenceClick undoes a strength chosen with no phrase.
 */
#include "frames/PhraseStrengthFrame.h"

#include "model/Commons.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/WordWrapLabel.h"

#include <QGroupBox>

TPhraseStrengthFrame::TPhraseStrengthFrame(QWidget *Owner, const TFrameLayout &Layout)
    : TTestFrame(Owner, Layout)
{
    Hint1 = Control<WordWrapLabel>(u"Hint1");
    Confidence = Control<RadioGroup>(u"Confidence");
    GroupBox1 = Control<QGroupBox>(u"GroupBox1");
    Answer1 = Control<RadioButton>(u"Answer1");
    Answer2 = Control<RadioButton>(u"Answer2");
    Hint2 = Control<WordWrapLabel>(u"Hint2");
    Phrases = TOptionButtons({Answer1, Answer2}, TOptionButtons::TMarks::Letters);
    // -1 when the strengths have no "0".
    NoChoice = static_cast<int>(Confidence->Items().indexOf(QStringLiteral("0")));
    connect(Confidence, &RadioGroup::Click, this, [this] { ConfidenceClick(Confidence); });
}

void TPhraseStrengthFrame::Prepare()
{
    EnsureArtifact(ItemCount());
}

void TPhraseStrengthFrame::StoreAnswer(int TaskIndex)
{
    TTestFrame::StoreAnswer(TaskIndex);
    const QString Letter = Phrases.CheckedMark();
    const int Strength = Confidence->ItemIndex();
    QString Text;
    // For example, strength "3" with phrase а gives "3а"; the no-choice strength gives "0"
    // whatever phrase is checked.
    if (Strength < 0)
        Text = Letter;
    else if (Strength == NoChoice)
        Text = QStringLiteral("0");
    else
        Text = Confidence->Items().at(Strength) + Letter;
    Artifact->Answers[TaskIndex] = Text;
}

void TPhraseStrengthFrame::ShowTask(int TaskIndex)
{
    TTestFrame::ShowTask(TaskIndex);
    Phrases.SetText(0, ItemString(TaskIndex, 0));
    Phrases.SetText(1, ItemString(TaskIndex, 1));
    const QString Stored = Artifact->Answers.at(TaskIndex);
    // Clearing the phrases first means a stored "0" is shown with no phrase checked.
    Phrases.SetCheckedIndex(-1);
    if (NoChoice >= 0 && Stored.startsWith(u'0')) {
        Confidence->SetItemIndex(NoChoice);
        return;
    }
    // The last character is the letter, both for a lone "а" and for "3а".
    Phrases.SelectMark(Stored.right(1));
    // The phrase goes first, so that the strength's click finds it; a digit
    // without a phrase would only be refused with the notice.
    int Strength = -1;
    // Only a two-character text carries a strength, and only once its phrase is found.
    if (Stored.size() == 2 && Phrases.CheckedIndex() >= 0)
        Strength = static_cast<int>(Confidence->Items().indexOf(Stored.left(1)));
    Confidence->SetItemIndex(Strength);
}

void TPhraseStrengthFrame::ConfidenceClick(QObject *)
{
    // The strength is kept when a phrase is checked, or when it is the no-choice strength, which
    // needs no phrase.
    if (Phrases.CheckedIndex() >= 0 || (NoChoice >= 0 && Confidence->ItemIndex() == NoChoice))
        return;
    ShowMessage(QStringLiteral("Сначала следует ответить на вопрос"));
    Confidence->SetItemIndex(-1);
}
