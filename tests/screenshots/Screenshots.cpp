// Renders the program's windows into PNG files for a look by eye.
// Usage: Screenshots <output folder>

#include "app/AboutUnit.h"
#include "app/MainUnit.h"
#include "platform/widgets/FontSubstitutes.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

struct Shot
{
    QString File;
    std::function<std::unique_ptr<QWidget>()> Make;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication Application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: Screenshots <output folder>\n");
        return 2;
    }
    const QDir Folder(QFile::decodeName(argv[1]));
    ScriptedDialogs Boxes;
    InstallFontSubstitutes();

    const Shot Shots[] = {
        {QStringLiteral("about.png"), [] { return std::make_unique<TAboutForm>(); }},
    };
    bool Ok = true;
    for (const Shot &Each : Shots) {
        const std::unique_ptr<QWidget> Window = Each.Make();
        Window->show();
        QApplication::processEvents();
        const QString Path = Folder.filePath(Each.File);
        if (!Window->grab().save(Path)) {
            std::fprintf(stderr, "Screenshots: cannot write %s\n", qPrintable(Path));
            Ok = false;
        }
    }
    for (const QString &Message : Boxes.Messages)
        std::fprintf(stderr, "Screenshots: a window showed \"%s\"\n", qPrintable(Message));
    return Ok && Boxes.Messages.isEmpty() ? 0 : 1;
}
