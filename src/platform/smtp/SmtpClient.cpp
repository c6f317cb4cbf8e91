/*
 * Runs an SMTP session over a TlsChannel. Connect opens the channel, reads the 220 greeting and
 * sends EHLO, recording the announced AUTH mechanisms. Send authenticates once per session, then
 * runs MAIL FROM, RCPT TO and DATA with the dot-stuffed body. Every command goes through Command,
 * which writes a line and reads one multi-line reply. Failures set LastFailure and LastError.
 * Sound records whether the session is still in step: channel errors and replies out of step clear
 * it. Disconnect sends QUIT only while Sound holds, and it keeps the error of the step that
 * failed.
 */
#include "platform/smtp/SmtpClient.h"

#include "platform/smtp/Digest.h"
#include "platform/smtp/TlsChannel.h"

#include <QDeadlineTimer>

namespace {

// Caps the lines in one reply, so a server that keeps sending "250-" lines cannot grow the reply
// without end. Going past the cap counts as a malformed reply.
constexpr int MaxReplyLines = 1000;

// A wait with no bound of its own: the session's deadline ends it.
constexpr int UntilSessionEnds = -1;

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

QString ReplyText(const SmtpReply &Reply)
{
    // Error texts use the code and the first line only, so a long EHLO or error reply stays one
    // line.
    const QByteArray First = Reply.Lines.isEmpty() ? QByteArray() : Reply.Lines.first();
    return QString::number(Reply.Code) + u' ' + QString::fromUtf8(First).trimmed();
}

} // namespace

QByteArray SmtpDataBlock(const QByteArray &Message)
{
    QByteArray Result;
    // Leaves room for stuffed dots, CRLFs that replace lone line ends, and the closing ".".
    Result.reserve(Message.size() + Message.size() / 50 + 8);
    bool LineStart = true;
    for (qsizetype I = 0; I < Message.size(); ++I) {
        const char C = Message.at(I);
        if (C == '\r' || C == '\n') {
            // A CRLF pair is consumed as one line end, and a lone CR or LF becomes CRLF: "a\rb\n"
            // gives "a\r\nb\r\n.\r\n".
            if (C == '\r' && I + 1 < Message.size() && Message.at(I + 1) == '\n')
                ++I;
            Result.append("\r\n");
            LineStart = true;
            continue;
        }
        // Dot-stuffing: ".x" goes out as "..x", so the server does not take the line as the end of
        // the data.
        if (LineStart && C == '.')
            Result.append('.');
        Result.append(C);
        LineStart = false;
    }
    // A message that does not end in a line break gets one, so the closing "." stands on its own
    // line.
    if (!LineStart)
        Result.append("\r\n");
    Result.append(".\r\n");
    return Result;
}

bool IsSmtpAddress(const QByteArray &Address)
{
    const qsizetype At = Address.lastIndexOf('@');
    // At is -1 when there is no '@' and 0 when the address starts with one; both fail here, as
    // does a trailing '@' or an address longer than 254 bytes.
    if (At <= 0 || At == Address.size() - 1 || Address.size() > 254)
        return false;
    for (char C : Address) {
        const auto Byte = static_cast<unsigned char>(C);
        if (Byte <= 0x20 || Byte >= 0x7F)
            return false;
        if (QByteArrayView("<>()[],;:\\\"").contains(C))
            return false;
    }
    // Rejects "a@b@c", which passes the lastIndexOf checks above.
    return Address.count('@') == 1;
}

QList<QByteArray> AuthMechanismsOf(const SmtpReply &EhloReply)
{
    QList<QByteArray> Result;
    // The first line greets; capabilities follow. "AUTH=" is the form of
    // old servers.
    for (qsizetype I = 1; I < EhloReply.Lines.size(); ++I) {
        const QByteArray Line = EhloReply.Lines.at(I).trimmed().toUpper();
        // "AUTH" must be followed by a blank or '=', so "AUTH=LOGIN PLAIN" gives LOGIN and PLAIN,
        // while a longer keyword that merely starts with AUTH is skipped.
        if (!Line.startsWith("AUTH") || Line.size() < 5 || (Line.at(4) != ' ' && Line.at(4) != '='))
            continue;
        const QList<QByteArray> Words = Line.mid(5).simplified().split(' ');
        for (const QByteArray &Word : Words) {
            if (!Word.isEmpty() && !Result.contains(Word))
                Result.append(Word);
        }
    }
    return Result;
}

SmtpClient::SmtpClient() = default;

SmtpClient::~SmtpClient()
{
    // Disconnect sends QUIT while the session is sound; the password is wiped after that.
    Disconnect();
    WipeSecret(Password);
}

