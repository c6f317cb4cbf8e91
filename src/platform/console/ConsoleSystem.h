#pragma once

#include <QString>

#include <memory>
#include <optional>

// What the console unit asks of the system; one implementation per system
// (ConsoleInputPosix.cpp, ConsoleInputWindows.cpp).
namespace ConsoleSystem {

// Turns the console's echo of typed characters off for its lifetime; does
// nothing when standard input is no console.
class EchoOff
{
public:
    EchoOff();
    ~EchoOff();
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

    // Whether the echo was turned off.
    bool Active() const;

private:
    struct State;
    std::unique_ptr<State> D;
};

// One line of standard input without its line end, as the system's console
// gives it; nothing at end of input.
std::optional<QString> ReadLine();

// Writes Text to a console behind standard output in its own characters;
// false, with nothing written, when standard output is no such console.
bool WriteToConsole(const QString &Text);

// One line of standard input as bytes of the local encoding, without its
// line end; nothing at end of input. Shared by the systems.
std::optional<QString> ReadStandardLine();

} // namespace ConsoleSystem
