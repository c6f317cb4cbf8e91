// The platform's private-file operations: a write that stays in the folder it
// checked, carries a short write on, keeps the old bytes when the device is
// full or the sync fails, and refuses another account's folder; and a move
// that never replaces.
#include "platform/core/UserFiles.h"
#include "support/FileGuards.h"
#include "support/TempFolders.h"
#include "support/WriteFaults.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

// Before each row a new TempFolders is made and after it the old one is released, so every row
// starts from its own Temp and Desktop folders and no row sees files another row left.
class TestUserFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempFolders> Folders;

private slots:
    void init() { Folders = std::make_unique<TempFolders>(); }
    void cleanup() { Folders.reset(); }

    void backupWriteStaysInCheckedFolder_data()
    {
        // swap names what is done to the paths between the check and the write; result is what
        // WritePrivateFile must return afterwards.
        QTest::addColumn<QString>("swap");
        QTest::addColumn<PrivateWriteResult>("result");
        QTest::newRow("folder swapped for a link to another folder")
            << QStringLiteral("folder link") << PrivateWriteResult::Written;
        QTest::newRow("folder moved away") << QStringLiteral("folder moved") << PrivateWriteResult::Written;
        // Only this row expects NotReplaced: the name itself is taken by a link, and the test
        // expects that link to be left in place and the Victim file untouched.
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
        // Folder is the private folder under Temp; Home lies on the Desktop, outside it, and holds
        // a file of the same name whose bytes must survive every row.
        const QString Folder = UserTempFolder(Folders->Temp);
        QVERIFY(PrepareUserTempFolder(Folder));
        const QString Moved = Folders->Temp + QStringLiteral("/moved");
        const QString Home = Folders->Desktop + QStringLiteral("/home");
        QVERIFY(QDir().mkdir(Home));
        const QString Victim = Home + QStringLiteral("/Evaluation.tmp");
        QVERIFY(Write(Victim, "the victim's own file"));
        bool Swapped = false;
        // Runs through the AfterCheck seam, between the check of the folder and the write. For
        // "file link" it plants a link at the file's name pointing at Victim; otherwise it renames
        // Folder to Moved and, for "folder link", also puts a link to Home where Folder stood.
        // Swapped records whether every step worked.
        const auto Swap = [&] {
            if (swap == u"file link") {
                Swapped = QFile::link(Victim, Folder + QStringLiteral("/Evaluation.tmp"));
                return;
            }
            Swapped = QDir().rename(Folder, Moved);
            if (swap == u"folder link")
                Swapped = Swapped && QFile::link(Home, Folder);
        };

        // The designated initializer sets only AfterCheck, leaving every other seam at its
        // default, so the swap is the only thing injected.
        QCOMPARE(WritePrivateFile(Folder, QStringLiteral("Evaluation.tmp"), "answers", nullptr,
                                  {.AfterCheck = Swap}),
                 result);
        // Without this, a swap that failed would leave Folder as it was and the row would pass
        // without testing anything.
        QVERIFY(Swapped);
        QCOMPARE(Read(Victim), "the victim's own file");
        // Home must still hold only its own file: nothing was written into it through the folder
        // link.
        QCOMPARE(Entries(Home), QStringList{QStringLiteral("Evaluation.tmp")});
        if (result == PrivateWriteResult::Written) {
            // For Written rows the bytes went to the folder that was checked, now found at Moved,
            // and no staging file stayed beside them.
            QCOMPARE(Read(Moved + QStringLiteral("/Evaluation.tmp")), "answers");
            QCOMPARE(Entries(Moved), QStringList{QStringLiteral("Evaluation.tmp")});
        } else {
            // For the NotReplaced row the planted link is still there and no staging file stayed
            // beside it.
            QVERIFY(QFileInfo(Folder + QStringLiteral("/Evaluation.tmp")).isSymLink());
            QCOMPARE(Entries(Folder), QStringList{QStringLiteral("Evaluation.tmp")});
        }
    }

    void writeFaults_data()
    {
        QTest::addColumn<bool>("privateFolder"); // WritePrivateFile, or WriteWholeFile
        QTest::addColumn<WriteFault>("fault");
        QTest::addColumn<PrivateWriteResult>("result");
        // Each fault is tried through both entry points, so there are eight rows, named for
        // example "whole file, failing sync".
        for (const bool Private : {true, false}) {
            const char *Way = Private ? "private file" : "whole file";
            QTest::addRow("%s, short writes", Way)
                << Private << WriteFault::ShortWrites << PrivateWriteResult::Written;
            // The rows expect a write that returns nothing to end as DiskFull, like a device that
            // fills part-way, rather than to be retried.
            QTest::addRow("%s, a write of nothing", Way)
                << Private << WriteFault::NothingWritten << PrivateWriteResult::DiskFull;
            QTest::addRow("%s, device full part-way", Way)
                << Private << WriteFault::FullPartWay << PrivateWriteResult::DiskFull;
            // Only the failing sync gives Failed, and only for it does the test below require a
            // Reason.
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
        // QFINDTESTDATA finds the data file relative to the test's source or build folder, so the
        // bytes written are the same on every machine.
        const QByteArray Bytes = Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp"));

        QString Reason;
        // FaultySeams(fault) gives seams that inject the fault; the same seams go to both
        // functions, so both must react to it in the same way.
        const PrivateWriteResult Written = privateFolder
                                               ? WritePrivateFile(Folder, QStringLiteral("Evaluation.tmp"),
                                                                  Bytes, &Reason, FaultySeams(fault))
                                               : WriteWholeFile(Path, Bytes, &Reason, FaultySeams(fault));
        QCOMPARE(Written, result);
        // WritesAll(fault) tells whether the fault still lets every byte land, as with short
        // writes; for every other fault the name must still hold "old".
        QCOMPARE(Read(Path), WritesAll(fault) ? Bytes : QByteArray("old"));
        // Only the target name is left in the folder, so any staging file the write made was
        // removed, whatever the outcome.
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
        // Called where the write syncs: it reads the name first, then every other file in the
        // folder, and returns true so the write goes on.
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
        // Seen has exactly two entries, so the sync ran once, the name still held "old" at that
        // moment, and the one other file, the staging file, already held all of Bytes.
        QCOMPARE(Seen, (QList<QByteArray>{"old", Bytes}));
        // Only after the sync does the name hold the new bytes.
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
        // On Windows the test is skipped before any data is fetched.
        QSKIP("The temporary folder of a Windows account is its own.");
#endif
        QFETCH(bool, own);
        const QString Folder = UserTempFolder(Folders->Temp);
        QVERIFY(PrepareUserTempFolder(Folder));
        const QString Path = Folder + QStringLiteral("/Evaluation.tmp");
        QVERIFY(Write(Path, "old"));
        // Owner is the folder's real owner; FolderOwner sets the account the code expects, so
        // Owner + 1 makes the folder look foreign without changing who owns it.
        const uint Owner = QFileInfo(Folder).ownerId();
        WriteSeams Seams;
        Seams.FolderOwner = own ? Owner : Owner + 1;

        // With a foreign owner, preparing the folder returns false, the write returns
        // FolderRefused, and removal returns false and leaves the file.
        QCOMPARE(PrepareUserTempFolder(Folder, Seams), own);
        QCOMPARE(WritePrivateFile(Folder, QStringLiteral("Evaluation.tmp"), "answers", nullptr, Seams),
                 own ? PrivateWriteResult::Written : PrivateWriteResult::FolderRefused);
        QCOMPARE(Read(Path), own ? QByteArray("answers") : QByteArray("old"));
        QCOMPARE(RemovePrivateFile(Folder, QStringLiteral("Evaluation.tmp"), Seams), own);
        // The file is gone only when the folder was this account's own.
        QCOMPARE(QFileInfo::exists(Path), !own);
    }

    void stagingParts_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("ours");
        QTest::newRow("16 hexadecimal digits") << QStringLiteral("03fa9c1e7b2d4f60") << true;
        QTest::newRow("16 letters that are not hexadecimal digits")
            << QStringLiteral("ghijklmnopqrstuv") << false;
        // Upper-case hexadecimal digits are refused, so the check tells case apart.
        QTest::newRow("capitals") << QStringLiteral("03FA9C1E7B2D4F60") << false;
        QTest::newRow("15 digits") << QStringLiteral("03fa9c1e7b2d4f6") << false;
        QTest::newRow("17 digits") << QStringLiteral("03fa9c1e7b2d4f601") << false;
        QTest::newRow("a blank among them") << QStringLiteral("03fa9c1e 7b2d4f6") << false;
    }

    // The clean-up tells the staging names it made by their random part: every
    // part made has exactly 16 lowercase hexadecimal digits, leading zeros
    // included (one part in 16 begins with one).
    void stagingParts()
    {
        QFETCH(QString, part);
        QFETCH(bool, ours);
        QCOMPARE(IsStagingPart(part), ours);
        const QRegularExpression Made(QStringLiteral("^[0-9a-f]{16}$"));
        int LeadingZeros = 0;
        // With one part in 16 starting with '0', the chance that none of 2000 parts does is
        // (15/16)^2000, about e^-129, so LeadingZeros > 0 shows that leading zeros are kept rather
        // than dropped.
        for (int Draw = 0; Draw < 2000; ++Draw) {
            const QString Part = NewStagingPart();
            // qPrintable(Part) puts the failing part in the message.
            QVERIFY2(Made.match(Part).hasMatch() && IsStagingPart(Part), qPrintable(Part));
            LeadingZeros += Part.startsWith(u'0') ? 1 : 0;
        }
        QVERIFY(LeadingZeros > 0);
    }

    void newPrivateFile_data()
    {
        QTest::addColumn<QString>("present"); // what stands at the name: "", "file", "link", "folder"
        QTest::addColumn<PrivateWriteResult>("result");
        QTest::newRow("a free name") << QString() << PrivateWriteResult::Written;
        QTest::newRow("a file") << QStringLiteral("file") << PrivateWriteResult::NotReplaced;
        QTest::newRow("a link") << QStringLiteral("link") << PrivateWriteResult::NotReplaced;
        // A dangling link counts as something at the name, though nothing exists at its target.
        QTest::newRow("a dangling link") << QStringLiteral("dangling") << PrivateWriteResult::NotReplaced;
        QTest::newRow("a folder") << QStringLiteral("folder") << PrivateWriteResult::NotReplaced;
    }

    // A file written under a new name never takes the place of anything, and
    // no staging file stays behind either way.
    void newPrivateFile()
    {
        QFETCH(QString, present);
        QFETCH(PrivateWriteResult, result);
        const QString Folder = UserTempFolder(Folders->Temp);
        QVERIFY(PrepareUserTempFolder(Folder));
        const QString Name = QStringLiteral("Evaluation 2026-01-02 03-04-05.tmp");
        const QString Path = Folder + u'/' + Name;
        // Elsewhere lies outside Folder and is what the "link" row points at; its bytes must not
        // change.
        const QString Elsewhere = Folders->Desktop + QStringLiteral("/elsewhere");
        QVERIFY(Write(Elsewhere, "elsewhere"));
        if (present == u"file")
            QVERIFY(Write(Path, "old"));
        else if (present == u"link")
            QVERIFY(QFile::link(Elsewhere, Path));
        else if (present == u"dangling")
            QVERIFY(QFile::link(Folders->Desktop + QStringLiteral("/nothing"), Path));
        else if (present == u"folder")
            QVERIFY(QDir().mkdir(Path));

        QCOMPARE(WriteNewPrivateFile(Folder, Name, "answers"), result);
        // In every row the folder lists Name alone: no staging file stays, and whatever stood at
        // the name is not removed.
        QCOMPARE(Entries(Folder), QStringList{Name});
        QCOMPARE(Read(Elsewhere), "elsewhere");
        // Nothing was created through the dangling link.
        QVERIFY(!QFileInfo::exists(Folders->Desktop + QStringLiteral("/nothing")));
        if (present.isEmpty()) {
            QCOMPARE(Read(Path), "answers");
            // 0600 means the owner may read and write and no one else has any access.
            QCOMPARE(Mode(Path), 0600);
        } else if (present == u"file") {
            QCOMPARE(Read(Path), "old");
        }
    }

    void matchPrivateFile_data()
    {
        QTest::addColumn<QString>("present"); // what stands at the name
        QTest::addColumn<PrivateFileMatch>("match");
        QTest::newRow("nothing") << QString() << PrivateFileMatch::Missing;
        QTest::newRow("the same bytes") << QStringLiteral("answers") << PrivateFileMatch::Same;
        // The same length with one byte changed, so comparing sizes alone would not tell these
        // bytes apart.
        QTest::newRow("other bytes of the same length")
            << QStringLiteral("answerz") << PrivateFileMatch::Differs;
        QTest::newRow("a longer file") << QStringLiteral("answers and more") << PrivateFileMatch::Differs;
        // Values in angle brackets are markers for what to put at the name, not file contents;
        // "<empty>" writes a file of no bytes.
        QTest::newRow("an empty file") << QStringLiteral("<empty>") << PrivateFileMatch::Differs;
        // A link to a file holding the same bytes is still NotAFile: only a regular file at the
        // name is read.
        QTest::newRow("a link to the same bytes") << QStringLiteral("<link>") << PrivateFileMatch::NotAFile;
        QTest::newRow("a folder") << QStringLiteral("<folder>") << PrivateFileMatch::NotAFile;
        QTest::newRow("a FIFO") << QStringLiteral("<fifo>") << PrivateFileMatch::NotAFile;
    }

    // Whether the backup at a name is still the one written: only a regular
    // file of exactly those bytes is; a FIFO is never opened to wait on.
    void matchPrivateFile()
    {
        QFETCH(QString, present);
        QFETCH(PrivateFileMatch, match);
        const QString Folder = UserTempFolder(Folders->Temp);
        QVERIFY(PrepareUserTempFolder(Folder));
        const QString Path = Folder + QStringLiteral("/Evaluation.tmp");
        const QString Same = Folders->Desktop + QStringLiteral("/same");
        QVERIFY(Write(Same, "answers"));
        if (present == u"<link>") {
            QVERIFY(QFile::link(Same, Path));
        } else if (present == u"<folder>") {
            QVERIFY(QDir().mkdir(Path));
        } else if (present == u"<fifo>") {
            // Where MakeFifo fails, the file system has no FIFOs and the row is skipped.
            if (!MakeFifo(Path))
                QSKIP("No FIFO in this file system.");
        } else if (!present.isEmpty()) {
            QVERIFY(Write(Path, present == u"<empty>" ? QByteArray() : present.toUtf8()));
            QVERIFY(Age(Path, 3600));
        }
        QDateTime Modified;
        QCOMPARE(MatchPrivateFile(Folder, QStringLiteral("Evaluation.tmp"), "answers", &Modified), match);
        // Modified is compared only for Same and Differs, the rows where a regular file stood at
        // the name.
        if (match == PrivateFileMatch::Same || match == PrivateFileMatch::Differs)
            QCOMPARE(Modified, QFileInfo(Path).lastModified());
        // Even with the right file in place, a folder whose owner is not the one expected gives
        // FolderRefused; the real owner plus one can never match.
        WriteSeams Foreign;
        Foreign.FolderOwner = QFileInfo(Folder).ownerId() + 1;
        QCOMPARE(MatchPrivateFile(Folder, QStringLiteral("Evaluation.tmp"), "answers", nullptr, Foreign),
                 PrivateFileMatch::FolderRefused);
    }

    void renamePrivateFile_data()
    {
        QTest::addColumn<QString>("source"); // "file", "link" or "" (nothing)
        QTest::addColumn<bool>("targetTaken");
        QTest::addColumn<MoveResult>("result");
        QTest::newRow("a file to a free name") << QStringLiteral("file") << false << MoveResult::Moved;
        QTest::newRow("a file to a taken name") << QStringLiteral("file") << true << MoveResult::TargetExists;
        // A link at the source name gives Failed, and the file it points at keeps its bytes.
        QTest::newRow("a link") << QStringLiteral("link") << false << MoveResult::Failed;
        QTest::newRow("nothing") << QString() << false << MoveResult::Failed;
    }

    // A backup kept aside takes a free name only, and is its owner's only.
    void renamePrivateFile()
    {
        QFETCH(QString, source);
        QFETCH(bool, targetTaken);
        QFETCH(MoveResult, result);
        const QString Folder = UserTempFolder(Folders->Temp);
        QVERIFY(PrepareUserTempFolder(Folder));
        const QString From = Folder + QStringLiteral("/Evaluation.tmp");
        const QString To = Folder + QStringLiteral("/Evaluation 2026-01-02 03-04-05.tmp");
        const QString Elsewhere = Folders->Desktop + QStringLiteral("/elsewhere");
        QVERIFY(Write(Elsewhere, "elsewhere"));
        if (source == u"file") {
            QVERIFY(Write(From, "earlier"));
            QVERIFY(QFile::setPermissions(From, QFileDevice::Permissions(0x6644))); // rw-r--r--
        } else if (source == u"link") {
            QVERIFY(QFile::link(Elsewhere, From));
        }
        if (targetTaken)
            QVERIFY(Write(To, "taken"));

        QString Reason;
        // The folder and two bare names are passed; the target's name is taken from To with
        // QFileInfo.
        QCOMPARE(
            RenamePrivateFile(Folder, QStringLiteral("Evaluation.tmp"), QFileInfo(To).fileName(), &Reason),
            result);
        // Reason is filled exactly when the result is Failed; TargetExists leaves it empty.
        QCOMPARE(Reason.isEmpty(), result != MoveResult::Failed);
        QCOMPARE(Read(Elsewhere), "elsewhere");
        if (result == MoveResult::Moved) {
            QCOMPARE(Read(To), "earlier");
            // The file was rw-r--r-- before the move and must be 0600 after it, so the move also
            // narrows its mode.
            QCOMPARE(Mode(To), 0600);
            QVERIFY(!QFileInfo::exists(From));
        } else if (targetTaken) {
            QCOMPARE(Read(To), "taken");
            // When the name is taken, neither file changes.
            QCOMPARE(Read(From), "earlier");
        }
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
        // When nothing was moved and no target existed, the test expects Read of the missing file
        // to give an empty value.
        QCOMPARE(Read(To), result == MoveResult::Moved ? "new" : targetExists ? "old" : "");
        // From remains exactly when it existed and was not moved.
        QCOMPARE(QFileInfo::exists(From), sourceExists && result != MoveResult::Moved);
    }
};

// Runs the tests under a QCoreApplication; no GUI is needed for these file operations.
QTEST_GUILESS_MAIN(TestUserFiles)
#include "tst_userfiles.moc"
