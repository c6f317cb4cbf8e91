/*
 * Keeps an account's private files on Windows: it finds a usable temporary folder, makes folders,
 * and writes, compares, renames, removes and reads files by name. Whole writes go through
 * SaveWhole, which fills a QSaveFile and commits it, so the target holds either its old bytes or
 * all the new ones. WriteNewPrivateFile saves under a staging name and then moves that file with
 * MoveWithoutReplacing, so an existing file is never overwritten. Most entry points first call
 * PrepareUserTempFolder, which here only checks that the folder exists. WriteSeams supplies
 * optional hooks: Write caps each chunk, Sync can fail the flush, and AfterCheck runs between the
 * checks and the write.
 */
#include "platform/core/UserFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <string>

#include <windows.h>

QString NamedTempFolder()
{
    // The system gives its temporary folder as a full path.
    return QDir::tempPath();
}

QString UsableTempFolder(const QString &Named)
{
    // A relative path, or one that is not an existing folder, falls back to the profile's default
    // temporary folder.
    if (QDir::isAbsolutePath(Named) && QFileInfo(Named).isDir())
        return Named;
    // Where Windows puts an account's temporary folder unless told otherwise.
    return QDir::fromNativeSeparators(qEnvironmentVariable("USERPROFILE")) +
           QStringLiteral("/AppData/Local/Temp");
}

bool IsStagingName(const QString &Name, const QString &Target)
{
    // QSaveFile writes to Target "." and six random letters or digits.
    const QString Start = Target + u'.';
    // Example: Target "a.txt" gives Start "a.txt.", so only 12-character names such as
    // "a.txt.Ab12Cd" pass. The prefix is compared without case, as Windows names are.
    if (Name.size() != Start.size() + 6 || !Name.startsWith(Start, Qt::CaseInsensitive))
        return false;
    for (const QChar C : QStringView(Name).sliced(Start.size())) {
        // isLetterOrNumber also accepts letters outside ASCII, so the 0x7F bound keeps the suffix
        // to ASCII letters and digits.
        if (!C.isLetterOrNumber() || C.unicode() > 0x7F)
            return false;
    }
    return true;
}

// Removes files in Folder that Ours picks out, that are not symlinks and that were last modified
// at or before the stale cutoff. It returns how many removals succeeded; SaveWhole ignores this
// count.
int RemoveStaleFiles(const QString &Folder, const std::function<bool(const QString &Name)> &Ours)
{
    // The account's own folders: no other account's files to tell apart.
    const QDateTime StaleBefore = QDateTime::currentDateTimeUtc().addSecs(-StaleStagingSeconds);
    int Removed = 0;
    const QFileInfoList Files = QDir(Folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &File : Files) {
        if (Ours(File.fileName()) && !File.isSymLink() && File.lastModified().toUTC() <= StaleBefore &&
            QFile::remove(File.filePath()))
            ++Removed;
    }
    return Removed;
}

QString UserTempFolder(const QString &Base)
{
    // The temporary folder of a Windows account lies in its own profile.
    return Base;
}

// The seams are not used; the only check is that the folder exists.
bool PrepareUserTempFolder(const QString &Folder, const WriteSeams &)
{
    return QDir(Folder).exists();
}

QString MakeUserTempFolder(const QString &Base)
{
    // QTemporaryDir replaces XXXXXX with random characters. setAutoRemove(false) keeps the folder
    // after Made is destroyed. An empty string means creation failed.
    QTemporaryDir Made(Base + QStringLiteral("/lumera-XXXXXX"));
    if (!Made.isValid())
        return {};
    Made.setAutoRemove(false);
    return Made.path();
}

