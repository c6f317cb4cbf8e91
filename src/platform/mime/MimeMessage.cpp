/*
 * Builds a multipart/mixed message as CRLF lines for SMTP. ComposeMime checks the ASCII header
 * values and picks each part's transfer encoding through Encode. It then lengthens the boundary
 * until no encoded body contains it, and writes the headers, each part and the closing delimiter.
 * The subject goes through EncodedWords and the date through MailDate. MimeParameter stands apart
 * as a helper for header parameters.
 */
#include "platform/mime/MimeMessage.h"

#include <QTimeZone>

namespace {

constexpr qsizetype MaxSmtpLine = 998;

bool IsHeaderSafe(QByteArrayView Value)
{
    for (char C : Value) {
        const auto Byte = static_cast<unsigned char>(C);
        // Rejecting CR and LF means no value can end its header line or start a new one.
        if (Byte < 0x20 || Byte >= 0x7F)
            return false;
    }
    return true;
}

// 8bit data must be lines of at most 998 bytes ended by CRLF, without NUL.
bool FitsEightBit(QByteArrayView Data)
{
    qsizetype LineLength = 0;
    for (qsizetype I = 0; I < Data.size(); ++I) {
        const char C = Data.at(I);
        if (C == '\0')
            return false;
        if (C == '\r') {
            // CR is allowed only as part of CRLF, and a lone LF is rejected below. LineLength
            // counts bytes without the CRLF, so the 999th byte of a line fails.
            if (I + 1 >= Data.size() || Data.at(I + 1) != '\n')
                return false;
            ++I;
            LineLength = 0;
            continue;
        }
        if (C == '\n' || ++LineLength > MaxSmtpLine)
            return false;
    }
    return true;
}

QByteArray Base64Lines(QByteArrayView Data)
{
    const QByteArray Encoded = Data.toByteArray().toBase64();
    QByteArray Result;
    // Each output line holds 76 base64 characters, ended by CRLF. Empty data gives an empty
    // result.
    for (qsizetype I = 0; I < Encoded.size(); I += 76)
        Result += Encoded.mid(I, 76) + "\r\n";
    return Result;
}

struct EncodedBody
{
    QByteArray Transfer;
    QByteArray Lines; // ends with CRLF, or empty
};

EncodedBody Encode(const MimePart &Part)
{
    // A Transfer value other than "base64" is kept as given when the body fits.
    if (Part.Transfer == "base64")
        return {"base64", Base64Lines(Part.Body)};
    if (FitsEightBit(Part.Body))
        return {Part.Transfer, Part.Body.isEmpty() ? QByteArray() : Part.Body + "\r\n"};
    return {"quoted-printable", QuotedPrintable(Part.Body) + "\r\n"};
}

const char *const DayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QByteArray TwoDigits(int Value)
{
    return QByteArray::number(Value).rightJustified(2, '0');
}

} // namespace

QByteArray EncodedWords(QByteArrayView Text, QByteArrayView Charset, int FirstLineUsed)
{
    const QByteArray Prefix = "=?" + Charset.toByteArray() + "?B?";
    const qsizetype Overhead = Prefix.size() + 2;
    QByteArray Result;
    qsizetype Done = 0;
    bool First = true;
    do {
        // Room on this line for the word, then whole 3-byte groups of text.
        const qsizetype Room = qMin<qsizetype>(75, 76 - (First ? FirstLineUsed : 1)) - Overhead;
        const qsizetype Bytes = qMax<qsizetype>(1, Room / 4) * 3;
        const QByteArray Word =
            Prefix + Text.sliced(Done, qMin(Bytes, Text.size() - Done)).toByteArray().toBase64() + "?=";
        if (!First)
            Result += "\r\n ";
        Result += Word;
        Done += Bytes;
        First = false;
    } while (Done < Text.size());
    return Result;
}

QByteArray MailDate(const QDateTime &Date)
{
    const QDate Day = Date.date();
    const QTime Time = Date.time();
    // Example: +03:00 gives 180 minutes and "+0300"; -01:30 gives -90 and "-0130".
    const int Offset = Date.offsetFromUtc() / 60;
    const int Minutes = Offset < 0 ? -Offset : Offset;
    return QByteArray(DayNames[Day.dayOfWeek() - 1]) + ", " + QByteArray::number(Day.day()) + ' ' +
           MonthNames[Day.month() - 1] + ' ' + QByteArray::number(Day.year()) + ' ' + TwoDigits(Time.hour()) +
           ':' + TwoDigits(Time.minute()) + ':' + TwoDigits(Time.second()) + ' ' + (Offset < 0 ? '-' : '+') +
           TwoDigits(Minutes / 60) + TwoDigits(Minutes % 60);
}

