/*
 * Implements the SASL mechanisms SmtpClient drives: CRAM-MD5, SKEY, OTP, ANONYMOUS, EXTERNAL,
 * LOGIN and PLAIN. The client calls Start for an optional initial response, then Respond for each
 * decoded challenge. Returning nothing makes the client send "*" to cancel. Mechanisms that take
 * credentials share one UserPassProvider through a shared pointer, so the password lives in one
 * buffer that is wiped when the last holder lets go. Most mechanisms answer a single challenge
 * through OneChallengeMechanism; LOGIN counts its own prompts.
 */
#include "platform/smtp/SaslMechanisms.h"

#include "platform/smtp/Digest.h"
#include "platform/smtp/OneTimePassword.h"

#include <utility>

UserPassProvider::UserPassProvider(QByteArray Username, QByteArray Password)
    : Username(std::move(Username)), Secret(std::move(Password))
{
}

UserPassProvider::~UserPassProvider()
{
    // Runs when the last shared pointer to the provider goes away.
    WipeSecret(Secret);
}

namespace {

// Mechanisms that answer exactly one challenge after their start.
class OneChallengeMechanism : public SaslMechanism
{
public:
    std::optional<QByteArray> Start() override
    {
        // Resetting here lets the same object run another exchange after a later Connect.
        Answered = false;
        return Initial();
    }

    std::optional<QByteArray> Respond(const QByteArray &Challenge) override
    {
        // A second challenge in one exchange is refused, which makes the client cancel with "*".
        if (Answered)
            return std::nullopt;
        Answered = true;
        return Answer(Challenge);
    }

protected:
    virtual std::optional<QByteArray> Initial() { return std::nullopt; }
    virtual std::optional<QByteArray> Answer(const QByteArray &Challenge) = 0;

private:
    bool Answered = false;
};

class SaslCramMd5 final : public OneChallengeMechanism
{
public:
    explicit SaslCramMd5(SharedUserPass Provider) : Provider(std::move(Provider)) {}
    QByteArray Name() const override { return "CRAM-MD5"; }

protected:
    std::optional<QByteArray> Answer(const QByteArray &Challenge) override
    {
        const QByteArray Digest = HmacMd5(Provider->Password(), Challenge);
        if (Digest.isEmpty())
            return std::nullopt;
        // The answer is the user name, a blank, and the 16-byte HMAC as 32 lowercase hex digits.
        return Provider->Username + ' ' + Digest.toHex();
    }

private:
    SharedUserPass Provider;
};

// OTP and SKEY: the server's challenge names the hash, seed and sequence
// number of a one-time password made from the pass phrase. OTP first names no
// other authorization identity; SKEY's challenge never offers "hex:".
class SaslOneTime final : public OneChallengeMechanism
{
public:
    using ChallengeParser = std::optional<OtpChallenge> (*)(QByteArrayView);

    SaslOneTime(QByteArray Mechanism, QByteArray IdentityPrefix, ChallengeParser Parse,
                SharedUserPass Provider)
        : Mechanism(std::move(Mechanism)), IdentityPrefix(std::move(IdentityPrefix)), Parse(Parse),
          Provider(std::move(Provider))
    {
    }
    QByteArray Name() const override { return Mechanism; }

protected:
    // For OTP the prefix is one NUL byte, so the initial response is "\0alice": an empty
    // authorization identity, then the user. SKEY sends the bare user name.
    std::optional<QByteArray> Initial() override { return IdentityPrefix + Provider->Username; }

