// Start-up against its limit: runs the program and a minimal Qt Widgets
// program in pairs, each with a home folder of its own and the same platform
// plugin, and compares the time from process start to the end of the first
// paint of the first window (the about window) and the peak memory of both.
//
//   bench_startup [--pairs N] [--platform NAME] [--cpu N | --cpu none]
#include "BenchFigures.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

#if defined(Q_OS_LINUX)
#include <sched.h>
#endif

namespace {

// One counted start of a program, converted from the probe's line: wall-clock milliseconds from
// the mark to the end of the first paint, processor milliseconds up to that paint, and peak
// resident memory in megabytes.
struct Run
{
    double Ms = 0;
    double ProcessorMs = 0;
    double PeakMb = 0;
};

struct Program
{
    QString Path;
    QString Window; // objectName of the window whose paint ends the run
};

// Starts Which once under a new temporary home and waits for it to end. It returns nothing if the
// home cannot be made, if the program is still running after 60 s, or if the output is not four
// fields that name Which.Window. Home, and the runtime folder inside it, is removed when this
// function returns, which is after the process has ended.
std::optional<Run> RunOnce(const Program &Which, const QString &Platform)
{
    QTemporaryDir Home;
    if (!Home.isValid())
        return std::nullopt;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("HOME"), Home.path());
    // With these variables removed, the child uses the folders below the new HOME. No run then
    // reads settings or caches left by an earlier run or by the user.
    for (const char *Name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        Environment.remove(QString::fromLatin1(Name));
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), Platform);
    const QString Runtime = Home.filePath(QStringLiteral("runtime"));
    // XDG_RUNTIME_DIR is set only if the owner-only folder could be made. Otherwise the inherited
    // value stays.
    if (QDir().mkdir(Runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime);

    QProcess Process;
    // The mark is taken just before the start, so the measured time covers process creation,
    // start-up and the first paint, but not the making of the home folder. Both processes read the
    // same steady clock through Bench::Now.
    Environment.insert(QStringLiteral("LUMERA_BENCH_START"), QString::number(Bench::Now()));
    Process.setProcessEnvironment(Environment);
    Process.start(Which.Path, {});
    if (!Process.waitForFinished(60000)) {
        Process.kill();
        Process.waitForFinished();
        std::fprintf(stderr, "%s did not end\n", qUtf8Printable(Which.Path));
        return std::nullopt;
    }
    // The probe prints "elapsed-ns processor-us peak-kB name". Only exactly four fields whose last
    // one is the expected object name count. A run whose first painted window is some other window
    // is refused.
    const QList<QByteArray> Fields = Process.readAllStandardOutput().trimmed().split(' ');
    if (Fields.size() != 4 || QString::fromUtf8(Fields.at(3)) != Which.Window) {
        std::fprintf(stderr, "%s painted no window %s:\n%s\n", qUtf8Printable(Which.Path),
                     qUtf8Printable(Which.Window), Process.readAllStandardError().constData());
        return std::nullopt;
    }
    // Worked example: "123456789 45000 51200 AboutForm" gives 123.46 ms, 45.0 ms and 50.0 MB.
    return Run{Fields.at(0).toDouble() / 1e6, Fields.at(1).toDouble() / 1e3, Fields.at(2).toDouble() / 1024};
}

