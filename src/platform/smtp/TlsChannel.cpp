/*
 * Runs TLS over a blocking QTcpSocket by putting OpenSSL between two memory BIOs. Flush moves what
 * OpenSSL wrote into the socket, and Fill hands bytes from the socket to OpenSSL, so every wait is
 * a Qt wait with a deadline. Open must come first: it resets the last failure, starts the session
 * deadline, builds the context, trust store and name checks, connects, and loops on the handshake.
 * Write and ReadLine then use the established session. Close or any Fail drops the socket and all
 * OpenSSL objects through Release, leaving the channel ready for another Open.
 */
#include "platform/smtp/TlsChannel.h"

#include "platform/core/UserFiles.h"
#include "platform/smtp/SystemTrust.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>

namespace {

// A buffer holding more than this with no LF ends ReadLine as a protocol failure, so a server
// cannot grow Buffer without limit.
constexpr qsizetype MaxLineBytes = 64 * 1024;
constexpr int ChunkBytes = 16 * 1024;

// Takes the oldest queued OpenSSL error as text and empties the queue, so a later failure is not
// reported with a stale message; empty when nothing was queued.
QString OpenSslError()
{
    const unsigned long Code = ERR_get_error();
    ERR_clear_error();
    if (Code == 0)
        return {};
    char Text[256] = {};
    ERR_error_string_n(Code, Text, sizeof Text);
    return QString::fromLatin1(Text);
}

// A bundle of every authority a system trusts is a few hundred KiB.
constexpr qint64 MaxTrustFileBytes = 1024 * 1024;

// Reads the PEM certificates of a file into the store; the file is read by
// us so that its name needs no conversion for OpenSSL. Anything but a small
// regular file (a FIFO, a device, a huge file) is no trust file: reading it
// could block the closing or exhaust memory.
bool AddTrustFile(X509_STORE *Store, const QString &Path)
{
    const std::optional<QByteArray> Read = ReadSmallRegularFile(Path, MaxTrustFileBytes);
    if (!Read)
        return false;
    const QByteArray &Pem = *Read;
    BIO *Input = BIO_new_mem_buf(Pem.constData(), static_cast<int>(Pem.size()));
    if (!Input)
        return false;
    int Added = 0;
    // The store takes its own reference, so each certificate is freed here whether or not it was
    // added.
    while (X509 *Certificate = PEM_read_bio_X509(Input, nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(Store, Certificate) == 1)
            ++Added;
        X509_free(Certificate);
    }
    BIO_free(Input);
    // The null that ends the loop leaves an error queued; clearing it keeps OpenSslError from
    // reporting it later.
    ERR_clear_error();
    return Added > 0;
}

} // namespace

struct TlsChannel::Private
{
    QTcpSocket Socket;
    SSL_CTX *Context = nullptr;
    SSL *Ssl = nullptr;
    // SSL_set_bio hands both BIOs to Ssl, so SSL_free frees them and Release only nulls these
    // pointers.
    BIO *Incoming = nullptr; // owned by Ssl
    BIO *Outgoing = nullptr; // owned by Ssl
    bool Established = false;
    QByteArray Buffer;                               // decrypted bytes not yet read as lines
    // Until the first Open this is Forever, so Within leaves every deadline as it is.
    QDeadlineTimer Session{QDeadlineTimer::Forever}; // set by Open

    ~Private() { Release(); }

    // Nulls every pointer after freeing, so a second call, from Close after Fail or from the
    // destructor, frees nothing twice. The socket and Buffer are left to the callers.
    void Release()
    {
        if (Ssl)
            SSL_free(Ssl);
        if (Context)
            SSL_CTX_free(Context);
        Ssl = nullptr;
        Context = nullptr;
        Incoming = Outgoing = nullptr;
        Established = false;
    }
};

TlsChannel::TlsChannel() : D(std::make_unique<Private>()) {}

TlsChannel::~TlsChannel()
{
    Close();
}

// Every failure passes through here: it records why, drops the connection and frees the OpenSSL
// state. After any false or nullopt, IsOpen is false until a new Open succeeds; it returns false
// so callers can return its value.
bool TlsChannel::Fail(SmtpFailure Failure, const QString &Error)
{
    LastFailure = Failure;
    LastError = Error;
    D->Socket.abort();
    D->Release();
    return false;
}

