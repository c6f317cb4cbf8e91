// "Далее" in the testing window: the time from the click to the end of the
// repaint it causes, over every item of the start window's category, walked
// through several times with the program's fonts and message boxes, on two
// screens by turns: a small one, where the pages scroll, and one where the
// panel fits. The window goes from one to the other between walks, so that
// both meet the same load of a busy machine. A move is to cost the same on
// both: the screen that fits is the limit of the one that scrolls.
//
//   bench_navigation [--walks N]   (N walks on each screen, 10)
#include "BenchFigures.h"

#include "app/TestUnit.h"
#include "frames/TestBaseFrame.h"
#include "model/Catalogue.h"
#include "model/Commons.h"
#include "platform/widgets/FontSubstitutes.h"
#include "platform/widgets/MessageBoxDialogs.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <iterator>

#if defined(Q_OS_UNIX)
#include <time.h>
#endif

namespace {

const QString Category = QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть");

struct Screen
{
    const char *Name;
    QRect Place;
};
// The first scrolls both ways, the second holds the panel centred.
const Screen Screens[] = {{"800 x 600, the pages scroll", {0, 0, 800, 600}},
                          {"1280 x 1024, the panel fits", {800, 0, 1280, 1024}}};

// Processor time of this thread: what the handler and the paint cost it,
// without the time other programs of a busy machine took from it.
std::int64_t ThreadProcessorNs()
{
#if defined(Q_OS_UNIX)
    timespec Now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
    return Now.tv_sec * 1000000000LL + Now.tv_nsec;
#else
    return 0;
#endif
}

class PaintCounter final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
    int Paints = 0;
};

// The offscreen platform with both screens side by side, without window
// frames, described in a file of Folder.
bool UseBothScreens(const QTemporaryDir &Folder)
{
    QStringList Described;
    for (const Screen &Each : Screens) {
        Described << QStringLiteral(
                         "{\"name\": \"%1x%2\", \"x\": %3, \"y\": %4, \"width\": %1, \"height\": %2, "
                         "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1.0}")
                         .arg(Each.Place.width())
                         .arg(Each.Place.height())
                         .arg(Each.Place.x())
                         .arg(Each.Place.y());
    }
    const QString Config = Folder.filePath(QStringLiteral("screens.json"));
    QFile File(Config);
    if (!File.open(QIODevice::WriteOnly))
        return false;
    File.write(QStringLiteral("{\"windowFrameMargins\": false, \"screens\": [%1]}")
                   .arg(Described.join(QStringLiteral(", ")))
                   .toUtf8());
    return qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(Config).toLocal8Bit());
}

// The window maximised on the screen at Place.
bool MaximiseOn(TTestForm &Form, const QRect &Place)
{
    QScreen *Display = nullptr;
    for (QScreen *Each : QGuiApplication::screens()) {
        if (Each->geometry() == Place)
            Display = Each;
    }
    if (!Display)
        return false;
    // Each change of state reaches the platform before the next.
    Form.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    Form.setScreen(Display);
    Form.move(Place.topLeft());
    Form.setWindowState(Qt::WindowMaximized);
    const bool There = QTest::qWaitFor([&] { return Form.geometry() == Display->availableGeometry(); });
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return There;
}

struct Figures
{
    QList<double> Clock, Processor;
    double Paints = 0, Scrolls = 0;
    QList<double> WalkMedians;
};

// Where the page stands when "Далее" is clicked: as the move before left
// it, or scrolled to its bottom right, as by a respondent who answered
// there.
struct Start
{
    const char *Name;
    bool Scrolled;
};
const Start Starts[] = {{"from where the last move left the page", false},
                        {"from the page scrolled to its end", true}};

} // namespace

