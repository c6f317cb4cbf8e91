#include "platform/console/ConsoleInput.h"

#include <QtGlobal>

#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {

std::optional<QString> ReadStandardLine()
{
    std::string Line;
    if (!std::getline(std::cin, Line))
        return std::nullopt;
    if (!Line.empty() && Line.back() == '\r')
        Line.pop_back();
    return QString::fromLocal8Bit(Line.data(), static_cast<qsizetype>(Line.size()));
}

// Turns the terminal's echo off for its lifetime; does nothing when
// standard input is not a terminal.
class EchoOff
{
public:
    EchoOff()
    {
#ifdef Q_OS_WIN
        Input = GetStdHandle(STD_INPUT_HANDLE);
        Active = GetConsoleMode(Input, &Saved) != 0 &&
                 SetConsoleMode(Input, Saved & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) != 0;
#else
        Active = isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &Saved) == 0;
        if (Active) {
            termios Quiet = Saved;
            Quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            Active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &Quiet) == 0;
        }
#endif
    }

    ~EchoOff()
    {
        if (!Active)
            return;
#ifdef Q_OS_WIN
        SetConsoleMode(Input, Saved);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &Saved);
#endif
        // The Enter that ended the line was not shown either.
        std::fputs("\n", stdout);
        std::fflush(stdout);
    }

    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

private:
    bool Active = false;
#ifdef Q_OS_WIN
    HANDLE Input = nullptr;
    DWORD Saved = 0;
#else
    termios Saved{};
#endif
};

#ifdef Q_OS_WIN
// The console gives UTF-16 directly; the code page of bytes would lose
// Cyrillic letters.
std::optional<QString> ReadWindowsConsoleLine()
{
    HANDLE Input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD Mode = 0;
    if (!GetConsoleMode(Input, &Mode))
        return ReadStandardLine();
    QString Line;
    wchar_t Buffer[256];
    for (;;) {
        DWORD Read = 0;
        if (!ReadConsoleW(Input, Buffer, 256, &Read, nullptr))
            return std::nullopt;
        if (Read == 0)
            return Line.isEmpty() ? std::nullopt : std::optional<QString>(Line);
        Line += QString::fromWCharArray(Buffer, static_cast<qsizetype>(Read));
        const qsizetype End = Line.indexOf(u'\n');
        if (End >= 0) {
            Line.truncate(End);
            if (Line.endsWith(u'\r'))
                Line.chop(1);
            return Line;
        }
    }
}
#endif

} // namespace

std::optional<QString> ReadConsoleLine(bool Echo)
{
    std::fflush(stdout);
    if (Echo) {
#ifdef Q_OS_WIN
        return ReadWindowsConsoleLine();
#else
        return ReadStandardLine();
#endif
    }
    const EchoOff Quiet;
#ifdef Q_OS_WIN
    return ReadWindowsConsoleLine();
#else
    return ReadStandardLine();
#endif
}

void WriteConsoleText(const QString &Text)
{
#ifdef Q_OS_WIN
    HANDLE Output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD Mode = 0;
    if (GetConsoleMode(Output, &Mode)) {
        std::fflush(stdout);
        DWORD Written = 0;
        WriteConsoleW(Output, reinterpret_cast<const wchar_t *>(Text.utf16()),
                      static_cast<DWORD>(Text.size()), &Written, nullptr);
        return;
    }
#endif
    const QByteArray Bytes = Text.toLocal8Bit();
    std::fwrite(Bytes.constData(), 1, static_cast<size_t>(Bytes.size()), stdout);
    std::fflush(stdout);
}
