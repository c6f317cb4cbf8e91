#pragma once

#include "mail/ResultsMail.h"

#include <QString>

// The program's delivery: the mail module, loaded at the first send from
// the program's folder and kept loaded from then on. The organiser's
// address comes from the settings file without the module.
class MailModule final : public TResultsMail
{
public:
    // Folder: where the module is looked for; empty: the program's folder.
    explicit MailModule(QString Folder = {});

    // The module's delivery; false, with nothing shown, when the module
    // cannot be loaded or lacks its entry, and at once when what stands at
    // its file name is no regular file (a FIFO, a device, a folder), no
    // whole library (cut short, of another machine), or not byte for byte
    // the module this build made (damaged inside, of another build).
    bool Send(const QString &Organization, const QString &RespondentName,
              const QString &AttachmentFile) override;
    QString Organiser() const override;

private:
    QString Folder;
    TResultsMail *Loaded = nullptr;

    TResultsMail *Load();
};
