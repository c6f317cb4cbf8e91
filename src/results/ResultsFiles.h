#pragma once

#include "platform/core/UserFiles.h"

#include <QHash>
#include <QString>

#include <functional>
#include <stdexcept>

class QDateTime;
class TPerson;

// The institution or respondent text as an answers file holds it: every
// character removed whose Windows-1251 byte is not a letter "А" to "я", a
// Latin letter or a digit. "Ё", "ё" and characters outside the code page go
// as well; the kept characters stay in their order.
QString CleanName(const QString &Text);

// The folders the answers files go to. Tests give folders of their own.
class FolderSeam
{
public:
    virtual ~FolderSeam() = default;
    // The user's desktop folder; empty when it cannot be determined. A
    // location the system gives as a relative path names no desktop of its
    // own: the home folder's "Desktop" stands in, as when none is named.
    virtual QString DesktopLocation() const;
    // The system's temporary folder (it honours TMPDIR, TEMP, TMP); the
    // system's default one when that names no existing folder.
    virtual QString TempLocation() const;
    // The system's default temporary folder, whatever TMPDIR says: where the
    // backups go when TempLocation cannot hold their folder.
    virtual QString DefaultTempLocation() const;
    // The root of the system drive, which stands in for an unknown desktop.
    virtual QString RootLocation() const;
};

// The running system's folders.
const FolderSeam &SystemFolders();

// What a successful write hands to the testing window's four fields.
struct TWrittenFile
{
    QString Organization;   // the institution text as typed, not cleaned
    QString RespondentName; // the respondent text as typed, not cleaned
    QString ResultsFile;    // the written file's path
    QString AttachmentFile; // the same path
};

// A write that failed, with the text to show the user.
class EResultsFileError : public std::runtime_error
{
public:
    explicit EResultsFileError(const QString &Text);
    QString Text;
};

// The start window's answers files: the results files on the desktop, one per
// saved testing, and the backup that the testing window writes every minute.
// All paths it gives and takes are full paths with the platform's separators.
//
// No write ever leaves a truncated or empty file: the bytes go to a temporary
// file beside the target, which then takes the target's name. A results file
// is never replaced, and an existing file is never deleted to make room.
class TResultsStore
{
public:
    using TWrittenHandler = std::function<void(const TWrittenFile &)>;

    // OnWritten runs after every successful write; Folders must outlive the
    // store. Every file write and every check of the backup's folder goes
    // through Seams (tests only; the program passes none).
    explicit TResultsStore(TWrittenHandler OnWritten, const FolderSeam &Folders = SystemFolders(),
                           WriteSeams Seams = {});

    // The user's desktop folder. When it cannot be determined, a notice says
    // so and the root of the system drive ("C:" on Windows) stands in; each
    // call shows the notice anew.
    QString DesktopFolder() const;

    // "Evaluation.tmp" in this user's own folder under the temporary folder,
    // which is created owner-only when missing and checked on every call.
    // When the temporary folder cannot hold it (read-only, not ours to
    // write), the same folder under the system's default temporary folder
    // stands in, without a notice. When that folder is occupied (a link, a file, another user's, or one
    // whose rights cannot be made owner-only), a folder with a random name
    // made for this run stands in, and a notice says so once per run, shown
    // once the backup has been written (or has failed). When no private
    // folder can be had at all, the notice says so once and the name of the
    // occupied folder's backup is given; writing it then fails without a
    // further notice.
    QString BackupFileName() const;

    // The first "Child N.xml" (N from 1) that does not exist in
    // <desktop>/Evaluation/Assessment, after trying to create both folders,
    // owner-only, and a missing desktop folder with the account's usual
    // rights (failures are left to the write). "Assessment" is made only
    // inside an "Evaluation" of this account, which is made private first.
    // An existing file of any kind, even an unreadable one, is skipped and
    // never touched.
    QString NextResultsFileName() const;

