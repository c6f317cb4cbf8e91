/*
 * Runs the testing window's closing end to end against recorded message boxes, files on disk and a
 * recording mail object. init builds two pages of two tests with three items each, gives every
 * test a ChoiceFrame and selects a fresh person. Each slot then answers items, closes by the close
 * box, the Выход button or a direct call, and checks four things: which texts the boxes showed,
 * which result and backup files existed at each step, what delivery received, and how many
 * termination requests were made. Data functions feed the same slot several rows, such as server
 * replies or temporary folder states.
 */
#include "app/MainUnit.h"
#include "app/TestUnit.h"
#include "frames/TestBaseFrame.h"
#include "mail/MailDelivery.h"
#include "model/Commons.h"
#include "platform/core/Ansi.h"
#include "platform/core/UserFiles.h"
#include "support/CatalogueFixture.h"
#include "support/FileGuards.h"
#include "support/MailTestServer.h"
#include "support/ProgramFixture.h"
#include "support/RespondentRoad.h"
#include "support/RowWatchdog.h"

#include "platform/widgets/LabeledEdit.h"

#include <QCloseEvent>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <optional>
#include <thread>

namespace {

// A frame whose "controls" are one text: what the respondent has chosen on
// the item on show. Storing writes it; showing restores the stored answer.
class ChoiceFrame : public TTestFrame
{
public:
    using TTestFrame::TTestFrame;
    // Text chosen on the frame but not yet in the artifact; only StoreAnswer copies it there, so a
    // value set here stays off disk until something stores the item.
    QString Choice;
    // Stays -1 until ShowTask runs, then holds the last item index shown;
    // firstUnansweredIsNamedAndShown reads it to prove the unanswered item was brought up.
    int Shown = -1;

    // Factory in the shape Test->MakeFrame expects; the first argument is ignored, so every test
    // in the category gets a ChoiceFrame.
    static TTestFrame *Make(const QString &, QWidget *Owner) { return new ChoiceFrame(Owner); }

    // Passes the test's item count to EnsureArtifact, so the answer list covers each index
    // StoreAnswer and ShowTask use.
    void Prepare() override { EnsureArtifact(static_cast<int>(Test->Items.size())); }
    // Overwrites whatever was stored for the item, an empty Choice included.
    void StoreAnswer(int TaskIndex) override { Artifact->Answers[TaskIndex] = Choice; }
    void ShowTask(int TaskIndex) override
    {
        Shown = TaskIndex;
        // The stored answer replaces the frame's choice, so a choice never stored is dropped when
        // the item is shown again.
        Choice = Artifact->Answers.at(TaskIndex);
    }
};

// Reaches test Test on page Group through the person's position; the static cast is only right
// because init sets MakeFrame to ChoiceFrame::Make.
ChoiceFrame *FrameOf(TTestForm &Form, int Group, int Test)
{
    return static_cast<ChoiceFrame *>(Form.Person->Position->Groups.at(Group)->Tests.at(Test)->Frame);
}

// Records what the closing hands to delivery, and what existed at that time.
class RecordingMail : public TResultsMail
{
public:
    // Send's result; false, the default, reports a failed delivery, which the closing answers with
    // the forward notice.
    bool Accept = false;
    int Calls = 0;
    QString Attachment;
    QByteArray AttachmentBytes;

    // Reads the attachment at the moment of sending, so tests can prove the file already existed
    // and held its final bytes before delivery, not only after the closing ends.
    bool Send(const QString &, const QString &, const QString &AttachmentFile) override
    {
        ++Calls;
        Attachment = AttachmentFile;
        QFile File(AttachmentFile);
        if (File.open(QIODevice::ReadOnly))
            AttachmentBytes = File.readAll();
        return Accept;
    }
    // The same address ForwardNotice expects at the end of its text.
    QString Organiser() const override { return QStringLiteral("organiser@example.org"); }
};

// Name under which init creates the category and then the person.
const QString Category = QStringLiteral("Категория для проверки закрытия");

// Exact notice expected once delivery is accepted; the \r separators are part of the compared
// text.
const QString Thanks = QStringLiteral("Спасибо! Ваши ответы отправлены на электронную почту организатора "
                                      "тестирования\rдля выработки рекомендаций по совершенствованию "
                                      "образовательного процесса.");
// Asked once every item has a non-empty answer; WhileShown handlers compare against it to tell the
// question from later notices.
const QString SaveQuestion = QStringLiteral("Вы ответили на все вопросы!\rСохранить Ваши ответы?");

// Builds the notice after a failed delivery: Opening says where the file went, Path follows it,
// then the closing quote and the organiser's address.
QString ForwardNotice(const QString &Opening, const QString &Path)
{
    return Opening + Path +
           QStringLiteral("\".\rПожалуйста перешлите этот файл на электронную почту "
                          "организатора тестирования: organiser@example.org");
}

} // namespace