bool SmtpClient::Fail(SmtpFailure Failure, const QString &Error)
{
    LastFailure = Failure;
    LastError = Error;
    return false;
}

// A failure of the connection itself: the session is gone.
bool SmtpClient::FailFromChannel()
{
    // Cleared first, so a later Disconnect does not try QUIT on a broken channel.
    Sound = false;
    if (Channel) {
        LastFailure = Channel->Failure();
        LastError = Channel->Error();
        Channel->Close();
    }
    return false;
}

// The server's replies no longer answer our commands: the session ends
// without QUIT.
bool SmtpClient::FailOutOfStep(const QString &Error)
{
    Sound = false;
    if (Channel)
        Channel->Close();
    return Fail(SmtpFailure::Protocol, Error);
}

bool SmtpClient::Connected() const
{
    return Sound && Channel && Channel->IsOpen();
}

bool SmtpClient::WriteLine(const QByteArray &Line, int TimeoutMs)
{
    if (!Channel->Write(Line + "\r\n", TimeoutMs))
        return FailFromChannel();
    return true;
}

std::optional<SmtpReply> SmtpClient::ReadReply(int TimeoutMs)
{
    // One deadline covers all lines of the reply, not each line.
    const QDeadlineTimer Deadline(TimeoutMs);
    SmtpReply Reply;
    for (;;) {
        std::optional<QByteArray> Line = Channel->ReadLine(Deadline);
        if (!Line) {
            FailFromChannel();
            return std::nullopt;
        }
        if (Line->endsWith('\r'))
            Line->chop(1);
        // A line is well formed with three digits followed by the end of the line, a blank or a
        // hyphen. Later lines must repeat the first line's code.
        const bool Formed = Line->size() >= 3 && IsDigit(Line->at(0)) && IsDigit(Line->at(1)) &&
                            IsDigit(Line->at(2)) &&
                            (Line->size() == 3 || Line->at(3) == ' ' || Line->at(3) == '-');
        const int Code = Formed ? Line->left(3).toInt() : 0;
        if (!Formed || (!Reply.Lines.isEmpty() && Code != Reply.Code) ||
            Reply.Lines.size() >= MaxReplyLines) {
            FailOutOfStep(QStringLiteral("malformed reply"));
            return std::nullopt;
        }
        Reply.Code = Code;
        // Drops "250-" or "250 "; a bare "250" leaves an empty line.
        Reply.Lines.append(Line->mid(4));
        if (Line->size() == 3 || Line->at(3) == ' ')
            return Reply;
    }
}

std::optional<SmtpReply> SmtpClient::Command(const QByteArray &Line, int TimeoutMs)
{
    // The write is bounded by ReplyMs; the read uses the caller's timeout.
    if (!WriteLine(Line, Waits.ReplyMs))
        return std::nullopt;
    return ReadReply(TimeoutMs);
}

bool SmtpClient::Expect(const QByteArray &Line, std::initializer_list<int> Codes, SmtpFailure Failure)
{
    const std::optional<SmtpReply> Reply = Command(Line, Waits.ReplyMs);
    if (!Reply)
        return false;
    for (int Code : Codes) {
        if (Reply->Code == Code)
            return true;
    }
    return Fail(Failure, ReplyText(*Reply));
}

bool SmtpClient::Connect()
{
    // Ends any earlier session and clears everything it left behind, so each Connect starts fresh.
    Disconnect();
    LastFailure = SmtpFailure::None;
    LastError.clear();
    Announced.clear();
    Authenticated.clear();
    if (Host.isEmpty())
        return Fail(SmtpFailure::Settings, QStringLiteral("no host"));
    Channel = std::make_unique<TlsChannel>();
    if (!Channel->Open(Host, Port, CaFile, Waits, Lookup))
        return FailFromChannel();
    // Set only once the channel is open, so that Disconnect after a wrong greeting or a refused
    // hello still sends QUIT.
    Sound = true;
    const std::optional<SmtpReply> Greeting = ReadReply(Waits.ReplyMs);
    if (!Greeting)
        return false;
    if (Greeting->Code != 220) {
        Fail(SmtpFailure::Greeting, ReplyText(*Greeting));
        Disconnect();
        return false;
    }
    if (!Hello()) {
        Disconnect();
        return false;
    }
    return true;
}

bool SmtpClient::Hello()
{
    const std::optional<SmtpReply> Ehlo = Command("EHLO " + HeloName, Waits.ReplyMs);
    if (!Ehlo)
        return false;
    if (Ehlo->Code == 250) {
        Announced = AuthMechanismsOf(*Ehlo);
        return true;
    }
    // After a HELO the server announced no mechanisms, so Authenticate tries none.
    return Expect("HELO " + HeloName, {250}, SmtpFailure::Hello);
}

