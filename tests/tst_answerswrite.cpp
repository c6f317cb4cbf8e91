// One write of an answers file: its bytes, what it replaces, what it leaves
// alone, and how it fails.
#include "model/Commons.h"
#include "results/ResultsFiles.h"
#include "results/ResultsWriter.h"
#include "support/CrashFixture.h"
#include "support/FileGuards.h"
#include "support/StoreFixture.h"
#include "support/WriteFaults.h"

#include <QDir>
#include <QtTest>

#include <optional>

namespace {

// The text that the error of every failing faultyWrite row except a failing sync must end with; it
// is kept whole here so that each check compares against exactly the same wording.
const QString DiskFull = QStringLiteral("Записаны не все данные: возможно, на диске нет места.");

} // namespace

// Each test function, and each of its data rows, runs between the fixture's Open in init and Close
// in cleanup, so Store, Person, Folders, Writes and Dialogs are set up anew for every row.
class TestAnswersWrite : public QObject, StoreFixture
{
    Q_OBJECT

private slots:
    void init() { Open(); }
    void cleanup() { Close(); }

    void backupExampleByteForByte()
    {
        // BackupFileName gives a native path; writing to it is what one backup tick does, and the
        // result is compared byte for byte with the stored sample document.
        const QString Path = Store->BackupFileName();
        QVERIFY(Store->WriteResultsFile(Path, *Person, Institution, Respondent));
        QCOMPARE(Read(Path), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        QCOMPARE(QFileInfo(Path).fileName(), QStringLiteral("Evaluation.tmp"));
        QCOMPARE(Writes.size(), 1);
        QCOMPARE(Writes.at(0).Organization, Institution);
        QCOMPARE(Writes.at(0).RespondentName, Respondent);
        // A backup is recorded with the same path as both its results file and its attachment
        // file.
        QCOMPARE(Writes.at(0).ResultsFile, Path);
        QCOMPARE(Writes.at(0).AttachmentFile, Path);
        QVERIFY(Dialogs->Messages.isEmpty());
    }

    void backupReplacesBackup()
    {
        // WriteBackup leaves one backup already at Path; the write below must replace it, with a
        // different institution and a changed answer, so that the new bytes differ from the old.
        const QString Path = WriteBackup();
        QVERIFY(!Path.isEmpty());
        Person->Artifacts.at(1)->Answers[0] = QStringLiteral("а");
        QVERIFY(Store->WriteResultsFile(Path, *Person, QStringLiteral("Гимназия"), Respondent));
        // The expected document is built on its own by ResultsDocument rather than read back from
        // the earlier backup, so any stale byte from the first write would show.
        QCOMPARE(Read(Path), ResultsDocument(*Person, QStringLiteral("Гимназия"), QStringLiteral("К17")));
        QCOMPARE(Writes.size(), 1);
        QCOMPARE(Writes.at(0).Organization, QStringLiteral("Гимназия"));
        // Exactly one entry remains beside it: replacing leaves neither a staging file nor a copy
        // set aside.
        QCOMPARE(Entries(QFileInfo(Path).absolutePath()), QStringList{QStringLiteral("Evaluation.tmp")});
    }

    void backupNotReplaceable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("a link") << QStringLiteral("link");
        QTest::newRow("this run's backup made read-only") << QStringLiteral("read-only");
    }

