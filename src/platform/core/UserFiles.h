#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// File operations whose safety rests on the operating system; one
// implementation per platform.

// The folder for this user's private files (the answers backup) inside Base,
// the system's temporary folder. On POSIX systems it is a folder of this user's
// own below the shared temporary folder; on Windows the temporary folder is
// already the user's own and is the folder itself.
QString UserTempFolder(const QString &Base);

// Makes sure Folder (from UserTempFolder) may hold private files: creates it
// owner-only when missing and checks that it is a real folder, not a link,
// owned by this user; rights for others are taken away. False when the folder
// cannot be made or fails a check; nothing is then written into it.
bool PrepareUserTempFolder(const QString &Folder);

// A new private folder in Base with a random name, made owner-only by this
// call, so that nobody can have put anything at its name before. It stands in
// for a UserTempFolder that another account occupies. Empty when none can be
// made (on Windows the temporary folder is never occupied, and this is the
// same as any new folder).
QString MakeUserTempFolder(const QString &Base);

enum class PrivateWriteResult
{
    Written,
    FolderRefused, // the folder fails the checks of PrepareUserTempFolder
    NotReplaced,   // what stands at the name (a folder, a link, a read-only file) stays
    DiskFull,      // the name keeps its previous bytes
    Failed,        // the name keeps its previous bytes; see Reason
};

// Writes Bytes as the file Name (a bare name) in Folder, a private folder as
// PrepareUserTempFolder leaves it (it is checked again, not created). The
// write goes through the checked folder itself: on POSIX the folder is opened
// once and checked on that descriptor, and the file is made through the same
// descriptor (a new owner-only staging file, synced, then renamed to Name
// within it), so that a link or another folder put at Folder's path after the
// check receives nothing. Name holds its old bytes or all of Bytes at every
// moment, and ends up readable and writable by its owner only. AfterCheck,
// when given, runs between the check and the write (a seam for tests).
PrivateWriteResult WritePrivateFile(const QString &Folder, const QString &Name, const QByteArray &Bytes,
                                    QString *Reason = nullptr, const std::function<void()> &AfterCheck = {});

// Deletes the file Name in the private Folder through the checked folder, as
// WritePrivateFile writes it. False when the folder fails its check or
// nothing was deleted.
bool RemovePrivateFile(const QString &Folder, const QString &Name);

// Creates the folder Path for its owner only (on Windows with the rights it
// inherits). False when nothing was created, also when something exists there.
bool MakeOwnerOnlyFolder(const QString &Path);

// The bytes of the regular file at Path (links followed) when it holds at most
// MaxBytes; nothing for anything else: no file, a folder, a FIFO, a device, a
// larger file. Opening never blocks, and nothing beyond MaxBytes + 1 bytes is
// read, whatever the file claims.
std::optional<QByteArray> ReadSmallRegularFile(const QString &Path, qint64 MaxBytes);

enum class MoveResult
{
    Moved,
    TargetExists, // nothing was changed
    Failed,       // nothing was changed
};

// Moves the closed file From to To only when nothing exists at To, so that no
// file that appeared at To meanwhile is ever replaced. The new name is made
// durable where the platform allows.
MoveResult MoveWithoutReplacing(const QString &From, const QString &To);
