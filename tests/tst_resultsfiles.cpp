/*
 * Tests the store that saves a respondent's answers. It covers cleaning names for files, finding
 * the desktop and the next free Child N.xml, and writing the backup Evaluation.tmp into a folder
 * of the user's own under Temp, plus the free functions that write, remove and move those files.
 * Each test gets fresh folders, a TResultsStore that reports every file it writes into Writes,
 * scripted dialogs that collect the notices, and the example person, and cleanup drops them in
 * reverse order. Folders or names taken or swapped by others are set up with links, chown and the
 * Immutable and ReadOnlyFolder guards, and tests are skipped where this account cannot set them
 * up. Write, sync and owner faults come in through WriteSeams, from FaultySeams or from a test's
 * own lambdas, and TinyDisk stands for a full device.
 */
#include "app/ResultsFiles.h"
#include "app/ResultsWriter.h"
#include "model/Commons.h"
#include "platform/core/UserFiles.h"
#include "support/CrashFixture.h"
#include "support/PersonFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolders.h"
#include "support/TinyDisk.h"
#include "support/WriteFaults.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <optional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

// Expected dialog texts, each followed by the path concerned.
const QString CannotClear = QStringLiteral("Невозможно очистить файл для сохранения ответов: ");
const QString CannotSave = QStringLiteral("Невозможно сохранить ответы в файл: ");
const QString Institution = QStringLiteral("Лицей №2");
const QString Respondent = QStringLiteral("К-17");
// Expected ending of the error raised when a write stops short of the last byte; a failed sync
// does not end with it.
const QString DiskFull = QStringLiteral("Записаны не все данные: возможно, на диске нет места.");
// The group and other bits; masking permissions with them gives an empty set exactly when only the
// owner has rights.
constexpr QFileDevice::Permissions ForOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther | QFileDevice::ExeOther;

