#include "results/ResultsFiles.h"

#include "model/Commons.h"
#include "platform/core/Ansi.h"
#include "platform/core/UserFiles.h"
#include "results/ResultsWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <utility>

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

// Path holds either its old bytes or all of Bytes at every moment, and is its
// owner's only before it holds a byte.
SaveOutcome SaveWhole(const QString &Path, const QByteArray &Bytes, const WriteSeams &Seams)
{
    QString Reason;
    switch (WriteWholeFile(Internal(Path), Bytes, &Reason, Seams)) {
    case PrivateWriteResult::Written:
        return SaveOutcome::Saved;
    case PrivateWriteResult::NotReplaced:
        return SaveOutcome::NotReplaced;
    case PrivateWriteResult::DiskFull:
        throw WriteError(Path, DiskFullText());
    case PrivateWriteResult::Failed:
    case PrivateWriteResult::FolderRefused:
        break;
    }
    throw WriteError(Path, Reason);
}

bool Replaceable(const QString &Path)
{
    const QFileInfo Info(Path);
    if (!Taken(Info))
        return true;
    // A link would have the file it points to replaced instead.
    return !Info.isSymLink() && Info.isFile() && Info.isWritable();
}

// The name of an answers file kept in the backup's folder: by the time of its
// last write, and a number when several fall in one second.
QString KeptBackupName(const QDateTime &When, int N)
{
    QString Name = QStringLiteral("Evaluation ") + When.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    if (N > 1)
        Name += QStringLiteral(" (%1)").arg(N);
    return Name + QStringLiteral(".tmp");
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

// A results file's staging name, "Child N.xml.<random>.part", or the one
// that the write of that file makes in turn; only names this program makes.
bool IsResultsStaging(const QString &Name)
{
    static const QRegularExpression Outer(QStringLiteral("^Child [1-9][0-9]*\\.xml\\.([0-9a-f]+)\\.part$"));
    for (const qsizetype Start : {0, 1}) {
        const qsizetype End = Name.indexOf(QStringLiteral(".part"), Start);
        if (End < 0)
            continue;
        const QString Staging = Name.mid(Start, End + 5 - Start);
        const QRegularExpressionMatch Match = Outer.match(Staging);
        if (Match.hasMatch() && IsStagingPart(Match.capturedView(1)) &&
            (Staging == Name || IsStagingName(Name, Staging)))
            return true;
    }
    return false;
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
    const QString Desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A relative path (user-dirs.dirs may give one, or the two quotes of an
    // empty name) would put the answers under the working folder.
    if (Desktop.isEmpty() || QDir::isAbsolutePath(Desktop))
        return Desktop;
    return QDir::homePath() + QStringLiteral("/Desktop");
}

QString FolderSeam::TempLocation() const
{
    // A TMPDIR that names no folder must not put the backups in the root.
    return UsableTempFolder(NamedTempFolder());
}

QString FolderSeam::DefaultTempLocation() const
{
    return UsableTempFolder(QString());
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

TResultsStore::TResultsStore(TWrittenHandler OnWritten, const FolderSeam &Folders, WriteSeams Seams)
    : OnWritten(std::move(OnWritten)), Folders(Folders), Seams(std::move(Seams))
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
    if (!ChosenBackupFolder.isEmpty() && PrepareUserTempFolder(ChosenBackupFolder, Seams))
        return ChosenBackupFolder;
    QStringList Bases{Internal(Folders.TempLocation())};
    const QString Default = Internal(Folders.DefaultTempLocation());
    if (!SamePath(Default, Bases.first()))
        Bases.append(Default);
    QString Refused;
    ChosenBackupFolder.clear();
    for (const QString &Base : Bases) {
        const QString Own = UserTempFolder(Base);
        if (PrepareUserTempFolder(Own, Seams)) {
            ChosenBackupFolder = Own;
            break;
        }
        // Nothing at its name: this temporary folder cannot hold ours.
        if (!Taken(QFileInfo(Own)))
            continue;
        // Another account can hold the folder's name for as long as it
        // likes; a new name it cannot foresee keeps the backups going.
        if (Refused.isEmpty())
            Refused = Own;
        ChosenBackupFolder = MakeUserTempFolder(Base);
        if (!ChosenBackupFolder.isEmpty())
            break;
    }
    if (!Refused.isEmpty() || ChosenBackupFolder.isEmpty()) {
        if (!BackupRefusalShown) {
            BackupRefusalShown = true;
            // Told after the write: the tick's timer waits while a notice is open.
            PendingNotice =
                BackupRefusalText(Refused.isEmpty() ? OwnBackupFolder() : Refused, ChosenBackupFolder);
        }
    }
    return ChosenBackupFolder;
}

void TResultsStore::ShowPendingNotice() const
{
    if (PendingNotice.isEmpty())
        return;
    const QString Text = std::exchange(PendingNotice, QString());
    ShowMessage(Text);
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
    bool Result = false;
    try {
        Result = WriteBackupOnce(Person, Institution, Respondent);
    } catch (const EResultsFileError &) {
        ShowPendingNotice();
        throw;
    }
    ShowPendingNotice();
    return Result;
}

bool TResultsStore::WriteBackupOnce(const TPerson &Person, const QString &Institution,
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
        PrivateWriteResult Result = WriteRollingBackup(Folder, Bytes, &Reason);
        QString Used = Folder;
        if (Result == PrivateWriteResult::DiskFull || Result == PrivateWriteResult::Failed) {
            // A full or read-only temporary folder: the system's default one
            // may still have room.
            const QString Fallback = DefaultBackupFolder();
            if (!Fallback.isEmpty() && !SamePath(Fallback, Folder) &&
                WriteRollingBackup(Fallback, Bytes) == PrivateWriteResult::Written) {
                ChosenBackupFolder = Used = Fallback;
                Result = PrivateWriteResult::Written;
            }
        }
        switch (Result) {
        case PrivateWriteResult::Written:
            Written(Native(Used + u'/' + BackupName), Institution, Respondent);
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

QString TResultsStore::DefaultBackupFolder() const
{
    const QString Own = UserTempFolder(Internal(Folders.DefaultTempLocation()));
    return PrepareUserTempFolder(Own, Seams) ? Own : QString();
}

PrivateWriteResult TResultsStore::WriteRollingBackup(const QString &Folder, const QByteArray &Bytes,
                                                     QString *Reason) const
{
    // The backup there may be another run's, a respondent's only copy
    // (after a failed save, a crash or a power cut): it keeps a name of its
    // own rather than being replaced.
    QDateTime Modified;
    switch (MatchPrivateFile(Folder, BackupName, OwnBackups.value(Folder), &Modified, Seams)) {
    case PrivateFileMatch::FolderRefused:
        return PrivateWriteResult::FolderRefused;
    case PrivateFileMatch::Differs:
        // One that cannot be moved (immutable, or on a read-only disk) is
        // not replaced either: the backup goes elsewhere.
        if (!KeepAside(Folder, Modified, Reason))
            return PrivateWriteResult::Failed;
        break;
    case PrivateFileMatch::Missing:
    case PrivateFileMatch::Same:
    case PrivateFileMatch::NotAFile:
        break;
    }
    const PrivateWriteResult Result = WritePrivateFile(Folder, BackupName, Bytes, Reason, Seams);
    if (Result == PrivateWriteResult::Written)
        OwnBackups.insert(Folder, Bytes);
    return Result;
}

bool TResultsStore::KeepAside(const QString &Folder, const QDateTime &Modified, QString *Reason) const
{
    QString Why;
    for (int N = 1; N <= MaxNameAttempts; ++N) {
        switch (RenamePrivateFile(Folder, BackupName, KeptBackupName(Modified, N), &Why, Seams)) {
        case MoveResult::Moved:
            return true;
        case MoveResult::TargetExists:
            continue;
        case MoveResult::Failed:
            N = MaxNameAttempts;
            break;
        }
    }
    if (Reason)
        *Reason = QStringLiteral("Не удалось дать другое имя резервной копии ответов, оставшейся от "
                                 "прежнего тестирования. ") +
                  Why;
    return false;
}

void TResultsStore::RemoveOwnBackups() const
{
    // Only a backup that still holds what this run wrote is ours to delete.
    for (auto It = OwnBackups.cbegin(); It != OwnBackups.cend(); ++It) {
        if (MatchPrivateFile(It.key(), BackupName, It.value(), nullptr, Seams) == PrivateFileMatch::Same)
            RemovePrivateFile(It.key(), BackupName, Seams);
    }
    OwnBackups.clear();
}

bool TResultsStore::WriteKeptBackup(const TPerson &Person, const QString &Institution,
                                    const QString &Respondent) const
{
    const QByteArray Bytes = AnswersDocument(Person, Institution, Respondent);
    const QDateTime Now = QDateTime::currentDateTime();
    const auto KeepIn = [&](const QString &Folder) {
        for (int N = 1; N <= MaxNameAttempts && !Folder.isEmpty(); ++N) {
            const QString Name = KeptBackupName(Now, N);
            const PrivateWriteResult Result = WriteNewPrivateFile(Folder, Name, Bytes, nullptr, Seams);
            if (Result == PrivateWriteResult::Written) {
                Written(Native(Folder + u'/' + Name), Institution, Respondent);
                return true;
            }
            if (Result != PrivateWriteResult::NotReplaced)
                break;
        }
        return false;
    };
    const QString Folder = BackupFolder();
    bool Kept = KeepIn(Folder);
    if (!Kept) {
        // A full or read-only temporary folder: the system's default one
        // may still have room.
        const QString Fallback = DefaultBackupFolder();
        if (Folder.isEmpty() || !SamePath(Fallback, Folder))
            Kept = KeepIn(Fallback);
    }
    // The kept file holds the answers as the rolling backup never did.
    if (Kept)
        RemoveOwnBackups();
    ShowPendingNotice();
    return Kept;
}

QString TResultsStore::NextResultsFileName() const
{
    // An account may lack the desktop folder that the system names; it is
    // made with the account's usual rights, the two folders inside it
    // owner-only.
    const QString Evaluation = Internal(DesktopFolder()) + QStringLiteral("/Evaluation");
    QDir().mkpath(QFileInfo(Evaluation).path());
    MakeOwnerOnlyFolder(Evaluation);
    // Nothing of ours goes into another account's folder, not even a folder.
    if (KeepOwnFolderPrivate(Evaluation, Seams))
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
    if (SaveWhole(Path, AnswersDocument(Person, Institution, Respondent), Seams) ==
        SaveOutcome::NotReplaced) {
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
    RemoveStaleFiles(QFileInfo(Internal(Path)).path(), IsResultsStaging);
    // A name of our own beside the target, which nobody else is writing.
    const QString Staging = Path + u'.' + NewStagingPart() + QStringLiteral(".part");
    SaveWhole(Staging, AnswersDocument(Person, Institution, Respondent), Seams);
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
            CheckResultsFolders(Path);
            if (WriteNewResultsFile(Path, Person, Institution, Respondent))
                break;
            if (Attempt == MaxNameAttempts)
                throw WriteError(Path, QStringLiteral("Все проверенные имена заняты."));
        }
    } catch (const EResultsFileError &) {
        ShowMessage(QStringLiteral("Невозможно сохранить ответы в файл: ") + Path);
        return false;
    }
    RemoveOwnBackups();
    return true;
}

void TResultsStore::CheckResultsFolders(const QString &Path) const
{
    // Another account that may write into either folder could take the
    // saved file away at once, with the backup already gone.
    const QString Assessment = QFileInfo(Internal(Path)).path();
    for (const QString &Folder : {QFileInfo(Assessment).path(), Assessment}) {
        if (!KeepOwnFolderPrivate(Folder, Seams))
            throw WriteError(Path, QStringLiteral("Папка ") + Native(Folder) +
                                       QStringLiteral(" недоступна или принадлежит другой учётной записи."));
    }
}

void TResultsStore::Written(const QString &Path, const QString &Institution, const QString &Respondent) const
{
    if (OnWritten)
        OnWritten(TWrittenFile{Institution, Respondent, Path, Path});
}
