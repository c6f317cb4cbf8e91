// Linked into both programs that the start-up benchmark runs, the program
// itself and the minimal one. At the end of the first paint of a window it
// notes the time since the mark the benchmark passed in LUMERA_BENCH_START
// and the processor time; once the program has settled it prints both, its
// peak memory and the painted window's name on one line and ends the process.
#include "BenchFigures.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

namespace {

// Long enough for whatever the program does right after its first paint.
constexpr int SettleMs = 300;

long PeakMemoryKb()
{
#if defined(Q_OS_UNIX)
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_maxrss;
#else
    return 0;
#endif
}

// Processor time of all threads so far, in microseconds: on a busy machine
// it varies less than the wall-clock time.
long long ProcessorUs()
{
#if defined(Q_OS_UNIX)
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return (Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) * 1000000LL + Usage.ru_utime.tv_usec +
           Usage.ru_stime.tv_usec;
#else
    return 0;
#endif
}

class FirstPaint final : public QObject
{
public:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint) {
            Painted = true;
            return false;
        }
        if (Done || Event->type() != QEvent::Expose || !Watched->isWindowType())
            return false;
        // An expose paints and flushes the window before it returns, so the
        // paint has ended once it has been handled here.
        Painted = false;
        Watched->event(Event);
        if (!Painted)
            return true;
        Done = true;
        const std::int64_t Elapsed = Bench::Now() - Start;
        const long long Processor = ProcessorUs();
        QString Name;
        for (const QWidget *Widget : QApplication::topLevelWidgets()) {
            if (Widget->windowHandle() == Watched)
                Name = Widget->objectName();
        }
        QTimer::singleShot(SettleMs, [Elapsed, Processor, Name] {
            std::printf("%lld %lld %ld %s\n", static_cast<long long>(Elapsed), Processor, PeakMemoryKb(),
                        qUtf8Printable(Name));
            std::fflush(stdout);
            std::_Exit(0);
        });
        return true;
    }

    std::int64_t Start = 0;
    bool Painted = false;
    bool Done = false;
};

void InstallProbe()
{
    const QByteArray Mark = qgetenv("LUMERA_BENCH_START");
    if (Mark.isEmpty())
        return;
    auto *Probe = new FirstPaint;
    Probe->Start = Mark.toLongLong();
    Probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(Probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