// Pins this process to one CPU, and every child it starts inherits that pinning. "none" leaves the
// affinity alone and a number picks that CPU. An empty or negative value picks the
// highest-numbered CPU the process is already allowed to use. The message is printed only when
// pinning succeeds.
void PinTo(const QString &Cpu)
{
#if defined(Q_OS_LINUX)
    if (Cpu == u"none")
        return;
    cpu_set_t Allowed;
    CPU_ZERO(&Allowed);
    sched_getaffinity(0, sizeof Allowed, &Allowed);
    int Chosen = Cpu.isEmpty() ? -1 : Cpu.toInt();
    if (Chosen < 0) {
        // Each allowed CPU overwrites Chosen, so the last set bit wins. With CPUs 0 to 7 allowed,
        // Chosen ends as 7.
        for (int Each = 0; Each < CPU_SETSIZE; ++Each) {
            if (CPU_ISSET(Each, &Allowed))
                Chosen = Each;
        }
    }
    cpu_set_t One;
    CPU_ZERO(&One);
    CPU_SET(Chosen, &One);
    if (sched_setaffinity(0, sizeof One, &One) == 0)
        std::printf("(every run pinned to CPU %d)\n", Chosen);
#else
    Q_UNUSED(Cpu);
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    int Pairs = 25;
    QString Platform = qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
    QString Cpu;
    const QStringList Arguments = QCoreApplication::arguments();
    // Options are read as name-value pairs, and a trailing name without a value is ignored. A
    // --pairs value that is not a number converts to 0 and is raised to 1.
    for (qsizetype i = 1; i + 1 < Arguments.size(); i += 2) {
        if (Arguments.at(i) == u"--pairs")
            Pairs = std::max(1, Arguments.at(i + 1).toInt());
        else if (Arguments.at(i) == u"--platform")
            Platform = Arguments.at(i + 1);
        else if (Arguments.at(i) == u"--cpu")
            Cpu = Arguments.at(i + 1);
    }
    PinTo(Cpu);

    // Each run counts only if the first window painted carries the given object name.
    const Program Lumera{QStringLiteral(LUMERA_PROGRAM), QStringLiteral("AboutForm")};
    const Program Minimal{QStringLiteral(MINIMAL_PROGRAM), QStringLiteral("MinimalWindow")};

    // Two pairs first, uncounted, so that both programs start from warm caches.
    constexpr int WarmUp = 2;
    QList<double> LumeraMs, MinimalMs, LumeraCpu, MinimalCpu, LumeraMb, MinimalMb, PairRatios;
    // Even pairs run the minimal program first and odd pairs run the program first. With 25
    // counted pairs (pairs 2 to 26), 13 start with the minimal program and 12 with the program.
    for (int Pair = 0; Pair < WarmUp + Pairs; ++Pair) {
        // Which of the two goes first alternates, so neither profits from the other.
        std::optional<Run> First = RunOnce(Pair % 2 ? Lumera : Minimal, Platform);
        std::optional<Run> Second = RunOnce(Pair % 2 ? Minimal : Lumera, Platform);
        // Any failed run ends the whole benchmark with status 1, warm-up runs included.
        if (!First || !Second)
            return 1;
        const Run &OfLumera = Pair % 2 ? *First : *Second;
        const Run &OfMinimal = Pair % 2 ? *Second : *First;
        if (Pair < WarmUp)
            continue;
        LumeraMs.append(OfLumera.Ms);
        MinimalMs.append(OfMinimal.Ms);
        LumeraCpu.append(OfLumera.ProcessorMs);
        MinimalCpu.append(OfMinimal.ProcessorMs);
        LumeraMb.append(OfLumera.PeakMb);
        MinimalMb.append(OfMinimal.PeakMb);
        PairRatios.append(OfLumera.Ms / OfMinimal.Ms);
    }

    // The goal is judged on the ratio of the medians. The median of the per-pair ratios is printed
    // beside it. Example: 330 ms against 300 ms gives 1.10x, which holds.
    const double Ratio = Bench::Median(LumeraMs) / Bench::Median(MinimalMs);
    Bench::Report(QStringLiteral("process start to the about window painted, vs the minimal program "
                                 "(medians of %1 pairs, %2)")
                      .arg(Pairs)
                      .arg(Platform),
                  QStringLiteral("%1 ms vs %2 ms: %3x (per pair %4x)")
                      .arg(Bench::Median(LumeraMs), 0, 'f', 1)
                      .arg(Bench::Median(MinimalMs), 0, 'f', 1)
                      .arg(Ratio, 0, 'f', 2)
                      .arg(Bench::Median(PairRatios), 0, 'f', 2),
                  QStringLiteral("<= 1.2x"), Ratio <= 1.2);
    std::printf("    processor time to that paint: %.1f ms vs %.1f ms: %.2fx\n", Bench::Median(LumeraCpu),
                Bench::Median(MinimalCpu), Bench::Median(LumeraCpu) / Bench::Median(MinimalCpu));
    // A "+" is added only for zero or more, because a negative number already prints its minus.
    // Example: 62.0 MB against 50.5 MB reads "+11.5 MB", which holds.
    const double Extra = Bench::Median(LumeraMb) - Bench::Median(MinimalMb);
    Bench::Report(QStringLiteral("peak memory, vs the minimal program"),
                  QStringLiteral("%1 MB vs %2 MB: %3%4 MB")
                      .arg(Bench::Median(LumeraMb), 0, 'f', 1)
                      .arg(Bench::Median(MinimalMb), 0, 'f', 1)
                      .arg(Extra >= 0 ? QStringLiteral("+") : QString())
                      .arg(Extra, 0, 'f', 1),
                  QStringLiteral("<= +15 MB"), Extra <= 15);
    return 0;
}
