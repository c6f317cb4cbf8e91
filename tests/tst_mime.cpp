/*
 * Checks the mail-composing functions byte for byte: header text split into base64 encoded words,
 * the mail date form, quoted-printable bodies, the transfer encoding ComposeMime picks, parameter
 * quoting and its extended form, the inputs for which ComposeMime returns nothing, and the
 * multipart layout of a whole message. Most checks parse the output back, decoding each encoded
 * word or pulling a field out with HeaderValue. They therefore test line lengths and round trips
 * rather than one fixed text. SmallMessage gives the ComposeMime tests a one-part message that
 * each test then changes field by field.
 */
#include "platform/mime/MimeMessage.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <QtTest>

namespace {

// A one-part message whose only body is Body. Its part sets no Transfer, so transferOfText sees
// the encoding ComposeMime chooses for that body.
MimeMessage SmallMessage(const QByteArray &Body)
{
    MimeMessage Message;
    Message.From = "sender@lumera.test";
    Message.To = "organiser@lumera.test";
    Message.Subject = "subject";
    // The offset of 3 * 3600 seconds is what structure expects to see as +0300 in the Date field.
    Message.Date = QDateTime(QDate(2026, 12, 15), QTime(18, 19), QTimeZone(3 * 3600));
    // structure counts delimiters made from this boundary, and boundaryNotInBodies puts the same
    // delimiter inside a body.
    Message.Boundary = "=_B";
    MimePart Part;
    Part.ContentType = "text/html; charset=Windows-1251";
    Part.Body = Body;
    Message.Parts.append(Part);
    return Message;
}

// The header block's value of a field, folded lines joined.
QByteArray HeaderValue(const QByteArray &Mime, const QByteArray &Name)
{
    // The leading CRLF ties the match to the start of a line, so "To" cannot match inside
    // "Reply-To: ". The first such line wins, which is the message header rather than a part
    // header, since the message header block comes first.
    const qsizetype Start = Mime.indexOf("\r\n" + Name + ": ");
    // A field on the very first line has no CRLF before it; otherwise From skips the two bytes of
    // the CRLF and points at the name.
    const qsizetype From = Start < 0 ? (Mime.startsWith(Name + ": ") ? 0 : -1) : Start + 2;
    if (From < 0)
        return {};
    qsizetype End = Mime.indexOf("\r\n", From);
    // A CRLF followed by a space is a folded continuation, so the value runs on to the next CRLF
    // that is not followed by a space. The End + 2 < size test keeps at() inside the array.
    while (End >= 0 && End + 2 < Mime.size() && Mime.at(End + 2) == ' ')
        End = Mime.indexOf("\r\n", End + 2);
    // Skips the name and ": " and keeps the folds inside the value as they are, which lets
    // structure compare Subject with the raw EncodedWords output.
    return Mime.mid(From + Name.size() + 2, End - From - Name.size() - 2);
}

} // namespace

