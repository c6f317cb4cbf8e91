// "Далее" in the testing window: the time from the click to the end of the
// repaint it causes, over every item of the start window's category, walked
// through several times with the program's fonts and message boxes, on two
// screens in turn: a small one, where the pages scroll, and one where the
// panel fits. A move is to cost the same on both: the screen that fits is
// the limit of the one that scrolls.
//
//   bench_navigation [--walks N] [--rounds N]
//   bench_navigation --screen WxH [--walks N]   (one screen: the samples)
#include "BenchFigures.h"

#include "app/TestUnit.h"
#include "frames/TestBaseFrame.h"
#include "model/Catalogue.h"
#include "model/Commons.h"
#include "platform/widgets/FontSubstitutes.h"
#include "platform/widgets/MessageBoxDialogs.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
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
    QSize Size;
};
// The first scrolls both ways, the second holds the panel centred.
const Screen Screens[] = {{"800 x 600, the pages scroll", {800, 600}},
                          {"1280 x 1024, the panel fits", {1280, 1024}}};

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

QString Line(const QList<double> &Samples)
{
    QStringList Texts;
    for (double Sample : Samples)
        Texts << QString::number(Sample, 'f', 4);
    return Texts.join(u' ');
}

QList<double> Samples(const QByteArray &Line)
{
    QList<double> Values;
    for (const QByteArray &Field : Line.split(' ')) {
        if (!Field.isEmpty())
            Values.append(Field.toDouble());
    }
    return Values;
}

// The walks on the screen the platform has; prints the samples of the
// clock, of the processor, the paints and the scrolls of every move, one
// line each.
int WalkThisScreen(int argc, char *argv[], int Walks)
{
    QApplication Application(argc, argv);
    MessageBoxDialogs Boxes;
    SetDialogs(&Boxes);
    InstallFontSubstitutes();
    BuildCatalogue();
    QList<double> Clock, Processor, Paints, Scrolls;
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
        int Moved = 0;
        for (QScrollBar *Bar :
             {Form.PanelScroll->horizontalScrollBar(), Form.PanelScroll->verticalScrollBar()})
            QObject::connect(Bar, &QScrollBar::valueChanged, [&Moved] { ++Moved; });
        PaintCounter Counter;
        QCoreApplication::instance()->installEventFilter(&Counter);
        for (int Walk = 0; Walk < Walks; ++Walk) {
            Form.GoToTask(0, 0, 0);
            QCoreApplication::processEvents();
            while (Form.NextButton->isEnabled()) {
                const int Before = Counter.Paints;
                Moved = 0;
                const std::int64_t Start = Bench::Now();
                const std::int64_t StartCpu = ThreadProcessorNs();
                QTest::mouseClick(Form.NextButton, Qt::LeftButton);
                // The click's repaint comes as a posted update request.
                do
                    QCoreApplication::processEvents();
                while (Counter.Paints == Before && Bench::Now() - Start < 1000000000);
                Clock.append(static_cast<double>(Bench::Now() - Start) / 1e6);
                Processor.append(static_cast<double>(ThreadProcessorNs() - StartCpu) / 1e6);
                // What the move leaves for later counts too.
                QCoreApplication::processEvents();
                Paints.append(Counter.Paints - Before);
                Scrolls.append(Moved);
            }
        }
        QCoreApplication::instance()->removeEventFilter(&Counter);
        TestForm = nullptr;
    }
    ReleaseCatalogue();
    SetDialogs(nullptr);
    for (const QList<double> *Each : {&Clock, &Processor, &Paints, &Scrolls})
        std::printf("%s\n", qUtf8Printable(Line(*Each)));
    return 0;
}

struct Figures
{
    QList<double> Clock, Processor, Paints, Scrolls;
};

double Mean(const QList<double> &Samples)
{
    double Sum = 0;
    for (double Sample : Samples)
        Sum += Sample;
    return Samples.isEmpty() ? 0 : Sum / static_cast<double>(Samples.size());
}

} // namespace

