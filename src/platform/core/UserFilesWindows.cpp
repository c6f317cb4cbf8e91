#include "platform/core/UserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <string>

#include <windows.h>

QString UserTempFolder(const QString &Base)
{
    // The temporary folder of a Windows account lies in its own profile.
    return Base;
}

bool PrepareUserTempFolder(const QString &Folder)
{
    return QDir(Folder).exists();
}

QString MakeUserTempFolder(const QString &Base)
{
    QTemporaryDir Made(Base + QStringLiteral("/lumera-XXXXXX"));
    if (!Made.isValid())
        return {};
    Made.setAutoRemove(false);
    return Made.path();
}

PrivateWriteResult WritePrivateFile(const QString &Folder, const QString &Name, const QByteArray &Bytes,
                                    QString *Reason, const std::function<void()> &AfterCheck)
{
    if (!PrepareUserTempFolder(Folder))
        return PrivateWriteResult::FolderRefused;
    if (AfterCheck)
        AfterCheck();
    const QString Path = Folder + u'/' + Name;
    const QFileInfo Info(Path);
    if ((Info.exists() || Info.isSymLink()) && (Info.isSymLink() || !Info.isFile() || !Info.isWritable()))
        return PrivateWriteResult::NotReplaced;
    QSaveFile File(Path);
    const auto Fail = [&] {
        if (Reason)
            *Reason = File.errorString();
        return PrivateWriteResult::Failed;
    };
    if (!File.open(QIODevice::WriteOnly))
        return Fail();
    // On every return before commit() the temporary file goes with File.
    if (File.write(Bytes) != Bytes.size())
        return PrivateWriteResult::DiskFull;
    if (!File.flush())
        return Fail();
    if (!File.commit()) {
        const QFileInfo After(Path);
        if (File.error() == QFileDevice::RenameError && (After.exists() || After.isSymLink()))
            return PrivateWriteResult::NotReplaced;
        return Fail();
    }
    return PrivateWriteResult::Written;
}

bool RemovePrivateFile(const QString &Folder, const QString &Name)
{
    return PrepareUserTempFolder(Folder) && QFile::remove(Folder + u'/' + Name);
}

bool MakeOwnerOnlyFolder(const QString &Path)
{
    return QDir().mkdir(Path);
}

std::optional<QByteArray> ReadSmallRegularFile(const QString &Path, qint64 MaxBytes)
{
    const QFileInfo Info(Path);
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
    const std::wstring Source = QDir::toNativeSeparators(From).toStdWString();
    const std::wstring Target = QDir::toNativeSeparators(To).toStdWString();
    // Without MOVEFILE_REPLACE_EXISTING the move fails when To exists.
    if (::MoveFileExW(Source.c_str(), Target.c_str(), MOVEFILE_WRITE_THROUGH))
        return MoveResult::Moved;
    const DWORD Error = ::GetLastError();
    return Error == ERROR_ALREADY_EXISTS || Error == ERROR_FILE_EXISTS ? MoveResult::TargetExists
                                                                       : MoveResult::Failed;
}
