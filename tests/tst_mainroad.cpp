/*
 * Drives the program's windows the way a respondent meets them: the about window, the start
 * window, the test window, then saving the results and mailing them. The fixture opens and closes
 * the windows around each test, and its Boxes, Folders and Terminate members record the questions,
 * messages, result folder and exit requests that the checks read afterwards. The first test sends
 * through a local mail server that it starts, and the others use a mail object that accepts every
 * file. Before a test window is shown, Test->Mail is set to that test's own mail object.
 */
#include "app/AboutUnit.h"
#include "app/MainUnit.h"
#include "app/TestUnit.h"
#include "frames/PhraseStrengthFrame.h"
#include "frames/SignFrame.h"
#include "frames/TestSubject.h"
#include "mail/MailDelivery.h"
#include "model/Commons.h"
#include "platform/core/RunRandom.h"
#include "platform/widgets/CheckListBox.h"
#include "platform/widgets/LabeledEdit.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/RichView.h"
#include "support/Keyboard.h"
#include "support/MailTestServer.h"
#include "support/ProgramFixture.h"
#include "support/RespondentRoad.h"
#include "support/ResultsReader.h"

#include <QComboBox>
#include <QJsonArray>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Clicks 8 pixels in from the left edge at half the control's height, so the click lands near the
// start of the control rather than at its centre.
void Click(QWidget *Control)
{
    QTest::mouseClick(Control, Qt::LeftButton, {}, QPoint(8, Control->height() / 2));
}

// Takes the file as delivered, without a server.
class AcceptingMail final : public TResultsMail
{
public:
    // Reports every send as done without contacting any server, so saving goes on as if the
    // organiser had received the file.
    bool Send(const QString &, const QString &, const QString &) override { return true; }
    QString Organiser() const override { return Road::Organiser; }
};

} // namespace

