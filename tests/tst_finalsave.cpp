// The final save: the next results file, then the backup deleted; a failure
// that keeps the backup; a results file never replaced.
#include "model/Commons.h"
#include "results/ResultsFiles.h"
#include "support/CrashFixture.h"
#include "support/FileGuards.h"
#include "support/StoreFixture.h"
#include "support/WriteFaults.h"

#include <QDir>
#include <QtTest>

#include <optional>

// The fixture supplies Store, Person, Folders, Writes, Dialogs, Institution and Respondent. init
// opens it before every slot and row, and cleanup closes it afterwards.
class TestFinalSave : public QObject, StoreFixture
{
    Q_OBJECT

private slots:
    void init() { Open(); }
    void cleanup() { Close(); }

    void saveResults()
    {
        // The backup is written first so the test can check that a successful save deletes it.
        const QString Backup = WriteBackup();
        QVERIFY(QFileInfo::exists(Backup));

        // The final results file must equal the backup reference data byte for byte.
        QVERIFY(Store->SaveResults(*Person, Institution, Respondent));
        const QString Path = FirstResultsFile();
        QCOMPARE(Read(Path), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        // The first free name in the Assessment folder is "Child 1.xml", and it is the only entry.
        QCOMPARE(Entries(Folders->Assessment()), QStringList{QStringLiteral("Child 1.xml")});
        QVERIFY(!QFileInfo::exists(Backup));
        // Exactly one write is reported through the callback, naming the same path as both the
        // results file and the attachment.
        QCOMPARE(Writes.size(), 1);
        QCOMPARE(Writes.at(0).Organization, Institution);
        QCOMPARE(Writes.at(0).RespondentName, Respondent);
        QCOMPARE(Writes.at(0).ResultsFile, Path);
        QCOMPARE(Writes.at(0).AttachmentFile, Path);
        QVERIFY(Dialogs->Messages.isEmpty());
    }

    void saveResultsKeepsReadOnlyFile()
    {
        QVERIFY(QDir().mkpath(Folders->Assessment()));
        const QString First = FirstResultsFile();
        // An earlier respondent's file takes "Child 1.xml" and is made owner-read-only.
        QVERIFY(Write(First, "earlier respondent"));
        QVERIFY(QFile::setPermissions(First, QFileDevice::ReadOwner));

        // The save still succeeds by moving on to "Child 2.xml" instead of replacing or failing on
        // the taken name.
        QVERIFY(Store->SaveResults(*Person, Institution, Respondent));
        QCOMPARE(Read(First), "earlier respondent");
        // Only the owner bits are compared, and they must still be read-only.
        QCOMPARE(QFile::permissions(First) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner),
                 QFileDevice::ReadOwner);
        const QString Second = Native(Folders->Assessment() + QStringLiteral("/Child 2.xml"));
        QCOMPARE(Read(Second), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        QCOMPARE(Writes.size(), 1);
        QCOMPARE(Writes.at(0).ResultsFile, Second);
        QVERIFY(Dialogs->Messages.isEmpty());
    }

    void saveResultsMakesMissingDesktop_data()
    {
        QTest::addColumn<QString>("desktop"); // below the fixture's folder
        QTest::newRow("no desktop folder") << QStringLiteral("Desktop");
        QTest::newRow("no desktop folder nor its parent") << QStringLiteral("home/Desktop");
    }

    // An account without the desktop folder that the system names gets one
    // at the first save, as it gets the two folders inside.
    void saveResultsMakesMissingDesktop()
    {
        QFETCH(QString, desktop);
        // Base is the folder that holds the desktop; the row's path below it is missing one or two
        // levels.
        const QString Base = QFileInfo(Folders->Desktop).path();
        QVERIFY(QDir(Folders->Desktop).removeRecursively());
        Folders->Desktop = Base + u'/' + desktop;
        QVERIFY(!QFileInfo::exists(Folders->Desktop));

        // The save creates every missing folder on the way down to Assessment.
        QVERIFY(Store->SaveResults(*Person, Institution, Respondent));
        QCOMPARE(Read(FirstResultsFile()), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        // The new desktop gets only the Evaluation folder.
        QCOMPARE(Entries(Folders->Desktop), QStringList{QStringLiteral("Evaluation")});
        QCOMPARE(Writes.size(), 1);
        QCOMPARE(Writes.at(0).ResultsFile, FirstResultsFile());
        QVERIFY(Dialogs->Messages.isEmpty());
    }

    void saveResultsFails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a file at the desktop's name") << QStringLiteral("desktop file");
        QTest::newRow("Assessment is a file") << QStringLiteral("file");
        QTest::newRow("read-only Assessment") << QStringLiteral("read-only");
        QTest::newRow("full disk") << QStringLiteral("full disk");
        QTest::newRow("device full part-way") << QStringLiteral("full part-way");
        QTest::newRow("failing sync") << QStringLiteral("failing sync");
    }

    // A failed final save says so, writes nothing and keeps the backup.
    void saveResultsFails()
    {
        QFETCH(QString, kind);
        const QString Backup = WriteBackup();
        const QByteArray BackupBytes = Read(Backup);
        // The optional guards keep the locked folder or the small disk in place until the slot
        // returns.
        std::optional<ReadOnlyFolder> Locked;
        std::optional<TinyDisk> Disk;
        // The larger person is used only by the full-disk row, which points Saved at it.
        auto Large = CrashPerson(true);
        const TPerson *Saved = Person.get();
        // Saving and Saved start as the fixture's store and person; some rows switch them.
        std::optional<TResultsStore> Faulty;
        const TResultsStore *Saving = Store.get();
        // A plain file at the desktop's path leaves no way to create the folders below it.
        if (kind == u"desktop file") {
            QVERIFY(QDir(Folders->Desktop).removeRecursively());
            QVERIFY(Write(Folders->Desktop, "a file"));
        } else if (kind == u"file") {
            // Evaluation exists, but Assessment inside it is a file.
            QVERIFY(QDir().mkpath(Folders->Desktop + QStringLiteral("/Evaluation")));
            QVERIFY(Write(Folders->Assessment(), "a file"));
        } else if (kind == u"read-only") {
            QVERIFY(QDir().mkpath(Folders->Assessment()));
            Locked.emplace(Folders->Assessment());
            // When Set reports the lock did not take, the row is skipped instead of failing.
            if (!Locked->Set)
                QSKIP("No way to make a folder read-only for this account here.");
        } else if (kind == u"full part-way" || kind == u"failing sync") {
            // A separate store built with fault seams, appending to the same Writes, so the
            // empty-writes check below still applies to it.
            Faulty.emplace(
                [this](const TWrittenFile &File) { Writes.append(File); }, *Folders,
                FaultySeams(kind == u"failing sync" ? WriteFault::SyncFails : WriteFault::FullPartWay));
            Saving = &*Faulty;
        } else {
            Disk.emplace(Folders->Desktop);
            LUMERA_MOUNTED_OR_IN_NAMESPACE(*Disk)
            Saved = Large.get();
        }

        // Every kind fails the same way: the call returns false, and one message names CannotSave
        // with the first results file.
        QVERIFY(!Saving->SaveResults(*Saved, Institution, Respondent));
        QCOMPARE(Dialogs->Messages, QStringList{CannotSave + FirstResultsFile()});
        // The backup's bytes are untouched, and no write is reported.
        QCOMPARE(Read(Backup), BackupBytes);
        QVERIFY(Writes.isEmpty());
        // The two kinds where Assessment cannot be a folder have nothing to list; for the others
        // the folder must be empty, so a partial write leaves no file.
        if (kind != u"desktop file" && kind != u"file")
            QCOMPARE(Entries(Folders->Assessment()), QStringList());
    }

    void laterRunsKeepEarlierAnswers_data()
    {
        QTest::addColumn<QString>("first");  // how the first respondent's run ended
        QTest::addColumn<bool>("tick");      // whether the second run writes a backup
        QTest::addColumn<bool>("saveFails"); // whether the second run's save fails too
        QTest::newRow("failed save, next run saves") << QStringLiteral("failed save") << true << false;
        QTest::newRow("failed save, next run fails too") << QStringLiteral("failed save") << true << true;
        QTest::newRow("declined, next run saves") << QStringLiteral("declined") << true << false;
        QTest::newRow("declined, next run saves before a tick")
            << QStringLiteral("declined") << false << false;
        QTest::newRow("declined, next run fails too") << QStringLiteral("declined") << true << true;
    }

    // Respondents follow one another on one account: what one run left in
    // the backup's folder (the file a failed save named, a backup it did not
    // delete) the next run neither replaces nor deletes; it deletes only the
    // backup it wrote itself.
    void laterRunsKeepEarlierAnswers()
    {
        QFETCH(QString, first);
        QFETCH(bool, tick);
        QFETCH(bool, saveFails);
        // The backup folder for this account under the temp folder, shared by both runs.
        const QString Folder = UserTempFolder(Folders->Temp);
        // BlockDesktop puts a file where the desktop folder was, so SaveResults fails; FreeDesktop
        // puts the folder back.
        const auto BlockDesktop = [this] {
            QVERIFY(QDir(Folders->Desktop).removeRecursively());
            QVERIFY(Write(Folders->Desktop, "a file"));
        };
        const auto FreeDesktop = [this] {
            QVERIFY(QFile::remove(Folders->Desktop));
            QVERIFY(QDir().mkdir(Folders->Desktop));
        };

        // The first run: a tick, then its end.
        QString Earlier;
        QByteArray EarlierBytes;
        {
            // The first run lives in its own scope, so its store is gone before the second run is
            // made.
            const TResultsStore Run([this](const TWrittenFile &File) { Writes.append(File); }, *Folders);
            Person->Artifacts.at(0)->Answers[2] = QStringLiteral("б");
            // The tick stores answer 3 as "б"; answer 2 changes only after it.
            QVERIFY(Run.WriteResultsFile(Run.BackupFileName(), *Person, Institution, Respondent));
            Person->Artifacts.at(0)->Answers[1] = QStringLiteral("а");
            if (first == u"failed save") {
                BlockDesktop();
                // After the failed save, WriteKeptBackup writes the final answers under a name of
                // their own and reports that name as both results file and attachment.
                QVERIFY(!Run.SaveResults(*Person, Institution, Respondent));
                QVERIFY(Run.WriteKeptBackup(*Person, Institution, Respondent));
                Earlier = Writes.last().ResultsFile;
                QCOMPARE(Writes.last().AttachmentFile, Earlier);
                FreeDesktop();
                // The file named holds the final answers; the run's own backup is gone.
                QVERIFY(QFileInfo(Earlier).fileName().startsWith(QStringLiteral("Evaluation ")));
                QCOMPARE(QFileInfo(Earlier).path(), Folder);
                QCOMPARE(Entries(Folder), QStringList{QFileInfo(Earlier).fileName()});
                // The kept file is the only entry in the folder and is readable and writable by
                // the owner alone.
                QCOMPARE(Mode(Earlier), 0600);
            } else {
                // A declined run leaves its backup under the fixed name.
                Earlier = Native(Folder + QStringLiteral("/Evaluation.tmp"));
                QVERIFY(Age(Earlier, 3600));
            }
            EarlierBytes = Read(Earlier);
            QVERIFY(EarlierBytes.contains("<answer number=\"3\">б</answer>"));
            // A failed save keeps the answers as they are at the end, not as the tick had them.
            QCOMPARE(EarlierBytes.contains("<answer number=\"2\">а</answer>"), first == u"failed save");
        }
        // The name the earlier backup is moved to when the next run needs the fixed name, built
        // from its modification time in the format shown.
        const QString Left =
            QStringLiteral("Evaluation ") +
            QFileInfo(Earlier).lastModified().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) +
            QStringLiteral(".tmp");
        // Clears what the first run recorded and changes the answers, so the second run's files
        // differ from the first's.
        Dialogs->Messages.clear();
        Writes.clear();
        Person->Artifacts.at(0)->Answers[2].clear();
        Person->Artifacts.at(0)->Answers[1] = QStringLiteral("0");

        // The second run, with other answers.
        const TResultsStore Next([this](const TWrittenFile &File) { Writes.append(File); }, *Folders);
        const QString Backup = Next.BackupFileName();
        if (tick) {
            // Two ticks at the same name; the second replaces the run's own backup, which then
            // matches the reference data.
            QVERIFY(Next.WriteResultsFile(Backup, *Person, Institution, Respondent));
            QVERIFY(Next.WriteResultsFile(Backup, *Person, Institution, Respondent));
            QCOMPARE(Read(Backup), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        }
        if (saveFails)
            BlockDesktop();
        // The save succeeds exactly when the row does not block the desktop.
        QCOMPARE(Next.SaveResults(*Person, Institution, Respondent), !saveFails);
        QString Second;
        if (saveFails) {
            QVERIFY(Next.WriteKeptBackup(*Person, Institution, Respondent));
            Second = Writes.last().ResultsFile;
            QCOMPARE(Read(Second), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        }

        // The earlier answers are where they were, or under a name of their own.
        const QString Kept = first == u"failed save" || !tick ? Earlier : Native(Folder + u'/' + Left);
        // The earlier answers survive byte for byte. A kept file stays at its name, and a declined
        // run's backup stays put when there was no tick; otherwise it is moved to Left.
        QCOMPARE(Read(Kept), EarlierBytes);
        QStringList Expected{QFileInfo(Kept).fileName()};
        // The second run's kept file joins the listing unless it has the same name; its own backup
        // must be gone.
        if (!Second.isEmpty() && Second != Kept)
            Expected.append(QFileInfo(Second).fileName());
        Expected.sort();
        QCOMPARE(Entries(Folder), Expected);
        // One message exactly when the second save failed.
        QVERIFY(Dialogs->Messages.size() == (saveFails ? 1 : 0));
    }

    void writeNewResultsFileNeverReplaces_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a file") << QStringLiteral("file");
        QTest::newRow("a dangling link") << QStringLiteral("link");
    }

    // Something that appears at the probed name after the probe is kept.
    void writeNewResultsFileNeverReplaces()
    {
        QFETCH(QString, kind);
        // The next free results name is taken first, and then something is placed there before the
        // write.
        const QString Path = Store->NextResultsFileName();
        if (kind == u"file")
            QVERIFY(Write(Path, "another program's"));
        else
            QVERIFY(QFile::link(Folders->Desktop + QStringLiteral("/nowhere"), Path));

        // The write refuses an existing entry, even a dangling link, and returns false without
        // reporting a write.
        QVERIFY(!Store->WriteNewResultsFile(Path, *Person, Institution, Respondent));
        // Only the entry placed there exists under that name.
        QCOMPARE(Entries(Folders->Assessment()), QStringList{QStringLiteral("Child 1.xml")});
        if (kind == u"file")
            QCOMPARE(Read(Path), "another program's");
        else
            QVERIFY(!QFileInfo::exists(Folders->Desktop + QStringLiteral("/nowhere")));
        QVERIFY(Writes.isEmpty());
    }
};

// Runs under a core application with no widgets.
QTEST_GUILESS_MAIN(TestFinalSave)
#include "tst_finalsave.moc"
