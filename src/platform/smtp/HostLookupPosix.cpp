/*
 * Resolves a host name with getaddrinfo and returns each distinct address once, in the resolver's
 * order; any resolver error gives an empty list.
 */
#include "platform/smtp/HostLookup.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/types.h>

QList<QHostAddress> SystemHostLookup(const QByteArray &Host)
{
    addrinfo Hints = {};
    Hints.ai_family = AF_UNSPEC;
    // Asking for stream sockets only keeps getaddrinfo from listing the same address again for
    // other socket types.
    Hints.ai_socktype = SOCK_STREAM;
    addrinfo *Found = nullptr;
    if (::getaddrinfo(Host.constData(), nullptr, &Hints, &Found) != 0)
        return {};
    QList<QHostAddress> Addresses;
    for (const addrinfo *Entry = Found; Entry; Entry = Entry->ai_next) {
        const QHostAddress Address(Entry->ai_addr);
        // Null addresses are skipped, and so are repeats.
        if (!Address.isNull() && !Addresses.contains(Address))
            Addresses.append(Address);
    }
    ::freeaddrinfo(Found);
    return Addresses;
}