// Members such as Test, Main, Boxes, Terminate and Folders are not declared here and come through
// the ProgramFixture base; each slot starts from the state init builds.
class TestClosing : public QObject, ProgramFixture
{
    Q_OBJECT

    TPerson *Person = nullptr;
    // Assigned a fresh RecordingMail at the end of init, so Calls is 0 and Accept false in every
    // test even after a row changed them.
    RecordingMail Mail;

    // Every answer given; the item on show keeps its choice on the frame.
    void AnswerAll(const QString &Answer = QStringLiteral("1"))
    {
        // Fills every answer of every artifact, then the frame on show, because the closing stores
        // that frame's Choice over the current item and an empty Choice would undo the answer.
        for (TArtifact *Artifact : std::as_const(Person->Artifacts))
            for (QString &Text : Artifact->Answers)
                Text = Answer;
        FrameOf(*Test, Test->CurGroup, Test->CurTest)->Choice = Answer;
    }

    // Path of the N-th results file under the assessment folder, in native separators, the form
    // the closing reports; a first save is Child 1.
    QString ResultsPath(int N) const
    {
        return QDir::toNativeSeparators(Folders->Assessment() + QStringLiteral("/Child %1.xml").arg(N));
    }

    // Optional so it can be created per test with the row's time limit and destroyed in cleanup.
    std::optional<RowWatchdog> Watchdog;

private slots:
    void init()
    {
        // Created before any setup, so opening windows and building the category already run under
        // its limit.
        Watchdog.emplace(*this, MailRowSeconds);
        Open(Window::Start | Window::Testing);
        // Layout behind the expectations below: artifact index 3 is page 2, test 2, so a gap there
        // is reported as "Тест 2.2" and shown at group 1, test 1.
        NewCategory(Category, {{{QStringLiteral("1.1"), 3}, {QStringLiteral("1.2"), 3}},
                               {{QStringLiteral("2.1"), 3}, {QStringLiteral("2.2"), 3}}});
        // Must be set before frames are made; FrameOf's cast relies on it.
        Test->MakeFrame = ChoiceFrame::Make;
        Test->Mail = &Mail;
        // A 20 ms interval lets QTRY_ waits see a backup tick quickly.
        Test->AutoSaveTimer->setInterval(20);
        Person = NewPerson(Category);
        Main->SelectPerson(Person);
        // Respondent name that tickWritesTheAnswersAsStored later finds in RespondentName.
        Main->LabeledEdit1->setText(QStringLiteral("К-17"));
        Test->show();
        // Last, so nothing done during setup leaves a count in Mail.
        Mail = RecordingMail();
    }

    void cleanup()
    {
        // Closed before the watchdog is dropped, so the closing still runs under its limit.
        Close();
        Watchdog.reset();
    }

