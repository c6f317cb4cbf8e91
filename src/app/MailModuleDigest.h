#pragma once

#include <QtGlobal>

// The mail module this build made, recorded by the build after it linked
// the module: its size in bytes and its SHA-256 in lower-case hexadecimal
// digits. Only a file of exactly these bytes is loaded.
extern const qint64 BuiltMailModuleSize;
extern const char BuiltMailModuleSha256[];
