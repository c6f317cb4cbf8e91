#include "frames/WhoIsBetterFrame.h"

#include "model/Commons.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/WordWrapLabel.h"

#include <QGroupBox>

namespace {

using enum TControlKind;
using enum TControlFont;

const char16_t Hint2Text[] =
    u"Отвечая на вопросы, учти главное условие: из двух ответов ты должен выбрать один, даже если это "
    u"и будет не так легко.";

// clang-format off
const TControlRow Controls[] = {
    // kind         name          parent        place                caption                                                             font       tab
    {AutoLabel,     u"Hint1",     nullptr,      {16, 16, 407, 16},   u"Ответь, пожалуйста, на вопросы, касающиеся твоих занятий здесь.", Tahoma13,  -1},
    {AutoLabel,     u"Hint2",     nullptr,      {16, 44, 744, 16},   Hint2Text,                                                          Tahoma13,  -1},
    {GroupBox,      u"GroupBox1", nullptr,      {16, 96, 897, 249},  u" Варианты ответа: ",                                              Tahoma13,  0},
    {WordWrapRadio, u"Answer1",   u"GroupBox1", {16, 16, 865, 112},  u"Answer1",                                                         Inherited, 0},
    {WordWrapRadio, u"Answer2",   u"GroupBox1", {16, 128, 865, 112}, u"Answer2",                                                         Inherited, 1},
};
// clang-format on

} // namespace

const TFrameLayout WhoIsBetter1Layout = {u"WhoIsBetter1Frame", {932, 450}, 13, Controls, 2, u"GroupBox1"};
const TFrameLayout WhoIsBetter2Layout = {u"WhoIsBetter2Frame", {932, 450}, 13, Controls, 2, u"GroupBox1"};

TWhoIsBetterFrame::TWhoIsBetterFrame(QWidget *Owner, const TFrameLayout &Layout) : TTestFrame(Owner, Layout)
{
    Hint1 = Control<WordWrapLabel>(u"Hint1");
    Hint2 = Control<WordWrapLabel>(u"Hint2");
    GroupBox1 = Control<QGroupBox>(u"GroupBox1");
    Answer1 = Control<RadioButton>(u"Answer1");
    Answer2 = Control<RadioButton>(u"Answer2");
    Qualities = TOptionButtons({Answer1, Answer2}, TOptionButtons::TMarks::Numbers);
}

void TWhoIsBetterFrame::Prepare()
{
    EnsureArtifact(ItemCount());
}

void TWhoIsBetterFrame::StoreAnswer(int TaskIndex)
{
    TTestFrame::StoreAnswer(TaskIndex);
    Artifact->Answers[TaskIndex] = Qualities.CheckedMark();
}

void TWhoIsBetterFrame::ShowTask(int TaskIndex)
{
    TTestFrame::ShowTask(TaskIndex);
    Qualities.SetText(0, ItemString(TaskIndex, 0));
    Qualities.SetText(1, ItemString(TaskIndex, 1));
    Qualities.SelectMark(Artifact->Answers.at(TaskIndex));
}
