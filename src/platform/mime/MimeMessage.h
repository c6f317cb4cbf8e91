#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

// One part of a multipart/mixed message. Transfer is "8bit" or "base64";
// an 8bit body that SMTP could not carry as it is (a line over 998 bytes,
// a lone CR or LF, a NUL) goes as quoted-printable instead.
struct MimePart
{
    QByteArray ContentType; // the full header value, parameters included
    QByteArray Disposition; // the full header value; empty for none
    QByteArray Transfer = "8bit";
    QByteArray Body; // the part's bytes before any transfer encoding
};

// A message with header text outside ASCII. The subject is given as bytes
// of HeaderCharset and always goes as RFC 2047 encoded words.
struct MimeMessage
{
    QByteArray From; // addr-spec
    QByteArray To;   // addr-spec
    QByteArray Subject;
    QByteArray HeaderCharset = "UTF-8";
    char HeaderEncoding = 'B'; // the one encoding this builder writes
    QDateTime Date;
    QByteArray MessageId; // without the angle brackets
    QByteArray Boundary;  // changed when a body happens to contain it
    QList<MimePart> Parts;
};

// The message as CRLF lines, ready for SMTP. Empty when a header value
// given as ASCII (addresses, id, boundary, content types) holds a CR, an LF
// or anything else outside printable ASCII.
QByteArray ComposeMime(const MimeMessage &Message);

// Text as "B" encoded words of Charset (RFC 2047), each at most 75
// characters, folded with CRLF and a blank so that no line is longer than
// 76 characters; FirstLineUsed counts what stands before them on the first
// line ("Subject: " is 9).
QByteArray EncodedWords(QByteArrayView Text, QByteArrayView Charset, int FirstLineUsed);

// The date as RFC 5322 writes it: "Tue, 15 Dec 2026 18:19:00 +0300".
QByteArray MailDate(const QDateTime &Date);

// A header parameter: name="value" for plain ASCII, otherwise the UTF-8
// form of RFC 2231 (name*=utf-8''...).
QByteArray MimeParameter(QByteArrayView Name, const QString &Value);

// Quoted-printable (RFC 2045), lines of at most 76 characters.
QByteArray QuotedPrintable(QByteArrayView Data);