    // What stands at the backup's path and can neither be replaced nor moved
    // aside stays as it is.
    void backupNotReplaceable()
    {
        QFETCH(QString, kind);
        // Root may write any file: the check then reads the owner's rights,
        // as they bind on every other account.
        WriteSeams Seams;
        // Writing is a store of its own so that these seams apply to it; its writes still land in
        // the fixture's Writes list through the callback.
        Seams.OwnerRightsOnly = !RightsBind(Folders->Temp);
        const TResultsStore Writing([this](const TWrittenFile &File) { Writes.append(File); }, *Folders,
                                    Seams);
        const QString Path = Writing.BackupFileName();
        const QString Victim = Folders->Desktop + QStringLiteral("/victim.txt");
        QVERIFY(Write(Victim, "keep"));
        QByteArray Old;
        // Each kind puts something at the backup's path that cannot be replaced: a folder, a link
        // to a file outside, or this run's own backup reduced to owner-read only (0400).
        if (kind == u"folder") {
            QVERIFY(QDir().mkdir(Path));
        } else if (kind == u"link") {
            QVERIFY(QFile::link(Victim, Path));
        } else {
            // The read-only case first writes a real backup and keeps its bytes; Writes is cleared
            // so that only the failing write below would be counted.
            QVERIFY(Writing.WriteResultsFile(Path, *Person, Institution, Respondent));
            Old = Read(Path);
            Writes.clear();
            QVERIFY(QFile::setPermissions(Path, QFileDevice::ReadOwner));
        }
        // A changed answer makes any replacement differ from Old, so an unexpected overwrite
        // cannot pass unseen.
        Person->Artifacts.at(0)->Answers[2] = QStringLiteral("б");

        // This failure is returned as false, not raised, and is told once through a dialog naming
        // the path.
        QVERIFY(!Writing.WriteResultsFile(Path, *Person, Institution, Respondent));
        QCOMPARE(Dialogs->Messages, QStringList{CannotClear + Path});
        QVERIFY(Writes.isEmpty());
        // The link points at the victim; the file it leads to must keep its content whether or not
        // the link is followed.
        QCOMPARE(Read(Victim), "keep");
        if (kind == u"folder")
            QVERIFY(QFileInfo(Path).isDir());
        else if (kind == u"link")
            QVERIFY(QFileInfo(Path).isSymLink());
        else
            QCOMPARE(Read(Path), Old);
        // Nothing is moved aside or left half-written next to the blocked entry.
        QCOMPARE(Entries(QFileInfo(Path).absolutePath()), QStringList{QStringLiteral("Evaluation.tmp")});
    }

    void unmovableOrReadOnlyBackup_data()
    {
        // Only five of the eight combinations are listed; each row sets the three columns below.
        QTest::addColumn<bool>("earlier");     // an earlier run's backup, or this run's
        QTest::addColumn<bool>("disk");        // a read-only disk, or an immutable file
        QTest::addColumn<bool>("defaultRoom"); // the system's default temporary folder takes it
        QTest::newRow("earlier run's immutable backup") << true << false << true;
        QTest::newRow("earlier run's immutable backup, no default folder") << true << false << false;
        QTest::newRow("own backup on a read-only disk") << false << true << true;
        QTest::newRow("own backup on a read-only disk, no default folder") << false << true << false;
        QTest::newRow("earlier run's backup on a read-only disk") << true << true << true;
    }

    // A backup that can be neither kept aside nor replaced stays as it is;
    // the tick's write goes to the system's default temporary folder, and
    // where that fails too, the error tells why, not that a file could not
    // be cleared.
    void unmovableOrReadOnlyBackup()
    {
        QFETCH(bool, earlier);
        QFETCH(bool, disk);
        QFETCH(bool, defaultRoom);
        std::optional<TinyDisk> Disk;
        if (disk) {
            // The temporary folder is placed on a small disk of its own so that it can later be
            // made read-only as a whole.
            Disk.emplace(Folders->Temp);
            LUMERA_MOUNTED_OR_IN_NAMESPACE(*Disk)
        }
        if (!defaultRoom) {
            // With a file where the default temporary folder should be, no user folder can be made
            // under it, so the fallback write must fail.
            QVERIFY(QDir(Folders->DefaultTemp).removeRecursively());
            QVERIFY(Write(Folders->DefaultTemp, "a file where the folder should be"));
        }
        const QString Path = Store->BackupFileName();
        if (earlier) {
            // An earlier run's backup is a plain file this store never wrote; this run's is
            // written by the store and its record cleared.
            QVERIFY(Write(Path, "an earlier respondent's answers"));
        } else {
            QVERIFY(Store->WriteResultsFile(Path, *Person, Institution, Respondent));
            Writes.clear();
        }
        // The bytes are taken before locking, because every row ends by checking that the locked
        // backup was not touched.
        const QByteArray Old = Read(Path);
        std::optional<Immutable> Attribute;
        if (disk) {
            QVERIFY(Disk->MakeReadOnly());
        } else {
            Attribute.emplace(Path);
            // The immutable attribute may be unavailable; the row is skipped rather than failed.
            if (!Attribute->Set)
                QSKIP("chattr +i is not possible here (it needs root and a file system with the attribute).");
        }
        Person->Artifacts.at(0)->Answers[2] = QStringLiteral("б");
        // The written document uses the names after CleanName, so the expected one is built from
        // the same cleaned values.
        const QByteArray New = ResultsDocument(*Person, CleanName(Institution), CleanName(Respondent));

        if (defaultRoom) {
            const QString Instead =
                Native(UserTempFolder(Folders->DefaultTemp) + QStringLiteral("/Evaluation.tmp"));
            // The write is asked for the original Path, yet succeeds by writing to Instead, which
            // is also what the recorded write names.
            QVERIFY(Store->WriteResultsFile(Path, *Person, Institution, Respondent));
            QCOMPARE(Read(Instead), New);
            QCOMPARE(Writes.size(), 1);
            QCOMPARE(Writes.last().ResultsFile, Instead);
        } else {
            const QString Error =
                ErrorOf([&] { Store->WriteResultsFile(Path, *Person, Institution, Respondent); });
            // The error names the path the caller asked for, not the fallback it tried, followed
            // by a carriage return and the reason.
            QVERIFY2(Error.startsWith(QStringLiteral("Ошибка записи файла ") + Path + u'\r'),
                     qPrintable(Error));
            // On the read-only disk the reason is the read-only text; for the immutable earlier
            // backup it is a fixed phrase about that leftover backup, not the cannot-clear notice.
            if (disk)
                QVERIFY2(Error.endsWith(QStringLiteral("Диск или папка доступны только для чтения.")),
                         qPrintable(Error));
            else
                QVERIFY2(Error.contains(QStringLiteral("резервной копии ответов, оставшейся от прежнего")),
                         qPrintable(Error));
            QVERIFY(Writes.isEmpty());
        }
        // No row raises a dialog: the refusal reaches the caller through the return value or the
        // error.
        QVERIFY(Dialogs->Messages.isEmpty());
        QCOMPARE(Read(Path), Old);
        // The locked backup stays alone in its folder, with no staging file beside it.
        QCOMPARE(Entries(QFileInfo(Path).absolutePath()), QStringList{QStringLiteral("Evaluation.tmp")});
    }

