/*
 * File and process helpers for the results-file tests, plus RAII guards that make a path refuse
 * writes. Every outside command goes through Run, which counts a timeout or a crash as failure.
 * Each guard records whether its setup worked (Set, Mounted), and its destructor undoes only what
 * was done. RunInMountNamespace re-runs the current test row as a child of this program under
 * unshare, where an ordinary account can mount the 64 KiB tmpfs that TinyDisk needs.
 */
#include "support/FileGuards.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

QString Native(const QString &Path)
{
    return QDir::toNativeSeparators(Path);
}

QByteArray Read(const QString &Path)
{
    QFile File(Path);
    // A failed open and an empty file both give an empty array.
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

bool Write(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    // A short write counts as failure even when the open succeeded.
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

QStringList Entries(const QString &Folder)
{
    // NoDotAndDotDot drops "." and "..", and sorting by name keeps comparisons stable.
    return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

int Mode(const QString &Path)
{
    const QFileDevice::Permissions Rights = QFile::permissions(Path);
    int Result = 0;
    const QFileDevice::Permission Bits[] = {
        QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner,
        QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup,
        QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther};
    // Each bit shifts in from the right, owner read first, so rwx------ becomes binary 111000000,
    // which is 0700 (448).
    for (const QFileDevice::Permission Bit : Bits)
        Result = Result << 1 | (Rights.testFlag(Bit) ? 1 : 0);
    return Result;
}

bool Run(const QString &Program, const QStringList &Arguments)
{
    QProcess Process;
    Process.start(Program, Arguments);
    // A command still running after 10 seconds, or one that crashed, counts as failed.
    return Process.waitForFinished(10000) && Process.exitStatus() == QProcess::NormalExit &&
           Process.exitCode() == 0;
}

QString OtherAccount(const QString &Path)
{
    // Only two candidates are used, so the result always differs from Path's owner id.
    return QFileInfo(Path).ownerId() == 65534 ? QStringLiteral("1") : QStringLiteral("65534");
}

bool IsKeptAnswersName(const QString &Name)
{
    static const QRegularExpression Kept(
        QStringLiteral("^Evaluation \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d( \\([0-9]+\\))?\\.tmp$"));
    return Kept.match(Name).hasMatch();
}

bool Age(const QString &Path, qint64 Seconds)
{
    const qint64 When = QDateTime::currentSecsSinceEpoch() - Seconds;
    // touch -h changes the link itself, -m sets only the modification time, and "@N" gives N as
    // seconds since the epoch.
    return Run(QStringLiteral("touch"), {QStringLiteral("-h"), QStringLiteral("-m"), QStringLiteral("-d"),
                                         u'@' + QString::number(When), Path});
}

bool MakeFifo(const QString &Path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(Path);
    return false;
#else
    // The FIFO is made readable and writable by the owner only (0600).
    return ::mkfifo(QFile::encodeName(Path).constData(), 0600) == 0;
#endif
}

bool RightsBind(const QString &Folder)
{
    const QString Probe = Folder + QStringLiteral("/rights-probe");
    // The probe is made writable and then reduced to owner-read. If an open for appending still
    // succeeds, file rights do not restrain this account.
    Write(Probe, "x");
    QFile::setPermissions(Probe, QFileDevice::ReadOwner);
    QFile File(Probe);
    const bool Bound = !File.open(QIODevice::WriteOnly | QIODevice::Append);
    File.close();
    // The write bit is restored before removal so that the probe can always be deleted.
    QFile::setPermissions(Probe, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(Probe);
    return Bound;
}

Immutable::Immutable(const QString &Path)
    : Path(Path), Set(Run(QStringLiteral("chattr"), {QStringLiteral("+i"), Path}))
{
}

Immutable::~Immutable()
{
    if (Set)
        Run(QStringLiteral("chattr"), {QStringLiteral("-i"), Path});
}

ReadOnlyFolder::ReadOnlyFolder(const QString &Path) : Path(Path)
{
    // Where rights bind, the folder keeps read and search for its owner but loses write, so new
    // entries are refused. Otherwise the immutable attribute is used instead.
    if (RightsBind(Path))
        Set = QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    else
        Attribute.emplace(Path);
    // Set is true if either route worked.
    Set = Set || (Attribute && Attribute->Set);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // Owner rwx is restored unconditionally. A held Immutable clears its own attribute when it is
    // destroyed as a member.
    QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace {

// Set in the child that runs a test again inside the namespace.
const QString InNamespace = QStringLiteral("LUMERA_IN_MOUNT_NAMESPACE");

QStringList MountArguments(const QString &Folder)
{
    // Equivalent to "mount -t tmpfs -o size=64k tmpfs Folder".
    return {QStringLiteral("-t"),       QStringLiteral("tmpfs"), QStringLiteral("-o"),
            QStringLiteral("size=64k"), QStringLiteral("tmpfs"), Folder};
}

// unshare: a new user namespace with this account as its root, and a new
// mount namespace that it owns.
QStringList UnshareArguments()
{
    return {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount")};
}

} // namespace

TinyDisk::TinyDisk(const QString &Folder)
    : Folder(Folder), Mounted(Run(QStringLiteral("mount"), MountArguments(Folder)))
{
}

bool TinyDisk::MakeReadOnly()
{
    // Fails at once when nothing was mounted, so the read-only remount never lands on the real
    // folder.
    return Mounted &&
           Run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), Folder});
}

TinyDisk::~TinyDisk()
{
    if (Mounted)
        Run(QStringLiteral("umount"), {Folder});
}

NamespaceRun RunInMountNamespace()
{
    NamespaceRun Result;
    // The variable is present only in a re-run child. Reaching this point there means the mount
    // failed inside the namespace, so the row is reported as not passed rather than forbidden.
    if (qEnvironmentVariableIsSet(qPrintable(InNamespace))) {
        Result.Output = QStringLiteral("no tmpfs could be mounted inside the user and mount namespace");
        return Result;
    }
    const QTemporaryDir Probe;
    // The probe mounts a tmpfs on a throwaway directory under unshare. If that fails, the kernel
    // refuses either the namespace or the mount, and the caller skips the test.
    if (!Run(QStringLiteral("unshare"),
             UnshareArguments() + QStringList{QStringLiteral("mount")} + MountArguments(Probe.path()))) {
        Result.Forbidden = true;
        return Result;
    }

    const QString Function = QString::fromUtf8(QTest::currentTestFunction());
    const QString Tag = QString::fromUtf8(QTest::currentDataTag());
    // A function "Writes" with data tag "full" gives "Writes:full", the selector QTest takes as an
    // argument to run just that row.
    const QString Case = Tag.isEmpty() ? Function : Function + u':' + Tag;
    QProcess Child;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(InNamespace, QStringLiteral("1"));
    Child.setProcessEnvironment(Environment);
    Child.setProcessChannelMode(QProcess::MergedChannels);
    Child.start(QStringLiteral("unshare"),
                UnshareArguments() + QStringList{QCoreApplication::applicationFilePath(), Case});
    // The child gets up to two minutes. Its merged stdout and stderr become the report.
    const bool Finished = Child.waitForFinished(120000);
    Result.Output =
        QStringLiteral("%1 in a user and mount namespace:\n").arg(Case) + QString::fromUtf8(Child.readAll());
    // This very row passed, and nothing was skipped: a child that skipped
    // proved nothing.
    const QString Passed = QStringLiteral("PASS   : ") +
                           QString::fromUtf8(QTest::testObject()->metaObject()->className()) +
                           QStringLiteral("::") + Function + u'(' + Tag + u')';
    // For class T, the required line reads "PASS   : T::Writes(full)". The parentheses appear even
    // when the tag is empty.
    Result.Passed = Finished && Child.exitStatus() == QProcess::NormalExit && Child.exitCode() == 0 &&
                    Result.Output.contains(Passed) && !Result.Output.contains(QStringLiteral("SKIP   : "));
    return Result;
}
