#include "platform/core/PosixDescriptor.h"
#include "platform/core/UserFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QDateTime>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void SyncFolderOf(const QString &Path)
{
    const QByteArray Folder = QFile::encodeName(QFileInfo(Path).absolutePath());
    const int Fd = ::open(Folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd >= 0) {
        ::fsync(Fd);
        ::close(Fd);
    }
}

// The folder at Path opened when it is a real folder (a link only when
// FollowLink), owned by this user (or the account Seams expect); rights for
// the group and others are taken away, the owner's own left as they are. The checks are made on the opened
// folder, and whatever is done through the descriptor afterwards happens in that folder, wherever its name
// has gone meanwhile. -1 when a check fails.
int OpenPrivateFolder(const QByteArray &Path, const WriteSeams &Seams, bool FollowLink = false)
{
    const int Fd =
        ::open(Path.constData(), O_RDONLY | O_DIRECTORY | (FollowLink ? 0 : O_NOFOLLOW) | O_CLOEXEC);
    if (Fd < 0)
        return -1;
    const uid_t Owner = Seams.FolderOwner ? static_cast<uid_t>(*Seams.FolderOwner) : ::geteuid();
    struct stat Status = {};
    bool Sound = ::fstat(Fd, &Status) == 0 && S_ISDIR(Status.st_mode) && Status.st_uid == Owner;
    if (Sound && (Status.st_mode & 077) != 0)
        Sound = ::fchmod(Fd, Status.st_mode & 0700) == 0;
    if (!Sound) {
        ::close(Fd);
        return -1;
    }
    return Fd;
}

// One write call, or what Seams make of it.
ssize_t WriteOnce(int Fd, const char *Data, qsizetype Size, const WriteSeams &Seams)
{
    if (!Seams.Write)
        return ::write(Fd, Data, static_cast<size_t>(Size));
    const qint64 Take = Seams.Write(Size);
    if (Take < 0) {
        errno = ENOSPC;
        return -1;
    }
    if (Take == 0)
        return 0;
    return ::write(Fd, Data, static_cast<size_t>(qMin<qint64>(Take, Size)));
}

bool WriteAll(int Fd, const QByteArray &Bytes, const WriteSeams &Seams)
{
    const char *Next = Bytes.constData();
    qsizetype Left = Bytes.size();
    while (Left > 0) {
        const ssize_t Written = WriteOnce(Fd, Next, Left, Seams);
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written <= 0) {
            if (Written == 0)
                errno = ENOSPC;
            return false;
        }
        Next += Written;
        Left -= Written;
    }
    return true;
}

bool SyncFile(int Fd, const WriteSeams &Seams)
{
    if (Seams.Sync && !Seams.Sync()) {
        errno = EIO;
        return false;
    }
    return ::fsync(Fd) == 0;
}

// What a failed call means, in the words the program shows its users.
QString ErrorText(int Error)
{
    switch (Error) {
    case EROFS:
        return QStringLiteral("Диск или папка доступны только для чтения.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Нет прав на запись в эту папку.");
    case ENOENT:
        return QStringLiteral("Папка не найдена.");
    case ENOTDIR:
        return QStringLiteral("Часть пути не является папкой.");
    case EIO:
        return QStringLiteral("Ошибка ввода-вывода: возможно, диск повреждён или отключён.");
    case ENAMETOOLONG:
        return QStringLiteral("Слишком длинный путь.");
    default:
        return QStringLiteral("Ошибка системы с кодом %1.").arg(Error);
    }
}

PrivateWriteResult Fail(int Error, QString *Reason)
{
    if (Error == ENOSPC || Error == EDQUOT)
        return PrivateWriteResult::DiskFull;
    if (Reason)
        *Reason = ErrorText(Error);
    return PrivateWriteResult::Failed;
}

bool Exists(int Folder, const QByteArray &Name)
{
    struct stat Status = {};
    return ::fstatat(Folder, Name.constData(), &Status, AT_SYMLINK_NOFOLLOW) == 0;
}

// Gives the file From the name To, both relative to their folders (AT_FDCWD
// for paths), only when nothing stands at To.
MoveResult LinkWithoutReplacing(int FromFolder, const char *From, int ToFolder, const char *To)
{
    // link() fails with EEXIST instead of replacing; rename() would replace.
    if (::linkat(FromFolder, From, ToFolder, To, 0) == 0) {
        ::unlinkat(FromFolder, From, 0);
        return MoveResult::Moved;
    }
    if (errno == EEXIST)
        return MoveResult::TargetExists;
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != ENOSYS)
        return MoveResult::Failed;
    // A file system without hard links: the name is claimed first, then our
    // own claim is replaced.
    const int Claim = ::openat(ToFolder, To, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (Claim < 0)
        return errno == EEXIST ? MoveResult::TargetExists : MoveResult::Failed;
    ::close(Claim);
    if (::renameat(FromFolder, From, ToFolder, To) != 0) {
        ::unlinkat(ToFolder, To, 0);
        return MoveResult::Failed;
    }
    return MoveResult::Moved;
}

