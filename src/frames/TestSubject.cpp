#include "frames/TestSubject.h"

#include "model/Commons.h"
#include "platform/core/RunRandom.h"
#include "platform/widgets/CheckListBox.h"
#include "platform/widgets/RichView.h"
#include "platform/widgets/RtfReader.h"
#include "platform/widgets/WordWrapLabel.h"

#include <QFile>

namespace {

using enum TControlKind;
using enum TControlFont;

const char16_t Label1Text[] =
    u"Прочитайте вопрос и отметьте в строке \"Ответ:\" номер выбранного варианта. Отметить можно только "
    u"один номер: если отмечено несколько, остаётся меньший из них.";

// clang-format off
const TControlRow Controls[] = {
    // kind     name                    parent   place               caption     font       tab
    {AutoLabel, u"Label4",              nullptr, {16, 399, 40, 16},  u"Ответ:",  Tahoma13,  -1},
    {CheckList, u"AnswersCheckListBox", nullptr, {16, 421, 905, 36}, nullptr,    Tahoma13,  0, 6},
    {Label,     u"Label1",              nullptr, {16, 16, 905, 32},  Label1Text, Inherited, -1},
};
// clang-format on

const TFrameLayout Layout = {u"SubjectFrame", {932, 570}, 13, Controls, 1, u"AnswersCheckListBox"};

} // namespace

int DrawBankNumber(const QString &Range)
{
    const qsizetype Dash = Range.indexOf(u'-');
    const int Low = Range.left(Dash).toInt();
    const int High = Range.mid(Dash + 1).toInt();
    return Low + RandomBelow(High - Low);
}

TSubjectFrame::TSubjectFrame(QWidget *Owner) : TTestFrame(Owner, Layout)
{
    Label4 = Control<WordWrapLabel>(u"Label4");
    AnswersCheckListBox = Control<CheckListBox>(u"AnswersCheckListBox");
    Label1 = Control<WordWrapLabel>(u"Label1");
    connect(AnswersCheckListBox, &CheckListBox::Clicked, this,
            [this] { AnswersCheckListBoxClick(AnswersCheckListBox); });
}

void TSubjectFrame::Prepare()
{
    SubjectName = Test->Code.mid(8);
    Bank = FindSubject(SubjectName);
    const int Count = ItemCount();
    BankNumbers = QList<int>(Count, 0);
    TaskTexts = QStringList(Count, QString());
    ChoiceCounts = QList<int>(Count, 0);
    for (int i = 0; i < Count; ++i)
        BankNumbers[i] = DrawBankNumber(ItemString(i, 0));
    if (Bank) {
        for (int i = 0; i < Count; ++i) {
            for (qsizetype k = 0; k < Bank->Numbers.size(); ++k) {
                if (Bank->Numbers.at(k) == BankNumbers.at(i)) {
                    TaskTexts[i] = Bank->Texts.at(k);
                    ChoiceCounts[i] = Bank->ChoiceCounts.at(k);
                }
            }
        }
    }
    if (!QuestionEdit) {
        QuestionEdit = new RichView(this);
        QuestionEdit->setObjectName(QStringLiteral("QuestionEdit"));
        QuestionEdit->setGeometry(16, 66, 905, 311);
        QFont Font(QStringLiteral("Times New Roman"));
        Font.setPointSize(12);
        QuestionEdit->setFont(Font);
        QuestionEdit->show();
    }
    EnsureArtifact(Count);
}

void TSubjectFrame::StoreAnswer(int TaskIndex)
{
    TTestFrame::StoreAnswer(TaskIndex);
    QStringList Ticked;
    for (int i = 0; i < AnswersCheckListBox->Count(); ++i) {
        if (AnswersCheckListBox->Checked(i))
            Ticked << AnswersCheckListBox->item(i)->text();
    }
    Artifact->Answers[TaskIndex] = Ticked.join(u' ');
}

void TSubjectFrame::ShowTask(int TaskIndex)
{
    TTestFrame::ShowTask(TaskIndex);
    const QString &Text = TaskTexts.at(TaskIndex);
    if (Text.startsWith(u'$')) {
        QuestionEdit->clear();
        QFile Resource(QStringLiteral(":/") + Text.mid(1));
        if (Resource.open(QIODevice::ReadOnly))
            LoadRtf(QuestionEdit->document(), Resource.readAll());
    } else {
        // Plain text takes the format at the view's cursor, which a rich
        // text shown before leaves at its last run's; the view's own font
        // comes back with an empty format.
        QuestionEdit->setCurrentCharFormat(QTextCharFormat());
        QString Lines = Text;
        QuestionEdit->setPlainText(Lines.replace(u'\r', u'\n'));
    }
    AnswersCheckListBox->Clear();
    for (int n = 1; n <= ChoiceCounts.at(TaskIndex); ++n)
        AnswersCheckListBox->AddItem(QString::number(n));
    const QStringList Pieces = Artifact->Answers.at(TaskIndex).split(u' ', Qt::SkipEmptyParts);
    for (const QString &Piece : Pieces) {
        const int Entry = Piece.toInt() - 1;
        if (Entry >= 0 && Entry < AnswersCheckListBox->Count())
            AnswersCheckListBox->SetChecked(Entry, true);
    }
}

void TSubjectFrame::AnswersCheckListBoxClick(QObject *)
{
    bool Kept = false;
    for (int i = 0; i < AnswersCheckListBox->Count(); ++i) {
        if (!AnswersCheckListBox->Checked(i))
            continue;
        if (Kept)
            AnswersCheckListBox->SetChecked(i, false);
        Kept = true;
    }
}
