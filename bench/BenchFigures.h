#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

// Small helpers shared by the benchmarks: a clock that every process of the
// machine reads alike, order statistics and the one line each figure prints.
namespace Bench {

// Nanoseconds on the monotonic clock; comparable between processes.
inline std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The value below which the given share of the samples lies (nearest rank).
inline double Percentile(QList<double> Samples, double Share)
{
    if (Samples.isEmpty())
        return 0;
    std::sort(Samples.begin(), Samples.end());
    const auto Rank = static_cast<qsizetype>(Share * static_cast<double>(Samples.size()) + 0.999999);
    return Samples.at(std::clamp<qsizetype>(Rank, 1, Samples.size()) - 1);
}

inline double Median(QList<double> Samples)
{
    if (Samples.isEmpty())
        return 0;
    std::sort(Samples.begin(), Samples.end());
    const qsizetype Half = Samples.size() / 2;
    return Samples.size() % 2 ? Samples.at(Half) : (Samples.at(Half - 1) + Samples.at(Half)) / 2;
}

// One figure: what was measured, the measured value as text, the goal as
// text, and whether the goal holds.
inline void Report(const QString &Figure, const QString &Measured, const QString &Goal, bool Holds)
{
    std::printf("%s\n    %-56s goal %-10s %s\n", qUtf8Printable(Figure), qUtf8Printable(Measured),
                qUtf8Printable(Goal), Holds ? "holds" : "MISSED");
    std::fflush(stdout);
}

} // namespace Bench
