#include "mail/MailSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

bool MailSettings::IsComplete() const
{
    return !Server.trimmed().isEmpty() && !Account.trimmed().isEmpty() && !Password.isEmpty() &&
           !Organiser.trimmed().isEmpty() && Port > 0 && Port <= 65535;
}

QString MailSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Lumera/mail.ini");
}

QString MailSettingsGroup()
{
    return QStringLiteral("Mail");
}

QString OrganiserAddress()
{
    const QString File = MailSettingsFile();
    if (!QFileInfo::exists(File))
        return {};
    QSettings Ini(File, QSettings::IniFormat);
    return Ini.value(MailSettingsGroup() + QStringLiteral("/Organiser")).toString().trimmed();
}
