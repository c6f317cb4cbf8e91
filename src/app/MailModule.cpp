#include "app/MailModule.h"

#include "app/MailModuleDigest.h"
#include "mail/MailSettings.h"
#include "platform/core/LibraryFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLibrary>

#include <utility>

namespace {

// Whether the file holds exactly the bytes of the module this build made.
// Read once, at most one byte more than that module, so that a larger file
// costs no more.
bool IsBuiltModule(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return false;
    const QByteArray Bytes = File.read(BuiltMailModuleSize + 1);
    return Bytes.size() == BuiltMailModuleSize &&
           QCryptographicHash::hash(Bytes, QCryptographicHash::Sha256).toHex() == BuiltMailModuleSha256;
}

} // namespace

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
    // whole file are fine. The check opens nothing that blocks, so the file
    // can then be read. A file of full length whose bytes are not the
    // module's (a copy that set the length first and stopped, zeros after a
    // power cut) kills it too, in the loader or in the module's start-up
    // code, and one of another build may not fit this program: only this
    // build's module is loaded. Given the file's own name, the loader tries
    // no other.
    if (!IsWholeLibraryFile(File) || !IsBuiltModule(File))
        return nullptr;
    // The QLibrary object may go: without unload() the module stays loaded,
    // and with it the delivery it returned.
    QLibrary Module(File);
    const auto Entry = reinterpret_cast<TResultsMailEntry>(Module.resolve(ResultsMailEntryName));
    if (Entry)
        Loaded = Entry();
    return Loaded;
}