// At most Limit bytes from the opened File; nothing when a read fails.
std::optional<QByteArray> ReadUpTo(int File, qsizetype Limit)
{
    QByteArray Bytes(Limit, Qt::Uninitialized);
    qsizetype Total = 0;
    while (Total < Bytes.size()) {
        const ssize_t Read = ::read(File, Bytes.data() + Total, static_cast<size_t>(Bytes.size() - Total));
        if (Read < 0 && errno == EINTR)
            continue;
        if (Read < 0)
            return std::nullopt;
        if (Read == 0)
            break;
        Total += Read;
    }
    Bytes.truncate(Total);
    return Bytes;
}

// Deletes the stale files of ours in the opened Folder (see RemoveStaleFiles).
int RemoveStaleIn(int Folder, const std::function<bool(const QString &Name)> &Ours)
{
    // The listing gets a descriptor of its own, with its own offset (a dup()
    // would share it, and a second listing would see nothing); closedir()
    // closes it.
    const int Listed = ::openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Listed < 0)
        return 0;
    DIR *Listing = ::fdopendir(Listed);
    if (!Listing) {
        ::close(Listed);
        return 0;
    }
    const qint64 StaleBefore = QDateTime::currentSecsSinceEpoch() - StaleStagingSeconds;
    int Removed = 0;
    while (const dirent *Entry = ::readdir(Listing)) {
        const QString Name = QFile::decodeName(Entry->d_name);
        if (!Ours(Name))
            continue;
        struct stat Status = {};
        if (::fstatat(Folder, Entry->d_name, &Status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(Status.st_mode) ||
            Status.st_uid != ::geteuid() || Status.st_mtime > StaleBefore)
            continue;
        if (::unlinkat(Folder, Entry->d_name, 0) == 0)
            ++Removed;
    }
    ::closedir(Listing);
    return Removed;
}

// Whether this account may write the file Name in Folder: its rights for
// its owner under the seam, since root passes every access check.
bool MayWrite(int Folder, const QByteArray &Name, const struct stat &Status, const WriteSeams &Seams)
{
    if (Seams.OwnerRightsOnly)
        return (Status.st_mode & S_IWUSR) != 0;
    return ::faccessat(Folder, Name.constData(), W_OK, AT_EACCESS) == 0;
}

enum class Existing
{
    Replace,
    Keep
};

// Target (a bare name) in the opened Folder holds its old bytes or all of
// Bytes at every moment: they go to a new owner-only staging file beside it,
// synced, which then takes its name (with Existing::Keep only while nothing
// stands there). SyncFolder makes the new name lasting before this returns;
// without it the system does so a few seconds later.
PrivateWriteResult WriteInFolder(int Folder, const QByteArray &Target, const QByteArray &Bytes,
                                 QString *Reason, const WriteSeams &Seams, bool SyncFolder,
                                 Existing Old = Existing::Replace)
{
    struct stat Found = {};
    if (::fstatat(Folder, Target.constData(), &Found, AT_SYMLINK_NOFOLLOW) == 0) {
        // What the platform's own delete would refuse stays.
        if (Old == Existing::Keep || !S_ISREG(Found.st_mode))
            return PrivateWriteResult::NotReplaced;
        if (!MayWrite(Folder, Target, Found, Seams)) {
            // The file is not the trouble on a read-only file system.
            if (!Seams.OwnerRightsOnly && errno == EROFS)
                return Fail(EROFS, Reason);
            return PrivateWriteResult::NotReplaced;
        }
    } else if (errno != ENOENT) {
        return Fail(errno, Reason);
    }
    const QString TargetName = QFile::decodeName(Target);
    RemoveStaleIn(Folder, [&](const QString &Name) { return IsStagingName(Name, TargetName); });

    const QByteArray Staging = '.' + Target + '.' + NewStagingPart().toLatin1() + ".part";
    const int File =
        ::openat(Folder, Staging.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (File < 0)
        return Fail(errno, Reason);
    // The mode given to openat passes through the umask; the file is ours.
    bool Whole = ::fchmod(File, 0600) == 0 && WriteAll(File, Bytes, Seams) && SyncFile(File, Seams);
    int Error = errno;
    if (::close(File) != 0 && Whole) {
        Whole = false;
        Error = errno;
    }
    if (!Whole) {
        ::unlinkat(Folder, Staging.constData(), 0);
        return Fail(Error, Reason);
    }
    if (Old == Existing::Keep) {
        const MoveResult Moved =
            LinkWithoutReplacing(Folder, Staging.constData(), Folder, Target.constData());
        if (Moved != MoveResult::Moved) {
            Error = errno;
            ::unlinkat(Folder, Staging.constData(), 0);
            return Moved == MoveResult::TargetExists ? PrivateWriteResult::NotReplaced : Fail(Error, Reason);
        }
    } else if (::renameat(Folder, Staging.constData(), Folder, Target.constData()) != 0) {
        Error = errno;
        ::unlinkat(Folder, Staging.constData(), 0);
        if (Exists(Folder, Target))
            return PrivateWriteResult::NotReplaced;
        return Fail(Error, Reason);
    }
    if (SyncFolder)
        ::fsync(Folder);
    return PrivateWriteResult::Written;
}

} // namespace