bool TlsChannel::FailWait(bool TimedOut)
{
    if (TimedOut)
        return Fail(SmtpFailure::Timeout, QStringLiteral("the wait for the server ran out"));
    // Not a timeout means the socket reported an error or was closed, so the socket's own text is
    // kept.
    return Fail(SmtpFailure::Closed, D->Socket.errorString());
}

QDeadlineTimer TlsChannel::Within(QDeadlineTimer Deadline) const
{
    // QDeadlineTimer orders by deadline, with Forever last. For example, a 60 s wait begun 100 s
    // into a 120 s session gets only the 20 s left.
    return std::min(Deadline, D->Session);
}

bool TlsChannel::IsOpen() const
{
    // Established is set only after the handshake, and the server may have closed the socket since
    // then, so both are checked.
    return D->Established && D->Socket.state() == QAbstractSocket::ConnectedState;
}

namespace {

// Moves what OpenSSL has written to the socket and waits until it is sent.
bool Flush(QTcpSocket &Socket, BIO *Outgoing, QDeadlineTimer Deadline, bool &TimedOut)
{
    TimedOut = false;
    char Chunk[ChunkBytes];
    int Read = 0;
    while ((Read = BIO_read(Outgoing, Chunk, sizeof Chunk)) > 0) {
        if (Socket.write(Chunk, Read) != Read)
            return false;
    }
    // waitForBytesWritten can return after writing only part of the data, so it loops until Qt's
    // write buffer is empty.
    while (Socket.bytesToWrite() > 0) {
        if (!Socket.waitForBytesWritten(static_cast<int>(Deadline.remainingTime()))) {
            TimedOut = Socket.error() == QAbstractSocket::SocketTimeoutError;
            return false;
        }
    }
    return true;
}

// Hands the next bytes from the socket to OpenSSL.
bool Fill(QTcpSocket &Socket, BIO *Incoming, QDeadlineTimer Deadline, bool &TimedOut)
{
    // Bytes that keep coming do not outlast the deadline either.
    TimedOut = Deadline.hasExpired();
    if (TimedOut)
        return false;
    // Waits only when Qt holds nothing yet; bytes Qt has already read are handed over at once.
    if (Socket.bytesAvailable() == 0 &&
        !Socket.waitForReadyRead(static_cast<int>(Deadline.remainingTime()))) {
        TimedOut = Socket.error() == QAbstractSocket::SocketTimeoutError;
        return false;
    }
    const QByteArray Data = Socket.readAll();
    // An empty read still succeeds: OpenSSL runs again, asks for more, and the next Fill waits. A
    // short BIO_write would lose ciphertext, so it fails.
    return Data.isEmpty() || BIO_write(Incoming, Data.constData(), static_cast<int>(Data.size())) ==
                                 static_cast<int>(Data.size());
}

} // namespace

bool TlsChannel::Connect(QList<QHostAddress> Addresses, const QByteArray &AceHost, quint16 Port,
                         const SmtpTimeouts &Waits, const HostLookup &Lookup)
{
    // The lookup is part of the connection: a resolver that does not answer
    // in time fails it like a server that does not.
    const QDeadlineTimer Deadline = Within(QDeadlineTimer(Waits.ConnectMs));
    // Only names are looked up; a literal address arrives as the single entry. The lookup spends
    // the same deadline as the connection.
    if (Addresses.isEmpty()) {
        const std::optional<QList<QHostAddress>> Found = LookUpWithin(Lookup, AceHost, Deadline);
        if (!Found)
            return Fail(SmtpFailure::Timeout, QStringLiteral("the host lookup ran out of time"));
        if (Found->isEmpty())
            return Fail(SmtpFailure::Connect, QStringLiteral("host not found"));
        Addresses = *Found;
    }
    // Each address has its share of the time left, so that one that never
    // answers leaves time for the next.
    QString Error;
    // Starts true so that a deadline gone before the first attempt is reported as a timeout.
    bool TimedOut = true;
    for (qsizetype Index = 0; Index < Addresses.size() && !Deadline.hasExpired(); ++Index) {
        // With 3 addresses and 15000 ms left, the first gets 5000. If it is refused after 100 ms,
        // the second gets 14900 / 2 = 7450.
        const qint64 Share = Deadline.remainingTime() / (Addresses.size() - Index);
        D->Socket.connectToHost(Addresses.at(Index), Port);
        // Share is 0 when fewer milliseconds remain than addresses; the minimum of 1 keeps it a
        // short wait.
        if (D->Socket.waitForConnected(static_cast<int>(qMax<qint64>(1, Share))))
            return true;
        // Only the last address decides, so a timeout followed by a refusal reports Connect with
        // the refusal's text.
        TimedOut = D->Socket.error() == QAbstractSocket::SocketTimeoutError;
        Error = D->Socket.errorString();
        D->Socket.abort();
    }
    if (TimedOut || Deadline.hasExpired())
        return Fail(SmtpFailure::Timeout, QStringLiteral("the connection ran out of time"));
    return Fail(SmtpFailure::Connect, Error);
}

