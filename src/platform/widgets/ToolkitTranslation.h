#pragma once

#include <QTranslator>

// The toolkit's own texts in Russian: standard buttons, context menus and
// the like read "Да", "Нет", "Копировать" whatever the system's locale.
// Installs Qt's Russian catalogue of its base module ("qtbase_ru") for its
// lifetime; the application object must exist. Looked for in Qt's
// translations folder, then beside the program, where a Windows
// installation puts it. Without the catalogue the toolkit's English texts
// stay and Installed() is false.
class ToolkitTranslation
{
public:
    ToolkitTranslation();
    ~ToolkitTranslation();
    ToolkitTranslation(const ToolkitTranslation &) = delete;
    ToolkitTranslation &operator=(const ToolkitTranslation &) = delete;

    bool Installed() const { return IsInstalled; }

private:
    QTranslator Catalogue;
    bool IsInstalled = false;
};
