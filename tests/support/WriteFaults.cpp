/*
 * Builds write and sync seams that misbehave in one chosen way. With a flag, FaultySeams wraps
 * them so the fault acts only while the flag is true; while it is false, every write takes all its
 * bytes and every sync succeeds.
 */
#include "support/WriteFaults.h"

namespace {

WriteSeams Faults(WriteFault Fault)
{
    WriteSeams Seams;
    switch (Fault) {
    case WriteFault::ShortWrites:
        Seams.Write = [](qint64 Size) { return qMin<qint64>(Size, 7); };
        break;
    case WriteFault::NothingWritten:
        Seams.Write = [](qint64) { return qint64(0); };
        break;
    case WriteFault::FullPartWay:
        // The counter lives in the mutable lambda, so only the first call returns half the size
        // and every later call returns -1.
        Seams.Write = [Calls = 0](qint64 Size) mutable { return ++Calls == 1 ? Size / 2 : qint64(-1); };
        break;
    case WriteFault::SyncFails:
        Seams.Sync = [] { return false; };
        break;
    }
    return Seams;
}

} // namespace

WriteSeams FaultySeams(WriteFault Fault, const bool *Armed)
{
    WriteSeams Seams = Faults(Fault);
    if (Armed) {
        Seams.Write = [Armed, Write = Seams.Write](qint64 Size) {
            return *Armed && Write ? Write(Size) : Size;
        };
        Seams.Sync = [Armed, Sync = Seams.Sync] { return !*Armed || !Sync || Sync(); };
    }
    return Seams;
}

bool WritesAll(WriteFault Fault)
{
    return Fault == WriteFault::ShortWrites;
}
