// Renders the program's windows into PNG files for a look by eye.
// Usage: Screenshots <output folder>

#include "app/AboutUnit.h"
#include "app/MainUnit.h"
#include "app/TestUnit.h"
#include "frames/TestBaseFrame.h"
#include "model/Commons.h"
#include "platform/widgets/FontSubstitutes.h"
#include "support/CatalogueFixture.h"
#include "support/FakeFrame.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolders.h"

#include <QApplication>
#include <QPushButton>
#include <QDir>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

// Frames that do not exist yet are drawn as blank stand-ins.
TTestFrame *RealOrStandIn(const QString &Code, QWidget *Owner)
{
    if (TTestFrame *Frame = CreateTestFrame(Code, Owner))
        return Frame;
    return FakeFrame::Make(Code, Owner);
}

struct Shot
{
    QString File;
    std::function<QWidget *()> Prepare; // the window to grab, set up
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
    const CatalogueFixture Catalogue;
    const TempFolders Folders;

    TAboutForm About;
    AboutForm = &About;
    TTestForm Test;
    Test.MakeFrame = RealOrStandIn;
    Test.setWindowState(Qt::WindowNoState);
    TestForm = &Test;
    TMainForm Main(nullptr, Folders);
    MainForm = &Main;
    TPerson Grade10(PositionList.first()->Name);

    const auto ShowTest = [&Test, &About](int Group, int TestIndex, int Task) {
        About.hide();
        Test.resize(999, 704);
        Test.GoToTask(Group, TestIndex, Task);
        return &Test;
    };
    const Shot Shots[] = {
        {QStringLiteral("about.png"), [&] { return &About; }},
        {QStringLiteral("start-window.png"),
         [&] {
             About.hide();
             return &Main;
         }},
        {QStringLiteral("testing-window.png"),
         [&] {
             Main.OKButton->click();
             return ShowTest(0, 0, 0);
         }},
        {QStringLiteral("test39.png"), [&] { return ShowTest(0, 1, 4); }},
        {QStringLiteral("history.png"),
         [&] {
             Test.BuildTestPages(&Grade10);
             return ShowTest(0, 0, 0);
         }},
    };
    bool Ok = true;
    for (const Shot &Each : Shots) {
        QWidget *Window = Each.Prepare();
        Window->show();
        if (!QTest::qWaitForWindowExposed(Window))
            Ok = false;
        const QString Path = Folder.filePath(Each.File);
        if (!Window->grab().save(Path)) {
            std::fprintf(stderr, "Screenshots: cannot write %s\n", qPrintable(Path));
            Ok = false;
        }
        Window->hide();
    }
    TestForm = nullptr;
    MainForm = nullptr;
    AboutForm = nullptr;
    for (const QString &Message : Boxes.Messages)
        std::fprintf(stderr, "Screenshots: a window showed \"%s\"\n", qPrintable(Message));
    return Ok && Boxes.Messages.isEmpty() ? 0 : 1;
}
