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

constexpr int CredentialStoreWaitMs = 30000;

QString CredentialService()
{
    return QStringLiteral("Lumera");
}

QString CredentialKey(const QString &Account)
{
    return QStringLiteral("mail/") + Account;
}

// Runs a credential-store job to its end. The store answers through the
// event loop; user input waits meanwhile.
bool RunJob(QKeychain::Job &Job)
{
    if (!QCoreApplication::instance())
        return false;
    bool Done = false;
    QEventLoop Loop;
    QObject::connect(&Job, &QKeychain::Job::finished, &Loop, [&] {
        Done = true;
        Loop.quit();
    });
    QTimer::singleShot(CredentialStoreWaitMs, &Loop, &QEventLoop::quit);
    Job.setAutoDelete(false);
    Job.setInsecureFallback(false);
    Job.start();
    if (!Done)
        Loop.exec(QEventLoop::ExcludeUserInputEvents);
    return Done && Job.error() == QKeychain::NoError;
}

} // namespace

MailSettings ReadMailSettings()
{
    const std::optional<MailSettings> Stored = ReadMailSettingsFile();
    if (!Stored)
        return {};
    MailSettings Result = *Stored;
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
    if (!Info.exists() && !Info.isSymLink())
        return true;
    if (ReadSmallRegularFile(File, MaxMailSettingsBytes))
        return true;
    if (Error)
        *Error = File + QStringLiteral(" — не обычный файл размером до %1 КиБ; удалите или переименуйте его")
                            .arg(MaxMailSettingsBytes / 1024);
    return false;
}

bool WriteMailSettings(const MailSettings &Settings, QString *Error)
{
    const QString File = MailSettingsFile();
    if (!CanWriteMailSettingsFile(Error))
        return false;
    if (!QDir().mkpath(QFileInfo(File).absolutePath())) {
        if (Error)
            *Error = QStringLiteral("cannot create the folder of ") + File;
        return false;
    }
    {
        QKeychain::WritePasswordJob Job(CredentialService());
        Job.setKey(CredentialKey(Settings.Account.trimmed()));
        Job.setTextData(Settings.Password);
        if (!RunJob(Job)) {
            if (Error)
                *Error = QStringLiteral("credential store: ") + Job.errorString();
            return false;
        }
    }
    QSettings Ini(File, QSettings::IniFormat);
    Ini.beginGroup(MailSettingsGroup());
    Ini.setValue(QStringLiteral("Server"), Settings.Server.trimmed());
    Ini.setValue(QStringLiteral("Account"), Settings.Account.trimmed());
    Ini.setValue(QStringLiteral("Organiser"), Settings.Organiser.trimmed());
    Ini.endGroup();
    Ini.sync();
    if (Ini.status() != QSettings::NoError) {
        if (Error)
            *Error = QStringLiteral("cannot write ") + File;
        return false;
    }
    return true;
}
