#pragma once

#include <QByteArray>
#include <QString>

class QDateTime;

#include <functional>
#include <optional>

// File operations whose safety rests on the operating system; one
// implementation per platform.

// Stand-ins for what a test cannot make the operating system do on demand:
// a short or failing write, a failing sync, a folder of another account. The
// program passes none; an empty member means the real call.
struct WriteSeams
{
    // Runs between the folder's check and the write.
    std::function<void()> AfterCheck = {};
    // Stands in for one write call asked to write Size bytes: a result from
    // 0 to Size hands that many bytes to the real call, which then reports
    // them written; a negative result fails the call as a full device does.
    std::function<qint64(qint64 Size)> Write = {};
    // Stands in for the sync before the file takes its name: false fails it
    // as an input/output error does, true leaves it to the real call.
    std::function<bool()> Sync = {};
    // The account a private folder must belong to, in place of this
    // process's own (POSIX user ids; unused on Windows).
    std::optional<uint> FolderOwner = {};
    // The check that this account may write a file found at a name reads the
    // file's rights for its owner instead, as they bind on any account but
    // root's (POSIX; unused on Windows).
    bool OwnerRightsOnly = false;
};

// The temporary folder that the system names (TMPDIR on POSIX systems), as a
// full path; empty when it names none by an absolute path, as a relative
// TMPDIR does.
QString NamedTempFolder();

// The temporary folder to use when the system names Named: Named itself when
// it is an existing folder named by an absolute path; otherwise (empty,
// relative, missing, not a folder) the system's default temporary folder:
// "/tmp" on POSIX systems, the account's own "AppData/Local/Temp" on Windows.
QString UsableTempFolder(const QString &Named);

// The random part of a new staging file's name: 16 lowercase hexadecimal
// digits, so that the clean-up can tell the names it made from a user's.
QString NewStagingPart();
// Whether Part is of the form NewStagingPart gives.
bool IsStagingPart(QStringView Part);

// Whether Name is a staging file that a write of Target (a bare name) by
// WritePrivateFile or WriteWholeFile makes beside it and, unless killed,
// renames or removes before it returns.
bool IsStagingName(const QString &Name, const QString &Target);

// How long a staging file lies unchanged before it counts as left by a
// write that was killed, not as one that another copy of the program is
// still writing.
inline constexpr qint64 StaleStagingSeconds = 10 * 60;

// Deletes in Folder the regular files (never links or folders) of this
// account whose bare names Ours accepts and that nobody has changed for
// StaleStagingSeconds: what interrupted writes of ours left there. The
// number deleted; failures are ignored.
int RemoveStaleFiles(const QString &Folder, const std::function<bool(const QString &Name)> &Ours);

// The folder for this user's private files (the answers backup) inside Base,
// the system's temporary folder. On POSIX systems it is a folder of this user's
// own below the shared temporary folder; on Windows the temporary folder is
// already the user's own and is the folder itself.
QString UserTempFolder(const QString &Base);

// Makes sure Folder (from UserTempFolder) may hold private files: creates it
// owner-only when missing and checks that it is a real folder, not a link,
// owned by this user; rights for others are taken away. False when the folder
// cannot be made or fails a check; nothing is then written into it. Of
// Seams only FolderOwner counts.
bool PrepareUserTempFolder(const QString &Folder, const WriteSeams &Seams = {});

// A new private folder in Base with a random name, made owner-only by this
// call, so that nobody can have put anything at its name before. It stands in
// for a UserTempFolder that another account occupies. Empty when none can be
// made (on Windows the temporary folder is never occupied, and this is the
// same as any new folder).
QString MakeUserTempFolder(const QString &Base);

