#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Hashes of libcrypto under the names OpenSSL knows them by ("MD4", "MD5",
// "SHA1"). Empty when the algorithm is not available here.
std::optional<QByteArray> DigestOf(const char *Algorithm, QByteArrayView Data);

// HMAC-MD5 of Data under Key (RFC 2104), as CRAM-MD5 needs it.
QByteArray HmacMd5(QByteArrayView Key, QByteArrayView Data);

// Overwrites the bytes of a secret before its memory is given back.
void WipeSecret(QByteArray &Secret);
