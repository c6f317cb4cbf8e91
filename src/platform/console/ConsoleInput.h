#pragma once

#include <QString>

#include <optional>

// Reads one line from standard input, without its line end. With Echo off
// and a terminal behind standard input, the typed characters are not shown
// and the terminal is set back afterwards. Nothing at end of input.
std::optional<QString> ReadConsoleLine(bool Echo);

// Writes text to standard output in the console's own encoding.
void WriteConsoleText(const QString &Text);