QByteArray MimeParameter(QByteArrayView Name, const QString &Value)
{
    bool Plain = true;
    for (QChar C : Value) {
        // Quotes and backslashes also force the encoded form, so the quoted form never needs
        // escaping.
        if (C.unicode() < 0x20 || C.unicode() >= 0x7F || C == u'"' || C == u'\\')
            Plain = false;
    }
    if (Plain)
        return Name.toByteArray() + "=\"" + Value.toLatin1() + '"';
    return Name.toByteArray() + "*=utf-8''" +
           Value.toUtf8().toPercentEncoding(QByteArray(), QByteArray(), '%');
}

QByteArray QuotedPrintable(QByteArrayView Data)
{
    QByteArray Result;
    qsizetype LineLength = 0;
    auto Put = [&](const QByteArray &Piece) {
        // A soft line break keeps every line at 76 characters or fewer.
        if (LineLength + Piece.size() > 75) {
            Result += "=\r\n";
            LineLength = 0;
        }
        Result += Piece;
        LineLength += Piece.size();
    };
    for (qsizetype I = 0; I < Data.size(); ++I) {
        const auto Byte = static_cast<unsigned char>(Data.at(I));
        if (Byte == '\r' && I + 1 < Data.size() && Data.at(I + 1) == '\n') {
            Result += "\r\n";
            LineLength = 0;
            ++I;
            continue;
        }
        const bool Blank = Byte == ' ' || Byte == '\t';
        // A blank before CRLF or at the end of the data is written as =20 or =09.
        const bool LineEnds = I + 1 == Data.size() || Data.at(I + 1) == '\r';
        // Blanks are encoded only where a line would end with them.
        if ((Byte >= 33 && Byte <= 126 && Byte != '=') || (Blank && !LineEnds))
            Put(QByteArray(1, static_cast<char>(Byte)));
        else
            Put('=' + QByteArray(1, static_cast<char>(Byte)).toHex().toUpper());
    }
    return Result;
}

QByteArray ComposeMime(const MimeMessage &Message)
{
    if (!IsHeaderSafe(Message.From) || !IsHeaderSafe(Message.To) || !IsHeaderSafe(Message.MessageId) ||
        !IsHeaderSafe(Message.HeaderCharset) || !IsHeaderSafe(Message.Boundary) ||
        Message.Boundary.isEmpty() || Message.HeaderEncoding != 'B')
        return {};
    QList<EncodedBody> Bodies;
    for (const MimePart &Part : Message.Parts) {
        if (!IsHeaderSafe(Part.ContentType) || !IsHeaderSafe(Part.Disposition) ||
            !IsHeaderSafe(Part.Transfer))
            return {};
        Bodies.append(Encode(Part));
    }
    QByteArray Boundary = Message.Boundary;
    // Example: boundary "b" with a body containing "--b" becomes "b_", and the check repeats until
    // no body matches.
    for (bool Clash = true; Clash;) {
        Clash = false;
        for (const EncodedBody &Body : Bodies)
            Clash = Clash || Body.Lines.contains("--" + Boundary);
        if (Clash)
            Boundary += '_';
    }

    QByteArray Result;
    Result += "From: " + Message.From + "\r\n";
    Result += "To: " + Message.To + "\r\n";
    // 9 is the length of "Subject: ".
    Result += "Subject: " + EncodedWords(Message.Subject, Message.HeaderCharset, 9) + "\r\n";
    Result += "Date: " + MailDate(Message.Date) + "\r\n";
    if (!Message.MessageId.isEmpty())
        Result += "Message-ID: <" + Message.MessageId + ">\r\n";
    Result += "MIME-Version: 1.0\r\n";
    Result += "Content-Type: multipart/mixed; boundary=\"" + Boundary + "\"\r\n";
    Result += "\r\n";
    for (qsizetype I = 0; I < Message.Parts.size(); ++I) {
        const MimePart &Part = Message.Parts.at(I);
        Result += "--" + Boundary + "\r\n";
        Result += "Content-Type: " + Part.ContentType + "\r\n";
        Result += "Content-Transfer-Encoding: " + Bodies.at(I).Transfer + "\r\n";
        if (!Part.Disposition.isEmpty())
            Result += "Content-Disposition: " + Part.Disposition + "\r\n";
        Result += "\r\n";
        Result += Bodies.at(I).Lines;
    }
    Result += "--" + Boundary + "--\r\n";
    return Result;
}
