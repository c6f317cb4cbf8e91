/*
 * Declares the Test39 layout as a row table: an instruction label, a read-only question memo and a
 * three-option sign group. TSignFrame does all the answering; the Test39 frame only swaps in the
 * test's own instruction.
 */
#include "frames/Test39.h"

#include "model/Commons.h"
#include "platform/widgets/WordWrapLabel.h"

namespace {

using enum TControlKind;
using enum TControlFont;

// Shown in Label1 unless the test supplies an instruction of its own.
const char16_t Instruction[] =
    u"На каждое утверждение нужно ответить одним из трех знаков: <<+>>, если Вы с ним согласны, <<->>, "
    u"если Вы с ним не согласны, или <<0>>, если Вы не можете сказать ни того, ни другого. Не "
    u"раздумывайте над ответом долго: самым верным чаще всего бывает тот ответ, который пришел в "
    u"голову первым. Здесь нет и не может быть правильных или неправильных ответов. Отвечайте как "
    u"можно правдивее: так, как Вы на самом деле думаете и поступаете, а не так, как, по-Вашему, было "
    u"бы правильно.";

// clang-format off
const TControlRow Controls[] = {
    // kind        name         parent   place                caption                font       tab
    {ReadOnlyMemo, u"Question", nullptr, {16, 184, 905, 112}, u"Question",           Inherited, 0},
    {RadioItems,   u"Answer",   nullptr, {16, 346, 273, 47},  u" Варианты ответа: ", Inherited, 1, 3, SignOptions},
    {Label,        u"Label1",   nullptr, {16, 16, 905, 153},  Instruction,           Inherited, -1},
};
// clang-format on

// No font of its own: the testing window's.
const TFrameLayout Layout = {u"Test39Frame", {932, 570}, 0, Controls, 1, u"Answer"};

} // namespace

// The frame keeps a pointer to Layout, which is safe here because it has static storage and
// outlives every frame.
TTest39Frame::TTest39Frame(QWidget *Owner) : TSignFrame(Owner, Layout) {}

void TTest39Frame::Prepare()
{
    TSignFrame::Prepare();
    // An empty test instruction keeps the built-in text.
    if (!Test->Instruction.isEmpty())
        Label1->SetCaption(Test->Instruction);
}
