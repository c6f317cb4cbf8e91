/*
 * Mounts a 64 KiB tmpfs over a folder by running the mount tool. When that fails, it reruns the
 * current row in a child of this test program inside a new user and mount namespace made by
 * unshare. The parent first probes whether a mount can work there at all, then judges the child by
 * its exit and its merged log. An environment variable marks the child, so a mount that fails
 * there too fails the row instead of starting yet another child.
 */
#include "support/TinyDisk.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Set in the child that runs a test again inside the namespace.
const QString InNamespace = QStringLiteral("LUMERA_IN_MOUNT_NAMESPACE");

bool Run(const QString &Program, const QStringList &Arguments)
{
    QProcess Process;
    Process.start(Program, Arguments);
    // Failure covers three cases: still running after ten seconds, a crash, or a nonzero exit
    // code.
    return Process.waitForFinished(10000) && Process.exitStatus() == QProcess::NormalExit &&
           Process.exitCode() == 0;
}

QStringList MountArguments(const QString &Folder)
{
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

TinyDisk::~TinyDisk()
{
    if (Mounted)
        Run(QStringLiteral("umount"), {Folder});
}

NamespaceRun RunInMountNamespace()
{
    NamespaceRun Result;
    // Already inside the namespace: returning without Passed fails the row here rather than
    // starting another child.
    if (qEnvironmentVariableIsSet(qPrintable(InNamespace))) {
        Result.Output = QStringLiteral("no tmpfs could be mounted inside the user and mount namespace");
        return Result;
    }
    const QTemporaryDir Probe;
    // When even this probe mount fails, the kernel forbids the namespace or the mount in it, and
    // the row is skipped rather than failed.
    if (!Run(QStringLiteral("unshare"),
             UnshareArguments() + QStringList{QStringLiteral("mount")} + MountArguments(Probe.path()))) {
        Result.Forbidden = true;
        return Result;
    }

    const QString Function = QString::fromUtf8(QTest::currentTestFunction());
    const QString Tag = QString::fromUtf8(QTest::currentDataTag());
    // The single argument "function:tag" makes the child run only this row, for example
    // "write:full", or just "write" when there is no tag.
    const QString Case = Tag.isEmpty() ? Function : Function + u':' + Tag;
    QProcess Child;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(InNamespace, QStringLiteral("1"));
    Child.setProcessEnvironment(Environment);
    // Merged so that the failure message shows the child's stdout and stderr in one stream.
    Child.setProcessChannelMode(QProcess::MergedChannels);
    Child.start(QStringLiteral("unshare"),
                UnshareArguments() + QStringList{QCoreApplication::applicationFilePath(), Case});
    const bool Finished = Child.waitForFinished(120000);
    Result.Output =
        QStringLiteral("%1 in a user and mount namespace:\n").arg(Case) + QString::fromUtf8(Child.readAll());
    // This very row passed, and nothing was skipped: a child that skipped
    // proved nothing.
    const QString Passed = QStringLiteral("PASS   : ") +
                           QString::fromUtf8(QTest::testObject()->metaObject()->className()) +
                           QStringLiteral("::") + Function + u'(' + Tag + u')';
    Result.Passed = Finished && Child.exitStatus() == QProcess::NormalExit && Child.exitCode() == 0 &&
                    Result.Output.contains(Passed) && !Result.Output.contains(QStringLiteral("SKIP   : "));
    return Result;
}
