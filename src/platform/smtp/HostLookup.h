#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QList>

#include <functional>
#include <optional>

// The addresses of a host name (in ASCII, IDNs in their ACE form), in the
// order to try them; empty when the name has none or the lookup failed. It
// may block for as long as it likes: it runs in a thread of its own, and is
// copied there, so it must not refer to anything that may go before it
// returns.
using HostLookup = std::function<QList<QHostAddress>(const QByteArray &Host)>;

// The system's resolver, for TCP. Blocks as long as the resolver takes: a
// name server that never answers holds it for the resolver's own timeouts
// times its attempts.
QList<QHostAddress> SystemHostLookup(const QByteArray &Host);

// Runs Lookup (empty: SystemHostLookup) for Host in a thread of its own and
// waits for it until Deadline. Nothing when the deadline came first, or when
// no thread could be started: a lookup still running is left to end on its
// own, and what it finds then goes nowhere.
std::optional<QList<QHostAddress>> LookUpWithin(const HostLookup &Lookup, const QByteArray &Host,
                                                QDeadlineTimer Deadline);
