/*
 * Reads and writes console text through ConsoleSystem, which each platform implements.
 * ReadConsoleLine flushes pending output so a prompt shows before the read blocks. For hidden
 * input it holds an EchoOff guard only while reading. WriteConsoleText prefers the system's
 * console write and falls back to local 8-bit bytes on stdout.
 */
#include "platform/console/ConsoleInput.h"

#include "platform/console/ConsoleSystem.h"

#include <cstdio>
#include <iostream>
#include <string>

std::optional<QString> ConsoleSystem::ReadStandardLine()
{
    std::string Line;
    if (!std::getline(std::cin, Line))
        return std::nullopt;
    // Drops a CR left by a CRLF line end, so "abc\r" read from such a file gives "abc".
    if (!Line.empty() && Line.back() == '\r')
        Line.pop_back();
    return QString::fromLocal8Bit(Line.data(), static_cast<qsizetype>(Line.size()));
}

std::optional<QString> ReadConsoleLine(bool Echo)
{
    std::fflush(stdout);
    if (Echo)
        return ConsoleSystem::ReadLine();
    bool Hidden = false;
    std::optional<QString> Line;
    {
        // The inner scope ends the guard's life, so echo is restored before the missing newline is
        // printed.
        const ConsoleSystem::EchoOff Quiet;
        Hidden = Quiet.Active();
        Line = ConsoleSystem::ReadLine();
    }
    if (Hidden) {
        // The Enter that ended the line was not shown either.
        std::fputs("\n", stdout);
        std::fflush(stdout);
    }
    return Line;
}

void WriteConsoleText(const QString &Text)
{
    // Flushing first keeps earlier stdio output ahead of text that WriteToConsole may send past
    // the stdio buffer.
    std::fflush(stdout);
    if (ConsoleSystem::WriteToConsole(Text))
        return;
    const QByteArray Bytes = Text.toLocal8Bit();
    std::fwrite(Bytes.constData(), 1, static_cast<size_t>(Bytes.size()), stdout);
    std::fflush(stdout);
}
