#include "results/ResultsFiles.h"

#include "model/Commons.h"
#include "platform/core/Ansi.h"
#include "platform/core/UserFiles.h"
#include "results/ResultsWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// A final save that keeps losing its name to other writers gives up after
// this many names rather than looping for ever.
constexpr int MaxNameAttempts = 100;

const QString BackupName = QStringLiteral("Evaluation.tmp");

QString Native(const QString &Path)
{
    return QDir::toNativeSeparators(Path);
}

QString Internal(const QString &Path)
{
    return QDir::fromNativeSeparators(Path);
}

EResultsFileError WriteError(const QString &Path, const QString &Reason)
{
    return EResultsFileError(QStringLiteral("Ошибка записи файла ") + Native(Path) + u'\r' + Reason);
}

QString DiskFullText()
{
    return QStringLiteral("Записаны не все данные: возможно, на диске нет места.");
}

QByteArray AnswersDocument(const TPerson &Person, const QString &Institution, const QString &Respondent)
{
    return ResultsDocument(Person, CleanName(Institution), CleanName(Respondent));
}

bool Taken(const QFileInfo &Info)
{
    // exists() follows links, so a dangling link would look free.
    return Info.exists() || Info.isSymLink();
}

enum class SaveOutcome
{
    Saved,
    NotReplaced
};

// Path holds either its old bytes or all of Bytes at every moment: they go
// to a temporary file beside it, synced to disk, which then takes its name.
// The file is its owner's only before it holds a byte.
SaveOutcome SaveWhole(const QString &Path, const QByteArray &Bytes)
{
    QSaveFile File(Path);
    if (!File.open(QIODevice::WriteOnly))
        throw WriteError(Path, File.errorString());
    // On a throw the temporary file goes with File; Path is untouched.
    if (!File.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw WriteError(Path, File.errorString());
    // A full disk shows as a short write without an error, or as a failed
    // flush; commit() would keep the truncated file in both cases, so it is
    // only reached once every byte has left the buffer.
    if (File.write(Bytes) != Bytes.size())
        throw WriteError(Path, DiskFullText());
    if (!File.flush())
        throw WriteError(Path, File.errorString());
    if (!File.commit()) {
        if (File.error() == QFileDevice::RenameError && Taken(QFileInfo(Path)))
            return SaveOutcome::NotReplaced;
        throw WriteError(Path, File.errorString());
    }
    return SaveOutcome::Saved;
}

bool Replaceable(const QString &Path)
{
    const QFileInfo Info(Path);
    if (!Taken(Info))
        return true;
    // A link would have the file it points to replaced instead.
    return !Info.isSymLink() && Info.isFile() && Info.isWritable();
}

QString CannotClearText(const QString &Path)
{
    return QStringLiteral("Невозможно очистить файл для сохранения ответов: ") + Path;
}

QString BackupRefusalText(const QString &Refused, const QString &Instead)
{
    QString Text = QStringLiteral("Папка для резервной копии ответов недоступна: ") + Native(Refused);
    if (!Instead.isEmpty())
        Text += QStringLiteral("\rРезервная копия ответов сохраняется в папке: ") + Native(Instead);
    return Text;
}

bool SamePath(const QString &A, const QString &B)
{
    return QDir::cleanPath(Internal(A)) == QDir::cleanPath(Internal(B));
}

} // namespace

QString CleanName(const QString &Text)
{
    const QByteArray Bytes = ToAnsi(Text);
    QByteArray Kept;
    Kept.reserve(Bytes.size());
    for (const char Byte : Bytes) {
        const auto Code = static_cast<unsigned char>(Byte);
        if (Code >= 0xC0 || (Code >= 'A' && Code <= 'Z') || (Code >= 'a' && Code <= 'z') ||
            (Code >= '0' && Code <= '9'))
            Kept.append(Byte);
    }
    return FromAnsi(Kept);
}

QString FolderSeam::DesktopLocation() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString FolderSeam::TempLocation() const
{
    return QDir::tempPath();
}

QString FolderSeam::RootLocation() const
{
    return QDir::rootPath();
}

const FolderSeam &SystemFolders()
{
    static const FolderSeam System;
    return System;
}

EResultsFileError::EResultsFileError(const QString &Text) : std::runtime_error(Text.toStdString()), Text(Text)
{
}

TResultsStore::TResultsStore(TWrittenHandler OnWritten, const FolderSeam &Folders)
    : OnWritten(std::move(OnWritten)), Folders(Folders)
{
}

QString TResultsStore::DesktopFolder() const
{
    const QString Desktop = Folders.DesktopLocation();
    if (!Desktop.isEmpty())
        return Native(Desktop);
    ShowMessage(QStringLiteral("Не удалось получить узнать путь к рабочему столу.Для сохранения будет "
                               "использоваться корневая папка диска C:"));
    // Without its trailing separator: "C:" on Windows, "" (the root) elsewhere.
    QString Root = Internal(Folders.RootLocation());
    while (Root.endsWith(u'/'))
        Root.chop(1);
    return Native(Root);
}

QString TResultsStore::OwnBackupFolder() const
{
    return UserTempFolder(Internal(Folders.TempLocation()));
}