QString Native(const QString &Path)
{
    return QDir::toNativeSeparators(Path);
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty one compare
// alike, which moveWithoutReplacing's checks rely on.
QByteArray Read(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// True only when the file opened and every byte was written; an existing file is truncated first.
bool Write(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

// Lists hidden and system entries too, sorted by name, so a leftover staging file or an extra
// folder cannot go unseen.
QStringList Entries(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The rights of Path as an octal mode, 0700 for rwx------.
int Mode(const QString &Path)
{
    const QFileDevice::Permissions Rights = QFile::permissions(Path);
    int Result = 0;
    const QFileDevice::Permission Bits[] = {
        QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner,
        QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup,
        QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther};
    // Each permission shifts in one bit, owner read first, so the result reads as three octal
    // digits: ReadOwner and WriteOwner alone give 110000000 in binary, which is 0600.
    for (const QFileDevice::Permission Bit : Bits)
        Result = Result << 1 | (Rights.testFlag(Bit) ? 1 : 0);
    return Result;
}

// The expected refusal notice; a second line, after a CR, names the folder that stands in when
// there is one.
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
    // Matches the own folder's name, a hyphen and exactly six ASCII letters or digits, anchored at
    // both ends; for an own folder named x, x-a1B2c3 matches and x-old does not.
    const QRegularExpression Name(QStringLiteral("^") + QRegularExpression::escape(Own) +
                                  QStringLiteral("-[A-Za-z0-9]{6}$"));
    QStringList Found;
    for (const QString &Entry : Entries(Temp)) {
        if (Name.match(Entry).hasMatch())
            Found.append(Temp + u'/' + Entry);
    }
    return Found;
}

// Waits ten seconds at most; a program that cannot start, crashes, times out or exits with a
// non-zero code gives false.
bool Run(const QString &Program, const QStringList &Arguments)
{
    QProcess Process;
    Process.start(Program, Arguments);
    return Process.waitForFinished(10000) && Process.exitStatus() == QProcess::NormalExit &&
           Process.exitCode() == 0;
}

// False when file rights do not stop this account from writing (root).
bool RightsBind(const QString &Folder)
{
    // If a probe file made read-only for its owner still opens for appending, rights do not bind.
    // Write rights are given back after the check so the probe can be removed.
    const QString Probe = Folder + QStringLiteral("/rights-probe");
    Write(Probe, "x");
    QFile::setPermissions(Probe, QFileDevice::ReadOwner);
    QFile File(Probe);
    const bool Bound = !File.open(QIODevice::WriteOnly | QIODevice::Append);
    File.close();
    QFile::setPermissions(Probe, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(Probe);
    return Bound;
}

// The immutable attribute on a file or folder for the guard's lifetime, which
// stops root as well.
class Immutable
{
public:
    // Set records whether chattr +i succeeded; callers skip their test when it is false.
    explicit Immutable(const QString &Path)
        : Path(Path), Set(Run(QStringLiteral("chattr"), {QStringLiteral("+i"), Path}))
    {
    }
    // The attribute is lifted only when this guard set it.
    ~Immutable()
    {
        if (Set)
            Run(QStringLiteral("chattr"), {QStringLiteral("-i"), Path});
    }
    // Copies are deleted so that each guard runs chattr -i at most once.
    Immutable(const Immutable &) = delete;
    Immutable &operator=(const Immutable &) = delete;

    const QString Path;
    const bool Set;
};

// Makes Path refuse new entries for the guard's lifetime: read-only rights
// where they bind, the immutable attribute otherwise.
class ReadOnlyFolder
{
public:
    // Where rights bind, owner read and execute without write are enough; otherwise the immutable
    // attribute is tried. Set ends true when either way took effect.
    explicit ReadOnlyFolder(const QString &Path) : Path(Path)
    {
        if (RightsBind(Path))
            Set = QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        else
            Attribute.emplace(Path);
        Set = Set || (Attribute && Attribute->Set);
    }
    // The body restores the owner's read, write and execute rights; an Immutable held in Attribute
    // is destroyed after the body and lifts its attribute then.
    ~ReadOnlyFolder()
    {
        QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    const QString Path;
    bool Set = false;

private:
    std::optional<Immutable> Attribute;
};

} // namespace

class TestResultsFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempFolders> Folders;
    std::unique_ptr<TResultsStore> Store;
    std::unique_ptr<ScriptedDialogs> Dialogs;
    std::unique_ptr<TPerson> Person;
    // Every TWrittenFile reported by Store, or by a faulty store built in a test, in the order of
    // the writes.
    QList<TWrittenFile> Writes;

    // The native path the first final save is expected to take.
    QString FirstResultsFile() const
    {
        return Native(Folders->Assessment() + QStringLiteral("/Child 1.xml"));
    }

    // The backup as a tick writes it, with its record of writes cleared.
    QString WriteBackup()
    {
        // An empty path means the write returned false; Writes is cleared after a success so that
        // a test counts only the writes that follow.
        const QString Path = Store->BackupFileName();
        if (!Store->WriteResultsFile(Path, *Person, Institution, Respondent))
            return {};
        Writes.clear();
        return Path;
    }

    // Runs Action, which must throw; gives the error's text.
    template <class F> static QString ErrorOf(F Action)
    {
        // Only EResultsFileError is caught. When nothing is thrown the result is empty, and the
        // callers' startsWith checks then fail.
        try {
            Action();
        } catch (const EResultsFileError &Error) {
            return Error.Text;
        }
        return {};
    }

private slots:
    // Runs before every test: fresh folders, a store reporting into Writes, new scripted dialogs
    // and the example person.
    void init()
    {
        Folders = std::make_unique<TempFolders>();
        Writes.clear();
        Store = std::make_unique<TResultsStore>([this](const TWrittenFile &File) { Writes.append(File); },
                                                *Folders);
        Dialogs = std::make_unique<ScriptedDialogs>();
        Person = ExamplePerson();
    }

    // Resets in reverse order of creation, so the store goes before the folders it was built with.
    void cleanup()
    {
        Person.reset();
        Dialogs.reset();
        Store.reset();
        Folders.reset();
        ResetCatalogue();
    }

    void cleanName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        // The rows show the rules: ASCII letters, digits and А to я stay, while Ё, ё, the code
        // page's other Cyrillic letters, blanks, punctuation and characters outside the code page
        // go.
        QTest::newRow("example") << QStringLiteral("Школа-интернат № 5 «Ёлочка»")
                                 << QStringLiteral("Школаинтернат5лочка");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("institution") << QStringLiteral("Лицей №2") << QStringLiteral("Лицей2");
        QTest::newRow("respondent") << QStringLiteral("К-17") << QStringLiteral("К17");
        QTest::newRow("Ё and ё go") << QStringLiteral("ЁжЁё") << QStringLiteral("ж");
        QTest::newRow("А to я stay") << QStringLiteral("АБЯабя") << QStringLiteral("АБЯабя");
        QTest::newRow("other Cyrillic of the code page goes") << QStringLiteral("ЎўЄєЇїІіЂђ") << QString();
        QTest::newRow("blanks, tabs, line breaks")
            << QStringLiteral(" a\tb\rc\nd ") << QStringLiteral("abcd");
        QTest::newRow("Latin and digits")
            << QStringLiteral("School 12-B, room 7") << QStringLiteral("School12Broom7");
        QTest::newRow("punctuation and signs")
            << QStringLiteral("!\"#$%&'()*+,./:;<=>?@[\\]^_`{|}~") << QString();
        QTest::newRow("outside the code page")
            << QStringLiteral("Straße é 中 \U0001F600 Ω") << QStringLiteral("Strae");
        QTest::newRow("markup") << QStringLiteral("<b>Гимназия</b> & \"1\"") << QStringLiteral("bГимназияb1");
        QTest::newRow("a zero in a number") << QStringLiteral("Лицей №10") << QStringLiteral("Лицей10");

        // Each kept range at both of its ends, and the byte just outside each end.
        for (const QChar Digit : QStringLiteral("0123456789"))
            QTest::addRow("digit %c", Digit.toLatin1()) << QString(Digit) << QString(Digit);
        const QString Kept = QStringLiteral("AZazАЯая");
        for (const QChar Letter : Kept)
            QTest::addRow("letter %s", QString(Letter).toUtf8().constData())
                << QString(Letter) << QString(Letter);
        // Each of these signs sits right next to a kept range: / and : on either side of the
        // digits, @ and [ on either side of A to Z, and ` and { on either side of a to z.
        const QString Removed = QStringLiteral("/:@[`{");
        for (const QChar Sign : Removed)
            QTest::addRow("sign %c next to a kept range", Sign.toLatin1()) << QString(Sign) << QString();
        // ї lies just below А, so it tests the lower end of the Cyrillic range from outside.
        QTest::newRow("byte BF before А") << QStringLiteral("ї") << QString();
        QTest::newRow("Ё") << QStringLiteral("Ё") << QString();
        QTest::newRow("ё") << QStringLiteral("ё") << QString();
    }

    void cleanName()
    {
        QFETCH(QString, text);
        QFETCH(QString, clean);
        QCOMPARE(CleanName(text), clean);
    }

    void desktopFolder()
    {
        // With the desktop known, no notice is shown.
        QCOMPARE(Store->DesktopFolder(), Native(Folders->Desktop));
        QVERIFY(Dialogs->Messages.isEmpty());
    }

    void unknownDesktopGivesDriveRoot()
    {
        // Without a desktop, the folder is Root less its last character, and one notice is shown
        // for the request.
        Folders->DesktopKnown = false;
        QString Root = Folders->Root;
        // chop(1) drops Root's last character, which the expected folder does not have.
        Root.chop(1);
        QCOMPARE(Store->DesktopFolder(), Native(Root));
        const QString Notice =
            QStringLiteral("Не удалось получить узнать путь к рабочему столу.Для сохранения "
                           "будет использоваться корневая папка диска C:");
        QCOMPARE(Dialogs->Messages, QStringList{Notice});

        // Both folders and the first candidate each ask for the desktop anew.
        Dialogs->Messages.clear();
        QCOMPARE(Store->NextResultsFileName(),
                 Native(Root + QStringLiteral("/Evaluation/Assessment/Child 1.xml")));
        QCOMPARE(Dialogs->Messages, QStringList(3, Notice));
    }

    void nextResultsFileName_data()
    {
        QTest::addColumn<QStringList>("present"); // N of the entries present
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << QStringList{} << QStringLiteral("file") << 1;
        QTest::newRow("1 and 2") << QStringList{QStringLiteral("1"), QStringLiteral("2")}
                                 << QStringLiteral("file") << 3;
        QTest::newRow("gap: 1 and 3")
            << QStringList{QStringLiteral("1"), QStringLiteral("3")} << QStringLiteral("file") << 2;
        QTest::newRow("read-only 1") << QStringList{QStringLiteral("1")} << QStringLiteral("read-only") << 2;
        QTest::newRow("unreadable 1")
            << QStringList{QStringLiteral("1")} << QStringLiteral("unreadable") << 2;
        QTest::newRow("folder 1") << QStringList{QStringLiteral("1")} << QStringLiteral("folder") << 2;
        // A dangling link counts as taken, though its target does not exist.
        QTest::newRow("dangling link 1") << QStringList{QStringLiteral("1")} << QStringLiteral("link") << 2;
    }

    // The first name that does not exist, whatever stands at the others, which
    // are never touched.
    void nextResultsFileName()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, kind);
        QFETCH(int, expected);
        // Each present number gets a file holding "old N", a folder, or a link to a missing path;
        // read-only and unreadable files lose their rights after the write.
        QVERIFY(QDir().mkpath(Folders->Assessment()));
        for (const QString &N : present) {
            const QString Path =
                Folders->Assessment() + QStringLiteral("/Child ") + N + QStringLiteral(".xml");
            if (kind == u"folder")
                QVERIFY(QDir().mkdir(Path));
            else if (kind == u"link")
                QVERIFY(QFile::link(Folders->Desktop + QStringLiteral("/nowhere"), Path));
            else
                QVERIFY(Write(Path, "old " + N.toUtf8()));
            if (kind == u"read-only")
                QVERIFY(QFile::setPermissions(Path, QFileDevice::ReadOwner));
            else if (kind == u"unreadable")
                QVERIFY(QFile::setPermissions(Path, {}));
        }
        // The listing before the call; the call must create, remove or rename nothing in the
        // folder.
        const QStringList Before = Entries(Folders->Assessment());

        QCOMPARE(Store->NextResultsFileName(),
                 Native(Folders->Assessment() + QStringLiteral("/Child %1.xml").arg(expected)));
        QCOMPARE(Entries(Folders->Assessment()), Before);
        // Rights are given back before reading, since an unreadable file would read as empty; the
        // contents must still be "old N".
        if (kind != u"folder" && kind != u"link") {
            for (const QString &N : present) {
                const QString Path =
                    Folders->Assessment() + QStringLiteral("/Child ") + N + QStringLiteral(".xml");
                QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                QCOMPARE(Read(Path), "old " + N.toUtf8());
            }
        }
        QVERIFY(Dialogs->Messages.isEmpty());
    }

    void backupExampleByteForByte()
    {
        const QString Path = Store->BackupFileName();
        QVERIFY(Store->WriteResultsFile(Path, *Person, Institution, Respondent));
        QCOMPARE(Read(Path), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        // The backup is named Evaluation.tmp, and exactly one write is reported, with the same
        // path as results and attachment and the names as given, not cleaned.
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
        // Changes the first answer of the second artifact so that the new document differs from
        // the old one.
        Person->Artifacts.at(1)->Answers[0] = QStringLiteral("а");
        QVERIFY(Store->WriteResultsFile(Path, *Person, QStringLiteral("Гимназия"), Respondent));
        // The file holds the respondent cleaned, К-17 as К17, while the write record keeps the
        // organization as given. The backup is the folder's only entry, so no staging file is
        // left.
        QCOMPARE(Read(Path), ResultsDocument(*Person, QStringLiteral("Гимназия"), QStringLiteral("К17")));
        QCOMPARE(Writes.size(), 1);
        QCOMPARE(Writes.at(0).Organization, QStringLiteral("Гимназия"));
        QCOMPARE(Entries(QFileInfo(Path).absolutePath()), QStringList{QStringLiteral("Evaluation.tmp")});
    }

    void backupIsOwnerOnly()
    {
#ifdef Q_OS_WIN
        QSKIP("The temporary folder of a Windows account is its own.");
#endif
        const QString Folder = UserTempFolder(Folders->Temp);
        QVERIFY(QDir().mkdir(Folder));
        // Qt's permission flags give one hex digit each to owner, user, group and other: 0x7755 is
        // rwx for owner and user and r-x for group and other.
        QVERIFY(QFile::setPermissions(Folder, QFileDevice::Permissions(0x7755))); // rwxr-xr-x
        QVERIFY(Write(Folder + QStringLiteral("/Evaluation.tmp"), "old"));
        // 0x6644 is rw- for owner and user and r-- for group and other.
        QVERIFY(QFile::setPermissions(Folder + QStringLiteral("/Evaluation.tmp"),
                                      QFileDevice::Permissions(0x6644))); // rw-r--r--

        // After the backup is written, group and other hold no rights on the folder or on the
        // file, and the owner can still write the file.
        const QString Path = WriteBackup();
        QCOMPARE(Path, Native(Folder + QStringLiteral("/Evaluation.tmp")));
        // The backup lives in a folder of its own under Temp, not in Temp itself.
        QVERIFY(Folder != Folders->Temp);
        QCOMPARE(QFile::permissions(Folder) & ForOthers, QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(Path) & ForOthers, QFileDevice::Permissions());
        QVERIFY(QFile::permissions(Path).testFlag(QFileDevice::WriteOwner));
    }

    void occupiedBackupFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("standIn"); // whether a folder can stand in
        QTest::newRow("link to another folder") << QStringLiteral("link") << true;
        QTest::newRow("a file") << QStringLiteral("file") << true;
        QTest::newRow("another account's folder") << QStringLiteral("foreign") << true;
        QTest::newRow("own folder whose rights cannot be changed") << QStringLiteral("fixed rights") << true;
        QTest::newRow("temporary folder that takes no new folder") << QStringLiteral("closed temp") << false;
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
        // Holds chattr +i on the own folder or on the whole temporary folder; the guard lifts it
        // when it goes, on an early return as well.
        std::optional<Immutable> Attribute;
        if (kind == u"link") {
            // link puts a link to Elsewhere at the own folder's name; file puts a plain file
            // there.
            QVERIFY(QFile::link(Elsewhere, Folder));
        } else if (kind == u"file") {
            QVERIFY(Write(Folder, "planted"));
        } else if (kind == u"foreign") {
            QVERIFY(QDir().mkdir(Folder));
            // The folder is given to an account other than Temp's owner: 65534, or 1 when Temp's
            // owner already has 65534.
            const QString Other =
                QFileInfo(Folders->Temp).ownerId() == 65534 ? QStringLiteral("1") : QStringLiteral("65534");
            if (!Run(QStringLiteral("chown"), {Other, Folder}))
                QSKIP("Only root can give a folder to another account here.");
        } else if (kind == u"fixed rights") {
            QVERIFY(QDir().mkdir(Folder));
            // A folder open to everyone is made immutable, so its rights cannot be narrowed.
            QVERIFY(QFile::setPermissions(Folder, QFileDevice::Permissions(0x7777))); // rwxrwxrwx
            Attribute.emplace(Folder);
        } else {
            Attribute.emplace(Folders->Temp);
        }
        if (Attribute && !Attribute->Set)
            QSKIP("chattr +i is not possible here (it needs root and a file system with the attribute).");

        // Three ticks, then the final save.
        QStringList Paths;
        // Each tick asks for the backup's name and then writes it, and all three writes must
        // return standIn.
        for (int Tick = 0; Tick < 3; ++Tick) {
            Paths.append(Store->BackupFileName());
            QCOMPARE(Store->WriteResultsFile(Paths.last(), *Person, Institution, Respondent), standIn);
        }
        const QStringList Made = StandIns(Folders->Temp);
        QCOMPARE(Made.size(), standIn ? 1 : 0);
        const QString Instead = standIn ? Made.first() : QString();
        QCOMPARE(Dialogs->Messages, QStringList{RefusalNotice(Folder, Instead)});
        // Elsewhere stays empty, so nothing went through the link.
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

    void backupWriteStaysInCheckedFolder_data()
    {
        QTest::addColumn<QString>("swap");
        QTest::addColumn<PrivateWriteResult>("result");
        // A swapped folder still lets the write through to the folder that was checked; a link at
        // the file's name makes the write refuse.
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
        // Runs at the AfterCheck seam, between the check and the write. folder moved renames the
        // checked folder to moved, folder link also puts a link to Home at its old name, and file
        // link plants a link to Victim at the file's name.
        const auto Swap = [&] {
            if (swap == u"file link") {
                Swapped = QFile::link(Victim, Folder + QStringLiteral("/Evaluation.tmp"));
                return;
            }
            Swapped = QDir().rename(Folder, Moved);
            if (swap == u"folder link")
                Swapped = Swapped && QFile::link(Home, Folder);
        };

        // WriteSeams is built with only AfterCheck set, and no reason is asked for, so only the
        // result is compared.
        QCOMPARE(WritePrivateFile(Folder, QStringLiteral("Evaluation.tmp"), "answers", nullptr,
                                  {.AfterCheck = Swap}),
                 result);
        // Swapped must be true, which shows the seam ran and the swap took place.
        QVERIFY(Swapped);
        // Victim keeps its bytes and stays Home's only entry, whatever the swap.
        QCOMPARE(Read(Victim), "the victim's own file");
        QCOMPARE(Entries(Home), QStringList{QStringLiteral("Evaluation.tmp")});
        // When the result is Written the answers are in the moved folder, the one that was
        // checked; otherwise the planted link stays with no staging file beside it.
        if (result == PrivateWriteResult::Written) {
            QCOMPARE(Read(Moved + QStringLiteral("/Evaluation.tmp")), "answers");
            QCOMPARE(Entries(Moved), QStringList{QStringLiteral("Evaluation.tmp")});
        } else {
            QVERIFY(QFileInfo(Folder + QStringLiteral("/Evaluation.tmp")).isSymLink());
            QCOMPARE(Entries(Folder), QStringList{QStringLiteral("Evaluation.tmp")});
        }
    }

    // The folder checked when the tick asked for the backup's name is swapped
    // for a link before the tick writes: the write checks again and goes to
    // a folder that stands in.
    void backupFolderSwappedAfterItsName()
    {
#ifdef Q_OS_WIN
        QSKIP("The temporary folder of a Windows account is its own.");
#endif
        // The name is taken before the swap, as a tick would take it; the folder is then moved
        // away and a link to Home put at its name.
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

    void ownerOnlyModes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mask");
        QTest::newRow("results file, umask 022") << QStringLiteral("results") << 022;
        QTest::newRow("results file, umask 000") << QStringLiteral("results") << 0;
        QTest::newRow("results file, umask 077") << QStringLiteral("results") << 077;
        QTest::newRow("backup, umask 022") << QStringLiteral("backup") << 022;
        QTest::newRow("backup, umask 000") << QStringLiteral("backup") << 0;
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
        // umask applies to the whole process, so it is set for the write only and restored before
        // any check; a failing check returns at once and would otherwise leave it changed for
        // later tests.
        const mode_t Previous = ::umask(static_cast<mode_t>(mask));
        QString Path;
        // Path stays empty when the save or the backup failed, and the check below catches that.
        if (file == u"results") {
            if (Store->SaveResults(*Person, Institution, Respondent))
                Path = FirstResultsFile();
        } else {
            Path = WriteBackup();
        }
        ::umask(Previous);
        QVERIFY(!Path.isEmpty());
        QCOMPARE(Read(Path), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        // Whatever the umask, the file is 0600 and its folder 0700; for a results file the
        // Evaluation folder above Assessment is 0700 too.
        QCOMPARE(Mode(Path), 0600);
        QCOMPARE(Mode(QFileInfo(Path).path()), 0700);
        if (file == u"results")
            QCOMPARE(Mode(Folders->Desktop + QStringLiteral("/Evaluation")), 0700);
        QVERIFY(Dialogs->Messages.isEmpty());
#endif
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
        // Path is the backup's name; Victim on the desktop is a file that a link at the name could
        // reach.
        const QString Path = Store->BackupFileName();
        const QString Victim = Folders->Desktop + QStringLiteral("/victim.txt");
        QVERIFY(Write(Victim, "keep"));
        std::optional<Immutable> Attribute;
        // A folder, a link to Victim, or a file holding "old" stands at the name; the file is then
        // made immutable or read-only.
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
                // The read-only case is skipped where rights do not bind.
                if (!RightsBind(Folders->Temp))
                    QSKIP("Running as root: a read-only file does not stop this account from replacing it.");
                QVERIFY(QFile::setPermissions(Path, QFileDevice::ReadOwner));
            }
        }

        // The write returns false and shows the CannotClear notice, with no write reported. Victim
        // and whatever stood at the name are unchanged, and the folder has no other entry.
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
        // By kind, Path lies under a target folder that is missing, is a plain file, or is
        // read-only with an old file inside.
        const QString Folder = Folders->Temp + QStringLiteral("/target");
        const QString Path = Native(Folder + QStringLiteral("/Evaluation.tmp"));
        // Locked gives the folder's rights back when the test returns.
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

        // The failure comes as an EResultsFileError whose text starts with the path and a CR; no
        // write is reported and no dialog is shown.
        const QString Error =
            ErrorOf([&] { Store->WriteResultsFile(Path, *Person, Institution, Respondent); });
        QVERIFY2(Error.startsWith(QStringLiteral("Ошибка записи файла ") + Path + u'\r'), qPrintable(Error));
        QVERIFY(Writes.isEmpty());
        QVERIFY(Dialogs->Messages.isEmpty());
        // Nothing is created: a missing folder stays missing, a file in the folder's place keeps
        // its bytes, and a read-only folder keeps only its old file.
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
            // Each fault is tried on the backup and on a file at a path of its own.
            const char *File = Backup ? "backup" : "file elsewhere";
            QTest::addRow("%s, short writes", File) << Backup << WriteFault::ShortWrites;
            QTest::addRow("%s, a write of nothing", File) << Backup << WriteFault::NothingWritten;
            QTest::addRow("%s, device full part-way", File) << Backup << WriteFault::FullPartWay;
            QTest::addRow("%s, failing sync", File) << Backup << WriteFault::SyncFails;
        }
    }

    // What the system does to a write reaches the caller: every byte is
    // written, or an error leaves the old file as it was.
    void faultyWrite()
    {
        QFETCH(bool, backup);
        QFETCH(WriteFault, fault);
        // A second store whose system writes go through FaultySeams; it reports into the same
        // Writes.
        const TResultsStore Faulty([this](const TWrittenFile &File) { Writes.append(File); }, *Folders,
                                   FaultySeams(fault));
        QString Path = Native(Folders->Desktop + QStringLiteral("/answers.xml"));
        // The backup is written by the normal store; the other file is a copy of the golden backup
        // on the desktop.
        if (backup)
            Path = WriteBackup();
        else
            QVERIFY(Write(Path, Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp"))));
        QVERIFY(!Path.isEmpty());
        const QByteArray Before = Read(Path);
        // Large holds the answers written by both branches; Before is what must survive a failure.
        const auto Large = CrashPerson(true);

        // WritesAll tells whether a fault still lets every byte through; if it does, the write
        // succeeds with the whole document. Otherwise it raises, the text ends with DiskFull
        // except after a failed sync, and the old bytes stay.
        if (WritesAll(fault)) {
            QVERIFY(Faulty.WriteResultsFile(Path, *Large, Institution, Respondent));
            QCOMPARE(Read(Path), ResultsDocument(*Large, CleanName(Institution), CleanName(Respondent)));
            QCOMPARE(Writes.size(), 1);
        } else {
            const QString Error =
                ErrorOf([&] { Faulty.WriteResultsFile(Path, *Large, Institution, Respondent); });
            QVERIFY2(Error.startsWith(QStringLiteral("Ошибка записи файла ") + Path + u'\r'),
                     qPrintable(Error));
            if (fault != WriteFault::SyncFails)
                QVERIFY2(Error.endsWith(DiskFull), qPrintable(Error));
            QCOMPARE(Read(Path), Before);
            QVERIFY(Writes.isEmpty());
        }
        // The folder afterwards holds only the file, so no staging file is left.
        QCOMPARE(Entries(QFileInfo(Path).absolutePath()), QStringList{QFileInfo(Path).fileName()});
        QVERIFY(Dialogs->Messages.isEmpty());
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
        // Temp sits on the tiny disk for this test, and the backup written below shares its space.
        const TinyDisk Disk(Folders->Temp);
        LUMERA_MOUNTED_OR_IN_NAMESPACE(Disk)
        const QString Path = WriteBackup();
        QVERIFY(!Path.isEmpty());
        const QByteArray Before = Read(Path);
        const auto Large = CrashPerson(true);
        // With large false, a filler file takes the remaining space in 4096-byte blocks until a
        // write or a flush fails, so even the example answers find no room.
        if (!large) {
            QFile Filler(Folders->Temp + QStringLiteral("/filler"));
            QVERIFY(Filler.open(QIODevice::WriteOnly));
            const QByteArray Block(4096, 'f');
            while (Filler.write(Block) == Block.size() && Filler.flush()) {
            }
        }

        // The write raises with the path at the start of the text, the old backup bytes stay,
        // nothing is left beside them, and no write is reported.
        const QString Error = ErrorOf(
            [&] { Store->WriteResultsFile(Path, large ? *Large : *Person, Institution, Respondent); });
        QVERIFY2(Error.startsWith(QStringLiteral("Ошибка записи файла ") + Path + u'\r'), qPrintable(Error));
        QCOMPARE(Read(Path), Before);
        QCOMPARE(Entries(QFileInfo(Path).absolutePath()), QStringList{QStringLiteral("Evaluation.tmp")});
        QVERIFY(Writes.isEmpty());
    }

    void saveResults()
    {
        // A backup exists first, so the test can see the final save remove it.
        const QString Backup = WriteBackup();
        QVERIFY(QFileInfo::exists(Backup));

        // The first final save takes Child 1.xml, which equals the golden backup and is
        // Assessment's only entry; one write is reported with the names as given.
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
        // A read-only Child 1.xml counts as taken: it keeps its bytes and stays read-only, and the
        // save goes to Child 2.xml.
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
        QTest::newRow("device full part-way") << QStringLiteral("full part-way");
        QTest::newRow("failing sync") << QStringLiteral("failing sync");
    }

    // A failed final save says so, writes nothing and keeps the backup.
    void saveResultsFails()
    {
        QFETCH(QString, kind);
        // The backup is written first; whatever fails, its bytes must stay.
        const QString Backup = WriteBackup();
        const QByteArray BackupBytes = Read(Backup);
        std::optional<ReadOnlyFolder> Locked;
        std::optional<TinyDisk> Disk;
        auto Large = CrashPerson(true);
        // Saved and Saving start as the example person and the normal store. The fault kinds
        // switch to a faulty store, and full disk switches to the large person with a tiny disk at
        // the desktop.
        const TPerson *Saved = Person.get();
        std::optional<TResultsStore> Faulty;
        const TResultsStore *Saving = Store.get();
        // no desktop removes the desktop folder, file puts a file at Assessment's name, and
        // read-only locks Assessment.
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
        } else if (kind == u"full part-way" || kind == u"failing sync") {
            Faulty.emplace(
                [this](const TWrittenFile &File) { Writes.append(File); }, *Folders,
                FaultySeams(kind == u"failing sync" ? WriteFault::SyncFails : WriteFault::FullPartWay));
            Saving = &*Faulty;
        } else {
            Disk.emplace(Folders->Desktop);
            LUMERA_MOUNTED_OR_IN_NAMESPACE(*Disk)
            Saved = Large.get();
        }

        QVERIFY(!Saving->SaveResults(*Saved, Institution, Respondent));
        // The notice names the first results file even when its folder could not be made.
        QCOMPARE(Dialogs->Messages, QStringList{CannotSave + FirstResultsFile()});
        QCOMPARE(Read(Backup), BackupBytes);
        QVERIFY(Writes.isEmpty());
        // Where Assessment is a folder it must stay empty, so no partial or staging file remains.
        if (kind != u"no desktop" && kind != u"file")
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
        // The probe gives Child 1.xml, and then a file or a dangling link takes that name before
        // the write.
        const QString Path = Store->NextResultsFileName();
        if (kind == u"file")
            QVERIFY(Write(Path, "another program's"));
        else
            QVERIFY(QFile::link(Folders->Desktop + QStringLiteral("/nowhere"), Path));

        // The write refuses and the folder holds only what was planted: the file keeps its bytes,
        // and the link's target is not created, so the write did not go through the link.
        QVERIFY(!Store->WriteNewResultsFile(Path, *Person, Institution, Respondent));
        QCOMPARE(Entries(Folders->Assessment()), QStringList{QStringLiteral("Child 1.xml")});
        if (kind == u"file")
            QCOMPARE(Read(Path), "another program's");
        else
            QVERIFY(!QFileInfo::exists(Folders->Desktop + QStringLiteral("/nowhere")));
        QVERIFY(Writes.isEmpty());
    }

    void writeFaults_data()
    {
        QTest::addColumn<bool>("privateFolder"); // WritePrivateFile, or WriteWholeFile
        QTest::addColumn<WriteFault>("fault");
        QTest::addColumn<PrivateWriteResult>("result");
        for (const bool Private : {true, false}) {
            const char *Way = Private ? "private file" : "whole file";
            // Short writes still end with every byte and Written, a write of nothing and a device
            // full part-way give DiskFull, and a failed sync gives Failed.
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
        // Both ways write to the same path under the same fault; Reason must be filled when the
        // result is Failed.
        const PrivateWriteResult Written = privateFolder
                                               ? WritePrivateFile(Folder, QStringLiteral("Evaluation.tmp"),
                                                                  Bytes, &Reason, FaultySeams(fault))
                                               : WriteWholeFile(Path, Bytes, &Reason, FaultySeams(fault));
        QCOMPARE(Written, result);
        // The file holds the new bytes only when the fault still writes everything, and "old"
        // otherwise; the folder holds only the file.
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
        // The Sync seam records the folder's state at each sync and then reports success.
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
        // A single sync sees "old" at the name and the full bytes in one staging file, so it comes
        // after the last byte and before the staging file takes the name.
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
        // FolderOwner is the owner the code expects; one more than the real owner makes the folder
        // look like another account's.
        Seams.FolderOwner = own ? Owner : Owner + 1;

        // With the wrong owner, preparing fails, the write is refused with the old bytes kept, and
        // removal returns false and leaves the file.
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
        // With nothing at either name the move gives Failed.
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

        // Moved leaves "new" at To and removes From; TargetExists keeps "old" at To and From in
        // place; Failed reads To as empty because nothing is there.
        QCOMPARE(MoveWithoutReplacing(From, To), result);
        QCOMPARE(Read(To), result == MoveResult::Moved ? "new" : targetExists ? "old" : "");
        QCOMPARE(QFileInfo::exists(From), sourceExists && result != MoveResult::Moved);
    }
};

// QTEST_GUILESS_MAIN runs these tests without a GUI application, which is enough because they show
// no widgets.
QTEST_GUILESS_MAIN(TestResultsFiles)
#include "tst_resultsfiles.moc"
