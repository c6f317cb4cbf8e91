#pragma once

#include "platform/smtp/HostLookup.h"
#include "platform/smtp/SaslMechanisms.h"
#include "platform/smtp/SmtpTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class TlsChannel;

// The challenges one mechanism answers before the client cancels it: more
// than any mechanism here needs (LOGIN answers two, the others one).
inline constexpr int MaxSaslChallenges = 3;

// One SMTP reply: its code and the text of each line.
struct SmtpReply
{
    int Code = 0;
    QList<QByteArray> Lines;
};

// An SMTP client over implicit TLS (port 465) with SASL authentication.
// Connect, then Send, then Disconnect; every step blocks, every wait is
// bounded by Waits, and all of them together by Waits.DeliveryMs from
// Connect. Failure and Error tell why the last step failed; the error text
// never holds a credential.
class SmtpClient
{
public:
    SmtpClient();
    ~SmtpClient();
    SmtpClient(const SmtpClient &) = delete;
    SmtpClient &operator=(const SmtpClient &) = delete;

    QString Host;
    quint16 Port = 465;
    QString CaFile; // PEM file of trusted authorities; empty: the system's
    QByteArray HeloName = "localhost";
    QByteArray Username; // UTF-8
    QByteArray Password; // UTF-8; wiped when the client goes
    SmtpTimeouts Waits;
    HostLookup Lookup; // the host's addresses; empty: the system's resolver

    // In registration order; tried from the last to the first, each only
    // when the server announces it, until one succeeds. A server that asks
    // again after the client cancelled an exchange with "*" ends the session
    // (Protocol).
    std::vector<std::unique_ptr<SaslMechanism>> SaslMechanisms;

    // TCP, TLS, the 220 greeting, EHLO (HELO when EHLO is refused).
    bool Connect();
    bool Connected() const;

    // Authenticates, then MAIL FROM, RCPT TO and DATA. True when the server
    // accepted the message. Addresses are plain ASCII addr-specs.
    bool Send(const QByteArray &From, const QByteArray &To, const QByteArray &Message);

    // QUIT when the session is sound, then closes the connection.
    void Disconnect();

    // The mechanisms the server announced, and the one that succeeded.
    QList<QByteArray> AnnouncedMechanisms() const { return Announced; }
    QByteArray AuthenticatedWith() const { return Authenticated; }

    SmtpFailure Failure() const { return LastFailure; }
    QString Error() const { return LastError; }

private:
    std::unique_ptr<TlsChannel> Channel;
    bool Sound = false; // connected and in step with the server
    QList<QByteArray> Announced;
    QByteArray Authenticated;
    SmtpFailure LastFailure = SmtpFailure::None;
    QString LastError;

    bool Fail(SmtpFailure Failure, const QString &Error);
    bool FailFromChannel();
    bool FailOutOfStep(const QString &Error);
    bool Hello();
    void Authenticate();
    bool TryMechanism(SaslMechanism &Mechanism);
    bool WriteLine(const QByteArray &Line, int TimeoutMs);
    std::optional<SmtpReply> ReadReply(int TimeoutMs);
    std::optional<SmtpReply> Command(const QByteArray &Line, int TimeoutMs);
    bool Expect(const QByteArray &Line, std::initializer_list<int> Codes, SmtpFailure Failure);
};

// The message as DATA sends it: every line ended with CRLF (a lone CR or LF
// counts as a line end), a line starting with "." given one more, and the
// closing ".".
QByteArray SmtpDataBlock(const QByteArray &Message);

// An addr-spec the client puts into MAIL FROM or RCPT TO: printable ASCII,
// one "@" with text on both sides, none of the characters that would end
// or break the command.
bool IsSmtpAddress(const QByteArray &Address);

// The mechanisms of the EHLO reply's AUTH line(s), in capitals.
QList<QByteArray> AuthMechanismsOf(const SmtpReply &EhloReply);
