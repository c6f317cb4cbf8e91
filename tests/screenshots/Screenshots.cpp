// Renders the program's windows into PNG files for a look by eye.
// Usage: Screenshots <output folder>

#include "app/AboutUnit.h"
#include "app/MainUnit.h"
#include "app/PersonChoice.h"
#include "app/TestUnit.h"
#include "frames/TestBaseFrame.h"
#include "model/Commons.h"
#include "model/MiddleLearner.h"
#include "model/PrimaryLearner.h"
#include "platform/widgets/FontSubstitutes.h"
#include "support/FakeFrame.h"
#include "support/FrameFixture.h"
#include "support/ProgramFixture.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <functional>
#include <list>

namespace {

// Frames that do not exist yet are drawn as blank stand-ins.
TTestFrame *RealOrStandIn(const QString &Code, QWidget *Owner)
{
    // Any code for which CreateTestFrame returns null is drawn with a blank FakeFrame instead, so
    // every shot still has a frame.
    if (TTestFrame *Frame = CreateTestFrame(Code, Owner))
        return Frame;
    return FakeFrame::Make(Code, Owner);
}

// Frames that no senior category shows, each on its own host with item 1
// of a small table and the stored answer given.
struct FrameShot
{
    // Output file name, relative to the output folder.
    QString File;
    QString Code;
    // The frame's item table; the shot shows its first entry.
    QStringList Items;
    // The stored answer placed in slot 0 before the item is shown.
    QString Answer;
};

const FrameShot FrameShots[] = {
    {QStringLiteral("frame-msd.png"),
     QStringLiteral("MSD"),
     {QStringLiteral("Я учусь, потому что хочу получить глубокие знания, которые пригодятся мне в будущей "
                     "профессии и в жизни"),
      QStringLiteral("Я учусь, потому что не хочу огорчать родителей и учителей плохими отметками")},
     QStringLiteral("3а")},
    {QStringLiteral("frame-ovrp-basic.png"),
     QStringLiteral("OVRP"),
     {QStringLiteral(
          "На уроке мне интересно: учитель объясняет новое так, что хочется узнать больше, и я сам "
          "ищу дополнительные сведения в книгах, а время проходит незаметно"),
      QStringLiteral("На уроке мне скучно, и я жду, когда он закончится")},
     QStringLiteral("0")},
    {QStringLiteral("frame-psychology1.png"),
     QStringLiteral("Psychology 1"),
     {QStringLiteral("Учитель всегда внимательно выслушивает мое мнение, даже если оно отличается от его "
                     "собственного, и старается понять, почему я так думаю.")},
     QStringLiteral("0")},
    {QStringLiteral("frame-test39-basic.png"),
     QStringLiteral("Test39"),
     {QStringLiteral("Я легко нахожу общий язык с новыми людьми.")},
     QStringLiteral("+")},
    {QStringLiteral("frame-whoisbetter.png"),
     QStringLiteral("Who is better 1"),
     {QStringLiteral("Строгий, но справедливый"), QStringLiteral("Добрый и веселый")},
     QStringLiteral("2")},
    {QStringLiteral("frame-ourclass.png"),
     QStringLiteral("Our class"),
     {QStringLiteral("В нашем классе ребята дружны между собой и всегда готовы помочь друг другу."),
      QStringLiteral("В нашем классе каждый сам по себе, и до других никому нет дела.")},
     QStringLiteral("1")},
};

// The option-letter frames on items of the catalogue: the longest question
// of Shtur1, the two-word option of Shtur3, Int with three and with six
// words. Made at run time, once the item tables exist.
QList<FrameShot> CatalogueFrameShots()
{
    // mid(54, 6) takes six items from index 54, so the chosen question comes first; a shorter
    // table just yields fewer items.
    return {
        {QStringLiteral("frame-shtur1.png"), QStringLiteral("Shtur1"), Shtur1Items.mid(54, 6),
         QStringLiteral("г")},
        {QStringLiteral("frame-shtur2.png"), QStringLiteral("Shtur2"), Shtur2Items.mid(0, 5),
         QStringLiteral("в")},
        {QStringLiteral("frame-shtur3.png"), QStringLiteral("Shtur3"), Shtur3Items.mid(54, 6),
         QStringLiteral("д")},
        {QStringLiteral("frame-shtur4.png"), QStringLiteral("Shtur4"), Shtur4Items.mid(0, 5),
         QStringLiteral("в")},
        {QStringLiteral("frame-int-three.png"), QStringLiteral("Int"), IntItems.mid(0, 6),
         QStringLiteral("б")},
        {QStringLiteral("frame-int-six.png"), QStringLiteral("Int"), IntItems.mid(66, 6),
         QStringLiteral("е")},
    };
}

struct Shot
{
    QString File;
    // Shots are prepared and grabbed one at a time in list order, so each Prepare sees the state
    // the earlier ones left behind.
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
    // decodeName uses the system's file-name encoding for the path given on the command line.
    const QDir Folder(QFile::decodeName(argv[1]));
    // The font substitutes are installed before any window is opened, so every shot renders with
    // them.
    InstallFontSubstitutes();
    ProgramFixture Program;
    Program.Open(ProgramWindows::All);
    TAboutForm &About = *Program.About;
    TMainForm &Main = *Program.Main;
    TTestForm &Test = *Program.Test;
    Test.MakeFrame = RealOrStandIn;
    Test.setWindowState(Qt::WindowNoState);
    // Grade10 is a person in the first position of PositionList; Grade8 is made for the named
    // basic-school position.
    TPerson *Grade10 = Program.NewPerson(PositionList.first()->Name);
    TPersonChoiceForm &Choice = *Program.Choice;
    TPerson *Grade8 = Program.NewPerson(QStringLiteral("Учащийся (Основная школа) - 8 класс 1 четверть"));
    // A basic-school item of the test Code on show, with Answer stored in Slot.
    const auto ShowBasic = [&Test, Grade8](const QString &Code, int Task, int Slot, const QString &Answer) {
        if (Test.Person != Grade8)
            Test.BuildTestPages(Grade8);
        // Group 1 is searched for Code; with no match, the window is returned unchanged.
        const QList<TTest *> &Tests = Grade8->Position->Groups.at(1)->Tests;
        for (int t = 0; t < Tests.size(); ++t) {
            if (Tests.at(t)->Code != Code)
                continue;
            Test.GoToTask(1, t == 0 ? 1 : 0, 0);
            Tests.at(t)->Frame->Artifact->Answers[Slot] = Answer;
            Test.resize(999, 704);
            Test.GoToTask(1, t, Task);
        }
        return &Test;
    };