    void staleStagingFiles_data()
    {
        QTest::addColumn<QString>("write"); // "backup" or "final save"
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // "file", "link" or "folder"
        QTest::addColumn<bool>("stale");
        QTest::addColumn<bool>("removed");
        const QString Backup = QStringLiteral("backup");
        const QString Final = QStringLiteral("final save");
        const QString File = QStringLiteral("file");
        // The random part the program makes: 16 lowercase hexadecimal digits.
        const QString R = QStringLiteral("03fa9c1e7b2d4f60");
        const QString R2 = QStringLiteral("9e00b1c2d3e4f5a6");
        QTest::newRow("backup's staging file")
            << Backup << QStringLiteral(".Evaluation.tmp.") + R + QStringLiteral(".part") << File << true
            << true;
        QTest::newRow("backup's, still fresh")
            << Backup << QStringLiteral(".Evaluation.tmp.") + R + QStringLiteral(".part") << File << false
            << false;
        QTest::newRow("backup's name, a link")
            << Backup << QStringLiteral(".Evaluation.tmp.") + R + QStringLiteral(".part")
            << QStringLiteral("link") << true << false;
        QTest::newRow("backup's name, a folder")
            << Backup << QStringLiteral(".Evaluation.tmp.") + R + QStringLiteral(".part")
            << QStringLiteral("folder") << true << false;
        // Without the random part the name does not match, so the entry stays although it is
        // stale.
        QTest::newRow("no random part") << Backup << ".Evaluation.tmp.part" << File << true << false;
        QTest::newRow("capitals in the random part")
            << Backup << QStringLiteral(".Evaluation.tmp.") + R.toUpper() + QStringLiteral(".part") << File
            << true << false;
        QTest::newRow("a word for the random part")
            << Backup << ".Evaluation.tmp.mynotes.part" << File << true << false;
        // R.left(15) keeps 15 digits and R plus "0" makes 17; both miss the required 16 and stay.
        QTest::newRow("a random part one digit short")
            << Backup << QStringLiteral(".Evaluation.tmp.") + R.left(15) + QStringLiteral(".part") << File
            << true << false;
        QTest::newRow("a random part one digit long")
            << Backup << QStringLiteral(".Evaluation.tmp.") + R + QStringLiteral("0.part") << File << true
            << false;
        QTest::newRow("16 letters that are not hexadecimal digits")
            << Backup << ".Evaluation.tmp.ghijklmnopqrstuv.part" << File << true << false;
        QTest::newRow("another file's")
            << Backup << QStringLiteral(".notes.txt.") + R + QStringLiteral(".part") << File << true << false;
        // For the final save the results file's staging name has no leading dot, and it is removed
        // when stale.
        QTest::newRow("results file's staging file")
            << Final << QStringLiteral("Child 4.xml.") + R + QStringLiteral(".part") << File << true << true;
        // A staging name built on another staging name, each with its own 16 digits, is also taken
        // as ours and removed.
        QTest::newRow("its own staging file")
            << Final
            << QStringLiteral(".Child 4.xml.") + R + QStringLiteral(".part.") + R2 + QStringLiteral(".part")
            << File << true << true;
        QTest::newRow("results file's, still fresh")
            << Final << QStringLiteral("Child 4.xml.") + R + QStringLiteral(".part") << File << false
            << false;
        QTest::newRow("not a results file's")
            << Final << QStringLiteral("Child four.xml.") + R + QStringLiteral(".part") << File << true
            << false;
        // "Child 01" has a leading zero, a number the program never writes, so the entry is not
        // taken as a staging file.
        QTest::newRow("a number the program never writes")
            << Final << QStringLiteral("Child 01.xml.") + R + QStringLiteral(".part") << File << true
            << false;
        QTest::newRow("16 letters that are not hexadecimal digits, results file")
            << Final << "Child 4.xml.ghijklmnopqrstuv.part" << File << true << false;
        QTest::newRow("a short word for the random part")
            << Final << "Child 1.xml.x.part" << File << true << false;
        QTest::newRow("a word for its random part")
            << Final << "Child 1.xml.old.part" << File << true << false;
        QTest::newRow("a word for the inner random part")
            << Final << QStringLiteral(".Child 4.xml.") + R + QStringLiteral(".part.old.part") << File << true
            << false;
        // A bare results file name, stale or not, is not a staging file and stays.
        QTest::newRow("a staging file's name alone") << Final << "Child 4.xml" << File << true << false;
    }