enum class MoveResult
{
    Moved,
    TargetExists, // nothing was changed
    Failed,       // nothing was changed
};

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
// moment, and ends up readable and writable by its owner only. A write that
// reports fewer bytes than asked is continued; one that reports none counts as
// a full device. The file's bytes are synced; its new name is left to the
// system to make lasting, as the next backup replaces it anyway. Stale
// staging files of Name (see RemoveStaleFiles) go first.
PrivateWriteResult WritePrivateFile(const QString &Folder, const QString &Name, const QByteArray &Bytes,
                                    QString *Reason = nullptr, const WriteSeams &Seams = {});

// WritePrivateFile for a name that nothing may stand at: the file takes Name
// only when nothing exists there, also when something appears there while
// this writes; NotReplaced, with what stands there left as it was,
// otherwise.
PrivateWriteResult WriteNewPrivateFile(const QString &Folder, const QString &Name, const QByteArray &Bytes,
                                       QString *Reason = nullptr, const WriteSeams &Seams = {});

enum class PrivateFileMatch
{
    Missing,       // nothing at the name
    Same,          // a regular file holding exactly the bytes given
    Differs,       // a regular file holding other bytes
    NotAFile,      // a link, a folder, a device, or a file that cannot be read
    FolderRefused, // the folder fails the checks of PrepareUserTempFolder
};

// Compares what stands at Name in the private Folder, looked at through the
// checked folder (links not followed, nothing opened that could block), with
// Bytes. For Same and Differs, Modified (when given) receives the file's last
// change. Of Seams only FolderOwner counts.
PrivateFileMatch MatchPrivateFile(const QString &Folder, const QString &Name, const QByteArray &Bytes,
                                  QDateTime *Modified = nullptr, const WriteSeams &Seams = {});

// Gives the regular file From in the private Folder the name To, through the
// checked folder, never replacing what stands at To; the file is then its
// owner's only. Failed (with Reason) also when From is no regular file or
// the folder fails its check. Of Seams only FolderOwner counts.
MoveResult RenamePrivateFile(const QString &Folder, const QString &From, const QString &To,
                             QString *Reason = nullptr, const WriteSeams &Seams = {});

// Writes Bytes as the file at Path, in a folder of any owner, the same way:
// Path holds its old bytes or all of Bytes at every moment and ends up its
// owner's only; the folder is synced too, so the name lasts at return.
// NotReplaced when what stands at Path (a folder, a link, a read-only file)
// would have to go; Failed (with Reason) for a missing folder or one that
// takes no new file; never FolderRefused. Stale staging files of Path's name
// go first.
PrivateWriteResult WriteWholeFile(const QString &Path, const QByteArray &Bytes, QString *Reason = nullptr,
                                  const WriteSeams &Seams = {});

// Deletes the file Name in the private Folder through the checked folder, as
// WritePrivateFile writes it. False when the folder fails its check or
// nothing was deleted. Of Seams only FolderOwner counts.
bool RemovePrivateFile(const QString &Folder, const QString &Name, const WriteSeams &Seams = {});

// Creates the folder Path for its owner only (on Windows with the rights it
// inherits). False when nothing was created, also when something exists there.
bool MakeOwnerOnlyFolder(const QString &Path);

// Whether the existing folder at Path (a link followed) may hold private
// files: on POSIX systems one of this account's own (or of Seams.FolderOwner),
// whose rights for others are taken away first; false for another account's
// folder, for anything but a folder and for nothing at Path. On Windows, any
// existing folder, its inherited rights unchanged.
bool KeepOwnFolderPrivate(const QString &Path, const WriteSeams &Seams = {});

// The bytes of the regular file at Path (links followed) when it holds at most
// MaxBytes; nothing for anything else: no file, a folder, a FIFO, a device, a
// larger file. Opening never blocks, and nothing beyond MaxBytes + 1 bytes is
// read, whatever the file claims.
std::optional<QByteArray> ReadSmallRegularFile(const QString &Path, qint64 MaxBytes);

// Moves the closed file From to To only when nothing exists at To, so that no
// file that appeared at To meanwhile is ever replaced. The new name is made
// durable where the platform allows.
MoveResult MoveWithoutReplacing(const QString &From, const QString &To);
