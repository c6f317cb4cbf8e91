#include "frames/TestShtur6.h"

#include "model/Commons.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/WordWrapLabel.h"

namespace {

using enum TControlKind;
using enum TControlFont;

const char16_t Label1Text[] = u"Вам предложены ряды чисел. Каждый ряд составлен по своему правилу.";
const char16_t Label2Text[] =
    u"Найдите это правило и определите число, которое должно стоять в ряду следующим, а затем наберите "
    u"его на клавиатуре в поле \"Ваш ответ\".";
const char16_t Label3Text[] = u"Пример: 2       4       6       8       10       ...";
const char16_t Label4Text[] =
    u"Здесь каждое следующее число больше предыдущего на 2, поэтому за числом 10 должно идти число 12. "
    u"Это число и надо набрать.";
const char16_t Label5Text[] = u"Еще пример: 10       1       9       2       8       3       7       ...";
const char16_t Label7Text[] =
    u"Здесь чередуются два ряда: 10, 9, 8, 7 (числа уменьшаются на 1) и 1, 2, 3 (растут на 1). Нужно "
    u"набрать 4.";

// clang-format off
const TControlRow Controls[] = {
    // kind        name         parent   place               caption         font       tab
    {Label,        u"Label1",   nullptr, {16, 18, 897, 20},  Label1Text,     Inherited, -1},
    {ReadOnlyMemo, u"Question", nullptr, {16, 202, 897, 63}, u"Question",    Inherited, 0},
    {Label,        u"Label2",   nullptr, {16, 39, 897, 20},  Label2Text,     Inherited, -1},
    {Label,        u"Label3",   nullptr, {16, 65, 897, 20},  Label3Text,     Inherited, -1},
    {Label,        u"Label4",   nullptr, {16, 86, 897, 20},  Label4Text,     Inherited, -1},
    {Label,        u"Label5",   nullptr, {16, 118, 897, 20}, Label5Text,     Inherited, -1},
    {Label,        u"Label6",   nullptr, {16, 176, 897, 20}, u"Задание:",    Inherited, -1},
    {Label,        u"Label7",   nullptr, {16, 139, 897, 20}, Label7Text,     Inherited, -1},
    {Label,        u"Label8",   nullptr, {16, 280, 897, 20}, u"Ваш ответ:",  Inherited, -1},
    {MaskedEdit,   u"Answer",   nullptr, {16, 306, 41, 24},  u"!999;1; ",    Inherited, 1},
};
// clang-format on

const TFrameLayout Layout = {u"Shtur6Frame", {930, 503}, 13, Controls, 1, u"Answer"};

} // namespace

TShtur6Frame::TShtur6Frame(QWidget *Owner) : TTestFrame(Owner, Layout)
{
    Label1 = Control<WordWrapLabel>(u"Label1");
    Question = Control<Memo>(u"Question");
    Label2 = Control<WordWrapLabel>(u"Label2");
    Label3 = Control<WordWrapLabel>(u"Label3");
    Label4 = Control<WordWrapLabel>(u"Label4");
    Label5 = Control<WordWrapLabel>(u"Label5");
    Label6 = Control<WordWrapLabel>(u"Label6");
    Label7 = Control<WordWrapLabel>(u"Label7");
    Label8 = Control<WordWrapLabel>(u"Label8");
    Answer = Control<MaskEdit>(u"Answer");
}

void TShtur6Frame::Prepare()
{
    EnsureArtifact(ItemCount());
}

void TShtur6Frame::StoreAnswer(int TaskIndex)
{
    TTestFrame::StoreAnswer(TaskIndex);
    Artifact->Answers[TaskIndex] = Answer->text();
}

void TShtur6Frame::ShowTask(int TaskIndex)
{
    TTestFrame::ShowTask(TaskIndex);
    Question->setPlainText(ItemString(TaskIndex, 0));
    // Without its outer blanks the stored number stands right-aligned, as
    // the mask places a short text.
    Answer->SetText(Artifact->Answers.at(TaskIndex).trimmed());
    if (isVisible())
        Answer->setFocus();
}

void TShtur6Frame::AfterShow()
{
    TTestFrame::AfterShow();
    if (isVisible())
        Answer->setFocus();
}