QString NamedTempFolder()
{
    // Qt takes a relative TMPDIR from the working folder, which would put the
    // backups wherever the program was started from.
    const QString Raw = qEnvironmentVariable("TMPDIR");
    if (!Raw.isEmpty() && !QDir::isAbsolutePath(Raw))
        return {};
    return QDir::tempPath();
}

QString UsableTempFolder(const QString &Named)
{
    if (QDir::isAbsolutePath(Named) && QFileInfo(Named).isDir())
        return Named;
    return QStringLiteral("/tmp");
}

bool IsStagingName(const QString &Name, const QString &Target)
{
    // "." Target "." and the random part, then ".part".
    const QString Start = u'.' + Target + u'.';
    const QString End = QStringLiteral(".part");
    if (Name.size() <= Start.size() + End.size() || !Name.startsWith(Start) || !Name.endsWith(End))
        return false;
    return IsStagingPart(QStringView(Name).sliced(Start.size(), Name.size() - Start.size() - End.size()));
}

int RemoveStaleFiles(const QString &Folder, const std::function<bool(const QString &Name)> &Ours)
{
    const Descriptor Opened(
        ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return Opened.Fd < 0 ? 0 : RemoveStaleIn(Opened.Fd, Ours);
}

QString UserTempFolder(const QString &Base)
{
    return Base + QStringLiteral("/lumera-") + QString::number(::geteuid());
}

bool PrepareUserTempFolder(const QString &Folder, const WriteSeams &Seams)
{
    const QByteArray Path = QFile::encodeName(Folder);
    if (::mkdir(Path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const Descriptor Checked(OpenPrivateFolder(Path, Seams));
    return Checked.Fd >= 0;
}

QString MakeUserTempFolder(const QString &Base)
{
    QByteArray Template = QFile::encodeName(UserTempFolder(Base) + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(Template.data()))
        return {};
    return QFile::decodeName(Template);
}

namespace {

// Writes through the private Folder once it passed its checks (see WriteInFolder).
PrivateWriteResult WriteInCheckedFolder(const QString &Folder, const QString &Name, const QByteArray &Bytes,
                                        QString *Reason, const WriteSeams &Seams, bool SyncFolder,
                                        Existing Old)
{
    const Descriptor Checked(OpenPrivateFolder(QFile::encodeName(Folder), Seams));
    if (Checked.Fd < 0)
        return PrivateWriteResult::FolderRefused;
    if (Seams.AfterCheck)
        Seams.AfterCheck();
    return WriteInFolder(Checked.Fd, QFile::encodeName(Name), Bytes, Reason, Seams, SyncFolder, Old);
}

} // namespace

PrivateWriteResult WritePrivateFile(const QString &Folder, const QString &Name, const QByteArray &Bytes,
                                    QString *Reason, const WriteSeams &Seams)
{
    // A crash before the system makes the name lasting leaves the previous
    // backup whole, and the new bytes whole in their synced staging file:
    // the second sync would double the cost of every backup for nothing.
    return WriteInCheckedFolder(Folder, Name, Bytes, Reason, Seams, false, Existing::Replace);
}

PrivateWriteResult WriteNewPrivateFile(const QString &Folder, const QString &Name, const QByteArray &Bytes,
                                       QString *Reason, const WriteSeams &Seams)
{
    // Nothing replaces this file later, so its name is made lasting at once.
    return WriteInCheckedFolder(Folder, Name, Bytes, Reason, Seams, true, Existing::Keep);
}

PrivateFileMatch MatchPrivateFile(const QString &Folder, const QString &Name, const QByteArray &Bytes,
                                  QDateTime *Modified, const WriteSeams &Seams)
{
    const Descriptor Checked(OpenPrivateFolder(QFile::encodeName(Folder), Seams));
    if (Checked.Fd < 0)
        return PrivateFileMatch::FolderRefused;
    const QByteArray Target = QFile::encodeName(Name);
    struct stat Status = {};
    if (::fstatat(Checked.Fd, Target.constData(), &Status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? PrivateFileMatch::Missing : PrivateFileMatch::NotAFile;
    if (!S_ISREG(Status.st_mode))
        return PrivateFileMatch::NotAFile;
    const Descriptor File(
        ::openat(Checked.Fd, Target.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (File.Fd < 0 || ::fstat(File.Fd, &Status) != 0 || !S_ISREG(Status.st_mode))
        return PrivateFileMatch::NotAFile;
    if (Modified)
        *Modified = QDateTime::fromSecsSinceEpoch(Status.st_mtime);
    if (Status.st_size != Bytes.size())
        return PrivateFileMatch::Differs;
    // One byte more than expected tells a file that grew meanwhile.
    const std::optional<QByteArray> Found = ReadUpTo(File.Fd, Bytes.size() + 1);
    if (!Found)
        return PrivateFileMatch::NotAFile;
    return *Found == Bytes ? PrivateFileMatch::Same : PrivateFileMatch::Differs;
}

MoveResult RenamePrivateFile(const QString &Folder, const QString &From, const QString &To, QString *Reason,
                             const WriteSeams &Seams)
{
    const auto Failed = [Reason](const QString &Text) {
        if (Reason)
            *Reason = Text;
        return MoveResult::Failed;
    };
    const Descriptor Checked(OpenPrivateFolder(QFile::encodeName(Folder), Seams));
    if (Checked.Fd < 0)
        return Failed(QStringLiteral("Папка недоступна."));
    const QByteArray Source = QFile::encodeName(From);
    const QByteArray Target = QFile::encodeName(To);
    struct stat Status = {};
    if (::fstatat(Checked.Fd, Source.constData(), &Status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(Status.st_mode))
        return Failed(QStringLiteral("Это не файл."));
    const MoveResult Moved =
        LinkWithoutReplacing(Checked.Fd, Source.constData(), Checked.Fd, Target.constData());
    if (Moved == MoveResult::Failed)
        return Failed(ErrorText(errno));
    if (Moved == MoveResult::Moved) {
        ::fchmodat(Checked.Fd, Target.constData(), 0600, 0);
        ::fsync(Checked.Fd);
    }
    return Moved;
}

PrivateWriteResult WriteWholeFile(const QString &Path, const QByteArray &Bytes, QString *Reason,
                                  const WriteSeams &Seams)
{
    const QFileInfo Info(Path);
    const Descriptor Folder(
        ::open(QFile::encodeName(Info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (Folder.Fd < 0)
        return Fail(errno, Reason);
    if (Seams.AfterCheck)
        Seams.AfterCheck();
    return WriteInFolder(Folder.Fd, QFile::encodeName(Info.fileName()), Bytes, Reason, Seams, true);
}

bool RemovePrivateFile(const QString &Folder, const QString &Name, const WriteSeams &Seams)
{
    const Descriptor Checked(OpenPrivateFolder(QFile::encodeName(Folder), Seams));
    if (Checked.Fd < 0 || ::unlinkat(Checked.Fd, QFile::encodeName(Name).constData(), 0) != 0)
        return false;
    ::fsync(Checked.Fd);
    return true;
}

bool MakeOwnerOnlyFolder(const QString &Path)
{
    return ::mkdir(QFile::encodeName(Path).constData(), 0700) == 0;
}

bool KeepOwnFolderPrivate(const QString &Path, const WriteSeams &Seams)
{
    const Descriptor Checked(OpenPrivateFolder(QFile::encodeName(Path), Seams, true));
    return Checked.Fd >= 0;
}

std::optional<QByteArray> ReadSmallRegularFile(const QString &Path, qint64 MaxBytes)
{
    const QByteArray Name = QFile::encodeName(Path);
    // Looked at before it is opened, so that no device is opened at all; the
    // opened file is looked at again, since the name may have changed.
    struct stat Status = {};
    if (::stat(Name.constData(), &Status) != 0 || !S_ISREG(Status.st_mode) || Status.st_size > MaxBytes)
        return std::nullopt;
    const Descriptor File(::open(Name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (File.Fd < 0 || ::fstat(File.Fd, &Status) != 0 || !S_ISREG(Status.st_mode) ||
        Status.st_size > MaxBytes)
        return std::nullopt;
    std::optional<QByteArray> Bytes = ReadUpTo(File.Fd, static_cast<qsizetype>(MaxBytes) + 1);
    // A file that grew past its size meanwhile is refused as well.
    if (!Bytes || Bytes->size() > MaxBytes)
        return std::nullopt;
    return Bytes;
}

MoveResult MoveWithoutReplacing(const QString &From, const QString &To)
{
    const MoveResult Moved = LinkWithoutReplacing(AT_FDCWD, QFile::encodeName(From).constData(), AT_FDCWD,
                                                  QFile::encodeName(To).constData());
    if (Moved == MoveResult::Moved)
        SyncFolderOf(To);
    return Moved;
}