    // What a killed write left beside the file goes at the next write into
    // its folder; what another write may still be busy with, and anything
    // that is not a file of ours, stays.
    void staleStagingFiles()
    {
        QFETCH(QString, write);
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, stale);
        QFETCH(bool, removed);
        const bool Backup = write == u"backup";
        // The backup's folder is found from BackupFileName's native path, turned back into forward
        // slashes before path() is taken.
        const QString Folder = Backup ? QFileInfo(QDir::fromNativeSeparators(Store->BackupFileName())).path()
                                      : Folders->Assessment();
        QVERIFY(QDir().mkpath(Folder));
        const QString Path = Folder + u'/' + name;
        // Links in the rows point at this file outside the folder, so removing a link must never
        // reach what it leads to.
        const QString Victim = Folders->Desktop + QStringLiteral("/victim.txt");
        QVERIFY(Write(Victim, "keep"));
        if (kind == u"link")
            QVERIFY(QFile::link(Victim, Path));
        else if (kind == u"folder")
            QVERIFY(QDir().mkdir(Path));
        else
            QVERIFY(Write(Path, "a whole copy of the answers"));
        // The entry is aged one minute past, or one minute short of, StaleStagingSeconds, placing
        // it just on either side of the staleness limit.
        QVERIFY(Age(Path, stale ? StaleStagingSeconds + 60 : StaleStagingSeconds - 60));

        // The write into that folder is what sweeps stale entries; a backup tick or a final save
        // is chosen by the row.
        if (Backup)
            QVERIFY(!WriteBackup().isEmpty());
        else
            QVERIFY(Store->SaveResults(*Person, Institution, Respondent));
        QStringList Expected{Backup ? QStringLiteral("Evaluation.tmp") : QStringLiteral("Child 1.xml")};
        if (!removed)
            Expected << name;
        // Sorting is needed before the comparison, since comparing two QStringList values depends
        // on order.
        Expected.sort();
        QCOMPARE(Entries(Folder), Expected);
        // The victim keeps its content even in rows where a link pointing to it is removed.
        QCOMPARE(Read(Victim), "keep");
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
        // The target sits under Temp but is not the backup folder, so the write has no fallback
        // folder to turn to.
        const QString Folder = Folders->Temp + QStringLiteral("/target");
        const QString Path = Native(Folder + QStringLiteral("/Evaluation.tmp"));
        std::optional<ReadOnlyFolder> Locked;
        if (kind == u"file") {
            QVERIFY(Write(Folder, "a file"));
        } else if (kind == u"read-only") {
            QVERIFY(QDir().mkdir(Folder));
            QVERIFY(Write(Path, "old"));
            // The guard keeps the folder read-only while it exists; "old" is already inside so
            // that its survival can be checked.
            Locked.emplace(Folder);
            if (!Locked->Set)
                QSKIP("No way to make a folder read-only for this account here.");
        }

