/*
 * Builds a results store on fresh temporary folders, with a write callback that appends each
 * written file to Writes, plus scripted dialogs and an example person. Open first closes any
 * earlier set, and Close releases the parts in reverse order of creation.
 */
#include "support/StoreFixture.h"

#include "model/Commons.h"
#include "support/PersonFixture.h"

#include <QDir>

const QString Institution = QStringLiteral("Лицей №2");
const QString Respondent = QStringLiteral("К-17");
const QString CannotClear = QStringLiteral("Невозможно очистить файл для сохранения ответов: ");
const QString CannotSave = QStringLiteral("Невозможно сохранить ответы в файл: ");

StoreFixture::~StoreFixture()
{
    Close();
}

void StoreFixture::Open()
{
    Close();
    Folders = std::make_unique<TempFolders>();
    Store =
        std::make_unique<TResultsStore>([this](const TWrittenFile &File) { Writes.append(File); }, *Folders);
    Dialogs = std::make_unique<ScriptedDialogs>();
    Person = ExamplePerson();
}

void StoreFixture::Close()
{
    Person.reset();
    Dialogs.reset();
    // The store goes before Folders, since it was built on them.
    Store.reset();
    Folders.reset();
    Writes.clear();
    ResetCatalogue();
}

QString StoreFixture::FirstResultsFile() const
{
    return QDir::toNativeSeparators(Folders->Assessment() + QStringLiteral("/Child 1.xml"));
}

QString StoreFixture::WriteBackup()
{
    const QString Path = Store->BackupFileName();
    if (!Store->WriteResultsFile(Path, *Person, Institution, Respondent))
        return {};
    // Cleared so that a test sees only the writes that come after the backup.
    Writes.clear();
    return Path;
}
