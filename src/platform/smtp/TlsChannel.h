#pragma once

#include "platform/smtp/HostLookup.h"
#include "platform/smtp/SmtpTypes.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <memory>
#include <optional>

// A TCP connection with TLS from its first byte: TLS 1.2 or newer, the
// server's certificate verified against the trusted authorities (the
// system's, or those of a PEM file) and matched to the host name, which is
// also sent as SNI. Blocking, every wait bounded: by its own time and by
// the session's deadline, Waits.DeliveryMs from Open. The host lookup and
// the TCP connection to the addresses found, in turn, share Waits.ConnectMs.
class TlsChannel
{
public:
    TlsChannel();
    ~TlsChannel();
    TlsChannel(const TlsChannel &) = delete;
    TlsChannel &operator=(const TlsChannel &) = delete;

    // CaFile empty: the system's trusted authorities; Lookup empty: the
    // system's resolver (a host given as an address is looked up by
    // nobody). Starts the session's deadline.
    bool Open(const QString &Host, quint16 Port, const QString &CaFile, const SmtpTimeouts &Waits,
              const HostLookup &Lookup = {});
    bool IsOpen() const;

    // Each chunk of Data must go out within StallMs.
    bool Write(const QByteArray &Data, int StallMs);
    // The next line without its LF; nothing on failure, Timeout when Deadline
    // or the session's deadline came first.
    std::optional<QByteArray> ReadLine(QDeadlineTimer Deadline);

    // Sends close_notify when it can, then closes the socket.
    void Close();

    SmtpFailure Failure() const { return LastFailure; }
    QString Error() const { return LastError; }

private:
    struct Private;
    std::unique_ptr<Private> D;
    SmtpFailure LastFailure = SmtpFailure::None;
    QString LastError;

    bool Fail(SmtpFailure Failure, const QString &Error);
    // The socket connected to Addresses in turn, or, when none are given,
    // to those that Lookup finds for AceHost.
    bool Connect(QList<QHostAddress> Addresses, const QByteArray &AceHost, quint16 Port,
                 const SmtpTimeouts &Waits, const HostLookup &Lookup);
    bool FailWait(bool TimedOut);
    // The earlier of Deadline and the session's deadline.
    QDeadlineTimer Within(QDeadlineTimer Deadline) const;
};
