// The primary-school respondent on the testing window's road: the two pages
// built from the catalogue, all 28 items answered with real clicks, the
// completion check, the final save and the results file read back.

#include "app/MainUnit.h"
#include "app/TestUnit.h"
#include "frames/OptionLetterFrame.h"
#include "frames/WhoIsBetterFrame.h"
#include "model/Commons.h"
#include "platform/widgets/LabeledEdit.h"
#include "platform/widgets/RadioButton.h"
#include "support/ProgramFixture.h"
#include "support/ResultsReader.h"

#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The saved results file must carry this exact position text, as the check after the save shows.
const QString Primary = u"Учащийся (Начальная школа)"_s;
// The first tab's title and the completion-check message both use this text.
const QString IntTitle = u"Анкета \"ИHТ\""_s;
// The words of each Int item, as the catalogue has them.
const QList<int> IntWords = {3, 3, 4, 4, 5, 5, 5, 5, 5, 5, 5, 6, 4, 5, 4, 5, 5, 4, 5, 5};

// The option the respondent takes: a different one from item to item,
// reaching the last shown option of some and the sixth of item 12.
int IntChoice(int Item)
{
    // The result is always in 0..options-1. For example, item 0 with 3 options gives (0*2+1)%3 =
    // 1, item 1 gives 3%3 = 0, and item 11 with 6 options gives 23%6 = 5, the sixth.
    return (Item * 2 + 1) % IntWords.at(Item);
}

QString Letter(int Index)
{
    // Turns an option index from 0 to 5 into the letter that the results file holds for it; an
    // index of 6 or more falls outside the string.
    return QString(QChar(u"абвгде"[Index]));
}

void Click(QWidget *Control)
{
    // The click lands 8 pixels from the left edge at mid-height rather than at the centre of the
    // control.
    QTest::mouseClick(Control, Qt::LeftButton, {}, QPoint(8, Control->height() / 2));
}

// Keeps the path of the file it is asked to attach and reports success, so the test can check
// which file would go out without any delivery.
class AcceptingMail final : public TResultsMail
{
public:
    QString Attachment;
    bool Send(const QString &, const QString &, const QString &File) override
    {
        Attachment = File;
        return true;
    }
    QString Organiser() const override { return u"organiser@lumera.test"_s; }
};

} // namespace

class TestPrimaryRoad : public QObject, ProgramFixture
{
    Q_OBJECT

    AcceptingMail Mail;

private slots:
    void init()
    {
        Open(Window::Start | Window::Testing);
        // A fresh object clears the attachment that an earlier test function recorded.
        Mail = AcceptingMail();
        Test->Mail = &Mail;
    }

    void cleanup() { Close(); }

