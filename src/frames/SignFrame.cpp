/*
 * Implements the one-statement frames: the item's only string goes into Question, and the answer
 * is the caption of the option selected in the Answer group.
 */
#include "frames/SignFrame.h"

#include "model/Commons.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/WordWrapLabel.h"

TSignFrame::TSignFrame(QWidget *Owner, const TFrameLayout &Layout) : TTestFrame(Owner, Layout)
{
    Question = Control<Memo>(u"Question");
    Answer = Control<RadioGroup>(u"Answer");
    Label1 = Control<WordWrapLabel>(u"Label1");
}

void TSignFrame::Prepare()
{
    EnsureArtifact(ItemCount());
}

void TSignFrame::StoreAnswer(int TaskIndex)
{
    TTestFrame::StoreAnswer(TaskIndex);
    const int Selected = Answer->ItemIndex();
    // An unselected group stores "".
    Artifact->Answers[TaskIndex] = Selected < 0 ? QString() : Answer->Items().at(Selected);
}

void TSignFrame::ShowTask(int TaskIndex)
{
    TTestFrame::ShowTask(TaskIndex);
    Question->setPlainText(ItemString(TaskIndex, 0));
    // A stored text that matches no caption gives index -1, which leaves no option selected.
    Answer->SetItemIndex(static_cast<int>(Answer->Items().indexOf(Artifact->Answers.at(TaskIndex))));
}
