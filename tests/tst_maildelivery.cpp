/*
 * Tests the sending of a respondent's answers by mail: the subject, HTML body and character set,
 * HTML escaping, the order in which SASL mechanisms are registered, and the exact message bytes
 * against a stored file. Full deliveries run against MailTestServer, a local SMTP server that each
 * row starts with its own mode, certificate and announced mechanisms. A row takes valid settings
 * from Settings, breaks one field, writes an attachment into the temporary folder and calls
 * SendResultsByMail with a fixed time and fixed waits. It then compares the DeliveryReport, the
 * server's authentication log, the messages received and the server's events. The server-backed
 * tests are skipped when initTestCase found no usable Python or could not make the certificates.
 */
#include "mail/MailDelivery.h"
#include "platform/core/Ansi.h"
#include "platform/mime/MimeMessage.h"
#include "platform/smtp/SmtpClient.h"
#include "support/FileGuards.h"
#include "support/MailTestServer.h"
#include "support/RowWatchdog.h"

#include <QJsonArray>
#include <QTimeZone>
#include <QtTest>

#include <optional>

// Registers the two enums with the meta-type system so that they can serve as QFETCH column types.
Q_DECLARE_METATYPE(DeliveryOutcome)
Q_DECLARE_METATYPE(SmtpFailure)

namespace {

// The password mixes Cyrillic letters, an ampersand and quotes, so the credential encoding is
// exercised; delivery() also checks that it never appears in the report's Detail.
const QString Sender = QStringLiteral("sender@lumera.test");
const QString Organiser = QStringLiteral("organiser@lumera.test");
const QString Password = QStringLiteral("пароль & \"секрет\"");

// An answers file as the results writer makes them.
const QByteArray ResultsXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<persons>\r\r\n\t<person>\r\r\n"
                              "\t\t<organization>\xd0\x9b\xd0\xb8\xd1\x86\xd0\xb5\xd0\xb9"
                              "2</organization>\r\r\n"
                              "\t</person>\r\r\n</persons>\r\n";

// One MiB: a trust file of exactly this size is accepted and one byte more is refused.
constexpr qint64 TrustFileCap = 1024 * 1024;

// A fixed moment with a +3 hour offset, so that the Date header and the composed bytes are the
// same on every run.
QDateTime FixedNow()
{
    return QDateTime(QDate(2026, 12, 15), QTime(18, 19, 5), QTimeZone(3 * 3600));
}

} // namespace

class TestMailDelivery : public QObject
{
    Q_OBJECT

private:
    // Made once in initTestCase; supplies the CA file, the server key and the certificates for
    // localhost, another host name, an untrusted authority and an expired one.
    TestCertificates Certificates;
    // Stays false unless initTestCase finds the test server's Python and the certificates are
    // made.
    bool CanServe = false;
    // One server object is reused: each row starts it with its own configuration, and cleanup
    // stops it.
    MailTestServer Server;
    // Holds the attachments and trust files of every row; it is removed when the test object goes.
    QTemporaryDir Files;

    // Settings that should deliver: the sender's account on localhost at Port, trusting the test
    // CA; rows then spoil one field.
    MailSettings Settings(quint16 Port) const
    {
        MailSettings Result;
        Result.Server = QStringLiteral("localhost");
        Result.Account = Sender;
        Result.Password = Password;
        Result.Organiser = Organiser;
        Result.Port = Port;
        Result.CaFile = Certificates.CaFile;
        return Result;
    }

    // Returns an empty path if opening fails or fewer bytes are written, so a failed write reaches
    // the caller as an empty name.
    QString WriteFile(const QString &Name, const QByteArray &Content)
    {
        const QString Path = Files.filePath(Name);
        QFile File(Path);
        if (!File.open(QIODevice::WriteOnly) || File.write(Content) != Content.size())
            return {};
        return Path;
    }

