// "Далее" in the testing window: the time from the click to the end of the
// repaint it causes, over every item of the start window's category, walked
// through several times with the program's fonts and message boxes.
//
//   bench_navigation [--walks N]
#include "BenchFigures.h"

#include "app/TestUnit.h"
#include "frames/TestBaseFrame.h"
#include "model/Catalogue.h"
#include "model/Commons.h"
#include "platform/widgets/FontSubstitutes.h"
#include "platform/widgets/MessageBoxDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#if defined(Q_OS_UNIX)
#include <time.h>
#endif

namespace {

const QString Category = QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть");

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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(argc, argv);
    int Walks = 10;
    const QStringList Arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < Arguments.size(); i += 2) {
        if (Arguments.at(i) == u"--walks")
            Walks = std::max(1, Arguments.at(i + 1).toInt());
    }
    MessageBoxDialogs Boxes;
    SetDialogs(&Boxes);
    InstallFontSubstitutes();
    BuildCatalogue();
    QList<double> Samples, ProcessorSamples;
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
        PaintCounter Counter;
        QCoreApplication::instance()->installEventFilter(&Counter);
        for (int Walk = 0; Walk < Walks; ++Walk) {
            Form.GoToTask(0, 0, 0);
            QCoreApplication::processEvents();
            while (Form.NextButton->isEnabled()) {
                const int Before = Counter.Paints;
                const std::int64_t Start = Bench::Now();
                const std::int64_t StartCpu = ThreadProcessorNs();
                QTest::mouseClick(Form.NextButton, Qt::LeftButton);
                // The click's repaint comes as a posted update request.
                do
                    QCoreApplication::processEvents();
                while (Counter.Paints == Before && Bench::Now() - Start < 1000000000);
                Samples.append(static_cast<double>(Bench::Now() - Start) / 1e6);
                ProcessorSamples.append(static_cast<double>(ThreadProcessorNs() - StartCpu) / 1e6);
            }
        }
        QCoreApplication::instance()->removeEventFilter(&Counter);
        TestForm = nullptr;
    }
    ReleaseCatalogue();
    SetDialogs(nullptr);

    const double P99 = Bench::Percentile(Samples, 0.99);
    Bench::Report(
        QStringLiteral("\"Далее\", click to the end of the repaint, p99 over the %1 items (%2 walks)")
            .arg(Items)
            .arg(Walks),
        QStringLiteral("%1 ms (median %2 ms, max %3 ms)")
            .arg(P99, 0, 'f', 2)
            .arg(Bench::Median(Samples), 0, 'f', 2)
            .arg(Bench::Percentile(Samples, 1), 0, 'f', 2),
        QStringLiteral("<= 2 ms"), P99 <= 2);
    std::printf("    processor time of the user-interface thread: p99 %.2f ms, median %.2f ms\n",
                Bench::Percentile(ProcessorSamples, 0.99), Bench::Median(ProcessorSamples));
    return 0;
}
