#include "platform/widgets/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

ToolkitTranslation::ToolkitTranslation()
{
    // By name, not by the system's locale: the program's texts are Russian
    // on every system, and so must be the toolkit's.
    const QString Name = QStringLiteral("qtbase_ru");
    const QStringList Folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QCoreApplication::applicationDirPath()};
    for (const QString &Folder : Folders) {
        if (Catalogue.load(Name, Folder)) {
            IsInstalled = QCoreApplication::installTranslator(&Catalogue);
            return;
        }
    }
}

ToolkitTranslation::~ToolkitTranslation()
{
    if (IsInstalled)
        QCoreApplication::removeTranslator(&Catalogue);
}
