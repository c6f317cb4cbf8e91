/*
 * Builds the "Psychology3" frame: an instruction label, a read-only memo for the question and its
 * options, and a check list with one entry per option letter. ShowTask records the item in
 * CurTask, refills the list and ticks it from the stored letters. Each click then trims the ticks
 * to the limit that CurTask sets, and StoreAnswer writes the ticked letters to slot TaskIndex.
 */
#include "frames/TestPsychology3.h"

#include "frames/OptionButtons.h"
#include "model/Commons.h"
#include "platform/widgets/CheckListBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/WordWrapLabel.h"

namespace {

using enum TControlKind;
using enum TControlFont;

const char16_t Label1Text[] =
    u"Для каждого вопроса здесь приведены несколько вариантов ответов. Выберите один или два, наиболее "
    u"подходящих для Вас, а в первом вопросе - до трех.";

// The list's row in the table gives these letters along with 6. ShowTask still replaces the
// entries on every item, using OptionLetter.
const char16_t *const LayoutLetters[] = {u"а", u"б", u"в", u"г", u"д", u"е",
                                         u"ж", u"з", u"и", u"к", u"л", u"м"};

// clang-format off
const TControlRow Controls[] = {
    // kind        name                    parent   place               caption      font       tab
    {ReadOnlyMemo, u"Question",            nullptr, {16, 66, 905, 311}, u"Question", Inherited, 0},
    {AutoLabel,    u"Label4",              nullptr, {16, 399, 40, 16},  u"Ответ:",   Tahoma13,  -1},
    {CheckList,    u"AnswersCheckListBox", nullptr, {16, 421, 905, 36}, nullptr,     Tahoma13,  1, 6, LayoutLetters},
    {Label,        u"Label1",              nullptr, {16, 16, 905, 32},  Label1Text,  Inherited, -1},
};
// clang-format on

const TFrameLayout Layout = {u"Psychology3Frame", {932, 570}, 13, Controls, 2, u"AnswersCheckListBox"};

} // namespace

TPsychology3Frame::TPsychology3Frame(QWidget *Owner) : TTestFrame(Owner, Layout)
{
    Question = Control<Memo>(u"Question");
    Label4 = Control<WordWrapLabel>(u"Label4");
    AnswersCheckListBox = Control<CheckListBox>(u"AnswersCheckListBox");
    Label1 = Control<WordWrapLabel>(u"Label1");
    // The lambda passes the list itself as the sender, which AnswersCheckListBoxClick does not
    // use.
    connect(AnswersCheckListBox, &CheckListBox::Clicked, this,
            [this] { AnswersCheckListBoxClick(AnswersCheckListBox); });
}

void TPsychology3Frame::Prepare()
{
    EnsureArtifact(ItemCount());
}

void TPsychology3Frame::StoreAnswer(int TaskIndex)
{
    TTestFrame::StoreAnswer(TaskIndex);
    QString Ticked;
    for (int k = 0; k < AnswersCheckListBox->Count(); ++k) {
        if (AnswersCheckListBox->Checked(k))
            Ticked += OptionLetter(k);
    }
    // Letters follow list order, not click order. Ticking the third entry and then the first
    // stores the first entry's letter before the third's.
    Artifact->Answers[TaskIndex] = Ticked.isEmpty() ? QStringLiteral("-") : Ticked;
}

void TPsychology3Frame::ShowTask(int TaskIndex)
{
    TTestFrame::ShowTask(TaskIndex);
    CurTask = TaskIndex;
    // The options stand one a line, the lines joined by CR LF.
    Question->SetLines(ItemString(TaskIndex, 0).split(QStringLiteral("\r\n")));
    AnswersCheckListBox->Clear();
    // String 1 holds the number of options. Text that is not a number gives 0 and an empty list.
    const int Count = ItemString(TaskIndex, 1).toInt();
    for (int k = 0; k < Count; ++k)
        AnswersCheckListBox->AddItem(OptionLetter(k));
    const QString &Stored = Artifact->Answers.at(TaskIndex);
    if (Stored == u"-")
        return;
    for (int k = 0; k < Count; ++k)
        AnswersCheckListBox->SetChecked(k, Stored.contains(OptionLetter(k)));
}

void TPsychology3Frame::AnswersCheckListBoxClick(QObject *)
{
    // CurTask is 0 only on the test's first item, which allows three ticks.
    const int Limit = CurTask == 0 ? 3 : 2;
    int Kept = 0;
    for (int k = 0; k < AnswersCheckListBox->Count(); ++k) {
        if (!AnswersCheckListBox->Checked(k))
            continue;
        // Example with limit 2 and entries 0, 2 and 4 ticked: entries 0 and 2 are kept and entry 4
        // is unticked, even when 4 was the entry just clicked.
        if (Kept < Limit)
            ++Kept;
        else
            AnswersCheckListBox->SetChecked(k, false);
    }
}