bool SmtpClient::TryMechanism(SaslMechanism &Mechanism)
{
    QByteArray Line = "AUTH " + Mechanism.Name();
    if (const std::optional<QByteArray> Initial = Mechanism.Start())
        Line += ' ' + (Initial->isEmpty() ? QByteArray("=") : Initial->toBase64());
    std::optional<SmtpReply> Reply = Command(Line, Waits.ReplyMs);
    bool Cancelled = false;
    for (int Challenges = 1; Reply && Reply->Code == 334; ++Challenges) {
        // After "*" the server must end the exchange (RFC 4954); one that
        // asks again would keep the closing waiting for ever.
        if (Cancelled)
            return FailOutOfStep(QStringLiteral("challenge after the cancel"));
        std::optional<QByteArray> Answer;
        // Past MaxSaslChallenges, or when the challenge is not valid base64, Answer stays empty
        // and the exchange is cancelled with "*".
        if (Challenges <= MaxSaslChallenges) {
            const QByteArray Encoded = Reply->Lines.isEmpty() ? QByteArray() : Reply->Lines.first().trimmed();
            const auto Decoded =
                QByteArray::fromBase64Encoding(Encoded, QByteArray::AbortOnBase64DecodingErrors);
            if (Decoded)
                Answer = Mechanism.Respond(Decoded.decoded);
        }
        Cancelled = !Answer;
        Reply = Command(Answer ? Answer->toBase64() : QByteArray("*"), Waits.ReplyMs);
    }
    // Any code but 235 leaves the session in step, so Authenticate goes on to the next mechanism.
    return Reply && Reply->Code == 235;
}

void SmtpClient::Authenticate()
{
    // Runs in reverse registration order and stops once the session breaks, since an exchange can
    // end it.
    for (auto It = SaslMechanisms.rbegin(); It != SaslMechanisms.rend() && Connected(); ++It) {
        SaslMechanism &Mechanism = **It;
        // Announced holds capitals, so the mechanism's name is compared in capitals too.
        if (!Announced.contains(Mechanism.Name().toUpper()))
            continue;
        if (TryMechanism(Mechanism)) {
            Authenticated = Mechanism.Name();
            return;
        }
    }
}

bool SmtpClient::Send(const QByteArray &From, const QByteArray &To, const QByteArray &Message)
{
    LastFailure = SmtpFailure::None;
    LastError.clear();
    if (!Connected())
        return Fail(SmtpFailure::Closed, QStringLiteral("not connected"));
    if (!IsSmtpAddress(From))
        return Fail(SmtpFailure::Settings, QStringLiteral("invalid sender address"));
    if (!IsSmtpAddress(To))
        return Fail(SmtpFailure::Settings, QStringLiteral("invalid recipient address"));
    // A server that requires authentication refuses the sender after this
    // when no mechanism succeeded.
    if (Authenticated.isEmpty())
        Authenticate();
    // A session broken during authentication keeps the failure recorded by the channel or by
    // FailOutOfStep.
    if (!Connected())
        return false;
    // Drops the errors of refused mechanisms, so a failure reported from here comes from the mail
    // steps.
    LastFailure = SmtpFailure::None;
    LastError.clear();
    if (!Expect("MAIL FROM:<" + From + '>', {250}, SmtpFailure::Sender))
        return false;
    if (!Expect("RCPT TO:<" + To + '>', {250, 251}, SmtpFailure::Recipient))
        return false;
    if (!Expect("DATA", {354}, SmtpFailure::Data))
        return false;
    if (!Channel->Write(SmtpDataBlock(Message), Waits.ReplyMs))
        return FailFromChannel();
    // The server may check the whole message before it answers its end: that
    // answer has what remains of the session.
    const std::optional<SmtpReply> Accepted = ReadReply(UntilSessionEnds);
    if (!Accepted)
        return false;
    if (Accepted->Code != 250)
        return Fail(SmtpFailure::Data, ReplyText(*Accepted));
    return true;
}

void SmtpClient::Disconnect()
{
    if (!Channel)
        return;
    if (Connected()) {
        // QUIT must not overwrite the failure of the step that led to this disconnect.
        const SmtpFailure Failure = LastFailure;
        const QString Error = LastError;
        if (WriteLine("QUIT", Waits.QuitMs))
            ReadReply(Waits.QuitMs);
        LastFailure = Failure;
        LastError = Error;
    }
    Sound = false;
    // The channel is closed and dropped even when QUIT was skipped or failed.
    Channel->Close();
    Channel.reset();
}