        // ErrorOf yields the text of what the write raised; this failure is raised, not returned
        // as false.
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

    void faultyWrite_data()
    {
        QTest::addColumn<bool>("backup"); // the backup, or a file at a path of its own
        QTest::addColumn<WriteFault>("fault");
        for (const bool Backup : {true, false}) {
            const char *File = Backup ? "backup" : "file elsewhere";
            // Two targets times four faults give eight rows, each named from the target and the
            // fault.
            QTest::addRow("%s, short writes", File) << Backup << WriteFault::ShortWrites;
            QTest::addRow("%s, a write of nothing", File) << Backup << WriteFault::NothingWritten;
            QTest::addRow("%s, device full part-way", File) << Backup << WriteFault::FullPartWay;
            QTest::addRow("%s, failing sync", File) << Backup << WriteFault::SyncFails;
        }
    }

    // What the system does to a write reaches the caller: every byte is
    // written, or an error leaves the old file as it was. A backup's write
    // that fails meets the same fault in the system's default temporary
    // folder.
    void faultyWrite()
    {
        QFETCH(bool, backup);
        QFETCH(WriteFault, fault);
        // The first write is made while Armed is false and must succeed; Armed is set only after
        // it, before the write under test.
        bool Armed = false;
        const TResultsStore Faulty([this](const TWrittenFile &File) { Writes.append(File); }, *Folders,
                                   FaultySeams(fault, &Armed));
        // The file elsewhere sits on the desktop, away from the temporary folders that the backup
        // could fall back to.
        QString Path = Native(Folders->Desktop + QStringLiteral("/answers.xml"));
        if (backup) {
            // The same run's earlier backup.
            Path = Faulty.BackupFileName();
            QVERIFY(Faulty.WriteResultsFile(Path, *Person, Institution, Respondent));
            Writes.clear();
        } else {
            // The file elsewhere is seeded with the sample bytes, so Before is the same document
            // in both kinds of row.
            QVERIFY(Write(Path, Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp"))));
        }
        Armed = true;
        const QByteArray Before = Read(Path);
        QCOMPARE(Before, Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        const auto Large = CrashPerson(true);

        // WritesAll decides whether this fault is one the writer must overcome, ending with every
        // byte written, or one that must end in an error.
        if (WritesAll(fault)) {
            QVERIFY(Faulty.WriteResultsFile(Path, *Large, Institution, Respondent));
            QCOMPARE(Read(Path), ResultsDocument(*Large, CleanName(Institution), CleanName(Respondent)));
            QCOMPARE(Writes.size(), 1);
        } else {
            const QString Error =
                ErrorOf([&] { Faulty.WriteResultsFile(Path, *Large, Institution, Respondent); });
            QVERIFY2(Error.startsWith(QStringLiteral("Ошибка записи файла ") + Path + u'\r'),
                     qPrintable(Error));
            // A failing sync gives its own reason, so only the other faults must end with the
            // DiskFull text.
            if (fault != WriteFault::SyncFails)
                QVERIFY2(Error.endsWith(DiskFull), qPrintable(Error));
            // On failure the file keeps the bytes it had before the write was tried.
            QCOMPARE(Read(Path), Before);
            QVERIFY(Writes.isEmpty());
        }
        // The folder holds only the target, so no staging file survives either outcome.
        QCOMPARE(Entries(QFileInfo(Path).absolutePath()), QStringList{QFileInfo(Path).fileName()});
        if (backup)
            QCOMPARE(Entries(UserTempFolder(Folders->DefaultTemp)), QStringList());
        QVERIFY(Dialogs->Messages.isEmpty());
    }

    void fullDiskKeepsBackup_data()
    {
        QTest::addColumn<bool>("large");       // answers larger than the whole disk
        QTest::addColumn<bool>("filledFirst"); // the disk full before the first backup
        QTest::addColumn<bool>("defaultRoom"); // the system's default temporary folder takes it
        QTest::newRow("answers larger than the disk") << true << false << true;
        QTest::newRow("answers on a filled disk") << false << false << true;
        QTest::newRow("a disk filled before the first backup") << false << true << true;
        QTest::newRow("a filled disk, no default folder either") << false << false << false;
    }

    // A temporary folder with room for our folder but not for the file: the
    // same write goes to the system's default temporary folder, and the
    // backup there is named from then on. Where that fails too, the error
    // says so and the earlier backup stays whole.
    void fullDiskKeepsBackup()
    {
        QFETCH(bool, large);
        QFETCH(bool, filledFirst);
        QFETCH(bool, defaultRoom);
        // The temporary folder lies on a small disk that the filler below can fill completely.
        const TinyDisk Disk(Folders->Temp);
        LUMERA_MOUNTED_OR_IN_NAMESPACE(Disk)
        const auto Fill = [this] {
            QFile Filler(Folders->Temp + QStringLiteral("/filler"));
            QVERIFY(Filler.open(QIODevice::WriteOnly));
            // Blocks of 4096 bytes are written until one comes up short or a flush fails, which
            // leaves the disk full.
            const QByteArray Block(4096, 'f');
            while (Filler.write(Block) == Block.size() && Filler.flush()) {
            }
        };
        if (!defaultRoom) {
            QVERIFY(QDir(Folders->DefaultTemp).removeRecursively());
            QVERIFY(Write(Folders->DefaultTemp, "a file where the folder should be"));
        }
        QString Path;
        QByteArray Before;
        if (filledFirst) {
            // Our folder can still be made on the full disk, the file cannot.
            Fill();
            // With the disk full before any backup, BackupFileName still makes our folder; Path
            // then names a file that is never written, and Before stays empty.
            Path = Store->BackupFileName();
            QVERIFY(QFileInfo(QFileInfo(Path).path()).isDir());
        } else {
            Path = WriteBackup();
            QVERIFY(!Path.isEmpty());
            Before = Read(Path);
            // In the large row the disk is not filled, because the large answers alone exceed it.
            if (!large)
                Fill();
        }
        const auto Large = CrashPerson(true);
        const TPerson &Answers = large ? *Large : *Person;

        if (!defaultRoom) {
            const QString Error =
                ErrorOf([&] { Store->WriteResultsFile(Path, Answers, Institution, Respondent); });
            QVERIFY2(Error.startsWith(QStringLiteral("Ошибка записи файла ") + Path + u'\r'),
                     qPrintable(Error));
            // The error names Path, and the earlier backup there keeps its bytes.
            QCOMPARE(Read(Path), Before);
            QCOMPARE(Entries(QFileInfo(Path).absolutePath()), QStringList{QStringLiteral("Evaluation.tmp")});
            QVERIFY(Writes.isEmpty());
            return;
        }
        const QString Instead =
            Native(UserTempFolder(Folders->DefaultTemp) + QStringLiteral("/Evaluation.tmp"));
        // The same write call succeeds by going to the fallback, while the backup on the full disk
        // stays as it was.
        QVERIFY(Store->WriteResultsFile(Path, Answers, Institution, Respondent));
        QCOMPARE(Read(Instead), ResultsDocument(Answers, CleanName(Institution), CleanName(Respondent)));
        QCOMPARE(Writes.size(), 1);
        QCOMPARE(Writes.last().AttachmentFile, Instead);
        QVERIFY(Dialogs->Messages.isEmpty());
        // The backup on the full disk stays as it was: the next ones go beside the first that worked.
        QCOMPARE(Entries(QFileInfo(Path).absolutePath()),
                 filledFirst ? QStringList() : QStringList{QStringLiteral("Evaluation.tmp")});
        QCOMPARE(Read(Path), Before);
        // From this write on, BackupFileName names the fallback, so later ticks no longer try the
        // full disk.
        QCOMPARE(Store->BackupFileName(), Instead);

        // The final save removes both the fallback backup and the earlier one left on the full
        // disk.
        QVERIFY(Store->SaveResults(*Person, Institution, Respondent));
        QVERIFY(!QFileInfo::exists(Instead));
        QVERIFY(!QFileInfo::exists(Path));
    }
};

QTEST_GUILESS_MAIN(TestAnswersWrite)
#include "tst_answerswrite.moc"
