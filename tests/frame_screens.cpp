// Renders the single-choice and phrase-and-strength frames offscreen to PNG
// files in the folder given as the first argument, for a look by eye: the
// senior "OVRP" and "Test39" in the testing window, the others on their own
// in the window's font with a small table of items.
#include "app/TestUnit.h"
#include "frames/FrameFactory.h"
#include "frames/TestBaseFrame.h"
#include "model/Commons.h"
#include "platform/widgets/FontSubstitutes.h"
#include "platform/widgets/Forms.h"
#include "support/CatalogueFixture.h"
#include "support/PersonFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

// The window is shown and waited on until it is exposed, so the grab has drawn content. Returns
// false when exposure times out or the PNG cannot be written; the format follows the ".png"
// suffix.
bool Save(QWidget *Window, const QString &Folder, const QString &Name)
{
    Window->show();
    if (!QTest::qWaitForWindowExposed(Window))
        return false;
    return Window->grab().save(QDir(Folder).filePath(Name));
}

// One frame on a host in the testing window's font, showing its first item
// with the given stored answer.
bool SaveFrame(const QString &Folder, const QString &Code, const QStringList &Items, const QString &Answer)
{
    // A bare host in FormFont(16), sized 960 by 640, stands in for the testing window; the frame
    // sits at 14,35 on it.
    QWidget Host;
    Host.setFont(FormFont(16));
    Host.resize(960, 640);
    // The person is local to this call, and the frame keeps only its address, so the grab in Save
    // must happen before return, as it does.
    TPerson Person{QString()};
    TTest *Test = TTest::Create(Code, Code, QString(), Items);
    TTestFrame *Frame = CreateTestFrame(Code, &Host);
    Frame->move(14, 35);
    Frame->Person = &Person;
    Frame->Test = Test;
    // The answer is stored after Prepare and before ShowTask(0), so item 1 is drawn with it
    // already chosen.
    Frame->Prepare();
    Frame->Artifact->Answers[0] = Answer;
    Frame->ShowTask(0);
    Frame->show();
    // The file name is the code in lower case with spaces removed, so "Who is better 1" gives
    // "whoisbetter1.png".
    QString Name = Code.toLower();
    Name.remove(u' ');
    return Save(&Host, Folder, Name + QStringLiteral(".png"));
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform must be set before QApplication is constructed, so no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(argc, argv);
    InstallFontSubstitutes();
    // Without an argument the PNGs go to the current folder.
    const QString Folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const CatalogueFixture Catalogue;
    const ScriptedDialogs Boxes;

    // Each later result is combined as "Call && Saved" with the call first, so every shot is still
    // attempted after one fails.
    bool Saved = true;
    {
        // The block destroys this window and person before the single-frame shots are made.
        TPerson Person(SeniorPosition);
        // The OVRP artifact gets 36 answer slots, and the first is set to "2б" before the pages
        // are built.
        Person.AddArtifact(new TArtifact(QStringLiteral("OVRP"), 36));
        Person.Artifacts.first()->Answers[0] = QStringLiteral("2б");
        TTestForm Window;
        Window.setWindowState(Qt::WindowNoState);
        Window.resize(999, 704);
        Window.BuildTestPages(&Person);
        Saved = Save(&Window, Folder, QStringLiteral("ovrp-senior.png")) && Saved;
        // The second grab is of test index 1 in group 0, at its first task, in the same window.
        Window.GoToTask(0, 1, 0);
        Saved = Save(&Window, Folder, QStringLiteral("test39-senior.png")) && Saved;
    }

    const QStringList Statements = {
        QStringLiteral("Учитель всегда внимательно выслушивает мое мнение, даже если оно отличается от "
                       "его собственного, и старается понять, почему я так думаю."),
    };
    const QStringList Phrases = {
        QStringLiteral("На уроке мне интересно: учитель объясняет новое так, что хочется узнать больше, "
                       "и я сам ищу дополнительные сведения в книгах и в сети, а время проходит незаметно"),
        QStringLiteral("На уроке мне скучно, и я жду, когда он закончится"),
    };
    const QStringList Motives = {
        QStringLiteral("Я учусь, потому что хочу получить глубокие знания, которые пригодятся мне в будущей "
                       "профессии и в жизни"),
        QStringLiteral("Я учусь, потому что не хочу огорчать родителей и учителей плохими отметками"),
    };
    const QStringList Qualities = {QStringLiteral("Строгий, но справедливый"),
                                   QStringLiteral("Добрый и веселый")};
    const QStringList Opposites = {
        QStringLiteral("В нашем классе ребята дружны между собой и всегда готовы помочь друг другу."),
        QStringLiteral("В нашем классе каждый сам по себе, и до других никому нет дела."),
    };
    // Each call builds and destroys its own host, person and test.
    Saved = SaveFrame(Folder, QStringLiteral("OVRP"), Phrases, QStringLiteral("0")) && Saved;
    Saved = SaveFrame(Folder, QStringLiteral("MSD"), Motives, QStringLiteral("3а")) && Saved;
    Saved = SaveFrame(Folder, QStringLiteral("Test39"), Statements, QStringLiteral("-")) && Saved;
    Saved = SaveFrame(Folder, QStringLiteral("Psychology 1"), Statements, QStringLiteral("0")) && Saved;
    Saved = SaveFrame(Folder, QStringLiteral("Who is better 1"), Qualities, QStringLiteral("2")) && Saved;
    Saved = SaveFrame(Folder, QStringLiteral("Our class"), Opposites, QStringLiteral("1")) && Saved;
    ResetCatalogue();
    // The exit code is 0 only when every PNG was saved and no dialog recorded a message through
    // Boxes.
    return Saved && Boxes.Messages.isEmpty() ? 0 : 1;
}
