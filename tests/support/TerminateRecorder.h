#pragma once

#include <functional>

// Counts the application's terminate requests instead of ending the loop.
// Installed for its lifetime; the previous behaviour comes back afterwards.
class TerminateRecorder
{
public:
    TerminateRecorder();
    ~TerminateRecorder();
    TerminateRecorder(const TerminateRecorder &) = delete;
    TerminateRecorder &operator=(const TerminateRecorder &) = delete;

    int Requests = 0;

private:
    std::function<void()> Previous;
};
