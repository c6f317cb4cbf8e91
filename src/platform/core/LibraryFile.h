#pragma once

#include <QString>

// Whether the file at Path (links followed) is a library that this build's
// loader can map whole: a regular file whose headers name a shared library
// of this build's kind (on ELF systems its class, byte order, machine and
// type; on Windows a DLL of this machine), and within whose length lies
// every part the headers place in it (the header tables, each segment or
// section). The loader maps a file cut short regardless, and the process
// dies on the first page past its end; such a file, or anything else, is
// refused here. Opening never blocks (a FIFO, a device at the name), and
// only the headers are read.
bool IsWholeLibraryFile(const QString &Path);
