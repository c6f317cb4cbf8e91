/*
 * Builds the "Int" frame from a static table of controls: two instruction labels above a group box
 * of six word-wrapping radio buttons, one for each word of the row. TOptionLetterFrame builds
 * every control from Layout and handles showing and storing, and it also receives the number 3
 * from the constructor. This class only looks up its two labels by name afterwards.
 */
#include "frames/TestInt.h"

#include "platform/widgets/WordWrapLabel.h"

namespace {

using enum TControlKind;
using enum TControlFont;

// Label1 sits at y 18 and Label2 at y 42, above the group box at y 89. Label2's row comes last in
// the table, but each row's place, not its position in the table, fixes where the control stands.
const char16_t Label1Text[] = u"В этом задании даются строчки из слов. В каждой строчке есть одно слово, "
                              u"которое чем-то отличается от всех остальных и не подходит к ним.";
const char16_t Label2Text[] =
    u"Найди это слово и нажми на кружок рядом с той буквой, которая стоит перед ним.";

// clang-format off
const TControlRow Controls[] = {
    // kind         name          parent        place               caption                font       tab
    {Label,         u"Label1",    nullptr,      {16, 18, 897, 33},  Label1Text,            Inherited, -1},
    {GroupBox,      u"GroupBox1", nullptr,      {16, 89, 897, 392}, u" Варианты ответа: ", Tahoma13,  0},
    {WordWrapRadio, u"Answer1",   u"GroupBox1", {16, 16, 865, 60},  u"Answer1",            Inherited, 0},
    {WordWrapRadio, u"Answer2",   u"GroupBox1", {16, 74, 865, 60},  u"Answer2",            Inherited, 1},
    {WordWrapRadio, u"Answer3",   u"GroupBox1", {16, 132, 865, 60}, u"Answer3",            Inherited, 2},
    {WordWrapRadio, u"Answer4",   u"GroupBox1", {16, 194, 865, 60}, u"Answer4",            Inherited, 3},
    {WordWrapRadio, u"Answer5",   u"GroupBox1", {16, 252, 865, 60}, u"Answer5",            Inherited, 4},
    {WordWrapRadio, u"Answer6",   u"GroupBox1", {16, 310, 865, 60}, u"Answer6",            Inherited, 5},
    {Label,         u"Label2",    nullptr,      {16, 42, 897, 33},  Label2Text,            Inherited, -1},
};
// clang-format on

const TFrameLayout Layout = {u"IntFrame", {930, 503}, 13, Controls, 6, u"GroupBox1"};

} // namespace

// The base constructor builds every row of Layout before this body runs, so the lookups below find
// their labels. The 3 is passed on to TOptionLetterFrame unchanged.
TIntFrame::TIntFrame(QWidget *Owner) : TOptionLetterFrame(Owner, Layout, 3)
{
    Label1 = Control<WordWrapLabel>(u"Label1");
    Label2 = Control<WordWrapLabel>(u"Label2");
}
