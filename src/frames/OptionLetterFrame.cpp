/*
 * Implements the lettered-option frames. The constructor finds the optional Question memo and the
 * consecutive AnswerN buttons in the layout. ShowTask fills the options from an item's strings and
 * reselects the stored letter. StoreAnswer writes back the checked letter.
 */
#include "frames/OptionLetterFrame.h"

#include "model/Commons.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioButton.h"

#include <QGroupBox>

namespace {

// A plain scan lets optional rows be tested without Get's hard failure.
bool HasRow(const TFrameLayout &Layout, QStringView Name)
{
    for (const TControlRow &Row : Layout.Controls) {
        if (Name == QStringView(Row.Name))
            return true;
    }
    return false;
}

} // namespace

TOptionLetterFrame::TOptionLetterFrame(QWidget *Owner, const TFrameLayout &Layout, int AlwaysShown)
    : TTestFrame(Owner, Layout)
{
    GroupBox1 = Control<QGroupBox>(u"GroupBox1");
    if (HasRow(Layout, u"Question"))
        Question = Control<Memo>(u"Question");
    QList<RadioButton *> Buttons;
    // Buttons are counted from Answer1 up to the first missing number; a gap ends the list.
    for (int k = 1; HasRow(Layout, QStringLiteral("Answer%1").arg(k)); ++k)
        Buttons << Control<RadioButton>(QStringLiteral("Answer%1").arg(k));
    Options = TOptionButtons(Buttons, TOptionButtons::TMarks::Letters);
    // For example, with four options and AlwaysShown 2, options 3 and 4 appear only when their
    // strings are non-empty.
    this->AlwaysShown = AlwaysShown < 0 ? Options.Count() : AlwaysShown;
}

void TOptionLetterFrame::Prepare()
{
    // The artifact gets one answer slot per item.
    EnsureArtifact(ItemCount());
}

void TOptionLetterFrame::StoreAnswer(int TaskIndex)
{
    TTestFrame::StoreAnswer(TaskIndex);
    Artifact->Answers[TaskIndex] = Options.CheckedMark();
}

void TOptionLetterFrame::ShowTask(int TaskIndex)
{
    TTestFrame::ShowTask(TaskIndex);
    // With a question, string 0 is the question and option k reads string k+1.
    int First = 0;
    if (Question) {
        Question->setPlainText(ItemString(TaskIndex, 0));
        First = 1;
    }
    for (int k = 0; k < Options.Count(); ++k) {
        const QString Text = ItemString(TaskIndex, First + k);
        const bool Shown = k < AlwaysShown || !Text.isEmpty();
        if (Shown)
            Options.SetText(k, Text);
        Options.SetShown(k, Shown);
    }
    // A stored letter selects its button even when the button is hidden,
    // so that storing gives the same letter back.
    Options.SelectMark(Artifact->Answers.at(TaskIndex));
}