int main(int argc, char *argv[])
{
    int Walks = 10;
    int Rounds = 2;
    QString Size;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray Name = argv[i];
        if (Name == "--walks")
            Walks = std::max(1, QByteArray(argv[i + 1]).toInt());
        else if (Name == "--rounds")
            Rounds = std::max(1, QByteArray(argv[i + 1]).toInt());
        else if (Name == "--screen")
            Size = QString::fromLatin1(argv[i + 1]);
    }
    if (!Size.isEmpty())
        return WalkThisScreen(argc, argv, Walks);

    QCoreApplication Application(argc, argv);
    QTemporaryDir Folder;
    if (!Folder.isValid())
        return 1;
    Figures Of[std::size(Screens)];
    // The screens take turns, so that neither profits from a quieter moment.
    for (int Round = 0; Round < Rounds; ++Round) {
        for (std::size_t s = 0; s < std::size(Screens); ++s) {
            const QSize Pixels = Screens[s].Size;
            const QString Tag = QStringLiteral("%1x%2").arg(Pixels.width()).arg(Pixels.height());
            const QString Config = Folder.filePath(Tag + QStringLiteral(".json"));
            QFile File(Config);
            if (!File.open(QIODevice::WriteOnly))
                return 1;
            File.write(
                QStringLiteral("{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"%1\", \"x\": 0, "
                               "\"y\": 0, \"width\": %2, \"height\": %3, \"logicalDpi\": 96, "
                               "\"logicalBaseDpi\": 96, \"dpr\": 1.0}]}")
                    .arg(Tag)
                    .arg(Pixels.width())
                    .arg(Pixels.height())
                    .toUtf8());
            File.close();
            QProcess Walk;
            QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
            Environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                               QStringLiteral("offscreen:configfile=") + Config);
            Walk.setProcessEnvironment(Environment);
            Walk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            Walk.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--screen"), Tag, QStringLiteral("--walks"), QString::number(Walks)});
            if (!Walk.waitForFinished(300000) || Walk.exitCode() != 0) {
                std::fprintf(stderr, "the walks on %s failed\n", qUtf8Printable(Tag));
                return 1;
            }
            const QList<QByteArray> Lines = Walk.readAllStandardOutput().split('\n');
            if (Lines.size() < 4)
                return 1;
            Of[s].Clock += Samples(Lines.at(0));
            Of[s].Processor += Samples(Lines.at(1));
            Of[s].Paints += Samples(Lines.at(2));
            Of[s].Scrolls += Samples(Lines.at(3));
        }
    }

    for (std::size_t s = 0; s < std::size(Screens); ++s) {
        const Figures &Each = Of[s];
        const double P99 = Bench::Percentile(Each.Clock, 0.99);
        Bench::Report(QStringLiteral("\"Далее\" on %1, click to the end of the repaint, p99 over %2 moves "
                                     "(%3 walks)")
                          .arg(QString::fromUtf8(Screens[s].Name))
                          .arg(Each.Clock.size())
                          .arg(Walks * Rounds),
                      QStringLiteral("%1 ms (median %2 ms, max %3 ms)")
                          .arg(P99, 0, 'f', 2)
                          .arg(Bench::Median(Each.Clock), 0, 'f', 2)
                          .arg(Bench::Percentile(Each.Clock, 1), 0, 'f', 2),
                      QStringLiteral("<= 2 ms"), P99 <= 2);
        std::printf("    processor time of the user-interface thread: p99 %.2f ms, median %.2f ms;\n"
                    "    per move %.1f widgets painted, %.2f scrolls\n",
                    Bench::Percentile(Each.Processor, 0.99), Bench::Median(Each.Processor), Mean(Each.Paints),
                    Mean(Each.Scrolls));
    }
    const Figures &Scrolled = Of[0];
    const Figures &Fitting = Of[1];
    const double Ratio =
        Bench::Percentile(Scrolled.Processor, 0.99) / Bench::Percentile(Fitting.Processor, 0.99);
    const double MedianRatio = Bench::Median(Scrolled.Processor) / Bench::Median(Fitting.Processor);
    Bench::Report(QStringLiteral("\"Далее\" where the pages scroll vs where the panel fits, processor time"),
                  QStringLiteral("p99 %1x, median %2x").arg(Ratio, 0, 'f', 2).arg(MedianRatio, 0, 'f', 2),
                  QStringLiteral("<= 1.2x"), Ratio <= 1.2 && MedianRatio <= 1.2);
    return 0;
}
