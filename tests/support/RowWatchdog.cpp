/*
 * Guards one test row with a thread started by the constructor. The thread waits on the condition
 * variable for up to Seconds and returns once the destructor has set Done. Otherwise it prints a
 * test-log style failure naming the row and ends the whole process.
 */
#include "support/RowWatchdog.h"

#include <QObject>
#include <QtTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>

RowWatchdog::RowWatchdog(const QObject &Test, int Seconds)
{
    // Taken now: the test's own thread knows the row.
    const char *Tag = QTest::currentDataTag();
    QByteArray Row = QByteArray(Test.metaObject()->className()) + "::" + QTest::currentTestFunction() + '(' +
                     (Tag ? Tag : "") + ')';
    Watcher = std::thread([this, Row = std::move(Row), Seconds] {
        std::unique_lock<std::mutex> Guard(Lock);
        // The predicate keeps a spurious wakeup from ending the wait early, and it also catches a
        // Done set before the wait began.
        if (Ended.wait_for(Guard, std::chrono::seconds(Seconds), [this] { return Done; }))
            return;
        std::fprintf(stdout, "FAIL!  : %s still running after %d s: ended by its watchdog\n", Row.constData(),
                     Seconds);
        std::fflush(stdout);
        std::fflush(stderr);
        // _Exit runs no destructors or exit handlers, so the stuck row cannot hold up the end; the
        // flushes above keep the message.
        std::_Exit(EXIT_FAILURE);
    });
}

RowWatchdog::~RowWatchdog()
{
    {
        const std::lock_guard<std::mutex> Guard(Lock);
        Done = true;
    }
    Ended.notify_one();
    Watcher.join();
}
