/*
 * Resolves a host name with GetAddrInfoW and returns each distinct address once, in the resolver's
 * order, or an empty list on any failure. Winsock is started and cleaned up around every call, so
 * the lookup thread needs no setup of its own.
 */
#include "platform/smtp/HostLookup.h"

#include <string>

#include <winsock2.h>
#include <ws2tcpip.h>

QList<QHostAddress> SystemHostLookup(const QByteArray &Host)
{
    // Counted by the system: this thread's use of the sockets library.
    WSADATA Data = {};
    // Each successful start is matched by the WSACleanup below, whether or not the name resolved.
    if (WSAStartup(MAKEWORD(2, 2), &Data) != 0)
        return {};
    // Host is ASCII under HostLookup's contract, so the Latin-1 conversion keeps every character
    // as it is.
    const std::wstring Name = QString::fromLatin1(Host).toStdWString();
    ADDRINFOW Hints = {};
    Hints.ai_family = AF_UNSPEC;
    Hints.ai_socktype = SOCK_STREAM;
    ADDRINFOW *Found = nullptr;
    QList<QHostAddress> Addresses;
    if (GetAddrInfoW(Name.c_str(), nullptr, &Hints, &Found) == 0) {
        for (const ADDRINFOW *Entry = Found; Entry; Entry = Entry->ai_next) {
            const QHostAddress Address(Entry->ai_addr);
            if (!Address.isNull() && !Addresses.contains(Address))
                Addresses.append(Address);
        }
        FreeAddrInfoW(Found);
    }
    WSACleanup();
    return Addresses;
}