int main(int argc, char *argv[])
{
    int Walks = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (QByteArray(argv[i]) == "--walks")
            Walks = std::max(1, QByteArray(argv[i + 1]).toInt());
    }
    QTemporaryDir Folder;
    if (!Folder.isValid() || !UseBothScreens(Folder))
        return 1;
    QApplication Application(argc, argv);
    MessageBoxDialogs Boxes;
    SetDialogs(&Boxes);
    InstallFontSubstitutes();
    BuildCatalogue();
    Figures Of[std::size(Screens)][std::size(Starts)];
    int Items = 0;
    {
        TPerson Person(Category);
        TTestForm Form;
        TestForm = &Form;
        Form.BuildTestPages(&Person);
        Form.show();
        if (!QTest::qWaitForWindowExposed(&Form))
            return 1;
        // No backup while measuring: there is no start window to write it.
        Form.AutoSaveTimer->stop();
        for (const TTestGroup *Group : Person.Position->Groups) {
            for (const TTest *Test : Group->Tests)
                Items += static_cast<int>(Test->Frame->Artifact->Answers.size());
        }
        QScrollBar *Across = Form.PanelScroll->horizontalScrollBar();
        QScrollBar *Down = Form.PanelScroll->verticalScrollBar();
        int Moved = 0;
        for (QScrollBar *Bar : {Across, Down})
            QObject::connect(Bar, &QScrollBar::valueChanged, [&Moved] { ++Moved; });
        PaintCounter Counter;
        QCoreApplication::instance()->installEventFilter(&Counter);
        // A first walk on each screen, uncounted, warms the caches.
        for (int Walk = -1; Walk < Walks; ++Walk) {
            for (std::size_t s = 0; s < std::size(Screens); ++s) {
                if (!MaximiseOn(Form, Screens[s].Place)) {
                    std::fprintf(stderr, "the window is not maximised on %s\n", Screens[s].Name);
                    return 1;
                }
                for (std::size_t f = 0; f < std::size(Starts); ++f) {
                    Figures &Each = Of[s][f];
                    QList<double> ThisWalk;
                    Form.GoToTask(0, 0, 0);
                    QCoreApplication::processEvents();
                    while (Form.NextButton->isEnabled()) {
                        if (Starts[f].Scrolled) {
                            Across->setValue(Across->maximum());
                            Down->setValue(Down->maximum());
                            QCoreApplication::processEvents();
                        }
                        const int Before = Counter.Paints;
                        Moved = 0;
                        const std::int64_t Begin = Bench::Now();
                        const std::int64_t BeginCpu = ThreadProcessorNs();
                        QTest::mouseClick(Form.NextButton, Qt::LeftButton);
                        // The click's repaint comes as a posted update request;
                        // what the move of the focus then posts belongs to it.
                        do
                            QCoreApplication::processEvents();
                        while (Counter.Paints == Before && Bench::Now() - Begin < 1000000000);
                        QCoreApplication::processEvents();
                        QCoreApplication::processEvents();
                        const double Ms = static_cast<double>(Bench::Now() - Begin) / 1e6;
                        const double ProcessorMs = static_cast<double>(ThreadProcessorNs() - BeginCpu) / 1e6;
                        if (Walk < 0)
                            continue;
                        Each.Clock.append(Ms);
                        Each.Processor.append(ProcessorMs);
                        ThisWalk.append(ProcessorMs);
                        Each.Paints += Counter.Paints - Before;
                        Each.Scrolls += Moved;
                    }
                    if (Walk >= 0)
                        Each.WalkMedians.append(Bench::Median(ThisWalk));
                }
            }
        }
        QCoreApplication::instance()->removeEventFilter(&Counter);
        TestForm = nullptr;
    }
    ReleaseCatalogue();
    SetDialogs(nullptr);

    for (std::size_t f = 0; f < std::size(Starts); ++f) {
        for (std::size_t s = 0; s < std::size(Screens); ++s) {
            const Figures &Each = Of[s][f];
            const double P99 = Bench::Percentile(Each.Clock, 0.99);
            const auto Moves = static_cast<double>(Each.Clock.size());
            Bench::Report(QStringLiteral("\"Далее\" on %1, %2: click to the end of the repaint, p99 over the "
                                         "%3 items (%4 walks)")
                              .arg(QString::fromUtf8(Screens[s].Name), QString::fromUtf8(Starts[f].Name))
                              .arg(Items)
                              .arg(Walks),
                          QStringLiteral("%1 ms (median %2 ms, max %3 ms)")
                              .arg(P99, 0, 'f', 2)
                              .arg(Bench::Median(Each.Clock), 0, 'f', 2)
                              .arg(Bench::Percentile(Each.Clock, 1), 0, 'f', 2),
                          QStringLiteral("<= 2 ms"), P99 <= 2);
            std::printf("    processor time of the user-interface thread: p99 %.2f ms, median %.2f ms;\n"
                        "    per move %.1f widgets painted, %.2f scrolls\n",
                        Bench::Percentile(Each.Processor, 0.99), Bench::Median(Each.Processor),
                        Each.Paints / Moves, Each.Scrolls / Moves);
        }
        // Walk by walk, the screen that scrolls against the one that fits
        // next to it.
        const Figures &Scrolls = Of[0][f];
        const Figures &Fits = Of[1][f];
        QList<double> WalkRatios;
        for (qsizetype w = 0; w < Scrolls.WalkMedians.size(); ++w)
            WalkRatios.append(Scrolls.WalkMedians.at(w) / Fits.WalkMedians.at(w));
        const double Ratio = Bench::Median(WalkRatios);
        const double P99Ratio =
            Bench::Percentile(Scrolls.Processor, 0.99) / Bench::Percentile(Fits.Processor, 0.99);
        const QString Figure = QStringLiteral("\"Далее\" %1, where the pages scroll vs where the panel fits, "
                                              "processor time")
                                   .arg(QString::fromUtf8(Starts[f].Name));
        const QString Measured =
            QStringLiteral("median %1x walk by walk, p99 %2x").arg(Ratio, 0, 'f', 2).arg(P99Ratio, 0, 'f', 2);
        if (!Starts[f].Scrolled) {
            Bench::Report(Figure, Measured, QStringLiteral("<= 1.2x"), Ratio <= 1.2 && P99Ratio <= 1.2);
        } else {
            // There the item shows from the page's top: the whole view is
            // painted anew, where the screen that fits paints what changed.
            std::printf("%s\n    %s (no goal: one scroll per direction and a whole view painted)\n",
                        qUtf8Printable(Figure), qUtf8Printable(Measured));
        }
    }
    return 0;
}
