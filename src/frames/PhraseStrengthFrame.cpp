#include "frames/PhraseStrengthFrame.h"

#include "frames/FrameControls.h"
#include "model/Commons.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/WordWrapLabel.h"

#include <QGroupBox>

TPhraseStrengthFrame::TPhraseStrengthFrame(QWidget *Owner, const TLayout &Layout) : TTestFrame(Owner)
{
    Hint1 = NewLabel(this, QStringLiteral("Hint1"), Layout.Hint1Text, Layout.Hint1);
    Confidence = NewRadioGroup(this, QStringLiteral("Confidence"),
                               QStringLiteral(" Степень предпочтения выбранной фразы: "), Layout.Confidence,
                               static_cast<int>(Layout.Strengths.size()), Layout.Strengths);
    GroupBox1 = NewGroupBox(this, QStringLiteral("GroupBox1"), QStringLiteral(" Варианты ответа: "),
                            Layout.GroupBox1);
    Answer1 = NewRadioButton(GroupBox1, QStringLiteral("Answer1"), QStringLiteral("Answer1"), Layout.Answer1);
    Answer2 = NewRadioButton(GroupBox1, QStringLiteral("Answer2"), QStringLiteral("Answer2"), Layout.Answer2);
    Hint2 = NewLabel(this, QStringLiteral("Hint2"), Layout.Hint2Text, Layout.Hint2);
    NoChoice = static_cast<int>(Layout.Strengths.indexOf(QStringLiteral("0")));
    connect(Confidence, &RadioGroup::Click, this, [this] { ConfidenceClick(Confidence); });
}

void TPhraseStrengthFrame::Prepare()
{
    EnsureArtifact(static_cast<int>(Test->Items.size() / 2));
}

void TPhraseStrengthFrame::StoreAnswer(int TaskIndex)
{
    TTestFrame::StoreAnswer(TaskIndex);
    QString Letter;
    if (Answer1->isChecked())
        Letter = QStringLiteral("а");
    else if (Answer2->isChecked())
        Letter = QStringLiteral("б");
    const int Strength = Confidence->ItemIndex();
    QString Text;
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
    Answer1->setText(QStringLiteral("а) ") + Test->Items.at(2 * TaskIndex));
    Answer2->setText(QStringLiteral("б) ") + Test->Items.at(2 * TaskIndex + 1));
    const QString Stored = Artifact->Answers.at(TaskIndex);
    Answer1->SetChecked(false);
    Answer2->SetChecked(false);
    if (NoChoice >= 0 && Stored.startsWith(u'0')) {
        Confidence->SetItemIndex(NoChoice);
        return;
    }
    if (Stored.endsWith(u'а'))
        Answer1->SetChecked(true);
    else if (Stored.endsWith(u'б'))
        Answer2->SetChecked(true);
    // The phrase goes first, so that the strength's click finds it; a digit
    // without a phrase would only be refused with the notice.
    int Strength = -1;
    if (Stored.size() == 2 && PhraseSelected())
        Strength = static_cast<int>(Confidence->Items().indexOf(Stored.left(1)));
    Confidence->SetItemIndex(Strength);
}

void TPhraseStrengthFrame::ConfidenceClick(QObject *)
{
    if (PhraseSelected() || (NoChoice >= 0 && Confidence->ItemIndex() == NoChoice))
        return;
    ShowMessage(QStringLiteral("Сначала следует ответить на вопрос"));
    Confidence->SetItemIndex(-1);
}

bool TPhraseStrengthFrame::PhraseSelected() const
{
    return Answer1->isChecked() || Answer2->isChecked();
}