    void everyItemAnsweredSavedAndReadBack()
    {
        TPerson *Person = NewPerson(Primary);
        QVERIFY(Person->Position);
        Main->VariantsCount->setText(u"Школа №5"_s);
        Main->LabeledEdit1->setText(u"Ученик 3-А"_s);
        Main->SelectPerson(Person);
        Test->show();
        QVERIFY(QTest::qWaitForWindowExposed(Test));

        QCOMPARE(Test->TestGroupsControl->count(), 2);
        QCOMPARE(Test->TestGroupsControl->tabText(0), IntTitle);
        QCOMPARE(Test->TestGroupsControl->tabText(1), u"Кто лучше"_s);
        // Three frames over two tabs: the first tab holds the Int frame and the second holds both
        // who-is-better frames.
        QCOMPARE(Test->Frames.size(), 3);
        auto *Int = qobject_cast<TOptionLetterFrame *>(Test->Frames.at(0));
        auto *Better1 = qobject_cast<TWhoIsBetterFrame *>(Test->Frames.at(1));
        auto *Better2 = qobject_cast<TWhoIsBetterFrame *>(Test->Frames.at(2));
        QVERIFY(Int && Better1 && Better2);
        QCOMPARE(Int->metaObject()->className(), "TIntFrame");
        // The person holds one artifact for each frame.
        QCOMPARE(Person->Artifacts.size(), 3);

        // Item 6 is left without a choice; "Далее" goes on regardless.
        const int Skipped = 5;
        for (int i = 0; i < IntWords.size(); ++i) {
            QCOMPARE(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}), QList<int>({0, 0, i}));
            for (int k = 0; k < 6; ++k)
                QCOMPARE(Int->AnswerButton(k)->isVisible(), k < IntWords.at(i));
            if (i != Skipped)
                Click(Int->AnswerButton(IntChoice(i)));
            // Next is pressed even on the skipped item, so moving forward does not depend on an
            // answer.
            QTest::mouseClick(Test->NextButton, Qt::LeftButton);
        }
        for (TWhoIsBetterFrame *Frame : {Better1, Better2}) {
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(Test->CurGroup, 1);
                QCOMPARE(Test->Frames.at(1 + Test->CurTest), Frame);
                QCOMPARE(Test->CurTask, i);
                // Odd tasks take the second answer and even tasks the first, which gives 1, 2, 1,
                // 2 when the file is read back.
                Click(i % 2 ? Frame->Answer2 : Frame->Answer1);
                // On the last task of the last frame Next is disabled, so the click is made only
                // while there is a task to move on to.
                if (Test->NextButton->isEnabled())
                    QTest::mouseClick(Test->NextButton, Qt::LeftButton);
            }
        }
        QVERIFY(!Test->NextButton->isEnabled());
        QCOMPARE(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}), QList<int>({1, 1, 3}));

        // The completion check names the skipped item and shows it.
        QTest::mouseClick(Test->OKButton, Qt::LeftButton);
        // The item number in the message counts from 1, so index 5 is reported as question 6;
        // lines are split with \r.
        QCOMPARE(Boxes->Messages,
                 QStringList(u"Необходимо ответить на все вопросы!\rВы не ответили на вопрос №6 "
                             u"теста \""_s +
                             IntTitle + u"\""_s));
        QVERIFY(Boxes->Questions.isEmpty());
        // The failed check takes the window back to the skipped item on the first tab.
        QCOMPARE(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}), QList<int>({0, 0, Skipped}));
        QCOMPARE(Test->TestGroupsControl->currentIndex(), 0);
        QVERIFY(Int->isVisible());
        Click(Int->AnswerButton(IntChoice(Skipped)));
        // Cleared so that the later comparison sees only the thank-you message.
        Boxes->Messages.clear();

        // Now it passes; the answers are saved and delivered.
        Boxes->Answers = {true};
        QTest::mouseClick(Test->OKButton, Qt::LeftButton);
        QCOMPARE(Boxes->Questions, QStringList(u"Вы ответили на все вопросы!\rСохранить Ваши ответы?"_s));
        // The results go to the assessment folder as Child 1.xml, and the attachment is expected
        // under its native path.
        const QString Results = QDir::toNativeSeparators(Folders->Assessment() + u"/Child 1.xml"_s);
        QCOMPARE(Mail.Attachment, Results);
        QCOMPARE(Boxes->Messages,
                 QStringList(u"Спасибо! Ваши ответы отправлены на электронную почту организатора "
                             u"тестирования\rдля выработки рекомендаций по совершенствованию "
                             u"образовательного процесса."_s));
        QCOMPARE(Terminate->Requests, 1);

        QFile File(Results);
        QVERIFY(File.open(QIODevice::ReadOnly));
        const QByteArray Written = File.readAll();
        QVERIFY(Written.contains("<position>" + Primary.toUtf8() + "</position>"));
        // Spaces and punctuation are dropped from what was typed: "Школа №5" is saved as "Школа5"
        // and "Ученик 3-А" as "Ученик3А".
        QVERIFY(Written.contains("<organization>" + u"Школа5"_s.toUtf8() + "</organization>"));
        QVERIFY(Written.contains("<name>" + u"Ученик3А"_s.toUtf8() + "</name>"));
        QString Error;
        const QList<ReadArtifact> Read = ReadArtifacts(Written, &Error);
        QCOMPARE(Error, QString());
        QMap<int, QString> IntAnswers;
        for (int i = 0; i < IntWords.size(); ++i)
            IntAnswers.insert(i + 1, Letter(IntChoice(i)));
        const QMap<int, QString> Better = {{1, u"1"_s}, {2, u"2"_s}, {3, u"1"_s}, {4, u"2"_s}};
        QCOMPARE(Read, QList<ReadArtifact>({{u"Int"_s, IntAnswers},
                                            {u"Who is better 1"_s, Better},
                                            {u"Who is better 2"_s, Better}}));
        int Answered = 0;
        for (const ReadArtifact &Each : Read)
            Answered += static_cast<int>(Each.Answers.size());
        // 20 Int items plus four tasks in each of the two who-is-better frames: 20 + 4 + 4 = 28.
        QCOMPARE(Answered, 28);
    }
};

QTEST_MAIN(TestPrimaryRoad)
#include "tst_primaryroad.moc"