class TestMainRoad : public QObject, ProgramFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        Open(ProgramWindows::All);
        // A 50 ms autosave interval lets the backup file appear well within the wait of the
        // QTRY_VERIFY that looks for it below.
        Test->AutoSaveTimer->setInterval(50);
    }

    void cleanup() { Close(); }

    void oneRespondentFromStartToEnd()
    {
        TestCertificates Certificates;
        MailTestServer Server;
        // The mail server can run only when the mail test helper is found and the certificates
        // could be made, so both are required before it is started.
        LUMERA_NEEDS_MAIL_SERVER(!MailTestPython().isEmpty() && Certificates.Make(), Certificates);
        QVERIFY2(Server.Start(Road::ServerConfig(Certificates)), qPrintable(Server.Error));
        Road::ServerMail Mail(Server.Port, Certificates.CaFile);
        // The mail object is a local of this method, so the pointer is valid only while the method
        // runs.
        Test->Mail = &Mail;

        // Any key leaves the about window for the start window.
        QVERIFY(QTest::qWaitForWindowExposed(About));
        QTest::keyClick(About, Qt::Key_A);
        QVERIFY(!About->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(Main));

        TypeText(Main->VariantsCount, Road::Institution);
        TypeText(Main->LabeledEdit1, Road::Respondent);
        QTest::mouseClick(Main->OKButton, Qt::LeftButton);
        QVERIFY(!Main->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(Test));
        QCOMPARE(Test->TestGroupsControl->count(), 1);

        // A failed check inside the helper does not stop this method, so it returns here instead
        // of going on with a half-answered test.
        Road::AnswerEveryItem(*Test);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(Boxes->Messages.isEmpty());

        // A backup holds what navigation stored so far.
        const QString Backup = Main->BackupFileName();
        QTRY_VERIFY(QFile::exists(Backup));

        // Answers yes in advance to the single save question, whose text is checked right after
        // the click.
        Boxes->Answers = {true};
        QTest::mouseClick(Test->OKButton, Qt::LeftButton);
        QCOMPARE(Boxes->Questions,
                 QStringList(QStringLiteral("Вы ответили на все вопросы!\rСохранить Ваши ответы?")));
        const QString Results =
            QDir::toNativeSeparators(Folders->Assessment() + QStringLiteral("/Child 1.xml"));
        QFile File(Results);
        QVERIFY(File.open(QIODevice::ReadOnly));
        const QByteArray Written = File.readAll();
        QCOMPARE(Written, Road::ExpectedResults());
        // Saving the results file removes the backup that navigation wrote.
        QVERIFY(!QFile::exists(Backup));
        QVERIFY2(Mail.Report.Outcome == DeliveryOutcome::Sent, qPrintable(Mail.Report.Detail));
        QCOMPARE(Boxes->Messages, QStringList(QStringLiteral(
                                      "Спасибо! Ваши ответы отправлены на электронную почту организатора "
                                      "тестирования\rдля выработки рекомендаций по совершенствованию "
                                      "образовательного процесса.")));
        QCOMPARE(Terminate->Requests, 1);

        // The organiser receives the very file.
        QCOMPARE(Server.Messages().size(), 1);
        // The message has two parts: the body first, then the attachment, whose base64 payload
        // must decode to the very bytes saved on disk.
        const QJsonObject Parsed = ParseMailMessage(Server.MessageFile(0));
        QCOMPARE(Parsed.value(QStringLiteral("subject")).toString(),
                 QStringLiteral("ЛУМЕРА. Ответы учащегося из ") + Road::Institution);
        const QJsonArray Parts = Parsed.value(QStringLiteral("parts")).toArray();
        QCOMPARE(Parts.size(), 2);
        QCOMPARE(Parts.at(1).toObject().value(QStringLiteral("filename")).toString(),
                 QStringLiteral("Child 1.xml"));
        QCOMPARE(QByteArray::fromBase64(
                     Parts.at(1).toObject().value(QStringLiteral("payload")).toString().toLatin1()),
                 Written);
    }

    // A basic-school respondent answers every item of both pages, passes
    // the completion check and saves; the file read back holds every answer
    // of every test.
    void basicSchoolRespondentAnswersEveryTest_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("items");
        QTest::newRow("grade 8") << QStringLiteral("Учащийся (Основная школа) - 8 класс 2 четверть") << 201;
        QTest::newRow("grade 9") << QStringLiteral("Учащийся (Основная школа) - 9 класс 1 четверть") << 208;
    }

    void basicSchoolRespondentAnswersEveryTest()
    {
        QFETCH(QString, category);
        QFETCH(int, items);
        RandomizeWith(8);
        AcceptingMail Mail;
        Test->Mail = &Mail;
        TPerson &Person = *NewPerson(category);
        QVERIFY(Person.Position);
        QCOMPARE(Person.Position->Name, category);
        Main->SelectPerson(&Person);
        Test->show();
        QVERIFY(QTest::qWaitForWindowActive(Test));
        QCOMPARE(Test->TestGroupsControl->count(), 2);
        // Sums the answer slots of every test the category assigns, for example 201 for grade 8,
        // before any answer is given.
        int Slots = 0;
        for (const TArtifact *Artifact : std::as_const(Person.Artifacts))
            Slots += static_cast<int>(Artifact->Answers.size());
        QCOMPARE(Slots, items);

        QList<ReadArtifact> Expected;
        Road::AnswerEveryTest(*Test, Expected);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Boxes->Messages, QStringList());
        // The helper records one expected entry per test, 13 across both pages, and on the last
        // item it leaves "Далее" disabled.
        QCOMPARE(Expected.size(), 13);
        QCOMPARE(Test->NextButton->isEnabled(), false);

        Boxes->Answers = {true};
        QTest::mouseClick(Test->OKButton, Qt::LeftButton);
        QCOMPARE(Boxes->Questions,
                 QStringList(QStringLiteral("Вы ответили на все вопросы!\rСохранить Ваши ответы?")));
        QCOMPARE(Terminate->Requests, 1);
        QFile File(Folders->Assessment() + QStringLiteral("/Child 1.xml"));
        QVERIFY(File.open(QIODevice::ReadOnly));
        QString Error;
        // Reads the saved file back; an empty error string means it parsed completely.
        const QList<ReadArtifact> Written = ReadArtifacts(File.readAll(), &Error);
        QCOMPARE(Error, QString());
        QCOMPARE(Written, Expected);
        // Every item of every test has its answer; "Psychology 2" has one
        // per question.
        int Answers = 0;
        for (const ReadArtifact &Artifact : Written)
            Answers += static_cast<int>(Artifact.Answers.size());
        // Fewer answers are read back than there were slots: for grade 8 that is 201 − 10 = 191,
        // and for grade 9 it is 208 − 10 = 198.
        QCOMPARE(Answers, items - 10);
        QCOMPARE(Written.at(5).Code, QStringLiteral("Psychology 2"));
        // The sixth test's answers are keyed by question number, 1 to 3.
        QCOMPARE(Written.at(5).Answers.keys(), QList<int>({1, 2, 3}));
    }

    void gradeTenHasTwoPagesThatWork()
    {
        RandomizeWith(10);
        TPerson &Person = *NewPerson(PositionList.first()->Name);
        Main->SelectPerson(&Person);
        Test->show();
        QVERIFY(QTest::qWaitForWindowExposed(Test));
        QCOMPARE(Test->TestGroupsControl->count(), 2);
        QCOMPARE(Test->TestGroupsControl->tabText(0), QStringLiteral("Предметные тесты"));

        auto *History = qobject_cast<TSubjectFrame *>(Test->Frames.at(0));
        QVERIFY(History);
        QList<int> Ticked;
        // Walks the 12 history tasks, checking that each Next moves CurTask on by exactly one
        // within group 0, test 0.
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}), QList<int>({0, 0, i}));
            QVERIFY(History->QuestionEdit->toPlainText().startsWith(
                History->TaskTexts.at(i).section(u'\r', 0, 0)));
            // Cycles through the list entries: with four entries, task 5 ticks row 1, which Ticked
            // records as "2", because stored answers count entries from 1.
            const int Entry = i % History->AnswersCheckListBox->Count();
            History->AnswersCheckListBox->setFocus();
            History->AnswersCheckListBox->setCurrentRow(Entry);
            QTest::keyClick(History->AnswersCheckListBox, Qt::Key_Space);
            Ticked << Entry + 1;
            QTest::mouseClick(Test->NextButton, Qt::LeftButton);
        }
        // "Далее" goes on to the psychology page.
        QCOMPARE(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}), QList<int>({1, 0, 0}));
        QCOMPARE(Test->TestGroupsControl->currentIndex(), 1);
        const TArtifact *Answers = Person.Artifacts.first();
        QCOMPARE(Answers->Code, QStringLiteral("Subject History"));
        for (int i = 0; i < 12; ++i)
            QCOMPARE(Answers->Answers.at(i), QString::number(Ticked.at(i)));

        // The second frame of the test window is the phrase-strength frame on the psychology page.
        const auto *Ovrp = qobject_cast<TPhraseStrengthFrame *>(Test->Frames.at(1));
        QVERIFY(Ovrp);
        Click(Ovrp->Answer2);
        Click(Ovrp->Confidence->Button(0));
        QTest::mouseClick(Test->NextButton, Qt::LeftButton);
        // The chosen answer and the first confidence button are stored together as one answer
        // string for the first item.
        QCOMPARE(Person.Artifacts.at(1)->Answers.at(0), QStringLiteral("3б"));

        // Back on the first page the ticks come back.
        Test->TestGroupsControl->setCurrentIndex(0);
        QCOMPARE(Test->CurGroup, 0);
        QTest::mouseClick(Test->NextButton, Qt::LeftButton);
        // The tick read back from the list matches what was recorded for whichever task Next now
        // shows.
        QVERIFY(History->AnswersCheckListBox->Checked(Ticked.at(Test->CurTask) - 1));
    }
};

// The widgets under test need a full application object, unlike the setup test's guiless main.
QTEST_MAIN(TestMainRoad)
#include "tst_mainroad.moc"
