// Renders the start window and the testing window offscreen to PNG files in
// the folder given as the first argument, for a look at them by eye. Item
// frames that do not exist yet are drawn as blank stand-ins.
#include "app/MainUnit.h"
#include "app/TestUnit.h"
#include "frames/TestBaseFrame.h"
#include "support/CatalogueFixture.h"
#include "support/FakeFrame.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

TTestFrame *RealOrStandIn(const QString &Code, QWidget *Owner)
{
    if (TTestFrame *Frame = CreateTestFrame(Code, Owner))
        return Frame;
    return FakeFrame::Make(Code, Owner);
}

bool Save(QWidget *Window, const QString &Folder, const QString &Name)
{
    Window->show();
    if (!QTest::qWaitForWindowExposed(Window))
        return false;
    return Window->grab().save(QDir(Folder).filePath(Name));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(argc, argv);
    const QString Folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const CatalogueFixture Catalogue;
    const ScriptedDialogs Boxes;
    TTestForm Test;
    Test.MakeFrame = RealOrStandIn;
    Test.setWindowState(Qt::WindowNoState);
    TestForm = &Test;
    TMainForm Main;
    MainForm = &Main;

    bool Saved = Save(&Main, Folder, QStringLiteral("start-window.png"));
    Main.OKButton->click();
    Test.resize(999, 704);
    Saved = Save(&Test, Folder, QStringLiteral("testing-window.png")) && Saved;
    TestForm = nullptr;
    MainForm = nullptr;
    return Saved ? 0 : 1;
}
