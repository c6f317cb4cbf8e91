#include "platform/smtp/HostLookup.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// What the lookup's thread and its waiter share; the one that is left last
// frees it, so that a lookup that ends after its waiter gave up writes into
// memory that is still its own.
struct PendingLookup
{
    std::mutex Lock;
    std::condition_variable Done;
    bool Finished = false;
    QList<QHostAddress> Addresses;
};

} // namespace

std::optional<QList<QHostAddress>> LookUpWithin(const HostLookup &Lookup, const QByteArray &Host,
                                                QDeadlineTimer Deadline)
{
    const auto Pending = std::make_shared<PendingLookup>();
    try {
        // Detached: a resolver that never answers must not hold the closing,
        // nor the program's exit, which no thread of ours waits for.
        std::thread([Pending, Run = Lookup ? Lookup : HostLookup(SystemHostLookup), Host] {
            QList<QHostAddress> Found = Run(Host);
            const std::lock_guard<std::mutex> Hold(Pending->Lock);
            Pending->Addresses = std::move(Found);
            Pending->Finished = true;
            Pending->Done.notify_all();
        }).detach();
    } catch (const std::system_error &) {
        return std::nullopt;
    }
    std::unique_lock<std::mutex> Hold(Pending->Lock);
    const auto IsFinished = [&] { return Pending->Finished; };
    if (Deadline.isForever())
        Pending->Done.wait(Hold, IsFinished);
    else if (!Pending->Done.wait_for(
                 Hold, std::chrono::milliseconds(qMax<qint64>(0, Deadline.remainingTime())), IsFinished))
        return std::nullopt;
    return std::move(Pending->Addresses);
}
