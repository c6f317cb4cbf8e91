#include "platform/core/UserFiles.h"
#include "platform/word/DocxWord.h"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>

// Where no automation interface exists, the document is built here and
// handed, as a file, to whatever the desktop opens .docx files with.
std::unique_ptr<WordApplication> StartWordApplication()
{
    DocxWordApplication::Desktop Where;
    Where.Folder = UserTempFolder(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    Where.Prepare = [](const QString &Folder) { return PrepareUserTempFolder(Folder); };
    Where.Opener = [](const QString &Path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(Path)); };
    return std::make_unique<DocxWordApplication>(std::move(Where));
}
