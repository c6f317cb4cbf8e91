#include "mail/MailSettings.h"

#include "platform/core/UserFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// A line break or any other control character.
bool HoldsControl(const QString &Text)
{
    for (const QChar C : Text) {
        const QChar::Category Category = C.category();
        if (Category == QChar::Other_Control || Category == QChar::Separator_Line ||
            Category == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

} // namespace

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

std::optional<MailSettings> ReadMailSettingsFile()
{
    const QString File = MailSettingsFile();
    // QSettings would block on a FIFO and read a file of any size, so the
    // file is looked at first; then QSettings reads it, as it wrote it. The
    // file lies in the account's own folder: only the account itself could
    // put something else at its name between the check and the read.
    if (!ReadSmallRegularFile(File, MaxMailSettingsBytes))
        return std::nullopt;
    QSettings Ini(File, QSettings::IniFormat);
    // QSettings parses an INI file's sections as their keys are asked for,
    // and misses a key of a group that its sub-groups follow ("[Mail]", then
    // "[Mail/Account]"): every section parsed first.
    Ini.allKeys();
    Ini.beginGroup(MailSettingsGroup());
    const QString Organiser = Ini.value(QStringLiteral("Organiser")).toString();
    // The closing notice shows the address; no line of it may come from the
    // file, not even blanks that trimming would take away.
    if (HoldsControl(Organiser))
        return std::nullopt;
    MailSettings Result;
    Result.Server = Ini.value(QStringLiteral("Server")).toString().trimmed();
    Result.Account = Ini.value(QStringLiteral("Account")).toString().trimmed();
    Result.Organiser = Organiser.trimmed();
    if (Ini.contains(QStringLiteral("Port"))) {
        bool Ok = false;
        Result.Port = Ini.value(QStringLiteral("Port")).toString().trimmed().toInt(&Ok);
        if (!Ok)
            Result.Port = 0;
    }
    const QString CaFile = Ini.value(QStringLiteral("CaFile")).toString().trimmed();
    if (!CaFile.isEmpty())
        Result.CaFile = QFileInfo(QFileInfo(File).dir(), CaFile).absoluteFilePath();
    return Result;
}

QString OrganiserAddress()
{
    const std::optional<MailSettings> Stored = ReadMailSettingsFile();
    return Stored ? Stored->Organiser : QString();
}
