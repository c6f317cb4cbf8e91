#include "platform/core/UserFiles.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <QDir>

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

#endif