    // The CA file a "CA file: ..." row of delivery() names: the test
    // authority padded to Size bytes, or something that is no regular file.
    QString TrustFile(const QString &Kind)
    {
        // Every kind starts from the test CA's PEM, read afresh on each call.
        QFile Ca(Certificates.CaFile);
        if (!Ca.open(QIODevice::ReadOnly))
            return {};
        const QByteArray Pem = Ca.readAll();
        // The counter gives each call a new name, so a FIFO or folder from one row is never opened
        // as the file of another.
        const QString Path = Files.filePath(QStringLiteral("trust-") + QString::number(++TrustFiles));
        // The kinds that are no regular file return before any PEM is written.
        if (Kind == u"CA file: a FIFO")
            return MakeFifo(Path) ? Path : QString();
        if (Kind == u"CA file: a character device")
            return QStringLiteral("/dev/zero");
        if (Kind == u"CA file: a folder")
            return QDir().mkdir(Path) ? Path : QString();
        QFile File(Path);
        if (!File.open(QIODevice::WriteOnly) || File.write(Pem) != Pem.size())
            return {};
        // A comment after the certificate fills up to the size; far beyond
        // the cap the file is sparse, so that it costs no time or space.
        qint64 Size = 0;
        // The cap, one byte over it, or, for the remaining kind, 3 GiB, which is 3 × 1024 × 1 MiB.
        if (Kind == u"CA file at the size cap")
            Size = TrustFileCap;
        else if (Kind == u"CA file one byte over the cap")
            Size = TrustFileCap + 1;
        else
            Size = 3 * 1024 * TrustFileCap;
        // Writes the fill so that the total is exactly Size: with a 1,500-byte PEM at the cap,
        // 1,048,576 − 1,500 − 1 = 1,047,075 'x' bytes and a newline follow the certificate.
        if (Size <= TrustFileCap + 1) {
            const QByteArray Fill = QByteArray(Size - Pem.size() - 1, 'x') + '\n';
            if (File.write(Fill) != Fill.size())
                return {};
        } else if (!File.resize(Size)) {
            return {};
        }
        return Path;
    }

    // Counts the trust files made so far and only grows, so their names never repeat within a run.
    int TrustFiles = 0;

    // Optional so that init builds a fresh watchdog for each row and cleanup destroys it.
    std::optional<RowWatchdog> Watchdog;

private slots:
    void initTestCase()
    {
        QVERIFY(Files.isValid());
        // When no Python is found, Make is never called, so Error stays empty and the warning
        // names the missing Python.
        CanServe = !MailTestPython().isEmpty() && Certificates.Make();
        if (!CanServe)
            qWarning("delivery tests against a server skipped: %s",
                     qPrintable(Certificates.Error.isEmpty()
                                    ? QStringLiteral("no /usr/bin/python3 with aiosmtpd")
                                    : Certificates.Error));
    }

    // Each row runs under a RowWatchdog started with MailRowSeconds.
    void init() { Watchdog.emplace(*this, MailRowSeconds); }

    // The server is stopped first, while the row's watchdog still runs.
    void cleanup()
    {
        Server.Stop();
        Watchdog.reset();
    }

    // The subject and the HTML are built from the organization and the respondent. The HTML must
    // fit the single-byte Windows-1251 encoding, and MessageInitializeISO turns the Q encoding and
    // the UTF-8 character set passed in into B and Windows-1251.
    void texts()
    {
        QCOMPARE(MailDelivery::ResultsSubject(QStringLiteral("Лицей №2")),
                 QStringLiteral("ЛУМЕРА. Ответы учащегося из Лицей №2"));
        const QString Html = MailDelivery::ResultsHtml(QStringLiteral("Лицей №2"), QStringLiteral("К-17"));
        QCOMPARE(Html, QStringLiteral(
                           "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html><head>"
                           "<meta http-equiv=\"content-type\" content=\"text/html; charset=Windows-1251\">"
                           "<title>Ответы учащегося К-17 </title></head><body bgcolor=\"#ffffff\">"
                           "Ответы учащегося К-17 из Лицей №2 во вложении</body></html>"));
        QVERIFY(IsAnsiRepresentable(Html));
        char Encoding = 'Q';
        QString CharSet = QStringLiteral("UTF-8");
        MailDelivery::MessageInitializeISO(Encoding, CharSet);
        QCOMPARE(Encoding, 'B');
        QCOMPARE(CharSet, QStringLiteral("Windows-1251"));
    }