    std::optional<QByteArray> Answer(const QByteArray &Challenge) override
    {
        const std::optional<OtpChallenge> Parsed = Parse(Challenge);
        if (!Parsed)
            return std::nullopt;
        const std::optional<QByteArray> Password =
            OneTimePassword(Parsed->Algorithm, Parsed->Seed, Provider->Password(), Parsed->Sequence);
        if (!Password)
            return std::nullopt;
        // An extended challenge gets "hex:" followed by 16 uppercase hex digits of the 64-bit
        // password; otherwise the answer is six words.
        if (Parsed->Extended)
            return "hex:" + Password->toHex().toUpper();
        return SixWords(*Password);
    }

private:
    QByteArray Mechanism;
    QByteArray IdentityPrefix;
    ChallengeParser Parse;
    SharedUserPass Provider;
};

// ANONYMOUS and EXTERNAL: the client offers no trace and no identity of its
// own, so both answer with empty responses.
class SaslEmptyResponse final : public OneChallengeMechanism
{
public:
    explicit SaslEmptyResponse(QByteArray Mechanism) : Mechanism(std::move(Mechanism)) {}
    QByteArray Name() const override { return Mechanism; }

protected:
    // An empty initial response; TryMechanism sends it as "=".
    std::optional<QByteArray> Initial() override { return QByteArray(); }
    std::optional<QByteArray> Answer(const QByteArray &) override { return QByteArray(); }

private:
    QByteArray Mechanism;
};

class SaslLogin final : public SaslMechanism
{
public:
    explicit SaslLogin(SharedUserPass Provider) : Provider(std::move(Provider)) {}
    QByteArray Name() const override { return "LOGIN"; }

    std::optional<QByteArray> Start() override
    {
        Step = 0;
        // LOGIN has no initial response, so the user name and password each go out on a prompt.
        return std::nullopt;
    }

    // The prompts' wording differs between servers; the order does not.
    std::optional<QByteArray> Respond(const QByteArray &) override
    {
        // The third and later prompts return nothing, which cancels the exchange.
        switch (Step++) {
        case 0:
            return Provider->Username;
        case 1:
            return Provider->Password();
        default:
            return std::nullopt;
        }
    }

private:
    SharedUserPass Provider;
    int Step = 0;
};

class SaslPlain final : public OneChallengeMechanism
{
public:
    explicit SaslPlain(SharedUserPass Provider) : Provider(std::move(Provider)) {}
    QByteArray Name() const override { return "PLAIN"; }

protected:
    std::optional<QByteArray> Initial() override { return Message(); }
    // A server that ignored the initial response asks with an empty challenge.
    std::optional<QByteArray> Answer(const QByteArray &Challenge) override
    {
        // Any non-empty challenge after PLAIN cancels the exchange.
        if (!Challenge.isEmpty())
            return std::nullopt;
        return Message();
    }

private:
    // An empty authorization identity, NUL, the user, NUL, the password: "\0alice\0secret".
    QByteArray Message() const { return '\0' + Provider->Username + '\0' + Provider->Password(); }

    SharedUserPass Provider;
};

} // namespace

std::unique_ptr<SaslMechanism> MakeSaslCramMd5(SharedUserPass Provider)
{
    return std::make_unique<SaslCramMd5>(std::move(Provider));
}

std::unique_ptr<SaslMechanism> MakeSaslSKey(SharedUserPass Provider)
{
    return std::make_unique<SaslOneTime>("SKEY", QByteArray(), ParseSKeyChallenge, std::move(Provider));
}

std::unique_ptr<SaslMechanism> MakeSaslOtp(SharedUserPass Provider)
{
    // One NUL byte as prefix: OTP's initial response names no authorization identity of its own.
    return std::make_unique<SaslOneTime>("OTP", QByteArray(1, '\0'), ParseOtpChallenge, std::move(Provider));
}

std::unique_ptr<SaslMechanism> MakeSaslAnonymous()
{
    return std::make_unique<SaslEmptyResponse>("ANONYMOUS");
}

std::unique_ptr<SaslMechanism> MakeSaslExternal()
{
    return std::make_unique<SaslEmptyResponse>("EXTERNAL");
}

std::unique_ptr<SaslMechanism> MakeSaslLogin(SharedUserPass Provider)
{
    return std::make_unique<SaslLogin>(std::move(Provider));
}

std::unique_ptr<SaslMechanism> MakeSaslPlain(SharedUserPass Provider)
{
    return std::make_unique<SaslPlain>(std::move(Provider));
}
