/*
 * Builds the "MSD" frame on TPhraseStrengthFrame. It has three instruction labels, a group box
 * with two radio buttons for the pair of judgements, and a Confidence group of three strengths.
 * The base shows each pair and stores the choice with its strength. This class only supplies the
 * layout and fetches Label1; Hint1 and Hint2 come through the base, as the OVRP frame's use of
 * them shows.
 */
#include "frames/TestMSD.h"

#include "platform/widgets/WordWrapLabel.h"

namespace {

using enum TControlKind;
using enum TControlFont;

// These are the item texts of Confidence, strongest first: index 0 is "3" and index 2 is "1", so
// strength = 3 - index.
const char16_t *const Strengths[] = {u"3", u"2", u"1"};

const char16_t Hint1Text[] =
    u"Просим Вас обозначить свое отношение к суждениям, попарно связанным между собой, которые "
    u"предложены Вам ниже.";
// Hint2 explains the scale from 1 to 3 that Strengths offers. The captions of both hints stay
// fixed here because this class does not override Prepare.
const char16_t Hint2Text[] =
    u"Прочитайте оба суждения каждой из пар и выберите то из них, с которым Вы согласны больше. Затем "
    u"оцените, насколько Вы предпочитаете выбранное суждение: 1 балл - предпочтение незначительное, 2 "
    u"балла - предпочтение значительное, 3 балла - предпочтение категорическое.";
// Label1 is placed at y 94, between Hint2 and the group box at y 152, even though its row is last
// in the table.
const char16_t Label1Text[] =
    u"Оценивайте каждую пару, даже если входящие в нее суждения уже встречались Вам в других "
    u"сочетаниях. В каждой паре можно выбрать лишь одно суждение.";

// clang-format off
const TControlRow Controls[] = {
    // kind         name           parent        place                caption                                     font       tab
    {Label,         u"Hint1",      nullptr,      {16, 16, 905, 25},   Hint1Text,                                  Inherited, -1},
    {RadioItems,    u"Confidence", nullptr,      {16, 437, 353, 44},  u" Степень предпочтения выбранной фразы: ", Tahoma13,  0, 3, Strengths},
    {GroupBox,      u"GroupBox1",  nullptr,      {16, 152, 897, 249}, u" Варианты ответа: ",                      Tahoma13,  1},
    {WordWrapRadio, u"Answer1",    u"GroupBox1", {16, 26, 865, 112},  u"Answer1",                                 Inherited, 0},
    {WordWrapRadio, u"Answer2",    u"GroupBox1", {16, 134, 865, 112}, u"Answer2",                                 Inherited, 1},
    {Label,         u"Hint2",      nullptr,      {16, 47, 905, 41},   Hint2Text,                                  Inherited, -1},
    {Label,         u"Label1",     nullptr,      {16, 94, 905, 41},   Label1Text,                                 Inherited, -1},
};
// clang-format on

const TFrameLayout Layout = {u"MSDFrame", {932, 531}, 13, Controls, 2, u"GroupBox1"};

} // namespace

// Confidence has tab 0 and GroupBox1 has tab 1. Tab therefore reaches the strengths first,
// although they sit below the pair at y 437.
TMSDFrame::TMSDFrame(QWidget *Owner) : TPhraseStrengthFrame(Owner, Layout)
{
    Label1 = Control<WordWrapLabel>(u"Label1");
}
