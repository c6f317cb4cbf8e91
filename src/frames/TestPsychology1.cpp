/*
 * Builds the "Psychology 1" frame: a fixed instruction label, a read-only memo for the statement,
 * and a three-choice Answer group whose texts come from SignOptions. TSignFrame does all the
 * showing and storing. The layout makes one string a whole item and Answer its answer start.
 */
#include "frames/TestPsychology1.h"

namespace {

using enum TControlKind;
using enum TControlFont;

const char16_t Instruction[] =
    u"На каждое утверждение нужно ответить: <<+>>, если Вы с ним согласны, <<->>, если Вы с ним не "
    u"согласны и считаете наоборот, или <<0>>, если Вы не уверены в ответе или Вам это все равно. "
    u"Отвечайте так, как Вы думаете на самом деле, не советуясь с соседями.";

// clang-format off
const TControlRow Controls[] = {
    // kind        name         parent   place               caption                font       tab
    {ReadOnlyMemo, u"Question", nullptr, {16, 72, 905, 112}, u"Question",           Inherited, 0},
    {RadioItems,   u"Answer",   nullptr, {16, 202, 273, 47}, u" Варианты ответа: ", Tahoma13,  1, 3, SignOptions},
    {Label,        u"Label1",   nullptr, {16, 16, 905, 32},  Instruction,           Inherited, -1},
};
// clang-format on

const TFrameLayout Layout = {u"Psychology1Frame", {932, 570}, 13, Controls, 1, u"Answer"};

} // namespace

// Nothing is added to the base. Question takes tab 0 and Answer takes tab 1.
TPsychology1Frame::TPsychology1Frame(QWidget *Owner) : TSignFrame(Owner, Layout) {}
