/*
 * Builds the "Shtur1" frame: six fixed labels with the instruction and a worked example, a
 * read-only memo for the sentence under Label6, and a group box of five word-wrapping radio
 * buttons. TOptionLetterFrame handles showing and storing through the layout. This class only
 * fetches its labels once the base has built every control.
 */
#include "frames/TestShtur1.h"

#include "platform/widgets/WordWrapLabel.h"

namespace {

using enum TControlKind;
using enum TControlFont;

const char16_t Label1Text[] =
    u"Задания состоят из предложений, в каждом из которых пропущено одно слово; на его месте стоит черта.";
const char16_t Label2Text[] =
    u"Из пяти слов, данных ниже, выберите одно, которое верно дополняет предложение, и отметьте его.";
// Label3 to Label5 form the worked example, one line each, 21 pixels apart, from y 60 to y 102.
const char16_t Label3Text[] = u"Пример: Какой город является столицей Российской Федерации - ______________?";
const char16_t Label4Text[] = u"а) Петербург     б) Москва     в) Казань     г) Новгород     д) Самара";
const char16_t Label5Text[] = u"Правильный ответ - б) Москва, так как Москва - столица России.";

// clang-format off
const TControlRow Controls[] = {
    // kind         name          parent        place                caption                font       tab
    {Label,         u"Label1",    nullptr,      {16, 18, 897, 20},   Label1Text,            Inherited, -1},
    {GroupBox,      u"GroupBox1", nullptr,      {16, 249, 897, 176}, u" Варианты ответа: ", Tahoma13,  0},
    {WordWrapRadio, u"Answer1",   u"GroupBox1", {16, 20, 865, 30},   u"Answer1",            Inherited, 0},
    {WordWrapRadio, u"Answer2",   u"GroupBox1", {16, 50, 865, 30},   u"Answer2",            Inherited, 1},
    {WordWrapRadio, u"Answer3",   u"GroupBox1", {16, 80, 865, 30},   u"Answer3",            Inherited, 2},
    {WordWrapRadio, u"Answer4",   u"GroupBox1", {16, 110, 865, 30},  u"Answer4",            Inherited, 3},
    {WordWrapRadio, u"Answer5",   u"GroupBox1", {16, 140, 865, 30},  u"Answer5",            Inherited, 4},
    {ReadOnlyMemo,  u"Question",  nullptr,      {16, 170, 897, 63},  u"Question",           Inherited, 1},
    {Label,         u"Label2",    nullptr,      {16, 39, 897, 20},   Label2Text,            Inherited, -1},
    {Label,         u"Label3",    nullptr,      {16, 60, 897, 20},   Label3Text,            Inherited, -1},
    {Label,         u"Label4",    nullptr,      {16, 81, 897, 20},   Label4Text,            Inherited, -1},
    {Label,         u"Label5",    nullptr,      {16, 102, 897, 20},  Label5Text,            Inherited, -1},
    {Label,         u"Label6",    nullptr,      {16, 144, 897, 20},  u"Задание:",           Inherited, -1},
};
// clang-format on

const TFrameLayout Layout = {u"Shtur1Frame", {930, 503}, 13, Controls, 6, u"GroupBox1"};

} // namespace

// Unlike the Int frame, no third argument goes to the base. GroupBox1 has tab 0 and Question tab
// 1, so Tab starts on the options even though the memo sits above them at y 170. The layout counts
// six strings per item: the sentence and its five words.
TShtur1Frame::TShtur1Frame(QWidget *Owner) : TOptionLetterFrame(Owner, Layout)
{
    Label1 = Control<WordWrapLabel>(u"Label1");
    Label2 = Control<WordWrapLabel>(u"Label2");
    Label3 = Control<WordWrapLabel>(u"Label3");
    Label4 = Control<WordWrapLabel>(u"Label4");
    Label5 = Control<WordWrapLabel>(u"Label5");
    Label6 = Control<WordWrapLabel>(u"Label6");
}
