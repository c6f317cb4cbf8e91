#include "frames/TestShtur3.h"

#include "platform/widgets/WordWrapLabel.h"

namespace {

using enum TControlKind;
using enum TControlFont;

const char16_t Label1Text[] =
    u"Вам предлагаются три слова. Между первым и вторым словами существует определенная связь.";
const char16_t Label2Text[] =
    u"Между третьим словом и одним из пяти слов, данных ниже, существует такая же связь. Найдите это";
const char16_t Label3Text[] = u"слово и укажите его вариант.";
const char16_t Label4Text[] = u"Пример: понедельник : вторник  =  декабрь : ?";
const char16_t Label5Text[] =
    u"а) время года     б) октябрь     в) январь     г) зимние каникулы     д) новогодняя елка";
const char16_t Label7Text[] = u"Правильный ответ: в) январь: он идет вслед за декабрем.";

// clang-format off
const TControlRow Controls[] = {
    // kind         name          parent        place                caption                font       tab
    {Label,         u"Label1",    nullptr,      {16, 18, 897, 20},   Label1Text,            Inherited, -1},
    {GroupBox,      u"GroupBox1", nullptr,      {16, 273, 897, 176}, u" Варианты ответа: ", Tahoma13,  0},
    {WordWrapRadio, u"Answer1",   u"GroupBox1", {16, 20, 865, 30},   u"Answer1",            Inherited, 0},
    {WordWrapRadio, u"Answer2",   u"GroupBox1", {16, 50, 865, 30},   u"Answer2",            Inherited, 1},
    {WordWrapRadio, u"Answer3",   u"GroupBox1", {16, 80, 865, 30},   u"Answer3",            Inherited, 2},
    {WordWrapRadio, u"Answer4",   u"GroupBox1", {16, 110, 865, 30},  u"Answer4",            Inherited, 3},
    {WordWrapRadio, u"Answer5",   u"GroupBox1", {16, 140, 865, 30},  u"Answer5",            Inherited, 4},
    {ReadOnlyMemo,  u"Question",  nullptr,      {16, 194, 897, 63},  u"Question",           Inherited, 1},
    {Label,         u"Label2",    nullptr,      {16, 39, 897, 20},   Label2Text,            Inherited, -1},
    {Label,         u"Label3",    nullptr,      {16, 60, 897, 20},   Label3Text,            Inherited, -1},
    {Label,         u"Label4",    nullptr,      {16, 81, 897, 20},   Label4Text,            Inherited, -1},
    {Label,         u"Label5",    nullptr,      {16, 102, 897, 20},  Label5Text,            Inherited, -1},
    {Label,         u"Label6",    nullptr,      {16, 168, 897, 20},  u"Задание:",           Inherited, -1},
    {Label,         u"Label7",    nullptr,      {16, 123, 897, 20},  Label7Text,            Inherited, -1},
};
// clang-format on

const TFrameLayout Layout = {u"Shtur3Frame", {930, 503}, 13, Controls, 6, u"GroupBox1"};

} // namespace

TShtur3Frame::TShtur3Frame(QWidget *Owner) : TOptionLetterFrame(Owner, Layout)
{
    Label1 = Control<WordWrapLabel>(u"Label1");
    Label2 = Control<WordWrapLabel>(u"Label2");
    Label3 = Control<WordWrapLabel>(u"Label3");
    Label4 = Control<WordWrapLabel>(u"Label4");
    Label5 = Control<WordWrapLabel>(u"Label5");
    Label6 = Control<WordWrapLabel>(u"Label6");
    Label7 = Control<WordWrapLabel>(u"Label7");
}
