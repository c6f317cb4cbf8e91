/*
 * Runs the whole program in two tests. endsOnceOnEveryRoad drives it through Road::RunProgramWalk
 * and leaves the testing or start window by button, Escape or close box, sometimes with folders
 * made unwritable. It then checks the exact boxes shown, which file keeps the answers and what the
 * test server received. windowsFollowTheFirstPaint builds the windows through ProgramWindows with
 * the catalogue loaded. It checks when the main, testing and chooser windows come into being, that
 * they come only once, and that every window pointer is cleared after the scope and
 * ReleaseCatalogue.
 */
#include "app/AboutUnit.h"
#include "app/MainUnit.h"
#include "app/PersonChoice.h"
#include "app/Startup.h"
#include "app/TestUnit.h"
#include "model/Catalogue.h"
#include "model/Commons.h"
#include "platform/widgets/LabeledEdit.h"
#include "support/FileGuards.h"
#include "support/Keyboard.h"
#include "support/MailTestServer.h"
#include "support/RespondentRoad.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolders.h"

#include <QJsonArray>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

// The program's own start-up and message loop with the real terminate
// request: only the boxes are answered from a script, and the mail goes to a
// test server. A second pass through any window's close handler shows as a
// box asked twice or a second message.

namespace {

const QString SaveQuestion = QStringLiteral("Вы ответили на все вопросы!\rСохранить Ваши ответы?");
const QString ExitQuestion = QStringLiteral("Сохранить Ваши ответы перед закрытием программы?");
const QString Thanks = QStringLiteral("Спасибо! Ваши ответы отправлены на электронную почту организатора "
                                      "тестирования\rдля выработки рекомендаций по совершенствованию "
                                      "образовательного процесса.");
// The <results> and <backups> markers are replaced with the real paths after the run, once the
// folders are known.
const QString CannotSave = QStringLiteral("Невозможно сохранить ответы в файл: <results>");
const QString NoBackupFolder = QStringLiteral("Папка для резервной копии ответов недоступна: <backups>");
const QString NotSaved = QStringLiteral("Ваши ответы не удалось сохранить.\rНе закрывайте программу и "
                                        "обратитесь за помощью к организатору тестирования.");
const QString FixedPosition = QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть");

// A file where the folder should be: nothing can be written below it.
void Block(const QString &Folder)
{
    // The folder and everything in it are removed, and an empty file then takes its path; since
    // that path is not a directory, nothing can be created beneath it.
    QVERIFY(QDir(Folder).removeRecursively());
    QFile Blocker(Folder);
    QVERIFY(Blocker.open(QIODevice::WriteOnly));
}

void Unblock(const QString &Folder)
{
    // Undoes Block: it deletes the file and recreates the folder along with any missing parents.
    QVERIFY(QFile::remove(Folder));
    QVERIFY(QDir().mkpath(Folder));
}

// "Выход", Escape, or the close box as the window system sends it.
void Leave(QWidget *Window, QPushButton *ExitButton, const QString &How)
{
    // Any other value of How is treated as the close box.
    if (How == u"Выход") {
        QTest::mouseClick(ExitButton, Qt::LeftButton);
    } else if (How == u"Escape") {
        // Escape is sent to the focused widget, so the caller must set focus first; the
        // start-window walk focuses VariantsCount for this.
        QVERIFY(Window->focusWidget());
        QTest::keyClick(Window->focusWidget(), Qt::Key_Escape);
    } else {
        // Closing through the QWindow makes the request come from the window system side rather
        // than from QWidget::close.
        Window->windowHandle()->close();
    }
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void endsOnceOnEveryRoad_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        // Folders that cannot be written: "desktop", or "both" with the
        // backup's folder until the respondent tries again.
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("messages");
        // The file that holds the answers at the end: "results", "backup" or "".
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("mails");

        const QString Testing = QStringLiteral("testing"), Start = QStringLiteral("start");
        const QString Exit = QStringLiteral("Выход"), CloseBox = QStringLiteral("close box"),
                      Escape = QStringLiteral("Escape");
        const QString None, Desktop = QStringLiteral("desktop"), Both = QStringLiteral("both");
        const QString Results = QStringLiteral("results"), Backup = QStringLiteral("backup");
        // The retry after both writes fail asks the save question a second time, so it needs a
        // second Yes.
        const QList<bool> Yes{true}, No{false}, YesTwice{true, true};
        const QStringList Saving{SaveQuestion}, SavingTwice{SaveQuestion, SaveQuestion},
            Exiting{ExitQuestion};
        const QStringList Silence, Thanked{Thanks}, Rescued{CannotSave, Thanks},
            Retried{CannotSave, NoBackupFolder, NotSaved, Thanks};

        QTest::newRow("Выход, Yes") << Testing << Exit << None << Yes << Saving << Thanked << Results << 1;
        QTest::newRow("Выход, No") << Testing << Exit << None << No << Saving << Silence << None << 0;
        QTest::newRow("close box, Yes")
            << Testing << CloseBox << None << Yes << Saving << Thanked << Results << 1;
        // With only the desktop blocked the answers land in a file beside the backup, and that
        // file is still mailed.
        QTest::newRow("Выход, Yes, the save fails")
            << Testing << Exit << Desktop << Yes << Saving << Rescued << Backup << 1;
        QTest::newRow("Выход, Yes, both writes fail, then again")
            << Testing << Exit << Both << YesTwice << SavingTwice << Retried << Results << 1;
        QTest::newRow("close box, Yes, both writes fail, then again")
            << Testing << CloseBox << Both << YesTwice << SavingTwice << Retried << Results << 1;
        QTest::newRow("start window Выход with a respondent, No")
            << Start << Exit << None << No << Exiting << Silence << None << 0;
        // Saving from the start window writes the results but sends no mail.
        QTest::newRow("start window Escape with a respondent, Yes")
            << Start << Escape << None << Yes << Exiting << Silence << Results << 0;
        QTest::newRow("start window close box with a respondent, No")
            << Start << CloseBox << None << No << Exiting << Silence << None << 0;
    }

