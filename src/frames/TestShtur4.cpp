#include "frames/TestShtur4.h"

#include "platform/widgets/WordWrapLabel.h"

namespace {

using enum TControlKind;
using enum TControlFont;

const char16_t Label1Text[] = u"Вам даны 5 слов. Четыре из них объединены общим признаком, а пятое слово к "
                              u"ним не относится. Найдите это слово.";
const char16_t Label2Text[] = u"Лишним может быть только одно слово.";
const char16_t Label3Text[] =
    u"Пример: а) тарелка     б) блюдце     в) диван     г) кастрюля     д) сковорода";
const char16_t Label4Text[] =
    u"Лишнее слово - в) диван, потому что остальные четыре слова обозначают посуду, а диван - это мебель.";
const char16_t Label5Text[] =
    u"Еще пример: а) четыре     б) десять     в) двадцать     г) пятнадцать     д) восемь";
const char16_t Label7Text[] =
    u"Лишнее слово - г) пятнадцать: все остальные слова обозначают четные числа, а пятнадцать - нечетное.";

// clang-format off
const TControlRow Controls[] = {
    // kind         name          parent        place                caption                           font       tab
    {Label,         u"Label1",    nullptr,      {16, 18, 897, 20},   Label1Text,                       Inherited, -1},
    {GroupBox,      u"GroupBox1", nullptr,      {16, 193, 897, 176}, u" Варианты ответа на задание: ", Tahoma13,  0},
    {WordWrapRadio, u"Answer1",   u"GroupBox1", {16, 20, 865, 30},   u"Answer1",                       Inherited, 0},
    {WordWrapRadio, u"Answer2",   u"GroupBox1", {16, 50, 865, 30},   u"Answer2",                       Inherited, 1},
    {WordWrapRadio, u"Answer3",   u"GroupBox1", {16, 80, 865, 30},   u"Answer3",                       Inherited, 2},
    {WordWrapRadio, u"Answer4",   u"GroupBox1", {16, 110, 865, 30},  u"Answer4",                       Inherited, 3},
    {WordWrapRadio, u"Answer5",   u"GroupBox1", {16, 140, 865, 30},  u"Answer5",                       Inherited, 4},
    {Label,         u"Label2",    nullptr,      {16, 39, 897, 20},   Label2Text,                       Inherited, -1},
    {Label,         u"Label3",    nullptr,      {16, 66, 897, 20},   Label3Text,                       Inherited, -1},
    {Label,         u"Label4",    nullptr,      {16, 87, 897, 20},   Label4Text,                       Inherited, -1},
    {Label,         u"Label5",    nullptr,      {16, 118, 897, 20},  Label5Text,                       Inherited, -1},
    {Label,         u"Label7",    nullptr,      {16, 140, 897, 20},  Label7Text,                       Inherited, -1},
};
// clang-format on

const TFrameLayout Layout = {u"Shtur4Frame", {930, 503}, 13, Controls, 5, u"GroupBox1"};

} // namespace

TShtur4Frame::TShtur4Frame(QWidget *Owner) : TOptionLetterFrame(Owner, Layout)
{
    Label1 = Control<WordWrapLabel>(u"Label1");
    Label2 = Control<WordWrapLabel>(u"Label2");
    Label3 = Control<WordWrapLabel>(u"Label3");
    Label4 = Control<WordWrapLabel>(u"Label4");
    Label5 = Control<WordWrapLabel>(u"Label5");
    Label7 = Control<WordWrapLabel>(u"Label7");
}
