#include "frames/TestSubject.h"

#include "model/Commons.h"
#include "platform/core/RunRandom.h"
#include "platform/widgets/CheckListBox.h"
#include "platform/widgets/RtfReader.h"

#include <QFile>
#include <QLabel>
#include <QTextEdit>

namespace {

QFont PixelFont(const QString &Family, int Pixels)
{
    QFont Font(Family);
    Font.setPixelSize(Pixels);
    return Font;
}

} // namespace

int DrawBankNumber(const QString &Range)
{
    const qsizetype Dash = Range.indexOf(u'-');
    const int Low = Range.left(Dash).toInt();
    const int High = Range.mid(Dash + 1).toInt();
    return Low + RandomBelow(High - Low);
}

TSubjectFrame::TSubjectFrame(QWidget *Owner) : TTestFrame(Owner)
{
    setObjectName(QStringLiteral("SubjectFrame"));
    resize(932, 570);
    QFont Font = font();
    Font.setPixelSize(13);
    setFont(Font);

    Label4 = new QLabel(QStringLiteral("Ответ:"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(16, 399, 40, 16);
    Label4->setFont(PixelFont(QStringLiteral("Tahoma"), 13));

    AnswersCheckListBox = new CheckListBox(this);
    AnswersCheckListBox->setObjectName(QStringLiteral("AnswersCheckListBox"));
    AnswersCheckListBox->setGeometry(16, 421, 905, 36);
    AnswersCheckListBox->setFont(PixelFont(QStringLiteral("Tahoma"), 13));
    AnswersCheckListBox->SetColumns(6);
    AnswersCheckListBox->SetItemHeight(16);
    connect(AnswersCheckListBox, &CheckListBox::Clicked, this,
            [this] { AnswersCheckListBoxClick(AnswersCheckListBox); });

    Label1 = new QLabel(QStringLiteral("Прочитайте вопрос и отметьте в строке «Ответ:» номер выбранного "
                                       "варианта. Отметить можно только один номер: если отмечено "
                                       "несколько, остаётся меньший из них."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 16, 905, 32);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TSubjectFrame::Prepare()
{
    SubjectName = Test->Code.mid(8);
    Bank = FindSubject(SubjectName);
    const qsizetype Count = Test->Items.size();
    BankNumbers = QList<int>(Count, 0);
    TaskTexts = QStringList(Count, QString());
    ChoiceCounts = QList<int>(Count, 0);
    for (qsizetype i = 0; i < Count; ++i)
        BankNumbers[i] = DrawBankNumber(Test->Items.at(i));
    if (Bank) {
        for (qsizetype i = 0; i < Count; ++i) {
            for (qsizetype k = 0; k < Bank->Numbers.size(); ++k) {
                if (Bank->Numbers.at(k) == BankNumbers.at(i)) {
                    TaskTexts[i] = Bank->Texts.at(k);
                    ChoiceCounts[i] = Bank->ChoiceCounts.at(k);
                }
            }
        }
    }
    if (!QuestionEdit) {
        QuestionEdit = new QTextEdit(this);
        QuestionEdit->setObjectName(QStringLiteral("QuestionEdit"));
        QuestionEdit->setGeometry(16, 66, 905, 311);
        QFont Font(QStringLiteral("Times New Roman"));
        Font.setPointSize(12);
        QuestionEdit->setFont(Font);
        QuestionEdit->setReadOnly(true);
        QuestionEdit->show();
    }
    EnsureArtifact(static_cast<int>(Count));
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
