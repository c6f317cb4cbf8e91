/*
 * Joins the INI settings with the password that QtKeychain keeps in the system's credential store
 * under the key "mail/<account>". ReadMailSettings reads the file first and then the password.
 * WriteMailSettings checks what stands at the file's name, makes the folder, stores the password
 * and only then writes the INI file. Both credential jobs run through RunJob, which spins a local
 * event loop, so an application object must exist.
 */
#include "mail/MailSettingsStore.h"

#include "platform/core/UserFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

// The longest wait for the store; StoreFailure shows it in whole seconds, 30000 / 1000 = 30.
constexpr int CredentialStoreWaitMs = 30000;

QString CredentialService()
{
    return QStringLiteral("Lumera");
}

QString CredentialKey(const QString &Account)
{
    // Account "a@b" gives "mail/a@b". Reader and writer both key by the trimmed account, so a
    // stored password is found again.
    return QStringLiteral("mail/") + Account;
}

// Runs a credential-store job to its end. The store answers through the
// event loop; user input waits meanwhile. Answered tells whether it ended
// within the wait.
bool RunJob(QKeychain::Job &Job, bool *Answered = nullptr)
{
    if (Answered)
        *Answered = false;
    // Without an application object there is no event loop to deliver the answer, so this returns
    // false and Answered stays false.
    if (!QCoreApplication::instance())
        return false;
    bool Done = false;
    QEventLoop Loop;
    QObject::connect(&Job, &QKeychain::Job::finished, &Loop, [&] {
        Done = true;
        Loop.quit();
    });
    QTimer::singleShot(CredentialStoreWaitMs, &Loop, &QEventLoop::quit);
    // The job lives on the caller's stack, so the library must not delete it when it finishes.
    // With no insecure fallback, a missing store fails the job rather than putting the password
    // into a plain file.
    Job.setAutoDelete(false);
    Job.setInsecureFallback(false);
    Job.start();
    // A job that finished inside start has already set Done. Entering the loop then would wait the
    // full 30 s, since nothing is left to quit it.
    if (!Done)
        Loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (Answered)
        *Answered = Done;
    return Done && Job.error() == QKeychain::NoError;
}

// What the person at the console reads of a job that failed: the store's
// own texts are in English, and some name what only a developer knows.
QString StoreFailure(const QKeychain::Job &Job, bool Answered)
{
    if (!Answered)
        return QStringLiteral("хранилище учётных данных системы не ответило за %1 с")
            .arg(CredentialStoreWaitMs / 1000);
    switch (Job.error()) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return QStringLiteral("хранилища учётных данных в системе нет");
    case QKeychain::AccessDeniedByUser:
        return QStringLiteral("доступ к хранилищу учётных данных не разрешён");
    case QKeychain::AccessDenied:
        return QStringLiteral("нет доступа к хранилищу учётных данных системы");
    default:
        return QStringLiteral("хранилище учётных данных системы недоступно или не приняло пароль");
    }
}

} // namespace

MailSettings ReadMailSettings()
{
    const std::optional<MailSettings> Stored = ReadMailSettingsFile();
    if (!Stored)
        return {};
    MailSettings Result = *Stored;
    // An empty account has no key to look up. A failed or unanswered read leaves only the password
    // empty and keeps the file's values.
    if (!Result.Account.isEmpty()) {
        QKeychain::ReadPasswordJob Job(CredentialService());
        Job.setKey(CredentialKey(Result.Account));
        if (RunJob(Job))
            Result.Password = Job.textData();
    }
    return Result;
}

bool CanWriteMailSettingsFile(QString *Error)
{
    const QString File = MailSettingsFile();
    const QFileInfo Info(File);
    // Nothing at all stands at the name, not even a dangling link, so the file can be created.
    if (!Info.exists() && !Info.isSymLink())
        return true;
    if (ReadSmallRegularFile(File, MaxMailSettingsBytes))
        return true;
    if (!Error)
        return false;
    // A link to nothing may wait for a drive that is not there; written
    // through, the settings would land wherever it points.
    if (!Info.exists())
        *Error = File + QStringLiteral(" — ссылка на файл, которого нет; удалите или переименуйте её");
    else
        *Error = File + QStringLiteral(" — не обычный файл размером до %1 КиБ; удалите или переименуйте его")
                            .arg(MaxMailSettingsBytes / 1024);
    return false;
}

bool WriteMailSettings(const MailSettings &Settings, QString *Error)
{
    const QString File = MailSettingsFile();
    if (!CanWriteMailSettingsFile(Error))
        return false;
    const QString Folder = QFileInfo(File).absolutePath();
    if (!QDir().mkpath(Folder)) {
        if (Error)
            *Error = QStringLiteral("не удалось создать папку ") + Folder;
        return false;
    }
    {
        QKeychain::WritePasswordJob Job(CredentialService());
        Job.setKey(CredentialKey(Settings.Account.trimmed()));
        Job.setTextData(Settings.Password);
        bool Answered = false;
        // The password goes first, so a refusing store leaves the INI file untouched. Once stored,
        // it stays stored even if the INI write below fails.
        if (!RunJob(Job, &Answered)) {
            if (Error)
                *Error = StoreFailure(Job, Answered);
            return false;
        }
    }
    QSettings Ini(File, QSettings::IniFormat);
    Ini.beginGroup(MailSettingsGroup());
    Ini.setValue(QStringLiteral("Server"), Settings.Server.trimmed());
    Ini.setValue(QStringLiteral("Account"), Settings.Account.trimmed());
    Ini.setValue(QStringLiteral("Organiser"), Settings.Organiser.trimmed());
    Ini.endGroup();
    // Writing to disk now lets status report a write failure here rather than later.
    Ini.sync();
    if (Ini.status() != QSettings::NoError) {
        if (Error)
            *Error = QStringLiteral("не удалось записать файл ") + File;
        return false;
    }
    return true;
}