bool TlsChannel::Open(const QString &Host, quint16 Port, const QString &CaFile, const SmtpTimeouts &Waits,
                      const HostLookup &Lookup)
{
    // Close first, so reopening drops any earlier session and its buffered bytes before the
    // failure state and the deadline are reset.
    Close();
    LastFailure = SmtpFailure::None;
    LastError.clear();
    D->Session = QDeadlineTimer(Waits.DeliveryMs);

    const QHostAddress Literal(Host);
    const bool IsAddress = !Literal.isNull();
    // QUrl::toAce returns empty for a name that IDNA rejects, and also for an empty Host; both end
    // as Settings.
    const QByteArray AceHost = IsAddress ? Host.toLatin1() : QUrl::toAce(Host);
    if (AceHost.isEmpty())
        return Fail(SmtpFailure::Settings, QStringLiteral("invalid host name"));

    D->Context = SSL_CTX_new(TLS_client_method());
    if (!D->Context)
        return Fail(SmtpFailure::Tls, OpenSslError());
    SSL_CTX_set_min_proto_version(D->Context, TLS1_2_VERSION);
    // With SSL_VERIFY_PEER the handshake fails when the chain does not verify against Store.
    SSL_CTX_set_verify(D->Context, SSL_VERIFY_PEER, nullptr);
    X509_STORE *Store = SSL_CTX_get_cert_store(D->Context);
    // A trust source that adds no certificate fails before any connection, since no server could
    // then be verified.
    const bool Trusted = CaFile.isEmpty() ? AddSystemTrust(Store) : AddTrustFile(Store, CaFile);
    if (!Trusted)
        return Fail(SmtpFailure::Certificate, QStringLiteral("no trusted authorities"));

    D->Ssl = SSL_new(D->Context);
    if (!D->Ssl)
        return Fail(SmtpFailure::Tls, OpenSslError());
    X509_VERIFY_PARAM *Check = SSL_get0_param(D->Ssl);
    X509_VERIFY_PARAM_set_hostflags(Check, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    // SSL_set_tlsext_host_name is a macro with a C cast; its call spelled out.
    const bool Named = IsAddress
                           ? X509_VERIFY_PARAM_set1_ip_asc(Check, AceHost.constData()) == 1
                           : SSL_set1_host(D->Ssl, AceHost.constData()) == 1 &&
                                 SSL_ctrl(D->Ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                                          const_cast<char *>(AceHost.constData())) == 1;
    // For an address the certificate must name that IP. For a name, SSL_set1_host sets the name
    // the certificate must match, and the name is also sent as SNI.
    if (!Named)
        return Fail(SmtpFailure::Settings, QStringLiteral("invalid host name"));
    D->Incoming = BIO_new(BIO_s_mem());
    D->Outgoing = BIO_new(BIO_s_mem());
    // Before SSL_set_bio the BIOs still belong here, so a half-made pair is freed here.
    if (!D->Incoming || !D->Outgoing) {
        BIO_free(D->Incoming);
        BIO_free(D->Outgoing);
        D->Incoming = D->Outgoing = nullptr;
        return Fail(SmtpFailure::Tls, OpenSslError());
    }
    SSL_set_bio(D->Ssl, D->Incoming, D->Outgoing);
    SSL_set_connect_state(D->Ssl);

    if (!Connect(IsAddress ? QList<QHostAddress>{Literal} : QList<QHostAddress>(), AceHost, Port, Waits,
                 Lookup))
        return false;

    // One ReplyMs budget covers the whole handshake, not each round trip.
    const QDeadlineTimer Deadline = Within(QDeadlineTimer(Waits.ReplyMs));
    for (;;) {
        const int Result = SSL_do_handshake(D->Ssl);
        bool TimedOut = false;
        // Flushed after every step, even a failing one, so the ClientHello and any alert OpenSSL
        // queued reach the server.
        if (!Flush(D->Socket, D->Outgoing, Deadline, TimedOut))
            return FailWait(TimedOut);
        if (Result == 1)
            break;
        // Anything but a need for more input ends the handshake. A failed certificate check is
        // reported as Certificate, with OpenSSL's reason.
        if (SSL_get_error(D->Ssl, Result) != SSL_ERROR_WANT_READ) {
            const long Verified = SSL_get_verify_result(D->Ssl);
            if (Verified != X509_V_OK)
                return Fail(SmtpFailure::Certificate,
                            QString::fromLatin1(X509_verify_cert_error_string(Verified)));
            return Fail(SmtpFailure::Tls, OpenSslError());
        }
        if (!Fill(D->Socket, D->Incoming, Deadline, TimedOut))
            return FailWait(TimedOut);
    }
    // Only now do IsOpen, Write and ReadLine accept the channel.
    D->Established = true;
    return true;
}

bool TlsChannel::Write(const QByteArray &Data, int StallMs)
{
    if (!IsOpen())
        return Fail(SmtpFailure::Closed, QStringLiteral("not connected"));
    qsizetype Done = 0;
    while (Done < Data.size()) {
        // Pieces of at most ChunkBytes, each flushed before the next. For example, 40 KiB goes out
        // as 16, 16 and 8 KiB, each with a fresh StallMs capped by the session.
        const int Part = static_cast<int>(qMin<qsizetype>(Data.size() - Done, ChunkBytes));
        const int Written = SSL_write(D->Ssl, Data.constData() + Done, Part);
        if (Written <= 0)
            return Fail(SmtpFailure::Tls, OpenSslError());
        Done += Written;
        bool TimedOut = false;
        if (!Flush(D->Socket, D->Outgoing, Within(QDeadlineTimer(StallMs)), TimedOut))
            return FailWait(TimedOut);
    }
    return true;
}

std::optional<QByteArray> TlsChannel::ReadLine(QDeadlineTimer Deadline)
{
    // Capped once, so a line that needs many reads still shares one deadline.
    Deadline = Within(Deadline);
    for (;;) {
        // Lines are split on LF alone; a CR before it stays in the line for the caller.
        const qsizetype End = D->Buffer.indexOf('\n');
        if (End >= 0) {
            QByteArray Line = D->Buffer.left(End);
            D->Buffer.remove(0, End + 1);
            return Line;
        }
        if (D->Buffer.size() > MaxLineBytes) {
            Fail(SmtpFailure::Protocol, QStringLiteral("line too long"));
            return std::nullopt;
        }
        if (!IsOpen()) {
            Fail(SmtpFailure::Closed, QStringLiteral("not connected"));
            return std::nullopt;
        }
        char Chunk[ChunkBytes];
        // Decrypts what OpenSSL already holds before waiting on the socket, so records that
        // arrived together are not left waiting.
        const int Read = SSL_read(D->Ssl, Chunk, sizeof Chunk);
        if (Read > 0) {
            D->Buffer.append(Chunk, Read);
            continue;
        }
        const int Error = SSL_get_error(D->Ssl, Read);
        bool TimedOut = false;
        // TLS 1.3 may answer while reading (key updates), so flush first.
        if (!Flush(D->Socket, D->Outgoing, Deadline, TimedOut)) {
            FailWait(TimedOut);
            return std::nullopt;
        }
        if (Error == SSL_ERROR_ZERO_RETURN) {
            Fail(SmtpFailure::Closed, QStringLiteral("the server closed the connection"));
            return std::nullopt;
        }
        if (Error != SSL_ERROR_WANT_READ) {
            Fail(SmtpFailure::Tls, OpenSslError());
            return std::nullopt;
        }
        if (!Fill(D->Socket, D->Incoming, Deadline, TimedOut)) {
            FailWait(TimedOut);
            return std::nullopt;
        }
    }
}

void TlsChannel::Close()
{
    // close_notify is sent only over an established, still-connected session. It gets at most 1 s
    // (less if the session deadline is nearer), the server's reply is not awaited, and a failed
    // flush is ignored because the socket is aborted next.
    if (D->Established && D->Socket.state() == QAbstractSocket::ConnectedState) {
        SSL_shutdown(D->Ssl);
        bool TimedOut = false;
        Flush(D->Socket, D->Outgoing, Within(QDeadlineTimer(1000)), TimedOut);
    }
    ERR_clear_error();
    D->Socket.abort();
    D->Release();
    // Buffer is cleared only here, so bytes left over after a Fail are dropped by Close or by the
    // next Open.
    D->Buffer.clear();
}
