// Who can reach the answers: owner-only files and folders, and a backup
// folder that another account could reach or redirect.
#include "platform/core/UserFiles.h"
#include "results/ResultsFiles.h"
#include "support/FileGuards.h"
#include "support/StoreFixture.h"
#include "support/WriteFaults.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <optional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

constexpr QFileDevice::Permissions ForOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther | QFileDevice::ExeOther;

QString RefusalNotice(const QString &Folder, const QString &Instead)
{
    QString Text = QStringLiteral("Папка для резервной копии ответов недоступна: ") + Native(Folder);
    if (!Instead.isEmpty())
        Text += QStringLiteral("\rРезервная копия ответов сохраняется в папке: ") + Native(Instead);
    return Text;
}

// The folders with a random name that stood in for the user's own under Temp.
QStringList StandIns(const QString &Temp)
{
    const QString Own = QFileInfo(UserTempFolder(Temp)).fileName();
    const QRegularExpression Name(QStringLiteral("^") + QRegularExpression::escape(Own) +
                                  QStringLiteral("-[A-Za-z0-9]{6}$"));
    QStringList Found;
    for (const QString &Entry : Entries(Temp)) {
        if (Name.match(Entry).hasMatch())
            Found.append(Temp + u'/' + Entry);
    }
    return Found;
}

} // namespace

class TestAnswersRights : public QObject, StoreFixture
{
    Q_OBJECT

private slots:
    void init() { Open(); }
    void cleanup() { Close(); }

    void backupIsOwnerOnly()
    {
#ifdef Q_OS_WIN
        QSKIP("The temporary folder of a Windows account is its own.");
#endif
        const QString Folder = UserTempFolder(Folders->Temp);
        QVERIFY(QDir().mkdir(Folder));
        QVERIFY(QFile::setPermissions(Folder, QFileDevice::Permissions(0x7755))); // rwxr-xr-x
        QVERIFY(Write(Folder + QStringLiteral("/Evaluation.tmp"), "old"));
        QVERIFY(QFile::setPermissions(Folder + QStringLiteral("/Evaluation.tmp"),
                                      QFileDevice::Permissions(0x6644))); // rw-r--r--

        const QString Path = WriteBackup();
        QCOMPARE(Path, Native(Folder + QStringLiteral("/Evaluation.tmp")));
        QVERIFY(Folder != Folders->Temp);
        QCOMPARE(QFile::permissions(Folder) & ForOthers, QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(Path) & ForOthers, QFileDevice::Permissions());
        QVERIFY(QFile::permissions(Path).testFlag(QFileDevice::WriteOwner));
    }

    void ownerOnlyModes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("desktop"); // whether the desktop folder is there
        QTest::newRow("results file, umask 022") << QStringLiteral("results") << 022 << true;
        QTest::newRow("results file, umask 000") << QStringLiteral("results") << 0 << true;
        QTest::newRow("results file, umask 077") << QStringLiteral("results") << 077 << true;
        QTest::newRow("results file, no desktop, umask 022") << QStringLiteral("results") << 022 << false;
        QTest::newRow("results file, no desktop, umask 077") << QStringLiteral("results") << 077 << false;
        QTest::newRow("backup, umask 022") << QStringLiteral("backup") << 022 << true;
        QTest::newRow("backup, umask 000") << QStringLiteral("backup") << 0 << true;
    }

    // The answers are readable by their owner only, whatever the umask; the
    // bytes are those of every other write.
    void ownerOnlyModes()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows files take the rights of their folder.");
