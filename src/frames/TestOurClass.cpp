/*
 * Builds the "Our class" frame directly on TTestFrame: a scale legend of eight labels, two
 * read-only memos for the left and right qualities, and a seven-choice Answer group. Prepare sizes
 * the artifact to one slot per item. ShowTask fills the memos and restores the selection from slot
 * TaskIndex, and StoreAnswer writes the selection back to that same slot.
 */
#include "frames/TestOurClass.h"

#include "model/Commons.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/WordWrapLabel.h"

namespace {

using enum TControlKind;
using enum TControlFont;

// These are the item texts of Answer: index 0 is "+3" and index 6 is "-3", so point = 3 - index.
// The stored text is the index, not the point.
const char16_t *const Points[] = {u"+3", u"+2", u"+1", u"0", u"-1", u"-2", u"-3"};

const char16_t Label1Text[] =
    u"Укажите, какие из следующих высказываний в каждой паре и как часто относятся к Вашему классу. "
    u"Ответ ставьте по такой шкале:";
// Label5 explains "0". Its row follows Question1, but its place puts it at y 98, between Label4
// and Label6.
const char16_t Label5Text[] =
    u"0 - ни одно из качеств не проявляется достаточно часто, или оба качества проявляются в равной мере";

// clang-format off
const TControlRow Controls[] = {
    // kind        name          parent   place                caption                                                    font       tab
    {AutoLabel,    u"Label1",    nullptr, {16, 10, 796, 16},   Label1Text,                                                Inherited, -1},
    {AutoLabel,    u"Label2",    nullptr, {16, 32, 292, 16},   u"+3 - левое качество проявляется всегда",                 Inherited, -1},
    {AutoLabel,    u"Label3",    nullptr, {16, 54, 347, 16},   u"+2 - левое качество проявляется в большинстве случаев",  Inherited, -1},
    {AutoLabel,    u"Label4",    nullptr, {16, 76, 311, 16},   u"+1 - левое качество проявляется довольно часто",         Inherited, -1},
    {RadioItems,   u"Answer",    nullptr, {16, 329, 892, 48},  u" Варианты ответа: ",                                     Tahoma13,  0, 7, Points},
    {ReadOnlyMemo, u"Question1", nullptr, {16, 207, 417, 97},  u"Question",                                               Inherited, 1},
    {AutoLabel,    u"Label5",    nullptr, {16, 98, 721, 16},   Label5Text,                                                Inherited, -1},
    {AutoLabel,    u"Label6",    nullptr, {16, 119, 315, 16},  u"-1 - правое качество проявляется довольно часто",        Inherited, -1},
    {AutoLabel,    u"Label7",    nullptr, {16, 140, 351, 16},  u"-2 - правое качество проявляется в большинстве случаев", Inherited, -1},
    {AutoLabel,    u"Label8",    nullptr, {16, 161, 250, 16},  u"-3 - правое качество проявляется всегда",                Inherited, -1},
    {ReadOnlyMemo, u"Question2", nullptr, {491, 207, 417, 97}, u"Question",                                               Inherited, 2},
};
// clang-format on

const TFrameLayout Layout = {u"OurClassFrame", {930, 570}, 13, Controls, 2, u"Answer"};

} // namespace

// Answer takes tab 0, ahead of Question1 and Question2, although it sits below them at y 329. It
// is also the layout's answer start.
TOurClassFrame::TOurClassFrame(QWidget *Owner) : TTestFrame(Owner, Layout)
{
    Label1 = Control<WordWrapLabel>(u"Label1");
    Label2 = Control<WordWrapLabel>(u"Label2");
    Label3 = Control<WordWrapLabel>(u"Label3");
    Label4 = Control<WordWrapLabel>(u"Label4");
    Answer = Control<RadioGroup>(u"Answer");
    Question1 = Control<Memo>(u"Question1");
    Label5 = Control<WordWrapLabel>(u"Label5");
    Label6 = Control<WordWrapLabel>(u"Label6");
    Label7 = Control<WordWrapLabel>(u"Label7");
    Label8 = Control<WordWrapLabel>(u"Label8");
    Question2 = Control<Memo>(u"Question2");
}

void TOurClassFrame::Prepare()
{
    // One slot per item, because StoreAnswer and ShowTask index Answers by TaskIndex.
    EnsureArtifact(ItemCount());
}

void TOurClassFrame::StoreAnswer(int TaskIndex)
{
    TTestFrame::StoreAnswer(TaskIndex);
    const int Selected = Answer->ItemIndex();
    // Example: "-1" is index 4 and is stored as "4". With nothing selected, the slot becomes
    // empty.
    Artifact->Answers[TaskIndex] = Selected < 0 ? QString() : QString::number(Selected);
}

void TOurClassFrame::ShowTask(int TaskIndex)
{
    TTestFrame::ShowTask(TaskIndex);
    // Question1, at x 16, shows string 0, the left quality. Question2, at x 491, shows string 1,
    // the right quality.
    Question1->setPlainText(ItemString(TaskIndex, 0));
    Question2->setPlainText(ItemString(TaskIndex, 1));
    bool IsNumber = false;
    // A slot that does not parse as a number clears the selection. A stored "6" selects "-3".
    const int Point = Artifact->Answers.at(TaskIndex).toInt(&IsNumber, 10);
    Answer->SetItemIndex(IsNumber ? Point : -1);
}
