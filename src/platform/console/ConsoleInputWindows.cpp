/*
 * Windows side of ConsoleSystem, working on console handles and falling back to the byte path when
 * a handle is no console. EchoOff clears ENABLE_ECHO_INPUT and restores the saved mode. ReadLine
 * gathers UTF-16 chunks until a newline, and WriteToConsole sends UTF-16 directly.
 */
#include "platform/console/ConsoleSystem.h"

#include <windows.h>

namespace ConsoleSystem {

struct EchoOff::State
{
    bool Active = false;
    HANDLE Input = nullptr;
    DWORD Saved = 0;
};

EchoOff::EchoOff() : D(std::make_unique<State>())
{
    D->Input = GetStdHandle(STD_INPUT_HANDLE);
    // GetConsoleMode fails for redirected input, leaving Active false and the mode untouched.
    D->Active = GetConsoleMode(D->Input, &D->Saved) != 0 &&
                SetConsoleMode(D->Input, D->Saved & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) != 0;
}

EchoOff::~EchoOff()
{
    if (D->Active)
        SetConsoleMode(D->Input, D->Saved);
}

bool EchoOff::Active() const
{
    return D->Active;
}

// The console gives UTF-16 directly; the code page of bytes would lose
// Cyrillic letters.
std::optional<QString> ReadLine()
{
    HANDLE Input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD Mode = 0;
    if (!GetConsoleMode(Input, &Mode))
        return ReadStandardLine();
    QString Line;
    wchar_t Buffer[256];
    for (;;) {
        DWORD Read = 0;
        // At most 256 units come per call; a longer line builds up over several calls, and each
        // pass searches the whole line so far for the newline.
        if (!ReadConsoleW(Input, Buffer, 256, &Read, nullptr))
            return std::nullopt;
        // Zero units read means end of input: a partial line without a newline is still returned,
        // and an empty one gives nothing.
        if (Read == 0)
            return Line.isEmpty() ? std::nullopt : std::optional<QString>(Line);
        Line += QString::fromWCharArray(Buffer, static_cast<qsizetype>(Read));
        // Text after the first newline within the same chunk is dropped by the truncate.
        const qsizetype End = Line.indexOf(u'\n');
        if (End >= 0) {
            Line.truncate(End);
            if (Line.endsWith(u'\r'))
                Line.chop(1);
            return Line;
        }
    }
}

bool WriteToConsole(const QString &Text)
{
    HANDLE Output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD Mode = 0;
    if (!GetConsoleMode(Output, &Mode))
        return false;
    DWORD Written = 0;
    // Text.size() counts UTF-16 units, which is the count WriteConsoleW takes; the result true
    // only signals that the handle is a console.
    WriteConsoleW(Output, reinterpret_cast<const wchar_t *>(Text.utf16()), static_cast<DWORD>(Text.size()),
                  &Written, nullptr);
    return true;
}

} // namespace ConsoleSystem
