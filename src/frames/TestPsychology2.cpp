/*
 * Builds the "Psychology 2" frame and keeps its answers per question. Each item's six strings are
 * read by index: 0 is the question number, 1 the question text, 2 and 4 the two letters, and 3 and
 * 5 the two sentences. QuestionSlot, Letter and StoredOption turn these into a slot and a stored
 * choice. ShowTask and FirstUnansweredItem only read that slot, while StoreAnswer rewrites it.
 */
#include "frames/TestPsychology2.h"

#include "model/Commons.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/WordWrapLabel.h"

#include <QGroupBox>

namespace {

using enum TControlKind;
using enum TControlFont;

const char16_t Label1Text[] = u"В каждой паре предложений отметьте то, которое, по Вашему мнению, точнее "
                              u"соответствует действительности.";

// clang-format off
const TControlRow Controls[] = {
    // kind         name          parent        place                caption                font       tab
    {ReadOnlyMemo,  u"Question",  nullptr,      {16, 54, 905, 112},  u"Question",           Inherited, 0},
    {Label,         u"Label1",    nullptr,      {16, 16, 905, 32},   Label1Text,            Inherited, -1},
    {GroupBox,      u"GroupBox1", nullptr,      {16, 190, 897, 249}, u" Варианты ответа: ", Tahoma13,  1},
    {WordWrapRadio, u"Answer1",   u"GroupBox1", {16, 16, 865, 112},  u"Answer1",            Inherited, 0},
    {WordWrapRadio, u"Answer2",   u"GroupBox1", {16, 128, 865, 112}, u"Answer2",            Inherited, 1},
};
// clang-format on

const TFrameLayout Layout = {u"Psychology2Frame", {932, 570}, 13, Controls, 6, u"GroupBox1"};

} // namespace

TPsychology2Frame::TPsychology2Frame(QWidget *Owner) : TTestFrame(Owner, Layout)
{
    Question = Control<Memo>(u"Question");
    Label1 = Control<WordWrapLabel>(u"Label1");
    GroupBox1 = Control<QGroupBox>(u"GroupBox1");
    Answer1 = Control<RadioButton>(u"Answer1");
    Answer2 = Control<RadioButton>(u"Answer2");
    // The captions read "1) " and "2) "; the letters stay in the answer.
    Options = TOptionButtons({Answer1, Answer2}, TOptionButtons::TMarks::Numbers);
}

int TPsychology2Frame::QuestionSlot(int TaskIndex) const
{
    // Example: question number "3" gives slot 2.
    return ItemString(TaskIndex, 0).toInt() - 1;
}

QString TPsychology2Frame::Letter(int TaskIndex, int Option) const
{
    return ItemString(TaskIndex, 2 + 2 * Option);
}

int TPsychology2Frame::StoredOption(int TaskIndex) const
{
    const QString &Stored = Artifact->Answers.at(QuestionSlot(TaskIndex));
    for (int Option = 0; Option < 2; ++Option) {
        // Option 0 is tried first, so if both letters stand in the text, the first sentence wins.
        if (Stored.contains(Letter(TaskIndex, Option)))
            return Option;
    }
    return -1;
}

void TPsychology2Frame::Prepare()
{
    // Slots follow question numbers but are counted by items, so every item's QuestionSlot must
    // stay below ItemCount().
    EnsureArtifact(ItemCount());
}

void TPsychology2Frame::StoreAnswer(int TaskIndex)
{
    TTestFrame::StoreAnswer(TaskIndex);
    QString &Stored = Artifact->Answers[QuestionSlot(TaskIndex)];
    QString Working = Stored;
    for (int Option = 0; Option < 2; ++Option) {
        // Only the first occurrence of each letter is removed, so the letters of one question's
        // pairs must differ. Example: with text "ad" and letters "c" and "d", choosing the first
        // sentence removes "d" and appends "c", giving "ac".
        const qsizetype At = Working.indexOf(Letter(TaskIndex, Option));
        if (At >= 0)
            Working.remove(At, Letter(TaskIndex, Option).size());
    }
    const int Chosen = Options.CheckedIndex();
    // With neither button checked, the pair's letters are only taken out, and the item counts as
    // unanswered again.
    if (Chosen >= 0)
        Working += Letter(TaskIndex, Chosen);
    Stored = Working;
}

void TPsychology2Frame::ShowTask(int TaskIndex)
{
    TTestFrame::ShowTask(TaskIndex);
    Question->setPlainText(ItemString(TaskIndex, 1));
    Options.SetText(0, ItemString(TaskIndex, 3));
    Options.SetText(1, ItemString(TaskIndex, 5));
    Options.SetCheckedIndex(StoredOption(TaskIndex));
}

int TPsychology2Frame::FirstUnansweredItem(int Slot) const
{
    for (int i = 0; i < ItemCount(); ++i) {
        // Items are scanned in order, so the earliest unanswered pair of the question is returned.
        if (QuestionSlot(i) == Slot && StoredOption(i) < 0)
            return i;
    }
    return -1;
}
