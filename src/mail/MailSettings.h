#pragma once

#include <QString>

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

// The organiser's address as stored; reads the INI file only.
QString OrganiserAddress();
