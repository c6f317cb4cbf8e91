#include "frames/TestOurClass.h"

#include "frames/FrameControls.h"
#include "model/Commons.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioGroup.h"

namespace {

// One line of the scale's explanation, at left 16 and height 16.
WordWrapLabel *NewScaleLabel(QWidget *Frame, int Number, int Top, int Width, const QString &Caption)
{
    return NewLabel(Frame, QStringLiteral("Label%1").arg(Number), Caption, QRect(16, Top, Width, 16), true);
}

} // namespace

TOurClassFrame::TOurClassFrame(QWidget *Owner) : TTestFrame(Owner)
{
    setObjectName(QStringLiteral("OurClassFrame"));
    resize(930, 570);
    setFont(OwnFont(13));
    Label1 =
        NewLabel(this, QStringLiteral("Label1"),
                 QStringLiteral("Укажите, какие из следующих высказываний в каждой паре больше характерны "
                                "для Вашего класса. Возможные варианты ответов:"),
                 QRect(16, 10, 796, 16), true);
    Label2 = NewScaleLabel(this, 2, 32, 292, QStringLiteral("+3 - левое качество присуще классу всегда"));
    Label3 = NewScaleLabel(this, 3, 54, 347,
                           QStringLiteral("+2 - левое качество проявляется в большинстве случаев"));
    Label4 =
        NewScaleLabel(this, 4, 76, 311, QStringLiteral("+1 - левое качество проявляется довольно часто"));
    Answer = NewRadioGroup(
        this, QStringLiteral("Answer"), QStringLiteral(" Варианты ответа: "), QRect(16, 329, 892, 48), 7,
        {QStringLiteral("+3"), QStringLiteral("+2"), QStringLiteral("+1"), QStringLiteral("0"),
         QStringLiteral("-1"), QStringLiteral("-2"), QStringLiteral("-3")});
    Answer->setFont(FormFont(13));
    Question1 = NewQuestion(this, QStringLiteral("Question1"), QRect(16, 207, 417, 97));
    Label5 = NewScaleLabel(this, 5, 98, 721,
                           QStringLiteral("0 - ни одно из качеств не проявляется достаточно часто, или оба "
                                          "качества проявляются в равной мере"));
    Label6 =
        NewScaleLabel(this, 6, 119, 315, QStringLiteral("-1 - правое качество проявляется довольно часто"));
    Label7 = NewScaleLabel(this, 7, 140, 351,
                           QStringLiteral("-2 - правое качество проявляется в большинстве случаев"));
    Label8 = NewScaleLabel(this, 8, 161, 250, QStringLiteral("-3 - правое качество присуще классу всегда"));
    Question2 = NewQuestion(this, QStringLiteral("Question2"), QRect(491, 207, 417, 97));
}

void TOurClassFrame::Prepare()
{
    EnsureArtifact(static_cast<int>(Test->Items.size() / 2));
}

void TOurClassFrame::StoreAnswer(int TaskIndex)
{
    TTestFrame::StoreAnswer(TaskIndex);
    const int Selected = Answer->ItemIndex();
    Artifact->Answers[TaskIndex] = Selected < 0 ? QString() : QString::number(Selected);
}

void TOurClassFrame::ShowTask(int TaskIndex)
{
    TTestFrame::ShowTask(TaskIndex);
    Question1->setPlainText(Test->Items.at(2 * TaskIndex));
    Question2->setPlainText(Test->Items.at(2 * TaskIndex + 1));
    bool IsNumber = false;
    const int Point = Artifact->Answers.at(TaskIndex).toInt(&IsNumber, 10);
    Answer->SetItemIndex(IsNumber ? Point : -1);
}