namespace {

// Path holds its old bytes or all of Bytes at every moment: QSaveFile writes
// a file beside it, which takes its name on commit (flushed to disk first).
PrivateWriteResult SaveWhole(const QString &Path, const QByteArray &Bytes, QString *Reason,
                             const WriteSeams &Seams)
{
    const QFileInfo Info(Path);
    // A missing path passes. A symlink, a folder or a read-only file is refused before anything is
    // written.
    if ((Info.exists() || Info.isSymLink()) && (Info.isSymLink() || !Info.isFile() || !Info.isWritable()))
        return PrivateWriteResult::NotReplaced;
    // Clears old QSaveFile leftovers of this same name before a new save starts.
    RemoveStaleFiles(Info.absolutePath(),
                     [&](const QString &Name) { return IsStagingName(Name, Info.fileName()); });
    QSaveFile File(Path);
    const auto Fail = [&](const QString &Text) {
        if (Reason)
            *Reason = Text;
        return PrivateWriteResult::Failed;
    };
    // Unbuffered, so that each write below is one call of the file system.
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(File.errorString());
    // On every return before commit() the temporary file goes with File.
    const char *Next = Bytes.constData();
    qint64 Left = Bytes.size();
    while (Left > 0) {
        qint64 Size = Left;
        if (Seams.Write) {
            // Seams.Write can shorten a chunk, or end the write with a negative value. Example:
            // with 10 bytes and a cap of 4, the writes are 4, 4 and 2.
            Size = qMin(Seams.Write(Left), Left);
            if (Size < 0)
                return PrivateWriteResult::DiskFull;
        }
        // A full disk fails the call or writes nothing.
        const qint64 Written = Size > 0 ? File.write(Next, Size) : 0;
        if (Written <= 0)
            return PrivateWriteResult::DiskFull;
        Next += Written;
        Left -= Written;
    }
    if (Seams.Sync && !Seams.Sync())
        return Fail(QStringLiteral("Input/output error"));
    if (!File.commit()) {
        const QFileInfo After(Path);
        // A rename that fails because the target now exists counts as NotReplaced. Any other
        // commit failure returns Failed with the device's error text.
        if (File.error() == QFileDevice::RenameError && (After.exists() || After.isSymLink()))
            return PrivateWriteResult::NotReplaced;
        return Fail(File.errorString());
    }
    return PrivateWriteResult::Written;
}

} // namespace

PrivateWriteResult WritePrivateFile(const QString &Folder, const QString &Name, const QByteArray &Bytes,
                                    QString *Reason, const WriteSeams &Seams)
{
    if (!PrepareUserTempFolder(Folder, Seams))
        return PrivateWriteResult::FolderRefused;
    // The hook runs after the folder check and before any byte is written.
    if (Seams.AfterCheck)
        Seams.AfterCheck();
    return SaveWhole(Folder + u'/' + Name, Bytes, Reason, Seams);
}

PrivateWriteResult WriteNewPrivateFile(const QString &Folder, const QString &Name, const QByteArray &Bytes,
                                       QString *Reason, const WriteSeams &Seams)
{
    if (!PrepareUserTempFolder(Folder, Seams))
        return PrivateWriteResult::FolderRefused;
    const QString Path = Folder + u'/' + Name;
    const QFileInfo Info(Path);
    // This is an early refusal. If the name appears later, MoveWithoutReplacing still refuses to
    // replace it.
    if (Info.exists() || Info.isSymLink())
        return PrivateWriteResult::NotReplaced;
    if (Seams.AfterCheck)
        Seams.AfterCheck();
    // A whole file of our own first, which then takes the name only while it is free.
    const QString Staging = Folder + u'/' + Name + u'.' + NewStagingPart() + QStringLiteral(".part");
    const PrivateWriteResult Saved = SaveWhole(Staging, Bytes, Reason, Seams);
    // Results other than Written pass through unchanged; QSaveFile has already discarded its own
    // temporary file.
    if (Saved != PrivateWriteResult::Written)
        return Saved;
    const MoveResult Moved = MoveWithoutReplacing(Staging, Path);
    if (Moved == MoveResult::Moved)
        return PrivateWriteResult::Written;
    // The staging file is removed after any failed move, so no ".part" file is left behind.
    QFile::remove(Staging);
    if (Moved == MoveResult::TargetExists)
        return PrivateWriteResult::NotReplaced;
    if (Reason)
        *Reason = QStringLiteral("Не удалось дать файлу его имя.");
    return PrivateWriteResult::Failed;
}

