#include "platform/core/Terminate.h"

#include <QCoreApplication>
#include <QThread>

namespace {

std::function<void()> &Replacement()
{
    static std::function<void()> Request;
    return Request;
}

} // namespace

void TerminateApplication()
{
    if (Replacement()) {
        Replacement()();
        return;
    }
    // Not quit(): in Qt 6 it first closes every visible window, and a
    // window's close handler would run the closing a second time. exit()
    // closes nothing; outside a loop it would only make the next one return
    // at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

std::function<void()> SetTerminateRequest(std::function<void()> Request)
{
    return std::exchange(Replacement(), std::move(Request));
}
