#include "app/MailModule.h"

#include "mail/MailSettings.h"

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
    // The QLibrary object may go: without unload() the module stays loaded,
    // and with it the delivery it returned.
    QLibrary Module(Where + u'/' + QLatin1StringView(ResultsMailModuleName));
    const auto Entry = reinterpret_cast<TResultsMailEntry>(Module.resolve(ResultsMailEntryName));
    if (Entry)
        Loaded = Entry();
    return Loaded;
}
