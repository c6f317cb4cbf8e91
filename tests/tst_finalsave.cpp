// The final save: the next results file, then the backup deleted; a failure
// that keeps the backup; a results file never replaced.
#include "model/Commons.h"
#include "results/ResultsFiles.h"
#include "support/CrashFixture.h"
#include "support/FileGuards.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QtTest>

#include <optional>

class TestFinalSave : public QObject, StoreFixture
{
    Q_OBJECT

private slots:
    void init() { Open(); }
    void cleanup() { Close(); }

    void saveResults()
    {
        const QString Backup = WriteBackup();
        QVERIFY(QFileInfo::exists(Backup));

        QVERIFY(Store->SaveResults(*Person, Institution, Respondent));
        const QString Path = FirstResultsFile();
        QCOMPARE(Read(Path), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        QCOMPARE(Entries(Folders->Assessment()), QStringList{QStringLiteral("Child 1.xml")});
        QVERIFY(!QFileInfo::exists(Backup));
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
        QVERIFY(Write(First, "earlier respondent"));
        QVERIFY(QFile::setPermissions(First, QFileDevice::ReadOwner));

        QVERIFY(Store->SaveResults(*Person, Institution, Respondent));
        QCOMPARE(Read(First), "earlier respondent");
        QCOMPARE(QFile::permissions(First) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner),
                 QFileDevice::ReadOwner);
        const QString Second = Native(Folders->Assessment() + QStringLiteral("/Child 2.xml"));
        QCOMPARE(Read(Second), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        QCOMPARE(Writes.size(), 1);
        QCOMPARE(Writes.at(0).ResultsFile, Second);
        QVERIFY(Dialogs->Messages.isEmpty());
    }

    void saveResultsFails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no desktop folder") << QStringLiteral("no desktop");
        QTest::newRow("Assessment is a file") << QStringLiteral("file");
        QTest::newRow("read-only Assessment") << QStringLiteral("read-only");
        QTest::newRow("full disk") << QStringLiteral("full disk");
    }

    // A failed final save says so, writes nothing and keeps the backup.
    void saveResultsFails()
    {
        QFETCH(QString, kind);
        const QString Backup = WriteBackup();
        const QByteArray BackupBytes = Read(Backup);
        std::optional<ReadOnlyFolder> Locked;
        std::optional<TinyDisk> Disk;
        auto Large = CrashPerson(true);
        const TPerson *Saved = Person.get();
        if (kind == u"no desktop") {
            QVERIFY(QDir(Folders->Desktop).removeRecursively());
        } else if (kind == u"file") {
            QVERIFY(QDir().mkpath(Folders->Desktop + QStringLiteral("/Evaluation")));
            QVERIFY(Write(Folders->Assessment(), "a file"));
        } else if (kind == u"read-only") {
            QVERIFY(QDir().mkpath(Folders->Assessment()));
            Locked.emplace(Folders->Assessment());
            if (!Locked->Set)
                QSKIP("No way to make a folder read-only for this account here.");
        } else {
            Disk.emplace(Folders->Desktop);
            if (!Disk->Mounted)
                QSKIP("Mounting a tmpfs needs root here; the full-disk case is not run.");
            Saved = Large.get();
        }

        QVERIFY(!Store->SaveResults(*Saved, Institution, Respondent));
        QCOMPARE(Dialogs->Messages, QStringList{CannotSave + FirstResultsFile()});
        QCOMPARE(Read(Backup), BackupBytes);
        QVERIFY(Writes.isEmpty());
        if (kind == u"read-only" || kind == u"full disk")
            QCOMPARE(Entries(Folders->Assessment()), QStringList());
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
        const QString Path = Store->NextResultsFileName();
        if (kind == u"file")
            QVERIFY(Write(Path, "another program's"));
        else
            QVERIFY(QFile::link(Folders->Desktop + QStringLiteral("/nowhere"), Path));

        QVERIFY(!Store->WriteNewResultsFile(Path, *Person, Institution, Respondent));
        QCOMPARE(Entries(Folders->Assessment()), QStringList{QStringLiteral("Child 1.xml")});
        if (kind == u"file")
            QCOMPARE(Read(Path), "another program's");
        else
            QVERIFY(!QFileInfo::exists(Folders->Desktop + QStringLiteral("/nowhere")));
        QVERIFY(Writes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFinalSave)
#include "tst_finalsave.moc"