PrivateFileMatch MatchPrivateFile(const QString &Folder, const QString &Name, const QByteArray &Bytes,
                                  QDateTime *Modified, const WriteSeams &Seams)
{
    if (!PrepareUserTempFolder(Folder, Seams))
        return PrivateFileMatch::FolderRefused;
    const QFileInfo Info(Folder + u'/' + Name);
    if (!Info.exists() && !Info.isSymLink())
        return PrivateFileMatch::Missing;
    if (Info.isSymLink() || !Info.isFile())
        return PrivateFileMatch::NotAFile;
    QFile File(Info.filePath());
    // isSequential rejects devices and pipes, whose size cannot be compared.
    if (!File.open(QIODevice::ReadOnly) || File.isSequential())
        return PrivateFileMatch::NotAFile;
    // Modified is filled whenever a readable file exists, including when the result is Differs.
    if (Modified)
        *Modified = Info.lastModified();
    if (File.size() != Bytes.size())
        return PrivateFileMatch::Differs;
    // Reading one byte more than expected catches a file that grew after the size check, because
    // the longer result then differs from Bytes.
    return File.read(Bytes.size() + 1) == Bytes ? PrivateFileMatch::Same : PrivateFileMatch::Differs;
}

MoveResult RenamePrivateFile(const QString &Folder, const QString &From, const QString &To, QString *Reason,
                             const WriteSeams &Seams)
{
    const QFileInfo Source(Folder + u'/' + From);
    MoveResult Moved = MoveResult::Failed;
    // Anything other than a regular file that is not a link leaves the result as Failed.
    if (PrepareUserTempFolder(Folder, Seams) && !Source.isSymLink() && Source.isFile())
        Moved = MoveWithoutReplacing(Source.filePath(), Folder + u'/' + To);
    // Reason is set only for Failed and not for TargetExists.
    if (Moved == MoveResult::Failed && Reason)
        *Reason = QStringLiteral("Не удалось переименовать файл.");
    return Moved;
}

PrivateWriteResult WriteWholeFile(const QString &Path, const QByteArray &Bytes, QString *Reason,
                                  const WriteSeams &Seams)
{
    if (Seams.AfterCheck)
        Seams.AfterCheck();
    return SaveWhole(Path, Bytes, Reason, Seams);
}

bool RemovePrivateFile(const QString &Folder, const QString &Name, const WriteSeams &Seams)
{
    return PrepareUserTempFolder(Folder, Seams) && QFile::remove(Folder + u'/' + Name);
}

bool MakeOwnerOnlyFolder(const QString &Path)
{
    // This fails if Path already exists or its parent folder is missing.
    return QDir().mkdir(Path);
}

bool KeepOwnFolderPrivate(const QString &Path, const WriteSeams &)
{
    // A folder in the account's profile inherits the profile's rights.
    return QFileInfo(Path).isDir();
}

std::optional<QByteArray> ReadSmallRegularFile(const QString &Path, qint64 MaxBytes)
{
    const QFileInfo Info(Path);
    // Size is checked here, again after open, and once more through the read. Example: with
    // MaxBytes 100, a file that grows to 150 in between makes the read return 101 bytes, and the
    // result is nullopt.
    if (!Info.isFile() || Info.size() > MaxBytes)
        return std::nullopt;
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly) || File.isSequential() || File.size() > MaxBytes)
        return std::nullopt;
    QByteArray Bytes = File.read(MaxBytes + 1);
    if (File.error() != QFileDevice::NoError || Bytes.size() > MaxBytes)
        return std::nullopt;
    return Bytes;
}

MoveResult MoveWithoutReplacing(const QString &From, const QString &To)
{
    // The Win32 call takes native separators and wide characters.
    const std::wstring Source = QDir::toNativeSeparators(From).toStdWString();
    const std::wstring Target = QDir::toNativeSeparators(To).toStdWString();
    // Without MOVEFILE_REPLACE_EXISTING the move fails when To exists.
    if (::MoveFileExW(Source.c_str(), Target.c_str(), MOVEFILE_WRITE_THROUGH))
        return MoveResult::Moved;
    const DWORD Error = ::GetLastError();
    // Either "exists" code becomes TargetExists; every other error becomes Failed.
    return Error == ERROR_ALREADY_EXISTS || Error == ERROR_FILE_EXISTS ? MoveResult::TargetExists
                                                                       : MoveResult::Failed;
}
