#include "platform/core/UserFiles.h"

#include <QtGlobal>

#ifndef Q_OS_WIN

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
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

} // namespace

QString UserTempFolder(const QString &Base)
{
    return Base + QStringLiteral("/lumera-") + QString::number(::geteuid());
}

bool PrepareUserTempFolder(const QString &Folder)
{
    const QByteArray Path = QFile::encodeName(Folder);
    if (::mkdir(Path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // Checked on the opened folder, so that a link swapped in between the
    // check and the use cannot pass it.
    const int Fd = ::open(Path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (Fd < 0)
        return false;
    struct stat Status = {};
    bool Sound = ::fstat(Fd, &Status) == 0 && S_ISDIR(Status.st_mode) && Status.st_uid == ::geteuid();
    if (Sound && (Status.st_mode & 077) != 0)
        Sound = ::fchmod(Fd, 0700) == 0;
    ::close(Fd);
    return Sound;
}

MoveResult MoveWithoutReplacing(const QString &From, const QString &To)
{
    const QByteArray Source = QFile::encodeName(From);
    const QByteArray Target = QFile::encodeName(To);
    // link() fails with EEXIST instead of replacing; rename() would replace.
    if (::link(Source.constData(), Target.constData()) == 0) {
        ::unlink(Source.constData());
        SyncFolderOf(To);
        return MoveResult::Moved;
    }
    if (errno == EEXIST)
        return MoveResult::TargetExists;
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != ENOSYS)
        return MoveResult::Failed;
    // A file system without hard links: the name is claimed first, then our
    // own claim is replaced.
    const int Claim = ::open(Target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (Claim < 0)
        return errno == EEXIST ? MoveResult::TargetExists : MoveResult::Failed;
    ::close(Claim);
    if (::rename(Source.constData(), Target.constData()) != 0) {
        ::unlink(Target.constData());
        return MoveResult::Failed;
    }
    SyncFolderOf(To);
    return MoveResult::Moved;
}

#endif