    // About is hidden first because the first shot left it shown.
    const auto ShowTest = [&Test, &About](int Group, int TestIndex, int Task) {
        About.hide();
        Test.resize(999, 704);
        Test.GoToTask(Group, TestIndex, Task);
        return &Test;
    };
    // The order matters: "testing-window" clicks OK on the start window before its grab, "history"
    // switches the pages to Grade10, and the basic-school shots then switch them to Grade8.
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
             Test.BuildTestPages(Grade10);
             return ShowTest(0, 0, 0);
         }},
        {QStringLiteral("person-choice.png"),
         [&] {
             Choice.PersonList->addItems(
                 {QStringLiteral("Иванов И.И. (Школа № 5)"), QStringLiteral("Петрова А.С. (Школа № 5)")});
             return &Choice;
         }},
        {QStringLiteral("shtur6.png"),
         [&] { return ShowBasic(QStringLiteral("Shtur6"), 0, 0, QStringLiteral("32 ")); }},
        {QStringLiteral("psychology2.png"),
         [&] { return ShowBasic(QStringLiteral("Psychology 2"), 1, 0, QStringLiteral("аг")); }},
        {QStringLiteral("psychology3.png"),
         [&] { return ShowBasic(QStringLiteral("Psychology3"), 0, 0, QStringLiteral("бдк")); }},
    };
    // A std::list keeps every emplaced FrameFixture at a fixed address, so the &Frames.Host
    // pointer returned by an earlier shot stays valid as more hosts are added.
    std::list<FrameFixture> FrameHosts;
    std::list<Shot> AllShots(std::begin(Shots), std::end(Shots));
    // The catalogue shots must live until the loop below has run, because the lambdas hold
    // references to their elements.
    const QList<FrameShot> CatalogueShots = CatalogueFrameShots();
    // Both tables are gathered by address so a single loop appends their shots after the window
    // shots.
    QList<const FrameShot *> AllFrameShots;
    for (const FrameShot &Each : FrameShots)
        AllFrameShots << &Each;
    for (const FrameShot &Each : CatalogueShots)
        AllFrameShots << &Each;
    for (const FrameShot *Shown : std::as_const(AllFrameShots)) {
        const FrameShot &Each = *Shown;
        // Each is captured by reference to an element of FrameShots or CatalogueShots, and both
        // outlive every call to Prepare.
        AllShots.push_back({Each.File, [&FrameHosts, &Each] {
                                FrameFixture &Frames = FrameHosts.emplace_back();
                                TTestFrame *Frame = Frames.Make(Each.Code, Each.Items);
                                Frame->Artifact->Answers[0] = Each.Answer;
                                Frame->ShowTask(0);
                                return &Frames.Host;
                            }});
    }
    bool Ok = true;
    // A window that fails to be exposed is still grabbed and saved, but marks the run as failed.
    // Each window is hidden after its grab so it does not cover the next shot.
    for (const Shot &Each : AllShots) {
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
    // Every message a window showed is printed, and any message makes the exit code 1.
    for (const QString &Message : std::as_const(Program.Boxes->Messages))
        std::fprintf(stderr, "Screenshots: a window showed \"%s\"\n", qPrintable(Message));
    return Ok && Program.Boxes->Messages.isEmpty() ? 0 : 1;
}