class TestMime : public QObject
{
    Q_OBJECT

private slots:
    // firstLineUsed is the room the header name already takes on the first line, 9 for "Subject:
    // ". A word costs 19 bytes beside its base64 ("=?Windows-1251?B?" and "?="). So 36 bytes give
    // 48 base64 characters and a 67-byte word, exactly 76 with the 9; 37 bytes give 52 characters
    // and 80 in all, so they must be split.
    void encodedWords_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("firstLineUsed");
        const QByteArray Cyrillic =
            QByteArray::fromHex("cbd3ccc5d0c02e20cef2e2e5f2fb20f3f7e0f9e5e3eef1ff20e8e720");
        QTest::newRow("empty") << QByteArray() << 9;
        QTest::newRow("one byte") << QByteArray("a") << 9;
        QTest::newRow("fills the first word") << QByteArray(36, 'x') << 9;
        QTest::newRow("one byte more") << QByteArray(37, 'x') << 9;
        QTest::newRow("subject prefix") << Cyrillic << 9;
        QTest::newRow("long") << Cyrillic.repeated(12) << 9;
        // With 40 used, the first line has only 36 bytes left, barely more than one word's 19-byte
        // frame.
        QTest::newRow("long header name") << Cyrillic.repeated(3) << 40;
    }

    void encodedWords()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, firstLineUsed);
        const QByteArray Words = EncodedWords(text, "Windows-1251", firstLineUsed);
        // Lines are split on LF, so every line but the last must still end in the CR of its CRLF.
        const QList<QByteArray> Lines = Words.split('\n');
        static const QRegularExpression Word(
            QStringLiteral("^=\\?Windows-1251\\?B\\?([A-Za-z0-9+/=]*)\\?=$"));
        QByteArray Decoded;
        for (qsizetype I = 0; I < Lines.size(); ++I) {
            QByteArray Line = Lines.at(I);
            if (I + 1 < Lines.size()) {
                QVERIFY(Line.endsWith('\r'));
                Line.chop(1);
            }
            // The first line's limit includes the header name's room; later lines count their
            // leading space.
            QVERIFY(Line.size() + (I == 0 ? firstLineUsed : 0) <= 76);
            if (I > 0) {
                QVERIFY(Line.startsWith(' '));
                Line.remove(0, 1);
            }
            // Once the folding space is removed, each word on its own stays within 75 bytes.
            QVERIFY(Line.size() <= 75);
            // The anchored pattern makes each line exactly one base64 word in the given charset;
            // the failing line itself is printed.
            const QRegularExpressionMatch Match = Word.match(QString::fromLatin1(Line));
            QVERIFY2(Match.hasMatch(), Line.constData());
            // Each word is decoded on its own, so every word must hold whole base64 groups, and
            // the joined pieces must give back the text byte for byte.
            Decoded += QByteArray::fromBase64(Match.captured(1).toLatin1());
        }
        QCOMPARE(Decoded, text);
    }

    void mailDate_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QByteArray>("text");
        // Time fields and the offset are zero-padded to two digits each, but the day of the month
        // is not, as the second row shows.
        QTest::newRow("east") << QDateTime(QDate(2026, 12, 15), QTime(18, 19, 5), QTimeZone(3 * 3600))
                              << QByteArray("Tue, 15 Dec 2026 18:19:05 +0300");
        // -(4 * 3600 + 1800) seconds is four and a half hours west, written -0430.
        QTest::newRow("west, half hour")
            << QDateTime(QDate(2026, 3, 1), QTime(7, 0), QTimeZone(-(4 * 3600 + 1800)))
            << QByteArray("Sun, 1 Mar 2026 07:00:00 -0430");
        QTest::newRow("UTC") << QDateTime(QDate(2027, 1, 4), QTime(0, 0), QTimeZone::utc())
                             << QByteArray("Mon, 4 Jan 2027 00:00:00 +0000");
    }

    void mailDate()
    {
        QFETCH(QDateTime, date);
        QFETCH(QByteArray, text);
        QCOMPARE(MailDate(date), text);
    }

    // Bytes stay literal unless they must not. = and high bytes become =XX in capitals; a blank or
    // tab is escaped only right before a line break or at the end; CRLF stays a hard break while a
    // lone LF is escaped. Lines hold at most 76 bytes: 80 x's break after 75 plus the soft-break
    // =. For 74 x's and =C0 the line would be 77, so the break comes before the escape and the
    // first line is 75.
    void quotedPrintable_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("plain") << QByteArray("abc") << QByteArray("abc");
        QTest::newRow("equals sign") << QByteArray("a=b") << QByteArray("a=3Db");
        QTest::newRow("high bytes") << QByteArray("\xc0\xff") << QByteArray("=C0=FF");
        QTest::newRow("blank inside") << QByteArray("a b\tc") << QByteArray("a b\tc");
        QTest::newRow("blank at line end") << QByteArray("a \r\nb\t") << QByteArray("a=20\r\nb=09");
        QTest::newRow("lone LF") << QByteArray("a\nb") << QByteArray("a=0Ab");
        QTest::newRow("soft break") << QByteArray(80, 'x')
                                    << QByteArray(75, 'x') + "=\r\n" + QByteArray(5, 'x');
        QTest::newRow("escape not split") << QByteArray(74, 'x') + "\xc0" << QByteArray(74, 'x') + "=\r\n=C0";
    }

    void quotedPrintable()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, encoded);
        QCOMPARE(QuotedPrintable(data), encoded);
    }

    // Rows sit on both sides of the 998-byte line limit: 998 bytes on one line stay 8bit, while
    // 999 force quoted-printable. So does any CR or LF outside a CRLF pair, or a NUL.
    void transferOfText_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("transfer");
        QTest::newRow("one line") << QByteArray("<html>\xce\xf2\xe2\xe5\xf2\xfb</html>")
                                  << QByteArray("8bit");
        QTest::newRow("998 bytes") << QByteArray(998, 'x') << QByteArray("8bit");
        QTest::newRow("999 bytes") << QByteArray(999, 'x') << QByteArray("quoted-printable");
        QTest::newRow("CRLF lines") << QByteArray("a\r\nb") << QByteArray("8bit");
        QTest::newRow("lone LF") << QByteArray("a\nb") << QByteArray("quoted-printable");
        QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("quoted-printable");
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray("quoted-printable");
    }

    void transferOfText()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, transfer);
        const QByteArray Mime = ComposeMime(SmallMessage(body));
        // The CRLF on both sides makes the match cover the whole value, not a prefix of a longer
        // one.
        QVERIFY(Mime.contains("\r\nContent-Transfer-Encoding: " + transfer + "\r\n"));
        // After splitting on LF each line still carries its CR, so 999 allows 998 bytes of
        // content.
        for (const QByteArray &Line : Mime.split('\n'))
            QVERIFY(Line.size() <= 999);
    }

    // A plain ASCII value without a quote is written quoted with its blank kept. A quote or a
    // non-ASCII character switches to the name*=utf-8'' form with percent-encoded UTF-8 bytes,
    // where the blank also becomes %20.
    void parameters_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("parameter");
        QTest::newRow("results file")
            << QStringLiteral("Child 1.xml") << QByteArray("filename=\"Child 1.xml\"");
        QTest::newRow("backup") << QStringLiteral("Evaluation.tmp")
                                << QByteArray("filename=\"Evaluation.tmp\"");
        QTest::newRow("quote") << QStringLiteral("a\"b") << QByteArray("filename*=utf-8''a%22b");
        QTest::newRow("Cyrillic") << QStringLiteral("Ответ 1.xml")
                                  << QByteArray("filename*=utf-8''%D0%9E%D1%82%D0%B2%D0%B5%D1%82%201.xml");
    }

    void parameters()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, parameter);
        QCOMPARE(MimeParameter("filename", value), parameter);
    }

    // Each row carries one value ComposeMime refuses, so it returns an empty array. These are a CR
    // or LF in an address, which would start a new header line, a byte above 127 in an address, or
    // an empty boundary.
    void unsafeHeaders_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QByteArray>("boundary");
        QTest::newRow("line break in sender")
            << QByteArray("a@b\r\nBcc: x@y") << QByteArray("o@b") << QByteArray("=_B");
        QTest::newRow("line feed in recipient")
            << QByteArray("a@b") << QByteArray("o@b\nBcc: x@y") << QByteArray("=_B");
        QTest::newRow("not ASCII") << QByteArray("a@b") << QByteArray("\xd0\xbe@b") << QByteArray("=_B");
        QTest::newRow("no boundary") << QByteArray("a@b") << QByteArray("o@b") << QByteArray();
    }

    void unsafeHeaders()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QByteArray, boundary);
        MimeMessage Message = SmallMessage("x");
        Message.From = from;
        Message.To = to;
        Message.Boundary = boundary;
        QVERIFY(ComposeMime(Message).isEmpty());
    }

    // A two-part message: the HTML body and a base64 attachment whose parameters come from
    // MimeParameter.
    void structure()
    {
        MimeMessage Message = SmallMessage("<html>x</html>");
        Message.Subject = QByteArray(100, 'x');
        Message.HeaderCharset = "Windows-1251";
        Message.MessageId = "id@lumera.test";
        MimePart File;
        File.ContentType =
            "application/octet-stream; " + MimeParameter("name", QStringLiteral("Child 1.xml"));
        File.Disposition = "attachment; " + MimeParameter("filename", QStringLiteral("Child 1.xml"));
        File.Transfer = "base64";
        File.Body = QByteArray(100, 'y');
        Message.Parts.append(File);
        const QByteArray Mime = ComposeMime(Message);
        QCOMPARE(HeaderValue(Mime, "From"), QByteArray("sender@lumera.test"));
        QCOMPARE(HeaderValue(Mime, "To"), QByteArray("organiser@lumera.test"));
        QCOMPARE(HeaderValue(Mime, "Date"), QByteArray("Tue, 15 Dec 2026 18:19:00 +0300"));
        // The bare MessageId is written inside angle brackets.
        QCOMPARE(HeaderValue(Mime, "Message-ID"), QByteArray("<id@lumera.test>"));
        QCOMPARE(HeaderValue(Mime, "MIME-Version"), QByteArray("1.0"));
        QCOMPARE(HeaderValue(Mime, "Content-Type"), QByteArray("multipart/mixed; boundary=\"=_B\""));
        // The 100-byte subject is compared with EncodedWords output as it stands, folds included,
        // with 9 for "Subject: ".
        QCOMPARE(HeaderValue(Mime, "Subject"), EncodedWords(QByteArray(100, 'x'), "Windows-1251", 9));
        const QList<QByteArray> Sections = Mime.split('\n');
        // One delimiter stands before each of the two parts.
        QCOMPARE(Mime.count("\r\n--=_B\r\n"), 2);
        QVERIFY(Mime.endsWith("\r\n--=_B--\r\n"));
        // The CRLF before a delimiter belongs to the delimiter, so the body ends right before it.
        QVERIFY(Mime.contains("\r\n\r\n<html>x</html>\r\n--=_B\r\n"));
        // 100 bytes give 136 base64 characters written in lines of 76, so the first line holds
        // exactly 76.
        QVERIFY(Mime.contains("\r\nContent-Disposition: attachment; filename=\"Child 1.xml\"\r\n\r\n" +
                              QByteArray(100, 'y').toBase64().left(76) + "\r\n"));
        // 77 allows 76 bytes of content plus the CR left by splitting on LF.
        for (const QByteArray &Line : Sections)
            QVERIFY(Line.size() <= 77);
    }

    // A body holding the delimiter line of the usual boundary must make ComposeMime choose another
    // boundary, which still starts with =_B.
    void boundaryNotInBodies()
    {
        const QByteArray Body = "text\r\n--=_B\r\nmore";
        const QByteArray Mime = ComposeMime(SmallMessage(Body));
        const QByteArray Value = HeaderValue(Mime, "Content-Type");
        QVERIFY(Value.startsWith("multipart/mixed; boundary=\"=_B"));
        // The boundary is what lies between the quotes: after the first quote, less the closing
        // one.
        const QByteArray Boundary = Value.mid(Value.indexOf('"') + 1).chopped(1);
        QVERIFY(Boundary != "=_B");
        QVERIFY(!Body.contains("--" + Boundary));
        // The body is written unchanged and closed by the final delimiter of the new boundary.
        QVERIFY(Mime.contains("\r\n" + Body + "\r\n--" + Boundary + "--\r\n"));
    }
};

// No widgets are used, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestMime)
#include "tst_mime.moc"