    // Writes the answers file to Path, replacing a file there as a whole, and
    // with rights for its owner only. Returns true and runs OnWritten when
    // written. Returns false after the notice "Невозможно очистить файл для
    // сохранения ответов: " + Path when something at Path cannot be replaced
    // (read-only, locked, a folder or a link); Path is then left as it was.
    // Throws EResultsFileError for every other failure (missing folder, no
    // access, full disk); Path then still holds its previous bytes, if any.
    // A path from BackupFileName is written through the private folder that
    // was checked, never through a link put at its name; when the folder has
    // become unsound since BackupFileName, the backup goes to the folder that
    // stands in for it, and when the write fails there (a full or read-only
    // device), to this user's folder under the system's default temporary
    // folder; OnWritten names the file written. A backup found there that
    // this run did not write (another run's, or one a crash left) is never
    // replaced: it first gets a name of its own beside it, "Evaluation
    // <yyyy-MM-dd HH-mm-ss>.tmp" by its last change. Without any private
    // folder the result is false (the notice came with BackupFileName).
    bool WriteResultsFile(const QString &Path, const TPerson &Person, const QString &Institution,
                          const QString &Respondent) const;

    // Writes the answers file to Path only if nothing exists there, also when
    // a file appears at Path while this writes, with rights for its owner
    // only. Staging files of results files that a killed write left beside
    // Path long ago go first. Returns true and runs OnWritten when written; false, with nothing
    // changed, when Path exists. Throws EResultsFileError for every other
    // failure.
    bool WriteNewResultsFile(const QString &Path, const TPerson &Person, const QString &Institution,
                             const QString &Respondent) const;

    // The final save: writes the answers to the next free results file (a
    // name taken meanwhile is probed again) and then deletes the backup this
    // run wrote, if it still holds what this run wrote (nothing else).
    // "Evaluation" and "Assessment" must be folders of this account (links
    // to one followed), whose rights for the group and others are taken
    // away first; another account's folder there fails the save. Returns
    // true when the file was written. On failure it shows
    // "Невозможно сохранить ответы в файл: " + the path, keeps the backup
    // and returns false. The caller stops the backup timer before and, on
    // true, lets go of the respondent.
    bool SaveResults(const TPerson &Person, const QString &Institution, const QString &Respondent) const;

    // After a failed final save: the answers as a new file of their own,
    // "Evaluation <yyyy-MM-dd HH-mm-ss>.tmp" (a number added when taken), in
    // the backup's private folder, or under the system's default temporary
    // folder where that one takes no file. No later run writes, moves or
    // deletes it. Returns true and runs OnWritten when written, having then
    // deleted this run's own backup, which it supersedes; false, with
    // nothing shown but a pending refusal of the backup's folder, when no
    // folder takes it.
    bool WriteKeptBackup(const TPerson &Person, const QString &Institution, const QString &Respondent) const;

private:
    QString OwnBackupFolder() const;
    QString BackupFolder() const;
    void CheckResultsFolders(const QString &Path) const;
    bool IsBackupFile(const QString &Path) const;
    bool WriteBackupFile(const TPerson &Person, const QString &Institution, const QString &Respondent) const;
    bool WriteBackupOnce(const TPerson &Person, const QString &Institution, const QString &Respondent) const;
    QString DefaultBackupFolder() const;
    PrivateWriteResult WriteRollingBackup(const QString &Folder, const QByteArray &Bytes,
                                          QString *Reason = nullptr) const;
    bool KeepAside(const QString &Folder, const QDateTime &Modified, QString *Reason) const;
    void RemoveOwnBackups() const;
    void ShowPendingNotice() const;
    void Written(const QString &Path, const QString &Institution, const QString &Respondent) const;

    TWrittenHandler OnWritten;
    const FolderSeam &Folders;
    const WriteSeams Seams;
    // The private folder of this run's backups once one was checked: this
    // user's own, or the one that stands in for it.
    mutable QString ChosenBackupFolder;
    mutable bool BackupRefusalShown = false;
    mutable QString PendingNotice; // the refusal, told once the backup is written
    // The bytes this run last wrote as the backup, by folder: what it may
    // replace or delete there.
    mutable QHash<QString, QByteArray> OwnBackups;
};
