/*
 * Builds the "Shtur2" frame on TOptionLetterFrame: four instruction and example labels, Label6
 * above a read-only memo for the given word, and a group box of four word-wrapping radio buttons.
 * The layout counts five strings per item: the word and its four options. There is no Label5, so
 * the example ends at Label4.
 */
#include "frames/TestShtur2.h"

#include "platform/widgets/WordWrapLabel.h"

namespace {

using enum TControlKind;
using enum TControlFont;

const char16_t Label1Text[] = u"К предложеному слову надо подобрать из четырех слов, данных ниже, одно "
                              u"слово, которое имеет с ним такое же или самое близкое значение.";
const char16_t Label2Text[] = u"Выбрать можно только одно слово.";
// Label3 and Label4 make up the example, at y 60 and y 81, under Label1 and Label2.
const char16_t Label3Text[] =
    u"Пример: веселый  -  а) грустный     б) радостный     в) громкий     г) сердитый";
const char16_t Label4Text[] = u"Правильный ответ: б) радостный (тот же смысл).";

// clang-format off
const TControlRow Controls[] = {
    // kind         name          parent        place                caption                font       tab
    {Label,         u"Label1",    nullptr,      {16, 18, 897, 20},   Label1Text,            Inherited, -1},
    {GroupBox,      u"GroupBox1", nullptr,      {16, 241, 897, 152}, u" Варианты ответа: ", Tahoma13,  0},
    {WordWrapRadio, u"Answer1",   u"GroupBox1", {16, 20, 865, 30},   u"Answer1",            Inherited, 0},
    {WordWrapRadio, u"Answer2",   u"GroupBox1", {16, 50, 865, 30},   u"Answer2",            Inherited, 1},
    {WordWrapRadio, u"Answer3",   u"GroupBox1", {16, 80, 865, 30},   u"Answer3",            Inherited, 2},
    {WordWrapRadio, u"Answer4",   u"GroupBox1", {16, 110, 865, 30},  u"Answer4",            Inherited, 3},
    {ReadOnlyMemo,  u"Question",  nullptr,      {16, 154, 897, 63},  u"Question",           Inherited, 1},
    {Label,         u"Label2",    nullptr,      {16, 39, 897, 20},   Label2Text,            Inherited, -1},
    {Label,         u"Label3",    nullptr,      {16, 60, 897, 20},   Label3Text,            Inherited, -1},
    {Label,         u"Label4",    nullptr,      {16, 81, 897, 20},   Label4Text,            Inherited, -1},
    {Label,         u"Label6",    nullptr,      {16, 128, 897, 20},  u"Слово:",             Inherited, -1},
};
// clang-format on

const TFrameLayout Layout = {u"Shtur2Frame", {930, 503}, 13, Controls, 5, u"GroupBox1"};

} // namespace

// As in Shtur1, GroupBox1 takes tab 0 and Question tab 1. The base builds every row of Layout
// before the labels are looked up by name here.
TShtur2Frame::TShtur2Frame(QWidget *Owner) : TOptionLetterFrame(Owner, Layout)
{
    Label1 = Control<WordWrapLabel>(u"Label1");
    Label2 = Control<WordWrapLabel>(u"Label2");
    Label3 = Control<WordWrapLabel>(u"Label3");
    Label4 = Control<WordWrapLabel>(u"Label4");
    Label6 = Control<WordWrapLabel>(u"Label6");
}
