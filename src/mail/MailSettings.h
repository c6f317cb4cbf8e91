#pragma once

#include <QString>

#include <optional>

// The installation's mail settings. Server, account and the organiser's
// address live in "mail.ini" in the application's configuration folder
// (group [Mail]: Server, Account, Organiser, and optionally Port and CaFile);
// the password lives in the operating system's credential store, never in
// a file of the program (see MailSettingsStore.h).
struct MailSettings
{
    QString Server;
    QString Account; // user name for authentication, also the sender address
    QString Password;
    QString Organiser; // the one recipient
    int Port = 465;
    QString CaFile; // PEM file of trusted authorities; empty: the system's

    // The four values are there and the port is one.
    bool IsComplete() const;
};

// The INI file's path.
QString MailSettingsFile();

// The INI file's group of the mail settings.
QString MailSettingsGroup();

// The largest INI file read; the settings of lumera-mail-setup take a few
// hundred bytes.
inline constexpr qint64 MaxMailSettingsBytes = 64 * 1024;

// The INI file's values without the password, read by QSettings once the
// file passed its check; a relative CaFile is taken from the file's folder.
// Nothing when the file is missing, is no regular file (a FIFO, a device, a
// folder), is larger than MaxMailSettingsBytes, or when the organiser's
// address, as stored and before any trimming, holds a line break or another
// control character (U+2028 and U+2029 included). Never blocks on what it
// finds at the file's name.
std::optional<MailSettings> ReadMailSettingsFile();

// The organiser's address as stored; empty when ReadMailSettingsFile has
// nothing. Reads the INI file only.
QString OrganiserAddress();
