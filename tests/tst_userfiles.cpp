// The platform's private-file operations: a write that stays in the folder it
// checked, carries a short write on, keeps the old bytes when the device is
// full or the sync fails, and refuses another account's folder; and a move
// that never replaces.
#include "platform/core/UserFiles.h"
#include "support/FileGuards.h"
#include "support/TempFolders.h"
#include "support/WriteFaults.h"

#include <QDir>
#include <QtTest>

#include <memory>

class TestUserFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempFolders> Folders;

private slots:
    void init() { Folders = std::make_unique<TempFolders>(); }
    void cleanup() { Folders.reset(); }

    void backupWriteStaysInCheckedFolder_data()
    {
        QTest::addColumn<QString>("swap");
        QTest::addColumn<PrivateWriteResult>("result");
        QTest::newRow("folder swapped for a link to another folder")
            << QStringLiteral("folder link") << PrivateWriteResult::Written;
        QTest::newRow("folder moved away") << QStringLiteral("folder moved") << PrivateWriteResult::Written;
        QTest::newRow("link put at the file's name")
            << QStringLiteral("file link") << PrivateWriteResult::NotReplaced;
    }

    // Whatever takes the checked folder's name, or the file's, between the
    // check and the write receives nothing: the write goes through the
    // folder that was checked.
    void backupWriteStaysInCheckedFolder()
    {
        QFETCH(QString, swap);
        QFETCH(PrivateWriteResult, result);
        const QString Folder = UserTempFolder(Folders->Temp);
        QVERIFY(PrepareUserTempFolder(Folder));
        const QString Moved = Folders->Temp + QStringLiteral("/moved");
        const QString Home = Folders->Desktop + QStringLiteral("/home");
        QVERIFY(QDir().mkdir(Home));
        const QString Victim = Home + QStringLiteral("/Evaluation.tmp");
        QVERIFY(Write(Victim, "the victim's own file"));
        bool Swapped = false;
        const auto Swap = [&] {
            if (swap == u"file link") {
                Swapped = QFile::link(Victim, Folder + QStringLiteral("/Evaluation.tmp"));
                return;
            }
            Swapped = QDir().rename(Folder, Moved);
            if (swap == u"folder link")
                Swapped = Swapped && QFile::link(Home, Folder);
        };

        QCOMPARE(WritePrivateFile(Folder, QStringLiteral("Evaluation.tmp"), "answers", nullptr,
                                  {.AfterCheck = Swap}),
                 result);
        QVERIFY(Swapped);
        QCOMPARE(Read(Victim), "the victim's own file");
        QCOMPARE(Entries(Home), QStringList{QStringLiteral("Evaluation.tmp")});
        if (result == PrivateWriteResult::Written) {
            QCOMPARE(Read(Moved + QStringLiteral("/Evaluation.tmp")), "answers");
            QCOMPARE(Entries(Moved), QStringList{QStringLiteral("Evaluation.tmp")});
        } else {
            QVERIFY(QFileInfo(Folder + QStringLiteral("/Evaluation.tmp")).isSymLink());
            QCOMPARE(Entries(Folder), QStringList{QStringLiteral("Evaluation.tmp")});
        }
    }

    void writeFaults_data()
    {
        QTest::addColumn<bool>("privateFolder"); // WritePrivateFile, or WriteWholeFile
        QTest::addColumn<WriteFault>("fault");
        QTest::addColumn<PrivateWriteResult>("result");
        for (const bool Private : {true, false}) {
            const char *Way = Private ? "private file" : "whole file";
            QTest::addRow("%s, short writes", Way)
                << Private << WriteFault::ShortWrites << PrivateWriteResult::Written;
            QTest::addRow("%s, a write of nothing", Way)
                << Private << WriteFault::NothingWritten << PrivateWriteResult::DiskFull;
            QTest::addRow("%s, device full part-way", Way)
                << Private << WriteFault::FullPartWay << PrivateWriteResult::DiskFull;
            QTest::addRow("%s, failing sync", Way)
                << Private << WriteFault::SyncFails << PrivateWriteResult::Failed;
        }
    }

    // A write the system cuts short is carried on to the last byte; one that
    // finds the device full or cannot sync leaves the old bytes, and no
    // staging file, behind.
    void writeFaults()
    {
        QFETCH(bool, privateFolder);
        QFETCH(WriteFault, fault);
        QFETCH(PrivateWriteResult, result);
        const QString Folder = UserTempFolder(Folders->Temp);
        QVERIFY(PrepareUserTempFolder(Folder));
        const QString Path = Folder + QStringLiteral("/Evaluation.tmp");
        QVERIFY(Write(Path, "old"));
        const QByteArray Bytes = Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp"));

        QString Reason;
        const PrivateWriteResult Written = privateFolder
                                               ? WritePrivateFile(Folder, QStringLiteral("Evaluation.tmp"),
                                                                  Bytes, &Reason, FaultySeams(fault))
                                               : WriteWholeFile(Path, Bytes, &Reason, FaultySeams(fault));
        QCOMPARE(Written, result);
        QCOMPARE(Read(Path), WritesAll(fault) ? Bytes : QByteArray("old"));
        QCOMPARE(Entries(Folder), QStringList{QStringLiteral("Evaluation.tmp")});
        if (result == PrivateWriteResult::Failed)
            QVERIFY(!Reason.isEmpty());
    }

    void syncBeforeTheName_data()
    {
        QTest::addColumn<bool>("privateFolder");
        QTest::newRow("private file") << true;
        QTest::newRow("whole file") << false;
    }

    // The sync comes once every byte is in the staging file and before that
    // file takes the name, which holds its old bytes until then.
    void syncBeforeTheName()
    {
        QFETCH(bool, privateFolder);
        const QString Folder = UserTempFolder(Folders->Temp);
        QVERIFY(PrepareUserTempFolder(Folder));
        const QString Path = Folder + QStringLiteral("/Evaluation.tmp");
        QVERIFY(Write(Path, "old"));
        const QByteArray Bytes = Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp"));
        QList<QByteArray> Seen; // at each sync: the name's bytes, then the other files'
        WriteSeams Seams;
        Seams.Sync = [&] {
            Seen.append(Read(Path));
            for (const QString &Entry : Entries(Folder)) {
                if (Entry != u"Evaluation.tmp")
                    Seen.append(Read(Folder + u'/' + Entry));
            }
            return true;
        };

        const PrivateWriteResult Written =
            privateFolder ? WritePrivateFile(Folder, QStringLiteral("Evaluation.tmp"), Bytes, nullptr, Seams)
                          : WriteWholeFile(Path, Bytes, nullptr, Seams);
        QCOMPARE(Written, PrivateWriteResult::Written);
        QCOMPARE(Seen, (QList<QByteArray>{"old", Bytes}));
        QCOMPARE(Read(Path), Bytes);
    }

    void folderOwner_data()
    {
        QTest::addColumn<bool>("own"); // the folder belongs to the account expected
        QTest::newRow("this account's folder") << true;
        QTest::newRow("another account's folder") << false;
    }

    // A private folder that belongs to another account is neither written to
    // nor emptied, whoever runs the test.
    void folderOwner()
    {
#ifdef Q_OS_WIN
        QSKIP("The temporary folder of a Windows account is its own.");
#endif
        QFETCH(bool, own);
        const QString Folder = UserTempFolder(Folders->Temp);
        QVERIFY(PrepareUserTempFolder(Folder));
        const QString Path = Folder + QStringLiteral("/Evaluation.tmp");
        QVERIFY(Write(Path, "old"));
        const uint Owner = QFileInfo(Folder).ownerId();
        WriteSeams Seams;
        Seams.FolderOwner = own ? Owner : Owner + 1;

        QCOMPARE(PrepareUserTempFolder(Folder, Seams), own);
        QCOMPARE(WritePrivateFile(Folder, QStringLiteral("Evaluation.tmp"), "answers", nullptr, Seams),
                 own ? PrivateWriteResult::Written : PrivateWriteResult::FolderRefused);
        QCOMPARE(Read(Path), own ? QByteArray("answers") : QByteArray("old"));
        QCOMPARE(RemovePrivateFile(Folder, QStringLiteral("Evaluation.tmp"), Seams), own);
        QCOMPARE(QFileInfo::exists(Path), !own);
    }

    void moveWithoutReplacing_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<MoveResult>("result");
        QTest::newRow("free name") << false << true << MoveResult::Moved;
        QTest::newRow("taken name") << true << true << MoveResult::TargetExists;
        QTest::newRow("no source") << false << false << MoveResult::Failed;
    }

    void moveWithoutReplacing()
    {
        QFETCH(bool, targetExists);
        QFETCH(bool, sourceExists);
        QFETCH(MoveResult, result);
        const QString From = Folders->Desktop + QStringLiteral("/staged");
        const QString To = Folders->Desktop + QStringLiteral("/Child 1.xml");
        if (sourceExists)
            QVERIFY(Write(From, "new"));
        if (targetExists)
            QVERIFY(Write(To, "old"));

        QCOMPARE(MoveWithoutReplacing(From, To), result);
        QCOMPARE(Read(To), result == MoveResult::Moved ? "new" : targetExists ? "old" : "");
        QCOMPARE(QFileInfo::exists(From), sourceExists && result != MoveResult::Moved);
    }
};

QTEST_GUILESS_MAIN(TestUserFiles)
#include "tst_userfiles.moc"