QString TResultsStore::BackupFolder() const
{
    if (ChosenBackupFolder.isEmpty())
        ChosenBackupFolder = OwnBackupFolder();
    if (PrepareUserTempFolder(ChosenBackupFolder))
        return ChosenBackupFolder;
    // Another account can hold the folder's name for as long as it likes; a
    // new name it cannot foresee keeps the backups going.
    const QString Refused = ChosenBackupFolder;
    ChosenBackupFolder = MakeUserTempFolder(Internal(Folders.TempLocation()));
    if (!BackupRefusalShown) {
        BackupRefusalShown = true;
        ShowMessage(BackupRefusalText(Refused, ChosenBackupFolder));
    }
    return ChosenBackupFolder;
}

QString TResultsStore::BackupFileName() const
{
    const QString Folder = BackupFolder();
    return Native((Folder.isEmpty() ? OwnBackupFolder() : Folder) + u'/' + BackupName);
}

bool TResultsStore::IsBackupFile(const QString &Path) const
{
    const QFileInfo Info(Internal(Path));
    if (Info.fileName() != BackupName)
        return false;
    const QString Folder = Info.path();
    return SamePath(Folder, OwnBackupFolder()) ||
           (!ChosenBackupFolder.isEmpty() && SamePath(Folder, ChosenBackupFolder));
}

bool TResultsStore::WriteBackupFile(const TPerson &Person, const QString &Institution,
                                    const QString &Respondent) const
{
    const QByteArray Bytes = AnswersDocument(Person, Institution, Respondent);
    // A folder found unsound by the write itself was changed after its
    // check; the second round writes to the folder that stands in for it.
    for (int Round = 1; Round <= 2; ++Round) {
        const QString Folder = BackupFolder();
        if (Folder.isEmpty())
            return false;
        const QString Path = Native(Folder + u'/' + BackupName);
        QString Reason;
        switch (WritePrivateFile(Folder, BackupName, Bytes, &Reason)) {
        case PrivateWriteResult::Written:
            Written(Path, Institution, Respondent);
            return true;
        case PrivateWriteResult::NotReplaced:
            ShowMessage(CannotClearText(Path));
            return false;
        case PrivateWriteResult::DiskFull:
            throw WriteError(Path, DiskFullText());
        case PrivateWriteResult::Failed:
            throw WriteError(Path, Reason);
        case PrivateWriteResult::FolderRefused:
            break;
        }
    }
    return false;
}

QString TResultsStore::NextResultsFileName() const
{
    MakeOwnerOnlyFolder(Internal(DesktopFolder()) + QStringLiteral("/Evaluation"));
    MakeOwnerOnlyFolder(Internal(DesktopFolder()) + QStringLiteral("/Evaluation/Assessment"));
    for (qint64 N = 1;; ++N) {
        const QString Candidate = Internal(DesktopFolder()) +
                                  QStringLiteral("/Evaluation/Assessment/Child ") + QString::number(N) +
                                  QStringLiteral(".xml");
        if (!Taken(QFileInfo(Candidate)))
            return Native(Candidate);
    }
}

bool TResultsStore::WriteResultsFile(const QString &Path, const TPerson &Person, const QString &Institution,
                                     const QString &Respondent) const
{
    if (IsBackupFile(Path))
        return WriteBackupFile(Person, Institution, Respondent);
    if (!Replaceable(Path)) {
        ShowMessage(CannotClearText(Path));
        return false;
    }
    if (SaveWhole(Path, AnswersDocument(Person, Institution, Respondent)) == SaveOutcome::NotReplaced) {
        ShowMessage(CannotClearText(Path));
        return false;
    }
    Written(Path, Institution, Respondent);
    return true;
}

bool TResultsStore::WriteNewResultsFile(const QString &Path, const TPerson &Person,
                                        const QString &Institution, const QString &Respondent) const
{
    if (Taken(QFileInfo(Path)))
        return false;
    // A name of our own beside the target, which nobody else is writing.
    const QString Staging =
        Path + u'.' + QString::number(QRandomGenerator::system()->generate64(), 36) + QStringLiteral(".part");
    SaveWhole(Staging, AnswersDocument(Person, Institution, Respondent));
    const MoveResult Moved = MoveWithoutReplacing(Staging, Path);
    if (Moved != MoveResult::Moved) {
        QFile::remove(Staging);
        if (Moved == MoveResult::TargetExists)
            return false;
        throw WriteError(Path, QStringLiteral("Не удалось дать файлу его имя."));
    }
    Written(Path, Institution, Respondent);
    return true;
}

bool TResultsStore::SaveResults(const TPerson &Person, const QString &Institution,
                                const QString &Respondent) const
{
    QString Path;
    try {
        for (int Attempt = 1;; ++Attempt) {
            Path = NextResultsFileName();
            if (WriteNewResultsFile(Path, Person, Institution, Respondent))
                break;
            if (Attempt == MaxNameAttempts)
                throw WriteError(Path, QStringLiteral("Все проверенные имена заняты."));
        }
    } catch (const EResultsFileError &) {
        ShowMessage(QStringLiteral("Невозможно сохранить ответы в файл: ") + Path);
        return false;
    }
    // A folder that fails its checks holds no backup of ours.
    RemovePrivateFile(ChosenBackupFolder.isEmpty() ? OwnBackupFolder() : ChosenBackupFolder, BackupName);
    return true;
}

void TResultsStore::Written(const QString &Path, const QString &Institution, const QString &Respondent) const
{
    if (OnWritten)
        OnWritten(TWrittenFile{Institution, Respondent, Path, Path});
}
