#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

// The user name and password that several mechanisms share; the password
// bytes are wiped when the last mechanism lets go of them.
class UserPassProvider
{
public:
    UserPassProvider(QByteArray Username, QByteArray Password);
    ~UserPassProvider();
    UserPassProvider(const UserPassProvider &) = delete;
    UserPassProvider &operator=(const UserPassProvider &) = delete;

    const QByteArray Username; // UTF-8
    const QByteArray &Password() const { return Secret; }

private:
    QByteArray Secret;
};

// One SASL mechanism (RFC 4422) as the SMTP client drives it: Start gives
// the initial response sent with AUTH, Respond the answer to each decoded
// challenge. Nothing means: no initial response, or cancel the exchange.
class SaslMechanism
{
public:
    virtual ~SaslMechanism() = default;
    virtual QByteArray Name() const = 0;
    virtual std::optional<QByteArray> Start() = 0;
    virtual std::optional<QByteArray> Respond(const QByteArray &Challenge) = 0;
};

using SharedUserPass = std::shared_ptr<const UserPassProvider>;

// CRAM-MD5 (RFC 2195).
std::unique_ptr<SaslMechanism> MakeSaslCramMd5(SharedUserPass Provider);
// SKEY (RFC 2222, RFC 1760): the password is the S/KEY pass phrase; answers in six words.
std::unique_ptr<SaslMechanism> MakeSaslSKey(SharedUserPass Provider);
// OTP (RFC 2444, RFC 2289): the password is the pass phrase.
std::unique_ptr<SaslMechanism> MakeSaslOtp(SharedUserPass Provider);
// ANONYMOUS (RFC 4505), with empty trace information.
std::unique_ptr<SaslMechanism> MakeSaslAnonymous();
// EXTERNAL (RFC 4422), asking for no other authorization identity.
std::unique_ptr<SaslMechanism> MakeSaslExternal();
// LOGIN: user name and password, each on the server's prompt.
std::unique_ptr<SaslMechanism> MakeSaslLogin(SharedUserPass Provider);
// PLAIN (RFC 4616), in the initial response.
std::unique_ptr<SaslMechanism> MakeSaslPlain(SharedUserPass Provider);
