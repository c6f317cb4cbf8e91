#include "platform/core/Terminate.h"

#include <QCoreApplication>

namespace {

std::function<void()> &Replacement()
{
    static std::function<void()> Request;
    return Request;
}

} // namespace

void TerminateApplication()
{
    if (Replacement())
        Replacement()();
    else
        QCoreApplication::quit();
}

std::function<void()> SetTerminateRequest(std::function<void()> Request)
{
    return std::exchange(Replacement(), std::move(Request));
}
