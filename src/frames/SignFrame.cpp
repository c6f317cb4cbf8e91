#include "frames/SignFrame.h"

#include "frames/FrameControls.h"
#include "model/Commons.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioGroup.h"

TSignFrame::TSignFrame(QWidget *Owner, const QRect &QuestionPlace, const QRect &AnswerPlace,
                       const QRect &InstructionPlace, const QString &Instruction)
    : TTestFrame(Owner)
{
    Question = NewQuestion(this, QStringLiteral("Question"), QuestionPlace);
    Answer = NewRadioGroup(this, QStringLiteral("Answer"), QStringLiteral(" Варианты ответа: "), AnswerPlace,
                           3, {QStringLiteral("+"), QStringLiteral("0"), QStringLiteral("-")});
    Label1 = NewLabel(this, QStringLiteral("Label1"), Instruction, InstructionPlace);
}

void TSignFrame::Prepare()
{
    EnsureArtifact(static_cast<int>(Test->Items.size()));
}

void TSignFrame::StoreAnswer(int TaskIndex)
{
    TTestFrame::StoreAnswer(TaskIndex);
    const int Selected = Answer->ItemIndex();
    Artifact->Answers[TaskIndex] = Selected < 0 ? QString() : Answer->Items().at(Selected);
}

void TSignFrame::ShowTask(int TaskIndex)
{
    TTestFrame::ShowTask(TaskIndex);
    Question->setPlainText(Test->Items.at(TaskIndex));
    Answer->SetItemIndex(static_cast<int>(Answer->Items().indexOf(Artifact->Answers.at(TaskIndex))));
}
