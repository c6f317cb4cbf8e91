#pragma once

#include "platform/core/UserFiles.h"

// What the operating system can do to a write that a test cannot make it do
// on demand, as seams of the file writes.
enum class WriteFault
{
    ShortWrites,    // every write call takes at most 7 bytes
    NothingWritten, // the first write call writes nothing
    FullPartWay,    // the first write call takes half, the next fails as a full device
    SyncFails,      // the sync before the file takes its name fails with an I/O error
};

// Seams that bring about Fault, each on its own; with Armed, only while it is
// true (the writes before it are those of the same run).
WriteSeams FaultySeams(WriteFault Fault, const bool *Armed = nullptr);

// Whether a write that meets Fault still writes every byte.
bool WritesAll(WriteFault Fault);
