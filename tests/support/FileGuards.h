#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Small file helpers of the results-file tests, and guards that make a
// folder or a file refuse writes for their lifetime.

QString Native(const QString &Path);
// The file's bytes; empty when it cannot be read.
QByteArray Read(const QString &Path);
bool Write(const QString &Path, const QByteArray &Bytes);
// Every entry of Folder, hidden ones included, by name.
QStringList Entries(const QString &Folder);
// The rights of Path as an octal mode, 0700 for rwx------.
int Mode(const QString &Path);
// A FIFO at Path; false where the system has none in its file system.
bool MakeFifo(const QString &Path);
// Runs a command and waits for it; true when it ended with exit code 0.
bool Run(const QString &Program, const QStringList &Arguments);
// Sets the time of Path's last change (of a link itself, not of what it
// points to) Seconds into the past; true when done.
bool Age(const QString &Path, qint64 Seconds);
// Whether Name is that of an answers file kept beside the backup:
// "Evaluation <yyyy-MM-dd HH-mm-ss>.tmp", a number in brackets perhaps added.
bool IsKeptAnswersName(const QString &Name);
// An account's user id, in decimal, that does not own Path.
QString OtherAccount(const QString &Path);
// False when file rights do not stop this account from writing (root).
bool RightsBind(const QString &Folder);

// The immutable attribute on a file or folder for the guard's lifetime, which
// stops root as well. Set tells whether it could be put on.
class Immutable
{
public:
    explicit Immutable(const QString &Path);
    ~Immutable();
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
    explicit ReadOnlyFolder(const QString &Path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    const QString Path;
    bool Set = false;

private:
    std::optional<Immutable> Attribute;
};

// A tmpfs of 64 KiB mounted over Folder for the guard's lifetime, so that a
// write meets a real full device. Mounting needs root, or the root of a user
// and mount namespace of its own (see RunInMountNamespace).
class TinyDisk
{
public:
    explicit TinyDisk(const QString &Folder);
    ~TinyDisk();
    // Mounts it again read-only; true when done.
    bool MakeReadOnly();
    TinyDisk(const TinyDisk &) = delete;
    TinyDisk &operator=(const TinyDisk &) = delete;

    const QString Folder;
    const bool Mounted;
};

// How the current test function and data row fared when run again in a child
// of this test program inside a new user and mount namespace, where an
// ordinary account may mount a tmpfs.
struct NamespaceRun
{
    bool Forbidden = false; // the kernel allows no such namespace, or no mount in it
    bool Passed = false;
    QString Output; // the child's report, for a failure message
};

// Runs the current test function and data row again inside a user and mount
// namespace. Called in such a child, it fails at once: the mount that should
// have worked there did not.
NamespaceRun RunInMountNamespace();

// In a test function: unless Disk is mounted, the rest of the function runs in
// a user and mount namespace instead, and its result is this function's; it
// is skipped only where the kernel allows no such namespace.
#define LUMERA_MOUNTED_OR_IN_NAMESPACE(Disk)                                                                 \
    if (!(Disk).Mounted) {                                                                                   \
        const NamespaceRun Rerun = RunInMountNamespace();                                                    \
        if (Rerun.Forbidden)                                                                                 \
            QSKIP("Neither root nor a user and mount namespace may mount a tmpfs here.");                    \
        QVERIFY2(Rerun.Passed, qPrintable(Rerun.Output));                                                    \
        return;                                                                                              \
    }
