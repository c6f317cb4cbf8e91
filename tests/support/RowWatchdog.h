#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

class QObject;

// Ends the test program with a failure naming the running row when the row
// has not ended after Seconds: a row stuck in a wait that should have run
// out (a deadline, a check that should not block) then fails by its name at
// once, not at the test runner's limit without a word. Made at the start of
// a row (in init()), destroyed at its end (in cleanup()).
class RowWatchdog
{
public:
    RowWatchdog(const QObject &Test, int Seconds);
    ~RowWatchdog();
    RowWatchdog(const RowWatchdog &) = delete;
    RowWatchdog &operator=(const RowWatchdog &) = delete;

private:
    std::mutex Lock;
    std::condition_variable Ended;
    bool Done = false;
    std::thread Watcher;
};

// The time a mail, delivery or closing row may take: ten times what the
// slowest takes on a loaded machine, far below the test runner's limit.
inline constexpr int MailRowSeconds = 60;
