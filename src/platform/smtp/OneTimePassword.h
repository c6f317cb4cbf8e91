#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// One-time passwords of RFC 2289 (OTP) and RFC 1760 (S/KEY).

enum class OtpAlgorithm
{
    Md4,
    Md5,
    Sha1
};

// A server's challenge: hash, sequence number and seed.
struct OtpChallenge
{
    OtpAlgorithm Algorithm = OtpAlgorithm::Md5;
    int Sequence = 0;
    QByteArray Seed;
    bool Extended = false; // the server takes "hex:" and "word:" responses (RFC 2243)
};

// The highest sequence number answered; a larger one would only make the
// client hash for a long time.
inline constexpr int MaxOtpSequence = 100000;

// The 64-bit one-time password for the pass phrase: the seed (in small
// letters) and the pass phrase hashed and folded, then hashed Sequence
// more times. Empty when the hash is not available here.
std::optional<QByteArray> OneTimePassword(OtpAlgorithm Algorithm, QByteArrayView Seed,
                                          QByteArrayView PassPhrase, int Sequence);

// The six-word form of a 64-bit password, in capitals and separated by blanks.
QByteArray SixWords(QByteArrayView Password);

// "otp-md5 499 ke1234 ext" (RFC 2289, 2444); nothing for anything else.
std::optional<OtpChallenge> ParseOtpChallenge(QByteArrayView Text);

// "99 th91334" (RFC 2222 S/KEY): always MD4; nothing for anything else.
std::optional<OtpChallenge> ParseSKeyChallenge(QByteArrayView Text);
