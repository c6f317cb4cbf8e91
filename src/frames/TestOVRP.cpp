/*
 * Builds the "OVRP" frame on TPhraseStrengthFrame: two instruction labels, a group box with the
 * pair's two phrases, and a Confidence group of four strengths. Its layout sets no font size, and
 * Confidence inherits its font instead of using Tahoma13. Prepare lets the base do its work first,
 * then may replace the fixed instructions with the test's own.
 */
#include "frames/TestOVRP.h"

#include "model/Commons.h"
#include "platform/widgets/WordWrapLabel.h"

namespace {

using enum TControlKind;
using enum TControlFont;

// There are four strengths, where MSD has three; the extra "0" is index 3.
const char16_t *const Strengths[] = {u"3", u"2", u"1", u"0"};

const char16_t Hint1Text[] =
    u"Мысленно выберите предмет, который для Вас в этом году важнее всех остальных: русский язык, "
    u"литература, математика, история или иностранный язык.";
const char16_t Hint2Text[] =
    u"Представьте себе, как обычно проходят уроки выбранного Вами предмета. В каждой паре фраз, "
    u"обозначенных буквами а) и б), отметьте ту, которая лучше отражает Ваше состояние на большинстве "
    u"этих уроков, даже если обе фразы кажутся Вам не вполне точными. Затем оцените, насколько Вы "
    u"предпочитаете выбранную фразу: 1 балл - предпочтение незначительное, 2 балла - предпочтение "
    u"значительное, 3 балла - предпочтение категорическое. Если в какой-то паре выбрать фразу "
    u"невозможно, то в виде исключения поставьте отметку <<0>>: она значит, что выбор не сделан.";

// clang-format off
const TControlRow Controls[] = {
    // kind         name           parent        place                caption                                     font       tab
    {Label,         u"Hint1",      nullptr,      {16, 16, 905, 57},   Hint1Text,                                  Inherited, -1},
    {RadioItems,    u"Confidence", nullptr,      {16, 525, 465, 47},  u" Степень предпочтения выбранной фразы: ", Inherited, 0, 4, Strengths},
    {GroupBox,      u"GroupBox1",  nullptr,      {16, 256, 897, 249}, u" Варианты ответа: ",                      Inherited, 1},
    {WordWrapRadio, u"Answer1",    u"GroupBox1", {16, 18, 865, 112},  u"Answer1",                                 Inherited, 0},
    {WordWrapRadio, u"Answer2",    u"GroupBox1", {16, 126, 865, 112}, u"Answer2",                                 Inherited, 1},
    {Label,         u"Hint2",      nullptr,      {16, 72, 905, 106},  Hint2Text,                                  Inherited, -1},
};
// clang-format on

// No font of its own: the testing window's.
const TFrameLayout Layout = {u"OVRPFrame", {932, 599}, 0, Controls, 2, u"GroupBox1"};

} // namespace

TOVRPFrame::TOVRPFrame(QWidget *Owner) : TPhraseStrengthFrame(Owner, Layout) {}

void TOVRPFrame::Prepare()
{
    // The base runs first and sizes the artifact whether or not the instruction is replaced. Test
    // is already set at this point, since Prepare follows the setting of Person and Test.
    TPhraseStrengthFrame::Prepare();
    if (Test->Instruction.isEmpty())
        return;
    // The instruction spreads over both labels' room, down to Hint2's bottom.
    Hint1->SetCaption(Test->Instruction);
    // With the layout's places, the new height is (72 - 16) + 106 + 57 = 219. Hint1 then ends at y
    // 235, still above GroupBox1 at y 256.
    Hint1->resize(Hint1->width(), (Hint2->y() - Hint1->y()) + Hint2->height() + Hint1->height());
    // Otherwise Hint2's fixed text would stay under the enlarged Hint1. With an empty instruction,
    // both labels keep their own text.
    Hint2->hide();
}