    // Each row maps typed text to the escaped HTML text expected from EscapeHtml.
    void escapeHtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << QStringLiteral("Лицей №2") << QStringLiteral("Лицей №2");
        QTest::newRow("markup") << QStringLiteral("<b>x</b>") << QStringLiteral("&lt;b&gt;x&lt;/b&gt;");
        // An entity already in the text is escaped again, not kept: '&lt;' becomes '&amp;lt;'.
        QTest::newRow("ampersand first") << QStringLiteral("&lt;") << QStringLiteral("&amp;lt;");
        QTest::newRow("quotes") << QStringLiteral("\"a\" 'b'") << QStringLiteral("&quot;a&quot; &#39;b&#39;");
        // CR, LF and tab each become one space, so 'a\r\nb\tc' gives 'a', two spaces, 'b c'.
        QTest::newRow("line breaks") << QStringLiteral("a\r\nb\tc") << QStringLiteral("a  b c");
    }

    void escapeHtml()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(MailDelivery::EscapeHtml(text), escaped);
    }

    // Each control character becomes one space: a CR LF pair gives two, and so do NUL with escape
    // or the two C1 codes, while a trailing DEL gives one at the end.
    void decodedSubject_data()
    {
        QTest::addColumn<QString>("organization");
        QTest::addColumn<QString>("subject"); // as a mail client shows it
        const QString Opening = QStringLiteral("ЛУМЕРА. Ответы учащегося из ");
        QTest::newRow("as typed") << QStringLiteral("Лицей №2") << Opening + QStringLiteral("Лицей №2");
        QTest::newRow("pasted CR LF and a header")
            << QStringLiteral("Лицей №2\r\nBcc: other@lumera.test")
            << Opening + QStringLiteral("Лицей №2  Bcc: other@lumera.test");
        QTest::newRow("lone CR, lone LF, tab")
            << QStringLiteral("Лицей\r№2\nкорпус\t3") << Opening + QStringLiteral("Лицей №2 корпус 3");
        QTest::newRow("NUL, escape, DEL")
            << QStringLiteral("Лицей") + QChar(0) + QChar(0x1B) + QStringLiteral("№2") + QChar(0x7F)
            << Opening + QStringLiteral("Лицей  №2 ");
        QTest::newRow("C1 controls") << QStringLiteral("Лицей") + QChar(0x85) + QChar(0x98) +
                                            QStringLiteral("№2")
                                     << Opening + QStringLiteral("Лицей  №2");
    }

    // Control characters typed or pasted into the institution reach no mail
    // client: they are blanks before the subject is encoded.
    void decodedSubject()
    {
        QFETCH(QString, organization);
        QFETCH(QString, subject);
        // The message is read back by the test server's Python.
        LUMERA_NEEDS_MAIL_SERVER(!MailTestPython().isEmpty(), Certificates);
        // A fixed message ID, boundary and time make the composed message the same on every run;
        // port 465 only fills the settings and nothing is sent.
        const QString Path =
            WriteFile(QStringLiteral("subject.eml"),
                      MailDelivery::ComposeResultsMessage(
                          Settings(465), organization, QStringLiteral("К-17"), QStringLiteral("Child 1.xml"),
                          ResultsXml, FixedNow(), "0123456789abcdef@lumera.test", "=_Lumera_test"));
        QVERIFY(!Path.isEmpty());
        // Both the subject the parser decodes and ResultsSubject must show the blanked text, so
        // the sanitising happens before the encoding.
        const QJsonObject Parsed = ParseMailMessage(Path);
        QVERIFY(!Parsed.isEmpty());
        QCOMPARE(Parsed.value(QStringLiteral("subject")).toString(), subject);
        QCOMPARE(MailDelivery::ResultsSubject(organization), subject);
    }

    // AddSaslMechanisms must register the seven mechanisms in exactly this order, as read back
    // from the client's list.
    void mechanismsInRegistrationOrder()
    {
        SmtpClient Client;
        MailDelivery::AddSaslMechanisms(Client);
        QList<QByteArray> Names;
        for (const auto &Mechanism : Client.SaslMechanisms)
            Names.append(Mechanism->Name());
        QCOMPARE(Names,
                 (QList<QByteArray>{"CRAM-MD5", "SKEY", "OTP", "ANONYMOUS", "EXTERNAL", "LOGIN", "PLAIN"}));
    }

    // Compared byte for byte with data/mail/results.eml, so any change to the composer's headers,
    // encoding or line endings must also change that file.
    void messageBytes()
    {
        const QByteArray Message = MailDelivery::ComposeResultsMessage(
            Settings(465), QStringLiteral("Лицей №2"), QStringLiteral("К-17"), QStringLiteral("Child 1.xml"),
            ResultsXml, FixedNow(), "0123456789abcdef@lumera.test", "=_Lumera_test");
        QFile Golden(QFINDTESTDATA("data/mail/results.eml"));
        QVERIFY(Golden.open(QIODevice::ReadOnly));
        QCOMPARE(Message, Golden.readAll());
    }

    // mode picks the server's behaviour, certificate a key of the map in delivery(), and
    // mechanisms what the server announces. settings names the field to spoil, and attachment the
    // file name, where 'missing' names an absent file and an empty name means none is written.
    // attempts is the server's log of AUTH tries, each as a mechanism name, a colon and ok or
    // fail.
    void delivery_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QStringList>("mechanisms");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("attachment");
        QTest::addColumn<QString>("organization");
        QTest::addColumn<QString>("respondent");
        QTest::addColumn<DeliveryOutcome>("outcome");
        QTest::addColumn<SmtpFailure>("failure");
        QTest::addColumn<QStringList>("attempts");
        const QString Tls = QStringLiteral("smtps");
        const QString Local = QStringLiteral("localhost");
        const QString Ok = QStringLiteral("complete");
        const QString Results = QStringLiteral("Child 1.xml");
        const QString Org = QStringLiteral("Лицей №2");
        const QString Resp = QStringLiteral("К-17");
        const QStringList Both = {QStringLiteral("LOGIN"), QStringLiteral("PLAIN")};
        const auto Sent = DeliveryOutcome::Sent;
        const auto Refused = DeliveryOutcome::Refused;
        const auto None = SmtpFailure::None;
        using L = QStringList;

        // The server announces LOGIN before PLAIN, yet only PLAIN is tried, and it succeeds.
        QTest::newRow("delivered, PLAIN before LOGIN") << Tls << Local << Both << Ok << Results << Org << Resp
                                                       << Sent << None << L{QStringLiteral("PLAIN:ok")};
        QTest::newRow("only CRAM-MD5 announced")
            << Tls << Local << L{QStringLiteral("CRAM-MD5")} << Ok << Results << Org << Resp << Sent << None
            << L{QStringLiteral("CRAM-MD5:ok")};
        QTest::newRow("the backup file after a failed save")
            << Tls << Local << Both << Ok << QStringLiteral("Evaluation.tmp") << Org << Resp << Sent << None
            << L{QStringLiteral("PLAIN:ok")};
        QTest::newRow("typed markup stays text")
            << Tls << Local << Both << Ok << Results << QStringLiteral("<b>Школа</b> & \"Лицей\"")
            << QStringLiteral("<script>alert('x')</script>") << Sent << None << L{QStringLiteral("PLAIN:ok")};
        QTest::newRow("long typed texts")
            << Tls << Local << Both << Ok << Results << Org.repeated(150) << Resp.repeated(100) << Sent
            << None << L{QStringLiteral("PLAIN:ok")};
        // With a wrong password both announced mechanisms are tried, PLAIN first; the failure is
        // reported as Sender.
        QTest::newRow("wrong password")
            << Tls << Local << Both << QStringLiteral("wrong password") << Results << Org << Resp << Refused
            << SmtpFailure::Sender << L{QStringLiteral("PLAIN:fail"), QStringLiteral("LOGIN:fail")};
        // Each certificate row fails during TLS, before any AUTH, so the attempt log stays empty.
        QTest::newRow("certificate for another host name")
            << Tls << QStringLiteral("otherhost") << Both << Ok << Results << Org << Resp << Refused
            << SmtpFailure::Certificate << L{};
        QTest::newRow("certificate of an untrusted authority")
            << Tls << QStringLiteral("untrusted") << Both << Ok << Results << Org << Resp << Refused
            << SmtpFailure::Certificate << L{};
        QTest::newRow("expired certificate") << Tls << QStringLiteral("expired") << Both << Ok << Results
                                             << Org << Resp << Refused << SmtpFailure::Certificate << L{};
        // A server without TLS on the connection fails as Tls, not Certificate.
        QTest::newRow("server without TLS") << QStringLiteral("plain") << Local << Both << Ok << Results
                                            << Org << Resp << Refused << SmtpFailure::Tls << L{};
        QTest::newRow("server closes after EHLO")
            << QStringLiteral("close-after-ehlo") << Local << Both << Ok << Results << Org << Resp << Refused
            << SmtpFailure::Closed << L{};
        QTest::newRow("server never answers")
            << QStringLiteral("silent-tls") << Local << Both << Ok << Results << Org << Resp << Refused
            << SmtpFailure::Timeout << L{};
        // Rows without an attachment fail as NoAttachment with failure None; delivery() checks
        // that the server is never greeted.
        QTest::newRow("attachment file missing")
            << Tls << Local << Both << Ok << QStringLiteral("missing") << Org << Resp
            << DeliveryOutcome::NoAttachment << None << L{};
        QTest::newRow("no answers file written") << Tls << Local << Both << Ok << QString() << Org << Resp
                                                 << DeliveryOutcome::NoAttachment << None << L{};
        // Missing settings, an empty password and a line break in the organiser's address are all
        // refused as NoSettings before any connection.
        QTest::newRow("no settings") << Tls << Local << Both << QStringLiteral("none") << Results << Org
                                     << Resp << DeliveryOutcome::NoSettings << SmtpFailure::Settings << L{};
        QTest::newRow("no password stored")
            << Tls << Local << Both << QStringLiteral("no password") << Results << Org << Resp
            << DeliveryOutcome::NoSettings << SmtpFailure::Settings << L{};
        QTest::newRow("organiser address with a header break")
            << Tls << Local << Both << QStringLiteral("injected address") << Results << Org << Resp
            << DeliveryOutcome::NoSettings << SmtpFailure::Settings << L{};
        QTest::newRow("CA file at the size cap")
            << Tls << Local << Both << QStringLiteral("CA file at the size cap") << Results << Org << Resp
            << Sent << None << L{QStringLiteral("PLAIN:ok")};
        // Anything else is no trust file: nothing is read from it, and the
        // delivery fails before it connects.
        const QStringList NoTrustFile = {
            QStringLiteral("CA file one byte over the cap"),
            QStringLiteral("CA file far over the cap"),
            QStringLiteral("CA file: a folder"),
#ifndef Q_OS_WIN
            QStringLiteral("CA file: a FIFO"),
            QStringLiteral("CA file: a character device"),
#endif
        };
        // Each kind of trust file that is not accepted becomes its own row; the FIFO and the
        // device exist only off Windows.
        for (const QString &Kind : NoTrustFile)
            QTest::newRow(qPrintable(Kind)) << Tls << Local << Both << Kind << Results << Org << Resp
                                            << Refused << SmtpFailure::Certificate << L{};
    }

    void delivery()
    {
        QFETCH(QString, mode);
        QFETCH(QString, certificate);
        QFETCH(QStringList, mechanisms);
        QFETCH(QString, settings);
        QFETCH(QString, attachment);
        QFETCH(QString, organization);
        QFETCH(QString, respondent);
        QFETCH(DeliveryOutcome, outcome);
        QFETCH(SmtpFailure, failure);
        QFETCH(QStringList, attempts);
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);

        // Maps a row's certificate name to the server certificate file; a name not in the map
        // gives an empty string.
        const QMap<QString, QString> Certificate = {{QStringLiteral("localhost"), Certificates.Localhost},
                                                    {QStringLiteral("otherhost"), Certificates.OtherHost},
                                                    {QStringLiteral("untrusted"), Certificates.Untrusted},
                                                    {QStringLiteral("expired"), Certificates.Expired}};
        // The server's configuration: its mode, certificate and key, the one account it accepts,
        // and the mechanisms it announces.
        const QJsonObject Config = {{QStringLiteral("mode"), mode},
                                    {QStringLiteral("cert"), Certificate.value(certificate)},
                                    {QStringLiteral("key"), Certificates.Key},
                                    {QStringLiteral("user"), Sender},
                                    {QStringLiteral("password"), Password},
                                    {QStringLiteral("mechanisms"), QJsonArray::fromStringList(mechanisms)}};
        QVERIFY2(Server.Start(Config), qPrintable(Server.Error));

        // Starts from settings that work for the server's actual port, then applies the row's
        // change.
        MailSettings Mail = Settings(Server.Port);
        if (settings == QStringLiteral("none"))
            Mail = MailSettings();
        else if (settings == QStringLiteral("no password"))
            Mail.Password.clear();
        else if (settings == QStringLiteral("wrong password"))
            Mail.Password = QStringLiteral("wrong");
        else if (settings == QStringLiteral("injected address"))
            Mail.Organiser = Organiser + QStringLiteral("\r\nBcc: other@lumera.test");
        else if (settings.startsWith(QStringLiteral("CA file")))
            QVERIFY(!(Mail.CaFile = TrustFile(settings)).isEmpty());
        // File stays empty for the row in which no answers file is written.
        QString File;
        if (attachment == QStringLiteral("missing"))
            File = Files.filePath(QStringLiteral("Child 9.xml"));
        else if (!attachment.isEmpty())
            File = WriteFile(attachment, ResultsXml);

        DeliveryOptions Options;
        Options.Now = FixedNow();
        // Short only where the wait is meant to run out.
        Options.Waits.ReplyMs = failure == SmtpFailure::Timeout ? 1500 : 10000;
        // The report is filled through the pointer in Options.
        DeliveryReport Report;
        Options.Report = &Report;
        // The count of open sockets must be the same afterwards, whatever the outcome.
        const int Sockets = OpenSocketCount();
        const bool Result = MailDelivery::SendResultsByMail(Mail, organization, respondent, File, Options);
        QCOMPARE(OpenSocketCount(), Sockets);
        // The call returns true only for the Sent outcome.
        QCOMPARE(Result, outcome == DeliveryOutcome::Sent);
        QCOMPARE(Report.Outcome, outcome);
        QCOMPARE(Report.Failure, failure);
        // Every string contains the empty string, so the empty-password row is excluded.
        QVERIFY(!Report.Detail.contains(Mail.Password) || Mail.Password.isEmpty());
        // The AUTH tries the server saw must match the row, in the same order.
        QCOMPARE(Server.AuthAttempts(), attempts);

        // A delivery leaves exactly one message on the server, and a failure leaves none.
        const QList<QByteArray> Received = Server.Messages();
        QCOMPARE(Received.size(), Result ? 1 : 0);
        // Without trust the client does not even begin TLS with the server.
        if (settings.startsWith(QStringLiteral("CA file")) && !Result) {
            for (const QJsonObject &Event : Server.Events())
                QVERIFY(Event.value(QStringLiteral("name")).toString() != QStringLiteral("localhost"));
        }
        // For these outcomes the client never got as far as greeting the server.
        if (outcome == DeliveryOutcome::NoAttachment || outcome == DeliveryOutcome::NoSettings) {
            for (const QJsonObject &Event : Server.Events())
                QVERIFY(Event.value(QStringLiteral("event")).toString() != QStringLiteral("hello"));
        }
        // Only delivered messages are parsed further.
        if (!Result)
            return;

        // The message as a real MIME parser reads it.
        for (const QByteArray &Line : Received.first().split('\n'))
            QVERIFY(Line.size() <= 999);
        // The message file is read back by the server's Python parser.
        const QJsonObject Parsed = ParseMailMessage(Server.MessageFile(0));
        QVERIFY(!Parsed.isEmpty());
        QCOMPARE(Parsed.value(QStringLiteral("subject")).toString(),
                 MailDelivery::ResultsSubject(organization));
        QCOMPARE(Parsed.value(QStringLiteral("from")).toString(), Sender);
        QCOMPARE(Parsed.value(QStringLiteral("to")).toString(), Organiser);
        // The Date header carries Options.Now with its +0300 offset.
        QCOMPARE(Parsed.value(QStringLiteral("date")).toString(),
                 QStringLiteral("Tue, 15 Dec 2026 18:19:05 +0300"));
        QCOMPARE(Parsed.value(QStringLiteral("content_type")).toString(), QStringLiteral("multipart/mixed"));
        const QJsonArray Parts = Parsed.value(QStringLiteral("parts")).toArray();
        QCOMPARE(Parts.size(), 2);
        const QJsonObject Html = Parts.at(0).toObject();
        QCOMPARE(Html.value(QStringLiteral("content_type")).toString(), QStringLiteral("text/html"));
        // The HTML part is Windows-1251 and base64-encoded; its decoded bytes must equal
        // ResultsHtml converted with ToAnsi.
        QCOMPARE(Html.value(QStringLiteral("charset")).toString(), QStringLiteral("windows-1251"));
        const QByteArray HtmlBytes =
            QByteArray::fromBase64(Html.value(QStringLiteral("payload")).toString().toLatin1());
        QCOMPARE(HtmlBytes, ToAnsi(MailDelivery::ResultsHtml(organization, respondent)));
        // The markup typed in the markup row must arrive escaped, never as live tags.
        QVERIFY(!FromAnsi(HtmlBytes).contains(QStringLiteral("<b>Школа")));
        QVERIFY(!FromAnsi(HtmlBytes).contains(QStringLiteral("<script>")));
        // The second part is the attachment, named after the written file, and its decoded content
        // equals ResultsXml byte for byte.
        const QJsonObject File2 = Parts.at(1).toObject();
        QCOMPARE(File2.value(QStringLiteral("filename")).toString(), attachment);
        QCOMPARE(File2.value(QStringLiteral("disposition")).toString(), QStringLiteral("attachment"));
        QCOMPARE(QByteArray::fromBase64(File2.value(QStringLiteral("payload")).toString().toLatin1()),
                 ResultsXml);
    }

    // A slow server, each reply dripping in, is no failure as long as the
    // delivery stays within its deadline, even when the whole takes longer
    // than the connection may: the default waits, each cut to a tenth so
    // that the test is short, against a server as much faster.
    void slowServerWithinTheDeadline()
    {
        // Needs the same server and certificates as delivery().
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);
        // In drip mode the server sends its replies a byte at a time, one every 0.015 seconds.
        QVERIFY2(Server.Start({{QStringLiteral("mode"), QStringLiteral("drip")},
                               {QStringLiteral("byte_seconds"), 0.015},
                               {QStringLiteral("cert"), Certificates.Localhost},
                               {QStringLiteral("key"), Certificates.Key}}),
                 qPrintable(Server.Error));
        const QString File = WriteFile(QStringLiteral("Child 1.xml"), ResultsXml);
        DeliveryOptions Options;
        // Integer division cuts each of the four default waits to a tenth.
        for (int *Wait : {&Options.Waits.ConnectMs, &Options.Waits.ReplyMs, &Options.Waits.QuitMs,
                          &Options.Waits.DeliveryMs})
            *Wait /= 10;
        DeliveryReport Report;
        Options.Report = &Report;
        QElapsedTimer Elapsed;
        Elapsed.start();
        const bool Sent = MailDelivery::SendResultsByMail(Settings(Server.Port), QStringLiteral("Лицей №2"),
                                                          QStringLiteral("К-17"), File, Options);
        const qint64 Took = Elapsed.elapsed();
        QVERIFY2(Sent, qPrintable(QStringLiteral("%1 ms: %2").arg(Took).arg(Report.Detail)));
        // Proves that the drip really stretched the exchange past the shortened connect wait.
        QVERIFY2(Took > Options.Waits.ConnectMs, qPrintable(QString::number(Took)));
        QCOMPARE(Server.AuthAttempts(), QStringList(QStringLiteral("PLAIN:ok")));
    }

    // A refusal after the login, passing or final, is no delivery.
    void refusedByTheServer_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<SmtpFailure>("failure");
        QTest::newRow("recipient, try later")
            << QStringLiteral("rcpt") << QStringLiteral("451 4.3.0 Try again later")
            << SmtpFailure::Recipient;
        QTest::newRow("recipient unknown")
            << QStringLiteral("rcpt") << QStringLiteral("550 5.1.1 No such user") << SmtpFailure::Recipient;
        QTest::newRow("message, try later")
            << QStringLiteral("data") << QStringLiteral("451 4.3.0 Try again later") << SmtpFailure::Data;
        QTest::newRow("message, storage full")
            << QStringLiteral("data") << QStringLiteral("452 4.3.1 Insufficient storage")
            << SmtpFailure::Data;
        QTest::newRow("message rejected")
            << QStringLiteral("data") << QStringLiteral("554 5.7.1 Message rejected") << SmtpFailure::Data;
    }

    void refusedByTheServer()
    {
        QFETCH(QString, command);
        QFETCH(QString, reply);
        QFETCH(SmtpFailure, failure);
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);
        // The key is the command name followed by '_reply', such as 'rcpt_reply', and tells the
        // server to answer that command with the row's reply.
        QVERIFY2(Server.Start({{QStringLiteral("mode"), QStringLiteral("smtps")},
                               {QStringLiteral("cert"), Certificates.Localhost},
                               {QStringLiteral("key"), Certificates.Key},
                               {QStringLiteral("user"), Sender},
                               {QStringLiteral("password"), Password},
                               {command + QStringLiteral("_reply"), reply}}),
                 qPrintable(Server.Error));
        const QString File = WriteFile(QStringLiteral("Child 1.xml"), ResultsXml);
        DeliveryOptions Options;
        Options.Now = FixedNow();
        // A long reply wait, so that only the refusal can end the exchange.
        Options.Waits.ReplyMs = 10000;
        DeliveryReport Report;
        Options.Report = &Report;
        const int Sockets = OpenSocketCount();
        QVERIFY(!MailDelivery::SendResultsByMail(Settings(Server.Port), QStringLiteral("Лицей №2"),
                                                 QStringLiteral("К-17"), File, Options));
        QCOMPARE(OpenSocketCount(), Sockets);
        QCOMPARE(Report.Outcome, DeliveryOutcome::Refused);
        QCOMPARE(Report.Failure, failure);
        // The Detail must carry the server's three-digit code, '451' for example.
        QVERIFY2(Report.Detail.contains(reply.left(3)), qPrintable(Report.Detail));
        QCOMPARE(Server.AuthAttempts(), QStringList(QStringLiteral("PLAIN:ok")));
        QVERIFY(Server.Messages().isEmpty());
        // The server was asked as far as the refusal and no further, and then left politely.
        QStringList Seen;
        // Only the events that show how far the exchange went are kept, in the order seen.
        for (const QJsonObject &Event : Server.Events()) {
            const QString Kind = Event.value(QStringLiteral("event")).toString();
            if (Kind == u"rcpt" || Kind == u"refused" || Kind == u"message" || Kind == u"quit")
                Seen.append(Kind);
        }
        // A refused recipient is followed by QUIT alone; a refused message adds the server's
        // 'refused' event between RCPT and QUIT.
        const QStringList Expected =
            command == u"rcpt"
                ? QStringList{QStringLiteral("rcpt"), QStringLiteral("quit")}
                : QStringList{QStringLiteral("rcpt"), QStringLiteral("refused"), QStringLiteral("quit")};
        QCOMPARE(Seen, Expected);
    }
};

// No widgets are used, so Qt starts without a GUI.
QTEST_GUILESS_MAIN(TestMailDelivery)
#include "tst_maildelivery.moc"
