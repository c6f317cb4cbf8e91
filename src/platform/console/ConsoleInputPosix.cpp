/*
 * POSIX side of ConsoleSystem: EchoOff saves the terminal attributes of standard input, clears
 * ECHO and restores the saved copy on destruction. Reading and writing use the shared byte path.
 */
#include "platform/console/ConsoleSystem.h"

#include <termios.h>
#include <unistd.h>

namespace ConsoleSystem {

struct EchoOff::State
{
    bool Active = false;
    termios Saved{};
};

EchoOff::EchoOff() : D(std::make_unique<State>())
{
    // Active stays false unless stdin is a terminal whose attributes were read, so nothing unsaved
    // is ever restored.
    D->Active = isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &D->Saved) == 0;
    if (D->Active) {
        termios Quiet = D->Saved;
        Quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH discards typed but unread input when the mode changes.
        D->Active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &Quiet) == 0;
    }
}

EchoOff::~EchoOff()
{
    if (D->Active)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &D->Saved);
}

bool EchoOff::Active() const
{
    return D->Active;
}

std::optional<QString> ReadLine()
{
    return ReadStandardLine();
}

bool WriteToConsole(const QString &)
{
    // A terminal takes the local encoding's bytes.
    return false;
}

} // namespace ConsoleSystem