    void endsOnceOnEveryRoad()
    {
        QFETCH(QString, window);
        QFETCH(QString, how);
        QFETCH(QString, trouble);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, messages);
        QFETCH(QString, kept);
        QFETCH(int, mails);

        TestCertificates Certificates;
        MailTestServer Server;
        LUMERA_NEEDS_MAIL_SERVER(!MailTestPython().isEmpty() && Certificates.Make(), Certificates);
        QVERIFY2(Server.Start(Road::ServerConfig(Certificates)), qPrintable(Server.Error));
        Road::ServerMail Mail(Server.Port, Certificates.CaFile);
        ScriptedDialogs Boxes;
        TempFolders Folders;
        // Held owns the start window's respondent, so it lives past the walk and the program's
        // exit.
        std::unique_ptr<TPerson> Held;
        QString Backup;

        // Walk runs inside the program's message loop. A failing QVERIFY returns only from the
        // lambda, which is why the code checks currentTestFailed after the inner calls and after
        // the run.
        const auto Walk = [&] {
            QVERIFY(AboutForm);
            QVERIFY(QTest::qWaitForWindowExposed(AboutForm));
            // A key on the about window hands over to the main window, and the checks that follow
            // depend on it.
            QTest::keyClick(AboutForm, Qt::Key_A);
            QVERIFY(MainForm && TestForm);
            TestForm->Mail = &Mail;
            QVERIFY(QTest::qWaitForWindowExposed(MainForm));
            // The backup name is read before the run because the file it names must be gone at the
            // end.
            Backup = MainForm->BackupFileName();
            Boxes.Answers = answers;
            if (window == u"start") {
                Held = std::make_unique<TPerson>(FixedPosition);
                MainForm->SelectPerson(Held.get());
                MainForm->VariantsCount->setFocus();
                Leave(MainForm, MainForm->CancelButton, how);
                return;
            }
            TypeText(MainForm->VariantsCount, Road::Institution);
            TypeText(MainForm->LabeledEdit1, Road::Respondent);
            QTest::mouseClick(MainForm->OKButton, Qt::LeftButton);
            QVERIFY(QTest::qWaitForWindowExposed(TestForm));
            Road::AnswerEveryItem(*TestForm);
            if (QTest::currentTestFailed())
                return;
            // Every trouble row blocks the desktop; "both" also blocks the two temporary folders.
            if (!trouble.isEmpty())
                Block(Folders.Desktop);
            if (trouble == u"both") {
                Block(Folders.Temp);
                Block(Folders.DefaultTemp);
            }
            Leave(TestForm, TestForm->OKButton, how);
            if (trouble != u"both")
                return;
            // Nothing ended: the answers wait in the open window for help.
            QVERIFY(TestForm->isVisible());
            // After the first attempt with every folder blocked, the window stays open with three
            // messages shown.
            QCOMPARE(Boxes.Messages.size(), 3);
            Unblock(Folders.Desktop);
            Unblock(Folders.Temp);
            Unblock(Folders.DefaultTemp);
            // The second attempt runs after the folders are restored and uses the second scripted
            // Yes.
            Leave(TestForm, TestForm->OKButton, how);
        };
        // The walk's result is the program's exit code, and a clean end gives 0.
        const int Result = Road::RunProgramWalk(Walk, Folders);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Result, 0);
        QVERIFY(!AboutForm && !MainForm && !TestForm);

        const QString Results =
            QDir::toNativeSeparators(Folders.Assessment() + QStringLiteral("/Child 1.xml"));
        const QString Backups =
            QDir::toNativeSeparators(QFileInfo(QDir::fromNativeSeparators(Backup)).path());
        for (QString &Text : messages)
            Text.replace(QStringLiteral("<results>"), Results).replace(QStringLiteral("<backups>"), Backups);
        QCOMPARE(Boxes.Questions, questions);
        QCOMPARE(Boxes.Messages, messages);

        QCOMPARE(QFile::exists(Results), kept == u"results");
        // After a failed save the answers are in a file of their own beside
        // the backup, which this run deleted.
        QVERIFY(!QFile::exists(Backup));
        // Hidden files are listed too, so a hidden kept file is still counted.
        const QStringList Beside = QDir(Backups).entryList(QDir::Files | QDir::Hidden);
        // Exactly one file sits beside the backup in the "backup" rows, and none in every other
        // row.
        QCOMPARE(Beside.size(), kept == u"backup" ? 1 : 0);
        QString Kept = Results;
        if (kept == u"backup") {
            QVERIFY2(IsKeptAnswersName(Beside.first()), qPrintable(Beside.first()));
            Kept = QDir::toNativeSeparators(Backups + u'/' + Beside.first());
        }
        QByteArray Answers;
        if (!kept.isEmpty()) {
            QFile File(Kept);
            QVERIFY(File.open(QIODevice::ReadOnly));
            Answers = File.readAll();
            if (window == u"testing")
                QCOMPARE(Answers, Road::ExpectedResults());
        }

        QCOMPARE(Server.Messages().size(), mails);
        if (mails) {
            const QJsonArray Parts =
                ParseMailMessage(Server.MessageFile(0)).value(QStringLiteral("parts")).toArray();
            // The message must have exactly two parts, and the second one is read as the
            // attachment.
            QCOMPARE(Parts.size(), 2);
            const QJsonObject Attachment = Parts.at(1).toObject();
            // The attachment's name must match the kept file: Child 1.xml, or the file kept beside
            // the backup.
            QCOMPARE(Attachment.value(QStringLiteral("filename")).toString(), QFileInfo(Kept).fileName());
            QCOMPARE(
                QByteArray::fromBase64(Attachment.value(QStringLiteral("payload")).toString().toLatin1()),
                Answers);
        }
    }

    // The about window shows alone; the others follow its first paint, or
    // come at once when a key hands over before that.
    void windowsFollowTheFirstPaint_data()
    {
        QTest::addColumn<bool>("painted");
        QTest::newRow("after the first paint") << true;
        QTest::newRow("a key before the first paint") << false;
    }

    void windowsFollowTheFirstPaint()
    {
        QFETCH(bool, painted);
        TempFolders Folders;
        BuildCatalogue();
        {
            // The windows live only inside this block, so their destruction can be checked after
            // it and after ReleaseCatalogue.
            const ProgramWindows Windows(ProgramWindows::All, Folders,
                                         ProgramWindows::Timing::AfterFirstPaint);
            QVERIFY(AboutForm && AboutForm->isVisible());
            // Right after construction only the about window exists.
            QVERIFY(!MainForm && !TestForm && !PersonChoiceForm);
            if (painted) {
                QVERIFY(QTest::qWaitForWindowExposed(AboutForm));
                // QTRY_VERIFY keeps processing events until the first paint has created the other
                // windows.
                QTRY_VERIFY(MainForm && TestForm && PersonChoiceForm);
                QVERIFY(AboutForm->isVisible() && !MainForm->isVisible());
            } else {
                // A key pressed before any paint creates the other windows at once and shows the
                // main window instead.
                QTest::keyClick(AboutForm, Qt::Key_A);
                QVERIFY(MainForm && TestForm && PersonChoiceForm);
                QVERIFY(!AboutForm->isVisible() && MainForm->isVisible());
            }
            // The paint that comes later makes nothing a second time.
            const TMainForm *Made = MainForm;
            // Waits until the shown window is exposed and then processes events, so any paint
            // still pending can run before the pointer is compared.
            QVERIFY(QTest::qWaitForWindowExposed(painted ? static_cast<QWidget *>(AboutForm) : MainForm));
            QCoreApplication::processEvents();
            QCOMPARE(MainForm, Made);
        }
        ReleaseCatalogue();
        // Closing the windows and releasing the catalogue leave no window pointer set.
        QVERIFY(!AboutForm && !MainForm && !TestForm && !PersonChoiceForm);
    }
};

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
