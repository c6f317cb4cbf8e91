#pragma once

#include "mail/MailSettings.h"

// Reads the INI file (see ReadMailSettingsFile) and the password (waiting
// at most 30 s for the credential store); what is missing stays empty, and
// all of it when the file is not read. Needs an application object for the
// credential store.
MailSettings ReadMailSettings();

// Whether the INI file may be written: nothing stands at its name, or a
// regular file of at most MaxMailSettingsBytes (or a link to one). What else
// stands there (a FIFO, on which QSettings would block, a device, a folder,
// a larger file, a link to nothing) is left alone; false with the reason in
// Error, in Russian for the console. Never blocks.
bool CanWriteMailSettingsFile(QString *Error);

// Writes server, account and address into the INI file, keeping its other
// keys, and the password into the credential store; nothing at all unless
// CanWriteMailSettingsFile. False with the reason in Error, in Russian for
// the console (it never holds the password).
bool WriteMailSettings(const MailSettings &Settings, QString *Error);
