// One write of an answers file: its bytes, what it replaces, what it leaves
// alone, and how it fails.
#include "model/Commons.h"
#include "results/ResultsFiles.h"
#include "results/ResultsWriter.h"
#include "support/CrashFixture.h"
#include "support/FileGuards.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QtTest>

#include <optional>

class TestAnswersWrite : public QObject, StoreFixture
{
    Q_OBJECT

private slots:
    void init() { Open(); }
    void cleanup() { Close(); }

    void backupExampleByteForByte()
    {
        const QString Path = Store->BackupFileName();
        QVERIFY(Store->WriteResultsFile(Path, *Person, Institution, Respondent));
        QCOMPARE(Read(Path), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        QCOMPARE(QFileInfo(Path).fileName(), QStringLiteral("Evaluation.tmp"));
        QCOMPARE(Writes.size(), 1);
        QCOMPARE(Writes.at(0).Organization, Institution);
        QCOMPARE(Writes.at(0).RespondentName, Respondent);
        QCOMPARE(Writes.at(0).ResultsFile, Path);
        QCOMPARE(Writes.at(0).AttachmentFile, Path);
        QVERIFY(Dialogs->Messages.isEmpty());
    }

    void backupReplacesBackup()
    {
        const QString Path = WriteBackup();
        QVERIFY(!Path.isEmpty());
        Person->Artifacts.at(1)->Answers[0] = QStringLiteral("а");
        QVERIFY(Store->WriteResultsFile(Path, *Person, QStringLiteral("Гимназия"), Respondent));
        QCOMPARE(Read(Path), ResultsDocument(*Person, QStringLiteral("Гимназия"), QStringLiteral("К17")));
        QCOMPARE(Writes.size(), 1);
        QCOMPARE(Writes.at(0).Organization, QStringLiteral("Гимназия"));
        QCOMPARE(Entries(QFileInfo(Path).absolutePath()), QStringList{QStringLiteral("Evaluation.tmp")});
    }

    void backupNotReplaceable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("a link") << QStringLiteral("link");
        QTest::newRow("an immutable file") << QStringLiteral("immutable");
        QTest::newRow("a read-only file") << QStringLiteral("read-only");
    }

    // What stands at the backup's path and cannot be replaced stays as it is.
    void backupNotReplaceable()
    {
        QFETCH(QString, kind);
        const QString Path = Store->BackupFileName();
        const QString Victim = Folders->Desktop + QStringLiteral("/victim.txt");
        QVERIFY(Write(Victim, "keep"));
        std::optional<Immutable> Attribute;
        if (kind == u"folder") {
            QVERIFY(QDir().mkdir(Path));
        } else if (kind == u"link") {
            QVERIFY(QFile::link(Victim, Path));
        } else {
            QVERIFY(Write(Path, "old"));
            if (kind == u"immutable") {
                Attribute.emplace(Path);
                if (!Attribute->Set)
                    QSKIP("chattr +i is not possible here (it needs root and a file system with the "
                          "attribute).");
            } else {
                if (!RightsBind(Folders->Temp))
                    QSKIP("Running as root: a read-only file does not stop this account from replacing it.");
                QVERIFY(QFile::setPermissions(Path, QFileDevice::ReadOwner));
            }
        }

        QVERIFY(!Store->WriteResultsFile(Path, *Person, Institution, Respondent));
        QCOMPARE(Dialogs->Messages, QStringList{CannotClear + Path});
        QVERIFY(Writes.isEmpty());
        QCOMPARE(Read(Victim), "keep");
        if (kind == u"folder")
            QVERIFY(QFileInfo(Path).isDir());
        else if (kind == u"link")
            QVERIFY(QFileInfo(Path).isSymLink());
        else
            QCOMPARE(Read(Path), "old");
        QCOMPARE(Entries(QFileInfo(Path).absolutePath()), QStringList{QStringLiteral("Evaluation.tmp")});
    }

    void writeFails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing folder") << QStringLiteral("missing");
        QTest::newRow("parent is a file") << QStringLiteral("file");
        QTest::newRow("read-only folder") << QStringLiteral("read-only");
    }

    // A failed write raises and leaves what was there before.
    void writeFails()
    {
        QFETCH(QString, kind);
        const QString Folder = Folders->Temp + QStringLiteral("/target");
        const QString Path = Native(Folder + QStringLiteral("/Evaluation.tmp"));
        std::optional<ReadOnlyFolder> Locked;
        if (kind == u"file") {
            QVERIFY(Write(Folder, "a file"));
        } else if (kind == u"read-only") {
            QVERIFY(QDir().mkdir(Folder));
            QVERIFY(Write(Path, "old"));
            Locked.emplace(Folder);
            if (!Locked->Set)
                QSKIP("No way to make a folder read-only for this account here.");
        }

        const QString Error =
            ErrorOf([&] { Store->WriteResultsFile(Path, *Person, Institution, Respondent); });
        QVERIFY2(Error.startsWith(QStringLiteral("Ошибка записи файла ") + Path + u'\r'), qPrintable(Error));
        QVERIFY(Writes.isEmpty());
        QVERIFY(Dialogs->Messages.isEmpty());
        if (kind == u"missing")
            QVERIFY(!QFileInfo::exists(Folder));
        else if (kind == u"file")
            QCOMPARE(Read(Folder), "a file");
        else
            QCOMPARE(Entries(Folder), QStringList{QStringLiteral("Evaluation.tmp")});
        if (kind == u"read-only")
            QCOMPARE(Read(Path), "old");
    }

    void fullDiskKeepsBackup_data()
    {
        QTest::addColumn<bool>("large");
        QTest::newRow("answers larger than the disk") << true;
        QTest::newRow("answers on a filled disk") << false;
    }

    void fullDiskKeepsBackup()
    {
        QFETCH(bool, large);
        const TinyDisk Disk(Folders->Temp);
        if (!Disk.Mounted)
            QSKIP("Mounting a tmpfs needs root here; the full-disk case is not run.");
        const QString Path = WriteBackup();
        QVERIFY(!Path.isEmpty());
        const QByteArray Before = Read(Path);
        const auto Large = CrashPerson(true);
        if (!large) {
            QFile Filler(Folders->Temp + QStringLiteral("/filler"));
            QVERIFY(Filler.open(QIODevice::WriteOnly));
            const QByteArray Block(4096, 'f');
            while (Filler.write(Block) == Block.size() && Filler.flush()) {
            }
        }

        const QString Error = ErrorOf(
            [&] { Store->WriteResultsFile(Path, large ? *Large : *Person, Institution, Respondent); });
        QVERIFY2(Error.startsWith(QStringLiteral("Ошибка записи файла ") + Path + u'\r'), qPrintable(Error));
        QCOMPARE(Read(Path), Before);
        QCOMPARE(Entries(QFileInfo(Path).absolutePath()), QStringList{QStringLiteral("Evaluation.tmp")});
        QVERIFY(Writes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAnswersWrite)
#include "tst_answerswrite.moc"