    void firstUnansweredIsNamedAndShown_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("close box") << QStringLiteral("close");
        QTest::newRow("Выход") << QStringLiteral("button");
    }

    // Answers everything except items 2 and 3 of the fourth artifact; only the first gap, item №2
    // of Тест 2.2, is named, the window moves to indices {1, 1, 1}, and nothing is saved, mailed
    // or ended. The choice б on the first frame, never stored, must still reach the artifact.
    void firstUnansweredIsNamedAndShown()
    {
        QFETCH(QString, route);
        AnswerAll();
        Person->Artifacts.at(3)->Answers[1].clear(); // page 2, test 2, item 2
        Person->Artifacts.at(3)->Answers[2].clear();
        // Differs from the stored "1", so the check on artifact 0 proves the closing stored the
        // frame.
        FrameOf(*Test, 0, 0)->Choice = QStringLiteral("б");
        if (route == u"close")
            Test->close();
        else
            QTest::mouseClick(Test->OKButton, Qt::LeftButton);
        QCOMPARE(Boxes->Messages, QStringList(QStringLiteral(
                                      "Необходимо ответить на все вопросы!\rВы не ответили на вопрос №2 "
                                      "теста \"Тест 2.2\"")));
        QVERIFY(Boxes->Questions.isEmpty());
        QVERIFY(Test->isVisible());
        QCOMPARE(QList<int>({Test->CurGroup, Test->CurTest, Test->CurTask}), QList<int>({1, 1, 1}));
        QCOMPARE(FrameOf(*Test, 1, 1)->Shown, 1);
        QCOMPARE(Person->Artifacts.at(0)->Answers.at(0), QStringLiteral("б"));
        QCOMPARE(Terminate->Requests, 0);
        QCOMPARE(Mail.Calls, 0);
    }

    void anyTextCountsAsAnswered_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("dash") << QStringLiteral("-");
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("letter") << QStringLiteral("а");
    }

    // Only an empty text counts as unanswered: a dash, blanks and a letter all reach the save
    // question. With the window shown and the question declined, CheckAnswers returns 1.
    void anyTextCountsAsAnswered()
    {
        QFETCH(QString, answer);
        AnswerAll(answer);
        Boxes->Answers = {false};
        QCOMPARE(Test->CheckAnswers(), std::uint8_t(1));
        QCOMPARE(Boxes->Questions, QStringList(SaveQuestion));
        QVERIFY(Boxes->Messages.isEmpty());
    }

    // Hidden, the window saves without the question and CheckAnswers returns 2.
    void hiddenWindowSavesWithoutAsking()
    {
        AnswerAll();
        Test->hide();
        QCOMPARE(Test->CheckAnswers(), std::uint8_t(2));
        QVERIFY(Boxes->Questions.isEmpty());
    }

    // The backup timer follows visibility: running while shown, stopped while hidden, running
    // again on show.
    void timerRunsWhileShown()
    {
        QVERIFY(Test->AutoSaveTimer->isActive());
        Test->hide();
        QVERIFY(!Test->AutoSaveTimer->isActive());
        Test->show();
        QVERIFY(Test->AutoSaveTimer->isActive());
    }

    // The notice that the backup's folder is occupied waits for the backup:
    // the tick's timer does not run again while the notice is open.
    void occupiedFolderBackupBeforeItsNotice()
    {
        // Stopped so no tick can come before the planted file and the WhileShown hook are in
        // place.
        Test->AutoSaveTimer->stop();
        // A plain file where the per-user temporary folder should be, so the backup cannot be
        // written there.
        QFile Planted(UserTempFolder(Folders->Temp));
        QVERIFY(Planted.open(QIODevice::WriteOnly));
        Planted.close();
        QStringList BackupsWhileShown;
        // Lists each Evaluation.tmp under the lumera-*-* folders at the moment the notice is on
        // screen.
        Boxes->WhileShown = [&](const QString &) {
            const QStringList StandIns =
                QDir(Folders->Temp).entryList({QStringLiteral("lumera-*-*")}, QDir::Dirs);
            for (const QString &Folder : StandIns) {
                const QString Backup = Folders->Temp + u'/' + Folder + QStringLiteral("/Evaluation.tmp");
                if (QFile::exists(Backup))
                    BackupsWhileShown << QDir::toNativeSeparators(Backup);
            }
        };
        Test->AutoSaveTimer->start();
        QTRY_COMPARE(Boxes->Messages.size(), 1);
        QVERIFY2(Boxes->Messages.first().startsWith(
                     QStringLiteral("Папка для резервной копии ответов недоступна: ")),
                 qPrintable(Boxes->Messages.first()));
        // By the time the notice shows, exactly one backup exists and it is the window's
        // AttachmentFile, so the backup went elsewhere before the notice was raised.
        QCOMPARE(BackupsWhileShown, QStringList{Test->AttachmentFile});
    }

    void tickWritesTheAnswersAsStored()
    {
        // Stored answer "в" against a frame choice that is never stored, to tell what the tick
        // writes.
        Person->Artifacts.at(0)->Answers[0] = QStringLiteral("в");
        FrameOf(*Test, 0, 0)->Choice = QStringLiteral("not yet stored");
        const QString Backup = Main->BackupFileName();
        // Waits for a tick to write the backup, at the 20 ms interval set in init.
        QTRY_VERIFY(QFile::exists(Backup));
        QFile File(Backup);
        QVERIFY(File.open(QIODevice::ReadOnly));
        const QByteArray Bytes = File.readAll();
        // The backup carries the stored answer and not the frame's pending choice, so ticks write
        // artifacts without storing the frame.
        QVERIFY(Bytes.contains("<answer number=\"1\">в</answer>"));
        QVERIFY(!Bytes.contains("not yet stored"));
        QCOMPARE(Test->AttachmentFile, Backup);
        QCOMPARE(Test->RespondentName, QStringLiteral("К-17"));
    }

    // Declining the save question ends the run: one termination request, no results file, the
    // backup left in place, no mail and no further notice.
    void declinedEndsWithoutSaving()
    {
        AnswerAll();
        const QString Backup = Main->BackupFileName();
        // The timer ticks while the question is on screen.
        Boxes->WhileShown = [&](const QString &) { QTRY_VERIFY(QFile::exists(Backup)); };
        Boxes->Answers = {false};
        QTest::mouseClick(Test->OKButton, Qt::LeftButton);
        QCOMPARE(Terminate->Requests, 1);
        QVERIFY(!QFile::exists(ResultsPath(1)));
        QVERIFY(QFile::exists(Backup));
        QCOMPARE(Mail.Calls, 0);
        QVERIFY(Boxes->Messages.isEmpty());
    }

    void savedAndDelivered_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("delivered") << true;
        QTest::newRow("not delivered") << false;
    }

    // Accepting the question saves Child 1, hands it to delivery once while the file already holds
    // XML, and ends the run with the person cleared; only the closing notice differs between
    // delivered and not delivered.
    void savedAndDelivered()
    {
        QFETCH(bool, accepted);
        AnswerAll();
        Mail.Accept = accepted;
        const QString Backup = Main->BackupFileName();
        // While the closing notice is up, however long, no tick can come:
        // the save has stopped the timer.
        QStringList TimerWhileNotice;
        // The save question waits for a tick, proving the timer still runs then; any later notice
        // records whether the timer is active.
        Boxes->WhileShown = [&](const QString &Text) {
            if (Text == SaveQuestion) {
                QTRY_VERIFY(QFile::exists(Backup));
                return;
            }
            TimerWhileNotice << (Test->AutoSaveTimer->isActive() ? QStringLiteral("running")
                                                                 : QStringLiteral("stopped"));
        };
        Boxes->Answers = {true};
        Test->close();
        QCOMPARE(Mail.Calls, 1);
        QCOMPARE(Mail.Attachment, ResultsPath(1));
        QVERIFY(Mail.AttachmentBytes.startsWith("<?xml"));
        QVERIFY(QFile::exists(ResultsPath(1)));
        QCOMPARE(Test->ResultsFile, ResultsPath(1));
        QCOMPARE(Boxes->Messages,
                 QStringList(accepted
                                 ? Thanks
                                 : ForwardNotice(QStringLiteral("Спасибо! Ваши ответы сохранены на рабочем "
                                                                "столе в файле \""),
                                                 ResultsPath(1))));
        // Exactly one notice followed, and the timer was already stopped when it appeared.
        QCOMPARE(TimerWhileNotice, QStringList(QStringLiteral("stopped")));
        QVERIFY(!Test->AutoSaveTimer->isActive());
        QCOMPARE(Terminate->Requests, 1);
        QCOMPARE(Main->Person, nullptr);
    }

    void failedDeliveryAsksToForward_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("silentResolver");
        const QString Smtps = QStringLiteral("smtps");
        // Replies at RCPT and at DATA, temporary 4xx and permanent 5xx alike, must all end in the
        // forward notice.
        QTest::newRow("recipient, try later")
            << Smtps << QStringLiteral("rcpt") << QStringLiteral("451 4.3.0 Try later") << false;
        QTest::newRow("recipient unknown")
            << Smtps << QStringLiteral("rcpt") << QStringLiteral("550 5.1.1 No such user") << false;
        QTest::newRow("message, try later")
            << Smtps << QStringLiteral("data") << QStringLiteral("451 4.3.0 Try later") << false;
        QTest::newRow("message rejected")
            << Smtps << QStringLiteral("data") << QStringLiteral("554 5.7.1 Rejected") << false;
        // Servers that would hold the closing: the delivery's deadline ends them.
        QTest::newRow("334 for ever") << QStringLiteral("auth-forever") << QString() << QString() << false;
        QTest::newRow("one byte per second") << QStringLiteral("drip") << QString() << QString() << false;
        QTest::newRow("DATA stalled") << QStringLiteral("stall-data") << QString() << QString() << false;
        // The server is there, but the name server never answers its name.
        QTest::newRow("a name server that never answers") << Smtps << QString() << QString() << true;
    }

    // Each row makes a TLS test server fail in its own way; the closing must still save Child 1,
    // report Refused, show only the forward notice after the file exists, and end within the
    // deadline plus a margin.
    void failedDeliveryAsksToForward()
    {
        QFETCH(QString, mode);
        QFETCH(QString, command);
        QFETCH(QString, reply);
        QFETCH(bool, silentResolver);
        TestCertificates Certificates;
        MailTestServer Server;
        // Skips the row when the test server's interpreter or its certificates are not available.
        LUMERA_NEEDS_MAIL_SERVER(!MailTestPython().isEmpty() && Certificates.Make(), Certificates);
        QJsonObject Config = Road::ServerConfig(Certificates);
        Config.insert(QStringLiteral("mode"), mode);
        if (!command.isEmpty())
            Config.insert(command + QStringLiteral("_reply"), reply);
        QVERIFY2(Server.Start(Config), qPrintable(Server.Error));
        // Delivery aimed at the test server's port, trusting the test certificate authority.
        Road::ServerMail Refused(Server.Port, Certificates.CaFile);
        Refused.Settings.Organiser = QStringLiteral("organiser@example.org");
        constexpr int DeadlineMs = 5000;
        Refused.Waits.DeliveryMs = DeadlineMs;
        if (silentResolver) {
            // The program's own deadline: the connect time alone ends the wait.
            Refused.Waits.DeliveryMs = SmtpTimeouts().DeliveryMs;
            Refused.Waits.ConnectMs = 1000;
            Refused.Lookup = [](const QByteArray &) -> QList<QHostAddress> {
                for (;;)
                    std::this_thread::sleep_for(std::chrono::hours(1));
            };
        }
        Test->Mail = &Refused;
        AnswerAll();
        QStringList SavedWhileShown;
        Boxes->WhileShown = [&](const QString &) {
            if (QFile::exists(ResultsPath(1)))
                SavedWhileShown.append(ResultsPath(1));
        };
        Boxes->Answers = {true};
        QElapsedTimer Elapsed;
        Elapsed.start();
        Test->close();
        // Room for a loaded machine; a server left to itself holds on for minutes.
        QVERIFY2(Elapsed.elapsed() < DeadlineMs + 15000, qPrintable(QString::number(Elapsed.elapsed())));
        QVERIFY(QFile::exists(ResultsPath(1)));
        QCOMPARE(Refused.Report.Outcome, DeliveryOutcome::Refused);
        if (silentResolver)
            QCOMPARE(Refused.Report.Failure, SmtpFailure::Timeout);
        // No message may reach the server in any row.
        QVERIFY(Server.Messages().isEmpty());
        QCOMPARE(Boxes->Messages,
                 QStringList(ForwardNotice(
                     QStringLiteral("Спасибо! Ваши ответы сохранены на рабочем столе в файле \""),
                     ResultsPath(1))));
        // The save question, then the notice with the file already there.
        QCOMPARE(SavedWhileShown, QStringList(ResultsPath(1)));
        QCOMPARE(Terminate->Requests, 1);
    }

    void failedSaveKeepsTheFinalAnswers_data()
    {
        QTest::addColumn<bool>("earlierBackup");
        QTest::addColumn<bool>("backupFails");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("temp"); // the named temporary folder: "usable", "read-only" or "full"
        QTest::newRow("after a backup tick")
            << true << false << QStringLiteral("button") << QStringLiteral("usable");
        QTest::newRow("before any backup tick")
            << false << false << QStringLiteral("close") << QStringLiteral("usable");
        QTest::newRow("backup fails too, Выход")
            << false << true << QStringLiteral("button") << QStringLiteral("usable");
        QTest::newRow("backup fails too, close box")
            << false << true << QStringLiteral("close") << QStringLiteral("usable");
        QTest::newRow("read-only temporary folder")
            << true << false << QStringLiteral("button") << QStringLiteral("read-only");
        QTest::newRow("temporary folder full after a tick")
            << true << false << QStringLiteral("button") << QStringLiteral("full");
    }

    // Blocks the desktop so the results file cannot be written, optionally spoils the temporary
    // folders, and checks that the final answers, including the frame's unstored choice б, end
    // either in one kept file that is mailed or, when backups fail too, in a window left open with
    // the person still selected.
    void failedSaveKeepsTheFinalAnswers()
    {
        QFETCH(bool, earlierBackup);
        QFETCH(bool, backupFails);
        QFETCH(QString, route);
        QFETCH(QString, temp);
        // Optional guards live until the slot returns and release the folder or disk then.
        std::optional<ReadOnlyFolder> Closed;
        std::optional<TinyDisk> Disk;
        if (temp == u"read-only") {
            QVERIFY(QDir(UserTempFolder(Folders->Temp)).removeRecursively());
            Closed.emplace(Folders->Temp);
            // Without the immutable attribute the read-only row cannot be built, so it is skipped.
            if (!Closed->Set)
                QSKIP("chattr +i is not possible here (it needs root and a file system with the attribute).");
        } else if (temp == u"full") {
            QVERIFY(QDir(UserTempFolder(Folders->Temp)).removeRecursively());
            Disk.emplace(Folders->Temp);
            LUMERA_MOUNTED_OR_IN_NAMESPACE(*Disk)
        }
        // A 60 s interval and a hide/show restart of the timer keep any tick from writing a backup
        // before the closing.
        if (!earlierBackup) {
            Test->AutoSaveTimer->setInterval(60000);
            Test->hide();
            Test->show();
        }
        AnswerAll();
        const QString Backup = Main->BackupFileName();
        if (temp == u"read-only") {
            // The system's default temporary folder holds the backups, without a word.
            QCOMPARE(Backup, QDir::toNativeSeparators(UserTempFolder(Folders->DefaultTemp) +
                                                      QStringLiteral("/Evaluation.tmp")));
            QVERIFY(!QFileInfo::exists(UserTempFolder(Folders->Temp)));
        }
        if (earlierBackup)
            QTRY_VERIFY(QFile::exists(Backup));
        if (temp == u"full") {
            // Timer stopped first, then the file is filled in 4096-byte blocks until a write or
            // flush fails, leaving no room for the kept file there.
            Test->AutoSaveTimer->stop();
            QFile Filler(Folders->Temp + QStringLiteral("/filler"));
            QVERIFY(Filler.open(QIODevice::WriteOnly));
            const QByteArray Block(4096, 'f');
            while (Filler.write(Block) == Block.size() && Filler.flush()) {
            }
        }
        // Chosen on the item on show and stored only by the closing.
        FrameOf(*Test, 0, 0)->Choice = QStringLiteral("б");
        // A file where a folder should be: nothing can be written below it.
        QStringList Blocked{Folders->Desktop};
        // With the temporary folders blocked as well, no backup or kept file can be written
        // anywhere.
        if (backupFails)
            Blocked << Folders->Temp << Folders->DefaultTemp;
        // Each folder is removed and a plain file created at its path, so nothing can be created
        // below it.
        for (const QString &Folder : std::as_const(Blocked)) {
            QVERIFY(QDir(Folder).removeRecursively());
            QFile Blocker(Folder);
            QVERIFY(Blocker.open(QIODevice::WriteOnly));
        }
        Boxes->Answers = {true};
        if (route == u"close")
            Test->close();
        else
            QTest::mouseClick(Test->OKButton, Qt::LeftButton);

        const QString CannotSave = QStringLiteral("Невозможно сохранить ответы в файл: ") + ResultsPath(1);
        if (backupFails) {
            // The backup's folder is refused once, then the closing says it all plainly.
            const QString Refused =
                QStringLiteral("Папка для резервной копии ответов недоступна: ") +
                QDir::toNativeSeparators(QFileInfo(QDir::fromNativeSeparators(Backup)).path());
            // Order matters: the results file failure, the single refusal of the backup folder,
            // then the final plea to stay.
            QCOMPARE(Boxes->Messages,
                     QStringList({CannotSave, Refused,
                                  QStringLiteral("Ваши ответы не удалось сохранить.\rНе закрывайте "
                                                 "программу и обратитесь за помощью к организатору "
                                                 "тестирования.")}));
            // The final plea must be representable in the ANSI code page.
            QVERIFY(IsAnsiRepresentable(Boxes->Messages.last()));
            QCOMPARE(Mail.Calls, 0);
            QCOMPARE(Terminate->Requests, 0);
            QVERIFY(Test->isVisible());
            // The run is not ended: the person stays selected and the frame's choice has been
            // stored.
            QCOMPARE(Main->Person, Person);
            QCOMPARE(Person->Artifacts.at(0)->Answers.at(0), QStringLiteral("б"));
            return;
        }
        // The answers went to a file of their own beside the backup (under
        // the system's default temporary folder where the named one takes
        // no file), which no later run replaces; the run's own backup is gone.
        QStringList Left;
        // Scans both temporary bases, so a file left in the wrong one also counts.
        for (const QString &Base : {Folders->Temp, Folders->DefaultTemp}) {
            const QString Folder = UserTempFolder(Base);
            for (const QString &Name : QDir(Folder).entryList(QDir::Files | QDir::Hidden))
                Left.append(QDir::toNativeSeparators(Folder + u'/' + Name));
        }
        // Exactly one file remains: the kept answers, with the run's backup removed.
        QCOMPARE(Left.size(), 1);
        const QString Kept = Left.first();
        QVERIFY2(IsKeptAnswersName(QFileInfo(Kept).fileName()), qPrintable(Kept));
        // The kept file lies under the named folder only when it was usable; read-only and full
        // rows fall back to the system's default temporary folder.
        const QString Within = temp == u"usable" ? Folders->Temp : Folders->DefaultTemp;
        QCOMPARE(QFileInfo(QDir::fromNativeSeparators(Kept)).path(), UserTempFolder(Within));
        QCOMPARE(
            Boxes->Messages,
            QStringList({CannotSave,
                         ForwardNotice(QStringLiteral("Спасибо! Ваши ответы сохранены в файл \""), Kept)}));
        QCOMPARE(Mail.Calls, 1);
        QCOMPARE(Mail.Attachment, Kept);
        QCOMPARE(Test->ResultsFile, Kept);
        // The attachment holds б as item 1 of test 1.1, so the closing stored the frame's choice
        // before writing.
        QVERIFY(Mail.AttachmentBytes.contains(
            QStringLiteral("<artifact code=\"1.1\">\r\r\n\t\t\t\t<answer number=\"1\">б</answer>").toUtf8()));
        QFile File(Kept);
        QVERIFY(File.open(QIODevice::ReadOnly));
        // The kept file on disk still matches, byte for byte, what delivery read when it was
        // called.
        QCOMPARE(File.readAll(), Mail.AttachmentBytes);
        QCOMPARE(Terminate->Requests, 1);
    }
};

// Generates main, which runs every private slot, and each _data row, between init and cleanup.
QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