#else
        QFETCH(QString, file);
        QFETCH(int, mask);
        QFETCH(bool, desktop);
        if (!desktop)
            QVERIFY(QDir(Folders->Desktop).removeRecursively());
        const mode_t Previous = ::umask(static_cast<mode_t>(mask));
        QString Path;
        if (file == u"results") {
            if (Store->SaveResults(*Person, Institution, Respondent))
                Path = FirstResultsFile();
        } else {
            Path = WriteBackup();
        }
        ::umask(Previous);
        QVERIFY(!Path.isEmpty());
        QCOMPARE(Read(Path), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        QCOMPARE(Mode(Path), 0600);
        QCOMPARE(Mode(QFileInfo(Path).path()), 0700);
        if (file == u"results")
            QCOMPARE(Mode(Folders->Desktop + QStringLiteral("/Evaluation")), 0700);
        // A desktop the save made has the account's usual rights.
        if (!desktop)
            QCOMPARE(Mode(Folders->Desktop), 0777 & ~mask);
        QVERIFY(Dialogs->Messages.isEmpty());
#endif
    }

    void occupiedBackupFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("standIn"); // whether a folder can stand in
        QTest::newRow("link to another folder") << QStringLiteral("link") << true;
        QTest::newRow("a file") << QStringLiteral("file") << true;
        QTest::newRow("another account's folder") << QStringLiteral("foreign") << true;
        QTest::newRow("own folder whose rights cannot be changed") << QStringLiteral("fixed rights") << true;
        QTest::newRow("temporary folders that take no new folder") << QStringLiteral("closed temp") << false;
    }

    // Nothing is written where another account could reach or redirect it;
    // a folder with a random name keeps the backups going, and the refusal
    // is told once, not at every tick.
    void occupiedBackupFolder()
    {
#ifdef Q_OS_WIN
        QSKIP("The temporary folder of a Windows account is its own.");
#endif
        QFETCH(QString, kind);
        QFETCH(bool, standIn);
        const QString Folder = UserTempFolder(Folders->Temp);
        const QString Elsewhere = Folders->Desktop + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkdir(Elsewhere));
        std::optional<Immutable> Attribute;
        std::optional<Immutable> DefaultAttribute;
        if (kind == u"link") {
            QVERIFY(QFile::link(Elsewhere, Folder));
        } else if (kind == u"file") {
            QVERIFY(Write(Folder, "planted"));
        } else if (kind == u"foreign") {
            QVERIFY(QDir().mkdir(Folder));
            if (!Run(QStringLiteral("chown"), {OtherAccount(Folders->Temp), Folder}))
                QSKIP("Only root can give a folder to another account here; tst_userfiles checks the owner "
                      "as any account.");
        } else if (kind == u"fixed rights") {
            QVERIFY(QDir().mkdir(Folder));
            QVERIFY(QFile::setPermissions(Folder, QFileDevice::Permissions(0x7777))); // rwxrwxrwx
            Attribute.emplace(Folder);
        } else {
            Attribute.emplace(Folders->Temp);
            DefaultAttribute.emplace(Folders->DefaultTemp);
        }
        if ((Attribute && !Attribute->Set) || (DefaultAttribute && !DefaultAttribute->Set))
            QSKIP("chattr +i is not possible here (it needs root and a file system with the attribute).");

        // Three ticks, then the final save.
        QStringList Paths;
        for (int Tick = 0; Tick < 3; ++Tick) {
            Paths.append(Store->BackupFileName());
            QCOMPARE(Store->WriteResultsFile(Paths.last(), *Person, Institution, Respondent), standIn);
        }
        const QStringList Made = StandIns(Folders->Temp);
        QCOMPARE(Made.size(), standIn ? 1 : 0);
        const QString Instead = standIn ? Made.first() : QString();
        QCOMPARE(Dialogs->Messages, QStringList{RefusalNotice(Folder, Instead)});
        QVERIFY(Entries(Elsewhere).isEmpty());
        if (kind == u"file")
            QCOMPARE(Read(Folder), "planted");
        if (kind == u"fixed rights")
            QCOMPARE(Entries(Folder), QStringList());
        if (!standIn) {
            QCOMPARE(Paths, QStringList(3, Native(Folder + QStringLiteral("/Evaluation.tmp"))));
            QVERIFY(Writes.isEmpty());
            return;
        }
        const QString Backup = Native(Instead + QStringLiteral("/Evaluation.tmp"));
        QCOMPARE(Paths, QStringList(3, Backup));
        QCOMPARE(Mode(Instead), 0700);
        QCOMPARE(QFileInfo(Instead).ownerId(), QFileInfo(Folders->Temp).ownerId());
        QCOMPARE(Read(Backup), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        QCOMPARE(Mode(Backup), 0600);
        QCOMPARE(Entries(Instead), QStringList{QStringLiteral("Evaluation.tmp")});
        QCOMPARE(Writes.size(), 3);
        QCOMPARE(Writes.last().AttachmentFile, Backup);

        Attribute.reset();
        QVERIFY(Store->SaveResults(*Person, Institution, Respondent));
        QVERIFY(!QFileInfo::exists(Backup));
        QCOMPARE(Dialogs->Messages.size(), 1);
    }

    // The folder that stands in lies on a full disk too: each tick's write
    // fails, and the notice that the own folder is refused still comes, once,
    // naming where the backups were meant to go.
    void occupiedBackupFolderOnAFullDisk()
    {
#ifdef Q_OS_WIN
        QSKIP("The temporary folder of a Windows account is its own.");
#endif
        const QString Folder = UserTempFolder(Folders->Temp);
        QVERIFY(Write(Folder, "planted"));
        const TResultsStore Writing([this](const TWrittenFile &File) { Writes.append(File); }, *Folders,
                                    FaultySeams(WriteFault::NothingWritten));
        QStringList Errors;
        for (int Tick = 0; Tick < 2; ++Tick) {
            const QString Path = Writing.BackupFileName();
            Errors << ErrorOf([&] { Writing.WriteResultsFile(Path, *Person, Institution, Respondent); });
        }
        const QStringList Made = StandIns(Folders->Temp);
        QCOMPARE(Made.size(), 1);
        const QString Backup = Native(Made.first() + QStringLiteral("/Evaluation.tmp"));
        for (const QString &Error : std::as_const(Errors))
            QVERIFY2(Error.startsWith(QStringLiteral("Ошибка записи файла ") + Backup + u'\r'),
                     qPrintable(Error));
        QCOMPARE(Dialogs->Messages, QStringList{RefusalNotice(Folder, Made.first())});
        QVERIFY(Writes.isEmpty());
        QCOMPARE(Read(Folder), "planted");
    }

    // A temporary folder that exists but takes no folder of ours (read-only,
    // another account's) leaves the backups to the system's default one,
    // without a notice; the named one stays as it was.
    void unwritableTempFolder()
    {
#ifdef Q_OS_WIN
        QSKIP("The temporary folder of a Windows account is its own.");
#endif
        const ReadOnlyFolder Closed(Folders->Temp);
        if (!Closed.Set)
            QSKIP("chattr +i is not possible here (it needs root and a file system with the attribute).");
        const QString Backup =
            Native(UserTempFolder(Folders->DefaultTemp) + QStringLiteral("/Evaluation.tmp"));
        for (int Tick = 0; Tick < 2; ++Tick) {
            QCOMPARE(Store->BackupFileName(), Backup);
            QVERIFY(Store->WriteResultsFile(Backup, *Person, Institution, Respondent));
        }
        QCOMPARE(Read(Backup), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        QCOMPARE(Mode(UserTempFolder(Folders->DefaultTemp)), 0700);
        QCOMPARE(Entries(Folders->Temp), QStringList());
        QVERIFY(Dialogs->Messages.isEmpty());
        QCOMPARE(Writes.size(), 2);
        QCOMPARE(Writes.last().AttachmentFile, Backup);

        QVERIFY(Store->SaveResults(*Person, Institution, Respondent));
        QVERIFY(!QFileInfo::exists(Backup));
    }

    void foreignResultsFolders_data()
    {
        QTest::addColumn<QString>("folder"); // below the desktop
        QTest::addColumn<bool>("foreign");   // another account's, or the account's own
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("linked");     // a link at the folder's name to a folder elsewhere
        QTest::addColumn<bool>("assessment"); // whether Assessment is there before the save
        const QString Evaluation = QStringLiteral("Evaluation");
        const QString Assessment = QStringLiteral("Evaluation/Assessment");
        QTest::newRow("another account's Evaluation, 0777") << Evaluation << true << 0777 << false << true;
        QTest::newRow("another account's Evaluation without Assessment")
            << Evaluation << true << 0777 << false << false;
        QTest::newRow("another account's Assessment, 0777") << Assessment << true << 0777 << false << true;
        QTest::newRow("another account's Assessment, 0755") << Assessment << true << 0755 << false << true;
        QTest::newRow("own Evaluation, 0777") << Evaluation << false << 0777 << false << true;
        QTest::newRow("own Evaluation of a private group, 0750")
            << Evaluation << false << 0750 << false << true;
        QTest::newRow("own Assessment of a private group, 0775")
            << Assessment << false << 0775 << false << true;
        QTest::newRow("own read-only Assessment, 0500") << Assessment << false << 0500 << false << true;
        QTest::newRow("link at Evaluation to an own folder") << Evaluation << false << 0755 << true << false;
        QTest::newRow("link at Assessment to an own folder") << Assessment << false << 0755 << true << true;
        QTest::newRow("link at Evaluation to another account's folder")
            << Evaluation << true << 0777 << true << false;
        QTest::newRow("link at Assessment to another account's folder")
            << Assessment << true << 0755 << true << true;
    }

    // Another account's results folder could lose the saved file at once,
    // the backup already gone: the save fails, nothing of ours goes into
    // it, and the backup stays. The account's own one that others may reach
    // is made private first: the rights of the group and others go, the
    // owner's stay as they were. A link to a folder (a shared one, a stick)
    // is followed, and what it leads to decides.
    void foreignResultsFolders()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows folders in a profile take the profile's rights.");
#else
        QFETCH(QString, folder);
        QFETCH(bool, foreign);
        QFETCH(int, mode);
        QFETCH(bool, linked);
        QFETCH(bool, assessment);
        const QString Evaluation = Folders->Desktop + QStringLiteral("/Evaluation");
        const QString Named = Folders->Desktop + u'/' + folder;
        QString Folder = Named;
        if (linked) {
            Folder = QFileInfo(Folders->Desktop).path() + QStringLiteral("/Shared");
            QVERIFY(QDir().mkpath(QFileInfo(Named).path()));
            QVERIFY(QDir().mkdir(Folder));
            QVERIFY(QFile::link(Folder, Named));
            if (assessment && folder == u"Evaluation")
                QVERIFY(QDir().mkdir(Folder + QStringLiteral("/Assessment")));
        } else {
            QVERIFY(QDir().mkpath(assessment ? Folders->Assessment() : Evaluation));
        }
        QCOMPARE(::chmod(QFile::encodeName(Folder).constData(), static_cast<mode_t>(mode)), 0);
        if (foreign && !Run(QStringLiteral("chown"), {OtherAccount(Folders->Desktop), Folder}))
            QSKIP("Only root can give a folder to another account here; tst_userfiles checks the owner "
                  "as any account.");
        const QString Backup = WriteBackup();
        QVERIFY(!Backup.isEmpty());

        // Root writes into a read-only folder; any other account cannot.
        const bool Writable = !foreign && ((mode & 0200) != 0 || !RightsBind(Folder));
        const bool Saved = Store->SaveResults(*Person, Institution, Respondent);
        const QString Results = FirstResultsFile();
        if (linked)
            QVERIFY(QFileInfo(Named).isSymLink());
        if (!Writable) {
            QVERIFY(!Saved);
            QCOMPARE(Dialogs->Messages, QStringList{CannotSave + Results});
            QCOMPARE(Entries(Folder), assessment && folder == u"Evaluation"
                                          ? QStringList{QStringLiteral("Assessment")}
                                          : QStringList());
            QVERIFY(!QFileInfo::exists(Results));
            QCOMPARE(Mode(Folder), foreign ? mode : (mode & 0700));
            QCOMPARE(Read(Backup), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
            QVERIFY(Writes.isEmpty());
            return;
        }
        QVERIFY(Saved);
        QVERIFY(Dialogs->Messages.isEmpty());
        QCOMPARE(Mode(Folder), mode & 0700);
        QCOMPARE(Mode(folder == u"Evaluation" ? Folders->Assessment() : Evaluation), 0700);
        QCOMPARE(Read(Results), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        // Through the link, into the folder it leads to.
        const QString Inside = folder == u"Evaluation" ? QStringLiteral("/Assessment/Child 1.xml")
                                                       : QStringLiteral("/Child 1.xml");
        QCOMPARE(Read(Folder + Inside), Read(Results));
        QVERIFY(!QFileInfo::exists(Backup));
#endif
    }

    // The folder checked when the tick asked for the backup's name is swapped
    // for a link before the tick writes: the write checks again and goes to
    // a folder that stands in.
    void backupFolderSwappedAfterItsName()
    {
#ifdef Q_OS_WIN
        QSKIP("The temporary folder of a Windows account is its own.");
#endif
        const QString Path = Store->BackupFileName();
        const QString Folder = UserTempFolder(Folders->Temp);
        const QString Home = Folders->Desktop + QStringLiteral("/home");
        QVERIFY(QDir().mkdir(Home));
        const QString Victim = Home + QStringLiteral("/Evaluation.tmp");
        QVERIFY(Write(Victim, "the victim's own file"));
        QVERIFY(QDir().rename(Folder, Folders->Temp + QStringLiteral("/moved")));
        QVERIFY(QFile::link(Home, Folder));

        QVERIFY(Store->WriteResultsFile(Path, *Person, Institution, Respondent));
        QCOMPARE(Read(Victim), "the victim's own file");
        const QStringList Made = StandIns(Folders->Temp);
        QCOMPARE(Made.size(), 1);
        const QString Backup = Native(Made.first() + QStringLiteral("/Evaluation.tmp"));
        QCOMPARE(Read(Backup), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        QCOMPARE(Writes.size(), 1);
        QCOMPARE(Writes.at(0).ResultsFile, Backup);
        QCOMPARE(Dialogs->Messages, QStringList{RefusalNotice(Folder, Made.first())});
        QCOMPARE(Store->BackupFileName(), Backup);
    }
};

QTEST_GUILESS_MAIN(TestAnswersRights)
#include "tst_answersrights.moc"
