#pragma once

#include <QString>

// A tmpfs of 64 KiB mounted over Folder for the guard's lifetime, so that a
// write meets a real full device. Mounting needs root, or the root of a user
// and mount namespace of its own (see RunInMountNamespace).
class TinyDisk
{
public:
    explicit TinyDisk(const QString &Folder);
    ~TinyDisk();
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
        const NamespaceRun Run = RunInMountNamespace();                                                      \
        if (Run.Forbidden)                                                                                   \
            QSKIP("Neither root nor a user and mount namespace may mount a tmpfs here.");                    \
        QVERIFY2(Run.Passed, qPrintable(Run.Output));                                                        \
        return;                                                                                              \
    }
