#include "app/MailModule.h"

#include "mail/MailSettings.h"
#include "platform/core/LibraryFile.h"

#include <QCoreApplication>
#include <QLibrary>

#include <utility>

MailModule::MailModule(QString Folder) : Folder(std::move(Folder)) {}

bool MailModule::Send(const QString &Organization, const QString &RespondentName,
                      const QString &AttachmentFile)
{
    TResultsMail *Module = Load();
    return Module && Module->Send(Organization, RespondentName, AttachmentFile);
}

QString MailModule::Organiser() const
{
    return OrganiserAddress();
}

TResultsMail *MailModule::Load()
{
    if (Loaded)
        return Loaded;
    const QString Where = Folder.isEmpty() ? QCoreApplication::applicationDirPath() : Folder;
    const QString File = Where + u'/' + QStringLiteral(LUMERA_MAIL_MODULE_FILE);
    // The loader's open would wait for ever on a FIFO, and its mapping of a
    // file cut short (an interrupted copy) kills the program; links to a
    // whole file are fine. Given the file's own name, the loader tries no
    // other.
    if (!IsWholeLibraryFile(File))
        return nullptr;
    // The QLibrary object may go: without unload() the module stays loaded,
    // and with it the delivery it returned.
    QLibrary Module(File);
    const auto Entry = reinterpret_cast<TResultsMailEntry>(Module.resolve(ResultsMailEntryName));
    if (Entry)
        Loaded = Entry();
    return Loaded;
}
