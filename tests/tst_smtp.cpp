/*
 * Tests the SMTP client and its helpers in two ways. Pure functions (one-time passwords, challenge
 * parsing, DATA blocks, AUTH capability lines, address checks and host lookup) are checked against
 * fixed tables. Whole sessions run against a scripted mail test server that each row starts with
 * its own JSON configuration. A session row builds that configuration with ServerConfig, starts
 * Server, makes a client with MakeClient, and then reads the server's recorded events, auth
 * attempts and received messages to see what went over the wire. init arms a fresh watchdog for
 * each row, and cleanup stops the server, so every row begins with no server running.
 */
#include "mail/MailDelivery.h"
#include "platform/smtp/Digest.h"
#include "platform/smtp/OneTimePassword.h"
#include "platform/smtp/SmtpClient.h"
#include "support/MailTestServer.h"
#include "support/RowWatchdog.h"

#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

// These declarations let OtpAlgorithm and SmtpFailure values be held in QVariant, which
// QTest::addColumn and QFETCH need for data-driven columns of these types.
Q_DECLARE_METATYPE(OtpAlgorithm)
Q_DECLARE_METATYPE(SmtpFailure)

namespace {

// Also the login name: ServerConfig gives it to the server as the user and MakeClient as the
// Username, so authentication succeeds only when the password matches PassPhrase as well.
const QByteArray Sender = "sender@lumera.test";
const QByteArray Recipient = "organiser@lumera.test";
// The pass phrase of RFC 2289's examples, so that OTP and SKEY answers are known.
const QByteArray PassPhrase = "This is a test.";

// Turns a string list into the JSON array form that the server configuration takes for mechanism
// lists and expected OTP answers.
QJsonArray JsonList(const QStringList &Items)
{
    return QJsonArray::fromStringList(Items);
}

// A mechanism that answers every challenge, as a faulty one would.
class EndlessMechanism final : public SaslMechanism
{
public:
    // The name is not among the standard ones, so the only way it is offered is by
    // sessionEndsInTime replacing the client's mechanisms with this one alone.
    QByteArray Name() const override { return "X-ENDLESS"; }
    // No initial response: the first thing the mechanism sends is its answer to the server's first
    // challenge.
    std::optional<QByteArray> Start() override { return std::nullopt; }
    // It never gives up on its own, so only the client's own limit ends the exchange; the test
    // expects MaxSaslChallenges answers followed by one cancel.
    std::optional<QByteArray> Respond(const QByteArray &) override { return QByteArray("x"); }
};

// The names that clients sent as SNI; the server's own check that it is up
// sends none.
QStringList SniNames(const MailTestServer &Server)
{
    // Collects the SNI events in the order the server recorded them, so a test can check both
    // which name was sent and how many handshakes sent one.
    QStringList Names;
    for (const QJsonObject &Event : Server.Events()) {
        // An SNI event with a null name is a handshake without SNI, such as the server's start-up
        // check; dropping it lets a row that sends no name expect an empty list.
        if (Event.value(QStringLiteral("event")).toString() == QStringLiteral("sni") &&
            !Event.value(QStringLiteral("name")).isNull())
            Names.append(Event.value(QStringLiteral("name")).toString());
    }
    return Names;
}

} // namespace

// Each private slot is one test function; those ending in _data build the rows that QFETCH reads
// in the test of the same name.
class TestSmtp : public QObject
{
    Q_OBJECT

private:
    // Made once in initTestCase; supplies the key, the CA file the client trusts, and one
    // certificate file per case (localhost, another host, an untrusted issuer, expired).
    TestCertificates Certificates;
    // False when initTestCase found no interpreter for the test server or could not make the
    // certificates; each server test checks it before starting the server.
    bool CanServe = false;
    // One server object serves every row: each row starts it with its own configuration, and
    // cleanup stops it, so events and messages read back belong to that row alone.
    MailTestServer Server;

    // The OTP challenge asks for MD5 at sequence 99 with seed TeSt, and both expected answers are
    // the hex and six-word forms of the "md5 99" row in oneTimePassword_data. The SKEY challenge
    // with the same sequence and seed expects the words of the "md4 99" row. Mode selects how the
    // server behaves; Certificate is the file it presents.
    QJsonObject ServerConfig(const QString &Mode, const QString &Certificate) const
    {
        return {
            {QStringLiteral("mode"), Mode},
            {QStringLiteral("cert"), Certificate},
            {QStringLiteral("key"), Certificates.Key},
            {QStringLiteral("user"), QString::fromLatin1(Sender)},
            {QStringLiteral("password"), QString::fromLatin1(PassPhrase)},
            {QStringLiteral("otp_challenge"), QStringLiteral("otp-md5 99 TeSt ext")},
            {QStringLiteral("otp_expected"), JsonList({QStringLiteral("hex:50FE1962C4965880"),
                                                       QStringLiteral("word:BAIL TUFT BITS GANG CHEF THY")})},
            {QStringLiteral("skey_challenge"), QStringLiteral("99 TeSt")},
            {QStringLiteral("skey_expected"), JsonList({QStringLiteral("NOTE OUT IBIS SINK NAVE MODE")})},
        };
    }

    // Waits are short where a test expects one to run out, generous elsewhere.
    std::unique_ptr<SmtpClient> MakeClient(const QString &Host, quint16 Port, const QByteArray &Password,
                                           int ReplyMs = 10000) const
    {
        // ConnectMs stays at 10 s in every case; only the reply and quit waits follow ReplyMs.
        // DeliveryMs is left as the client sets it unless a test overrides it.
        auto Client = std::make_unique<SmtpClient>();
        Client->Host = Host;
        Client->Port = Port;
        Client->CaFile = Certificates.CaFile;
        Client->HeloName = "dom";
        Client->Username = Sender;
        Client->Password = Password;
        // hostLookup lowers this afterwards for rows where the connection attempt itself must time
        // out.
        Client->Waits.ConnectMs = 10000;
        Client->Waits.ReplyMs = ReplyMs;
        Client->Waits.QuitMs = ReplyMs;
        // Registers the mechanisms whose order of preference mechanismChoice checks;
        // sessionEndsInTime replaces them for the X-ENDLESS row.
        MailDelivery::AddSaslMechanisms(*Client);
        return Client;
    }

    // Held in an optional so that init can build a new watchdog for each row and cleanup can
    // destroy it before the next row starts.
    std::optional<RowWatchdog> Watchdog;

private slots:
    void initTestCase()
    {
        // The && short-circuits, so certificates are not made when there is no interpreter; an
        // empty Certificates.Error then means the interpreter was the reason for the skip.
        CanServe = !MailTestPython().isEmpty() && Certificates.Make();
        if (!CanServe)
            qWarning("SMTP server tests skipped: %s",
                     qPrintable(Certificates.Error.isEmpty()
                                    ? QStringLiteral("no /usr/bin/python3 with aiosmtpd")
                                    : Certificates.Error));
    }

    // Arms a fresh watchdog for every row, so no row can hang the whole run.
    void init() { Watchdog.emplace(*this, MailRowSeconds); }

    void cleanup()
    {
        // Stopping here rather than in each test means a row that fails midway still leaves no
        // server running for the next row.
        Server.Stop();
        Watchdog.reset();
    }

    void oneTimePassword_data()
    {
        // The rows are the RFC 2289 test vectors: each gives the 64-bit result as upper-case hex
        // and, where listed, as six dictionary words.
        QTest::addColumn<OtpAlgorithm>("algorithm");
        QTest::addColumn<QByteArray>("passPhrase");
        QTest::addColumn<QByteArray>("seed");
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<QByteArray>("words");
        // RFC 2289, Appendix C.
        const auto Md4 = OtpAlgorithm::Md4;
        const auto Md5 = OtpAlgorithm::Md5;
        const auto Sha1 = OtpAlgorithm::Sha1;
        // Sequence 0 is the first hash of seed plus pass phrase folded to 64 bits; each step of
        // the sequence hashes once more, so sequence 99 applies the hash 100 times in all.
        QTest::newRow("md4 0") << Md4 << PassPhrase << QByteArray("TeSt") << 0
                               << QByteArray("D1854218EBBB0B51")
                               << QByteArray("ROME MUG FRED SCAN LIVE LACE");
        QTest::newRow("md4 1") << Md4 << PassPhrase << QByteArray("TeSt") << 1
                               << QByteArray("63473EF01CD0B444") << QByteArray("CARD SAD MINI RYE COL KIN");
        QTest::newRow("md4 99") << Md4 << PassPhrase << QByteArray("TeSt") << 99
                                << QByteArray("C5E612776E6C237A")
                                << QByteArray("NOTE OUT IBIS SINK NAVE MODE");
        QTest::newRow("md4 alpha1 99")
            << Md4 << QByteArray("AbCdEfGhIjK") << QByteArray("alpha1") << 99
            << QByteArray("D150C82CCE6F62D1") << QByteArray("ROIL FREE COG HUNK WAIT COCA");
        QTest::newRow("md4 correct 1")
            << Md4 << QByteArray("OTP's are good") << QByteArray("correct") << 1
            << QByteArray("8C0992FB250847B1") << QByteArray("GIST AMOS MOOT AIDS FOOD SEEM");
        QTest::newRow("md5 0") << Md5 << PassPhrase << QByteArray("TeSt") << 0
                               << QByteArray("9E876134D90499DD")
                               << QByteArray("INCH SEA ANNE LONG AHEM TOUR");
        QTest::newRow("md5 99") << Md5 << PassPhrase << QByteArray("TeSt") << 99
                                << QByteArray("50FE1962C4965880")
                                << QByteArray("BAIL TUFT BITS GANG CHEF THY");
        QTest::newRow("md5 alpha1 1")
            << Md5 << QByteArray("AbCdEfGhIjK") << QByteArray("alpha1") << 1 << QByteArray("7CD34C1040ADD14B")
            << QByteArray("FACT HOOF AT FIST SITE KENT");
        QTest::newRow("md5 correct 99")
            << Md5 << QByteArray("OTP's are good") << QByteArray("correct") << 99
            << QByteArray("B203E28FA525BE47") << QByteArray("LONG IVY JULY AJAR BOND LEE");
        QTest::newRow("sha1 0") << Sha1 << PassPhrase << QByteArray("TeSt") << 0
                                << QByteArray("BB9E6AE1979D8FF4")
                                << QByteArray("MILT VARY MAST OK SEES WENT");
        QTest::newRow("sha1 1") << Sha1 << PassPhrase << QByteArray("TeSt") << 1
                                << QByteArray("63D936639734385B") << QByteArray("CART OTTO HIVE ODE VAT NUT");
        QTest::newRow("sha1 99") << Sha1 << PassPhrase << QByteArray("TeSt") << 99
                                 << QByteArray("87FEC7768B73CCF9")
                                 << QByteArray("GAFF WAIT SKID GIG SKY EYED");
        // Rows with an empty words column check only the hex, because oneTimePassword skips the
        // six-word comparison when words is empty.
        QTest::newRow("sha1 alpha1 99") << Sha1 << QByteArray("AbCdEfGhIjK") << QByteArray("alpha1") << 99
                                        << QByteArray("27BC71035AAF3DC6") << QByteArray();
        QTest::newRow("sha1 correct 1") << Sha1 << QByteArray("OTP's are good") << QByteArray("correct") << 1
                                        << QByteArray("82AEB52D943774E4") << QByteArray();
    }

    void oneTimePassword()
    {
        QFETCH(OtpAlgorithm, algorithm);
        QFETCH(QByteArray, passPhrase);
        QFETCH(QByteArray, seed);
        QFETCH(int, sequence);
        QFETCH(QByteArray, hex);
        QFETCH(QByteArray, words);
        // Some OpenSSL builds have no MD4; a failed trial digest turns the MD4 rows into skips
        // rather than failures.
        if (algorithm == OtpAlgorithm::Md4 && !DigestOf("MD4", "x"))
            QSKIP("this OpenSSL has no MD4");
        const std::optional<QByteArray> Password = OneTimePassword(algorithm, seed, passPhrase, sequence);
        QVERIFY(Password);
        // toHex produces lower-case digits, so the result is upper-cased to match the table.
        QCOMPARE(Password->toHex().toUpper(), hex);
        if (!words.isEmpty())
            QCOMPARE(SixWords(*Password), words);
    }

    void challenges_data()
    {
        // skey picks the parser: an OTP challenge reads "otp-<hash> <sequence> <seed> [ext]", an
        // SKEY challenge reads just "<sequence> <seed>".
        QTest::addColumn<bool>("skey");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("sequence");
        QTest::addColumn<bool>("extended");
        // The sequence and extended columns are read only when valid is true; invalid rows carry 0
        // and false as filler.
        QTest::newRow("otp extended") << false << QByteArray("otp-md5 499 ke1234 ext") << true << 499 << true;
        QTest::newRow("otp sha1 plain") << false << QByteArray("otp-sha1 7 SeeD") << true << 7 << false;
        QTest::newRow("otp capitals") << false << QByteArray("OTP-MD4 0 a ext") << true << 0 << true;
        // Only MD4, MD5 and SHA-1 are accepted as hash names; "otp-sha256" must make parsing fail.
        QTest::newRow("otp unknown hash") << false << QByteArray("otp-sha256 5 seed") << false << 0 << false;
        QTest::newRow("otp negative") << false << QByteArray("otp-md5 -1 seed") << false << 0 << false;
        // A sequence this large is refused, since answering it would mean running the hash about
        // two billion times.
        QTest::newRow("otp endless") << false << QByteArray("otp-md5 2000000000 seed") << false << 0 << false;
        // The seed here is 17 characters long; the row expects that length to be refused.
        QTest::newRow("otp seed too long")
            << false << QByteArray("otp-md5 5 abcdefghijklmnopq") << false << 0 << false;
        QTest::newRow("otp seed not alphanumeric")
            << false << QByteArray("otp-md5 5 se-ed") << false << 0 << false;
        QTest::newRow("otp missing seed") << false << QByteArray("otp-md5 5") << false << 0 << false;
        // An SKEY challenge has no hash name and no extension word, so a parsed one reports
        // extended as false.
        QTest::newRow("skey") << true << QByteArray("99 th91334") << true << 99 << false;
        QTest::newRow("skey extra word") << true << QByteArray("99 th91334 ext") << false << 0 << false;
        QTest::newRow("skey not a number") << true << QByteArray("x9 th91334") << false << 0 << false;
    }

    void challenges()
    {
        QFETCH(bool, skey);
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(int, sequence);
        QFETCH(bool, extended);
        // Both parsers return an empty optional for text they refuse; that is what the valid
        // column is compared against.
        const std::optional<OtpChallenge> Parsed = skey ? ParseSKeyChallenge(text) : ParseOtpChallenge(text);
        QCOMPARE(Parsed.has_value(), valid);
        if (valid) {
            QCOMPARE(Parsed->Sequence, sequence);
            QCOMPARE(Parsed->Extended, extended);
        }
    }

    void dataBlock_data()
    {
        // block is the exact bytes sent after DATA: each line end becomes CRLF, a line that starts
        // with a dot gets one more dot, a missing final CRLF is added, and the line ".\r\n" ends
        // it.
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("block");
        // Already well formed, so only the ending ".\r\n" is added.
        QTest::newRow("lines") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n.\r\n");
        QTest::newRow("leading dots doubled")
            << QByteArray(".a\r\n..b\r\n") << QByteArray("..a\r\n...b\r\n.\r\n");
        QTest::newRow("a line of one dot")
            << QByteArray("a\r\n.\r\nb") << QByteArray("a\r\n..\r\nb\r\n.\r\n");
        QTest::newRow("dot inside a line") << QByteArray("a.b\r\n") << QByteArray("a.b\r\n.\r\n");
        // Each lone LF or CR counts as a line end: "a\nb\rc" becomes three CRLF lines, and the
        // missing final line end is added before the ending dot.
        QTest::newRow("lone LF and CR") << QByteArray("a\nb\rc") << QByteArray("a\r\nb\r\nc\r\n.\r\n");
        QTest::newRow("dot after a lone LF") << QByteArray("a\n.b") << QByteArray("a\r\n..b\r\n.\r\n");
        QTest::newRow("no final line end") << QByteArray("a") << QByteArray("a\r\n.\r\n");
        // An empty message still needs the ending line, or the server would go on waiting for
        // data.
        QTest::newRow("empty") << QByteArray() << QByteArray(".\r\n");
    }

    void dataBlock()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, block);
        QCOMPARE(SmtpDataBlock(message), block);
    }

    void authLine_data()
    {
        // lines are the text lines of a 250 reply to EHLO; mechanisms are the AUTH mechanisms
        // expected from them, in order.
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QList<QByteArray>>("mechanisms");
        using List = QList<QByteArray>;
        // Only the AUTH line yields mechanisms; SIZE and HELP lines are other capabilities.
        QTest::newRow("one line") << List{"mail.example", "SIZE 100", "AUTH PLAIN LOGIN", "HELP"}
                                  << List{"PLAIN", "LOGIN"};
        // LOGIN is named by both the AUTH= line and the AUTH line, yet appears only once in the
        // result.
        QTest::newRow("old form too")
            << List{"mail.example", "AUTH=LOGIN", "AUTH LOGIN CRAM-MD5"} << List{"LOGIN", "CRAM-MD5"};
        // The keyword is matched without regard to case, and the mechanism name comes back in
        // capitals.
        QTest::newRow("small letters") << List{"mail.example", "auth plain"} << List{"PLAIN"};
        // The first line of an EHLO reply is the server's greeting, so "AUTH PLAIN" there is not
        // read as a capability.
        QTest::newRow("greeting line is no capability") << List{"AUTH PLAIN", "HELP"} << List{};
        QTest::newRow("AUTHX is not AUTH") << List{"mail.example", "AUTHX PLAIN"} << List{};
        QTest::newRow("none") << List{"mail.example", "8BITMIME"} << List{};
    }

    void authLine()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QList<QByteArray>, mechanisms);
        // Status 250 is the success code that an EHLO reply carries.
        QCOMPARE(AuthMechanismsOf(SmtpReply{250, lines}), mechanisms);
    }

    void smtpAddress_data()
    {
        // Addresses are checked before they go into MAIL FROM or RCPT TO, so any byte that could
        // end the bracketed address or the command line must be refused.
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << QByteArray("organiser@school.example") << true;
        QTest::newRow("plus and dots") << QByteArray("a.b+c@mail.example") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("no at") << QByteArray("organiser") << false;
        QTest::newRow("two at") << QByteArray("a@b@c") << false;
        QTest::newRow("nothing before at") << QByteArray("@school.example") << false;
        QTest::newRow("nothing after at") << QByteArray("organiser@") << false;
        // If allowed, the CRLF would end the RCPT command and the rest of the text would be read
        // by the server as a second command.
        QTest::newRow("command injection") << QByteArray("a@b>\r\nRCPT TO:<x@y") << false;
        QTest::newRow("blank") << QByteArray("a b@c") << false;
        QTest::newRow("angle bracket") << QByteArray("a>@c") << false;
        // Non-ASCII bytes are refused outright, so a local part in another script is not valid
        // here.
        QTest::newRow("not ASCII") << QByteArray("учитель@school.example") << false;
    }

    void smtpAddress()
    {
        QFETCH(QByteArray, address);
        QFETCH(bool, valid);
        QCOMPARE(IsSmtpAddress(address), valid);
    }

    void mechanismChoice_data()
    {
        // announced is what the server offers; attempts is the server's log of "MECHANISM:ok" or
        // "MECHANISM:fail" in the order the client tried them; chosen is what AuthenticatedWith
        // reports after the session.
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<bool>("authRequired");
        QTest::addColumn<QStringList>("attempts");
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<bool>("sent");
        const QByteArray Wrong = "wrong password";
        using L = QStringList;
        // The server lists LOGIN first, yet PLAIN is tried first: the client's own order of
        // preference decides, not the server's list.
        QTest::newRow("PLAIN before LOGIN")
            << L{QStringLiteral("LOGIN"), QStringLiteral("PLAIN")} << PassPhrase << true
            << L{QStringLiteral("PLAIN:ok")} << QByteArray("PLAIN") << true;
        QTest::newRow("only CRAM-MD5") << L{QStringLiteral("CRAM-MD5")} << PassPhrase << true
                                       << L{QStringLiteral("CRAM-MD5:ok")} << QByteArray("CRAM-MD5") << true;
        QTest::newRow("only LOGIN") << L{QStringLiteral("LOGIN")} << PassPhrase << true
                                    << L{QStringLiteral("LOGIN:ok")} << QByteArray("LOGIN") << true;
        QTest::newRow("OTP") << L{QStringLiteral("OTP")} << PassPhrase << true << L{QStringLiteral("OTP:ok")}
                             << QByteArray("OTP") << true;
        QTest::newRow("SKEY") << L{QStringLiteral("SKEY")} << PassPhrase << true
                              << L{QStringLiteral("SKEY:ok")} << QByteArray("SKEY") << true;
        QTest::newRow("OTP before SKEY and CRAM-MD5")
            << L{QStringLiteral("CRAM-MD5"), QStringLiteral("SKEY"), QStringLiteral("OTP")} << PassPhrase
            << true << L{QStringLiteral("OTP:ok")} << QByteArray("OTP") << true;
        // EXTERNAL and ANONYMOUS are tried and refused before CRAM-MD5, and a refusal moves the
        // client on to the next mechanism instead of ending the session.
        QTest::newRow("failures go on to the next")
            << L{QStringLiteral("CRAM-MD5"), QStringLiteral("ANONYMOUS"), QStringLiteral("EXTERNAL")}
            << PassPhrase << true
            << L{QStringLiteral("EXTERNAL:fail"), QStringLiteral("ANONYMOUS:fail"),
                 QStringLiteral("CRAM-MD5:ok")}
            << QByteArray("CRAM-MD5") << true;
        QTest::newRow("all seven: PLAIN")
            << L{QStringLiteral("PLAIN"),   QStringLiteral("LOGIN"), QStringLiteral("CRAM-MD5"),
                 QStringLiteral("OTP"),     QStringLiteral("SKEY"),  QStringLiteral("ANONYMOUS"),
                 QStringLiteral("EXTERNAL")}
            << PassPhrase << true << L{QStringLiteral("PLAIN:ok")} << QByteArray("PLAIN") << true;
        // With the wrong password every offered mechanism is tried once, then delivery stops:
        // nothing is sent and no mechanism is reported as chosen.
        QTest::newRow("wrong password: each tried, then refused")
            << L{QStringLiteral("PLAIN"), QStringLiteral("LOGIN"), QStringLiteral("CRAM-MD5")} << Wrong
            << true
            << L{QStringLiteral("PLAIN:fail"), QStringLiteral("LOGIN:fail"), QStringLiteral("CRAM-MD5:fail")}
            << QByteArray() << false;
        // With no AUTH offered and none required, the client sends without authenticating and
        // reports an empty mechanism.
        QTest::newRow("no AUTH and none needed") << L{} << PassPhrase << false << L{} << QByteArray() << true;
    }

    void mechanismChoice()
    {
        QFETCH(QStringList, announced);
        QFETCH(QByteArray, password);
        QFETCH(bool, authRequired);
        QFETCH(QStringList, attempts);
        QFETCH(QByteArray, chosen);
        QFETCH(bool, sent);
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);
        if (announced.contains(QStringLiteral("SKEY")) && !DigestOf("MD4", "x"))
            QSKIP("this OpenSSL has no MD4");
        // smtps with the localhost certificate, so TLS succeeds and only authentication varies
        // from row to row.
        QJsonObject Config = ServerConfig(QStringLiteral("smtps"), Certificates.Localhost);
        Config.insert(QStringLiteral("mechanisms"), JsonList(announced));
        Config.insert(QStringLiteral("auth_required"), authRequired);
        QVERIFY2(Server.Start(Config), qPrintable(Server.Error));

        // The line that starts with a dot checks that dot-stuffing is undone by the server: the
        // message must arrive byte for byte as given.
        const QByteArray Message = "Subject: test\r\n\r\nfirst line\r\n.a line with a dot\r\n";
        auto Client = MakeClient(QStringLiteral("localhost"), Server.Port, password);
        QVERIFY2(Client->Connect(), qPrintable(Client->Error()));
        // Send carries out authentication as well as delivery, so a failed login shows up here as
        // false.
        QCOMPARE(Client->Send(Sender, Recipient, Message), sent);
        QCOMPARE(Client->AuthenticatedWith(), chosen);
        Client->Disconnect();
        // Disconnect must still sign off with QUIT after a Send that failed, so quit is the last
        // event the server saw.
        QCOMPARE(Server.Events().last().value(QStringLiteral("event")).toString(), QStringLiteral("quit"));
        QCOMPARE(Server.AuthAttempts(), attempts);
        const QList<QByteArray> Received = Server.Messages();
        QCOMPARE(Received.size(), sent ? 1 : 0);
        // On failure no message may arrive, and the failure is reported against the sender, not as
        // a TLS or protocol error.
        if (sent)
            QCOMPARE(Received.first(), Message);
        else
            QCOMPARE(Client->Failure(), SmtpFailure::Sender);
    }

    void connectionFailures_data()
    {
        // error is a fragment expected inside the client's error text; an empty fragment matches
        // any text.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<SmtpFailure>("failure");
        QTest::addColumn<QString>("error");
        QTest::newRow("certificate for another host name")
            << QStringLiteral("smtps") << QStringLiteral("otherhost") << SmtpFailure::Certificate
            << QStringLiteral("hostname mismatch");
        QTest::newRow("certificate of an untrusted authority")
            << QStringLiteral("smtps") << QStringLiteral("untrusted") << SmtpFailure::Certificate
            << QStringLiteral("unable to get local issuer certificate");
        QTest::newRow("expired certificate")
            << QStringLiteral("smtps") << QStringLiteral("expired") << SmtpFailure::Certificate
            << QStringLiteral("certificate has expired");
        // A plain server does not answer the TLS handshake with TLS, which counts as a TLS failure
        // and not a connect failure.
        QTest::newRow("server without TLS")
            << QStringLiteral("plain") << QStringLiteral("localhost") << SmtpFailure::Tls << QString();
        // The server negotiates TLS 1.1 with a client that allows it.
        QTest::newRow("server with TLS 1.1 at most")
            << QStringLiteral("tls-1.1") << QStringLiteral("localhost") << SmtpFailure::Tls << QString();
        // silent-tcp accepts the connection but never answers the handshake; silent-tls completes
        // TLS but never sends the SMTP greeting. Both must end by the reply wait.
        QTest::newRow("no TLS answer") << QStringLiteral("silent-tcp") << QStringLiteral("localhost")
                                       << SmtpFailure::Timeout << QString();
        QTest::newRow("no greeting") << QStringLiteral("silent-tls") << QStringLiteral("localhost")
                                     << SmtpFailure::Timeout << QString();
        // An empty mode means no server is started; the port is one no one listens on.
        QTest::newRow("nobody listening") << QString() << QString() << SmtpFailure::Connect << QString();
    }

    void connectionFailures()
    {
        QFETCH(QString, mode);
        QFETCH(QString, certificate);
        QFETCH(SmtpFailure, failure);
        QFETCH(QString, error);
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);
        quint16 Port = 0;
        if (mode.isEmpty()) {
            // The listener exists only inside this block, so its port was just bound and is free
            // again when the client connects, giving a refused connection.
            QTcpServer Closed;
            QVERIFY(Closed.listen(QHostAddress::LocalHost));
            Port = Closed.serverPort();
        } else {
            // Maps the certificate column to the files made in initTestCase; all are served on the
            // same localhost port.
            const QMap<QString, QString> Files = {{QStringLiteral("localhost"), Certificates.Localhost},
                                                  {QStringLiteral("otherhost"), Certificates.OtherHost},
                                                  {QStringLiteral("untrusted"), Certificates.Untrusted},
                                                  {QStringLiteral("expired"), Certificates.Expired}};
            QVERIFY2(Server.Start(ServerConfig(mode, Files.value(certificate))), qPrintable(Server.Error));
            Port = Server.Port;
        }

        // Counted before the client exists and again after its scope ends, so any socket the
        // failed client leaves open makes the counts differ.
        const int Sockets = OpenSocketCount();
        {
            auto Client = MakeClient(QStringLiteral("localhost"), Port, PassPhrase,
                                     failure == SmtpFailure::Timeout ? 1500 : 10000);
            QVERIFY(!Client->Connect());
            QVERIFY(!Client->Connected());
            QCOMPARE(Client->Failure(), failure);
            QVERIFY2(Client->Error().contains(error), qPrintable(Client->Error()));
            // Send on a client whose Connect failed must fail as well and must not reconnect on
            // its own.
            QVERIFY(!Client->Send(Sender, Recipient, "Subject: x\r\n\r\nx\r\n"));
        }
        // The client has been destroyed by now, so every socket it opened must be closed.
        QCOMPARE(OpenSocketCount(), Sockets);
        QVERIFY(Server.Messages().isEmpty());
    }

    // No server holds a session longer than its deadline, however it keeps
    // the client busy; a server that asks after the cancel ends it at once.
    void sessionEndsInTime_data()
    {
        // answers lists the SASL lines the server recorded from the client; "*" is the client's
        // cancel of the exchange.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("mechanism");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<SmtpFailure>("failure");
        QTest::addColumn<QStringList>("answers"); // what the client said to the challenges
        const QString Answer = QStringLiteral("answer");
        const QString Cancel = QStringLiteral("*");
        // The server keeps sending 334 challenges; PLAIN answers once, and the next challenge is
        // met with a cancel.
        QTest::newRow("334 for ever") << QStringLiteral("auth-forever") << QStringLiteral("PLAIN") << true
                                      << SmtpFailure::Protocol << QStringList{Answer, Cancel};
        // The endless mechanism would answer for ever; the client stops after MaxSaslChallenges
        // answers and cancels.
        QTest::newRow("334 for ever to a mechanism that always answers")
            << QStringLiteral("auth-forever") << QStringLiteral("X-ENDLESS") << true << SmtpFailure::Protocol
            << QStringList(MaxSaslChallenges, Answer) + QStringList{Cancel};
        // drip sends its replies a byte at a time, so each reply wait is met but the greeting
        // takes too long in all; Connect itself fails with Timeout.
        QTest::newRow("one byte per second") << QStringLiteral("drip") << QStringLiteral("PLAIN") << false
                                             << SmtpFailure::Timeout << QStringList();
        // The whole message is sent but the answer to its end never comes.
        QTest::newRow("DATA stalled") << QStringLiteral("stall-data") << QStringLiteral("PLAIN") << true
                                      << SmtpFailure::Timeout << QStringList();
    }

    void sessionEndsInTime()
    {
        QFETCH(QString, mode);
        QFETCH(QString, mechanism);
        QFETCH(bool, connects);
        QFETCH(SmtpFailure, failure);
        QFETCH(QStringList, answers);
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);
        QJsonObject Config = ServerConfig(mode, Certificates.Localhost);
        // LOGIN is offered second, so the check on AuthAttempts below shows the client did not go
        // on to another mechanism once the session ended.
        Config.insert(QStringLiteral("mechanisms"), JsonList({mechanism, QStringLiteral("LOGIN")}));
        QVERIFY2(Server.Start(Config), qPrintable(Server.Error));

        const int Sockets = OpenSocketCount();
        // Each reply of the dripping server comes within the reply wait; only
        // the deadline stops the whole.
        constexpr int DeadlineMs = 5000;
        QElapsedTimer Elapsed;
        Elapsed.start();
        {
            // A reply wait of a minute means only the 5 s DeliveryMs can end these sessions within
            // the time limit checked below.
            auto Client = MakeClient(QStringLiteral("localhost"), Server.Port, PassPhrase, 60000);
            Client->Waits.DeliveryMs = DeadlineMs;
            // Replacing every registered mechanism with the endless one makes it the only choice
            // the client has.
            if (mechanism == u"X-ENDLESS") {
                Client->SaslMechanisms.clear();
                Client->SaslMechanisms.push_back(std::make_unique<EndlessMechanism>());
            }
            // Whether Connect succeeds depends on the mode: only drip fails before the greeting is
            // complete.
            QCOMPARE(Client->Connect(), connects);
            if (connects)
                QVERIFY(!Client->Send(Sender, Recipient, "Subject: x\r\n\r\nx\r\n"));
            QCOMPARE(Client->Failure(), failure);
            QVERIFY(!Client->Connected());
            Client->Disconnect();
        }
        // Room for a loaded machine; a wait that is not cut short takes a minute.
        QVERIFY2(Elapsed.elapsed() < DeadlineMs + 15000, qPrintable(QString::number(Elapsed.elapsed())));
        // The session ended on its own deadline, yet the client must still have closed its socket.
        QCOMPARE(OpenSocketCount(), Sockets);

        // Said gathers the SASL lines the client sent, and DataEnded records whether the server
        // saw the end of a message.
        QStringList Said;
        bool DataEnded = false;
        for (const QJsonObject &Event : Server.Events()) {
            if (Event.value(QStringLiteral("event")).toString() == u"sasl")
                Said.append(Event.value(QStringLiteral("text")).toString());
            // DataEnded is true only in the stall-data row, which shows the timeout there came
            // while waiting for the reply to the message end, not while sending.
            DataEnded = DataEnded || Event.value(QStringLiteral("event")).toString() == u"data-end";
        }
        QCOMPARE(Said, answers);
        // Only the first mechanism is tried: the session is over after it.
        if (mode == u"auth-forever")
            QCOMPARE(Server.AuthAttempts(), QStringList(mechanism + QStringLiteral(":fail")));
        // Only the stall-data row may have got as far as the end of a message.
        QCOMPARE(DataEnded, mode == u"stall-data");
    }

    // A server may check the whole message before it answers its end: that
    // answer may come after the reply wait, and only the session's deadline
    // ends the wait for it.
    void messageEndAnsweredLate_data()
    {
        // The server answers the message end 4 s late; deliveryMs is the session deadline set on
        // the client.
        QTest::addColumn<int>("deliveryMs");
        QTest::addColumn<bool>("sent");
        // 60 s covers the 4 s delay, so the client must keep waiting past its 2 s reply wait and
        // the message is delivered.
        QTest::newRow("after the reply wait, within the deadline") << 60000 << true;
        // With a 3 s deadline the deadline runs out before the answer at 4 s, so Send fails with
        // Timeout.
        QTest::newRow("after the deadline") << 3000 << false;
    }

    void messageEndAnsweredLate()
    {
        QFETCH(int, deliveryMs);
        QFETCH(bool, sent);
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);
        constexpr int ReplyMs = 2000;
        QJsonObject Config = ServerConfig(QStringLiteral("slow-data-end"), Certificates.Localhost);
        // 2 * 2000 / 1000.0 gives 4.0 seconds: twice the reply wait, so the answer is always later
        // than a single reply wait allows.
        Config.insert(QStringLiteral("data_end_seconds"), 2 * ReplyMs / 1000.0);
        QVERIFY2(Server.Start(Config), qPrintable(Server.Error));

        auto Client = MakeClient(QStringLiteral("localhost"), Server.Port, PassPhrase, ReplyMs);
        // This sets the session's deadline for the row.
        Client->Waits.DeliveryMs = deliveryMs;
        QVERIFY2(Client->Connect(), qPrintable(Client->Error()));
        QCOMPARE(Client->Send(Sender, Recipient, "Subject: x\r\n\r\nx\r\n"), sent);
        // On success Failure must be None, so a failure value left over from a stage that was
        // retried would show up here.
        QCOMPARE(Client->Failure(), sent ? SmtpFailure::None : SmtpFailure::Timeout);
        Client->Disconnect();
        // The whole message went out in both; only a session still in step
        // signs off.
        QStringList Seen;
        // Seen keeps only the data-end and quit events, in the order the server recorded them.
        for (const QJsonObject &Event : Server.Events()) {
            const QString Kind = Event.value(QStringLiteral("event")).toString();
            if (Kind == u"data-end" || Kind == u"quit")
                Seen.append(Kind);
        }
        // After a timeout the session is out of step, so no QUIT is sent and the server sees only
        // the end of the data.
        const QStringList Expected = sent ? QStringList{QStringLiteral("data-end"), QStringLiteral("quit")}
                                          : QStringList{QStringLiteral("data-end")};
        QCOMPARE(Seen, Expected);
    }

    // Most systems refuse TLS below 1.2 anyway; under a configuration that
    // allows it, only the client's own floor stands between it and TLS 1.1.
    void oldTlsRefusedWhereTheSystemAllowsIt()
    {
        // First a control run with the openssl command proves that this configuration does allow
        // TLS 1.1. Then the client runs as a separate process under the same configuration, and it
        // must refuse the session with a TLS failure.
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);
        QTemporaryDir Dir;
        QVERIFY(Dir.isValid());
        const QString Lenient = Dir.filePath(QStringLiteral("lenient.cnf"));
        {
            QFile Config(Lenient);
            QVERIFY(Config.open(QIODevice::WriteOnly));
            // The configuration lowers the system default to TLS 1.0 and security level 0, which
            // is what lets the control below negotiate TLS 1.1.
            Config.write("openssl_conf = lenient_init\n"
                         "[lenient_init]\nssl_conf = lenient_ssl\n"
                         "[lenient_ssl]\nsystem_default = lenient_defaults\n"
                         "[lenient_defaults]\nMinProtocol = TLSv1\nCipherString = DEFAULT:@SECLEVEL=0\n");
        }
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        // OPENSSL_CONF is set only in the child processes' environment; this test process keeps
        // its own OpenSSL settings.
        Environment.insert(QStringLiteral("OPENSSL_CONF"), Lenient);
        // The tls-1.1 server accepts no protocol above TLS 1.1.
        QVERIFY2(Server.Start(ServerConfig(QStringLiteral("tls-1.1"), Certificates.Localhost)),
                 qPrintable(Server.Error));
        const QString Port = QString::number(Server.Port);

        // The same OpenSSL under this configuration does speak TLS 1.1 to the server.
        QProcess Control;
        Control.setProcessEnvironment(Environment);
        Control.setProcessChannelMode(QProcess::MergedChannels);
        // -tls1_1 forces that version, and -verify_return_error makes a failed certificate check
        // end the run with a nonzero exit code.
        Control.start(QStandardPaths::findExecutable(QStringLiteral("openssl")),
                      {QStringLiteral("s_client"), QStringLiteral("-connect"),
                       QStringLiteral("127.0.0.1:") + Port, QStringLiteral("-servername"),
                       QStringLiteral("localhost"), QStringLiteral("-CAfile"), Certificates.CaFile,
                       QStringLiteral("-verify_return_error"), QStringLiteral("-tls1_1"),
                       QStringLiteral("-brief")});
        // Closing stdin gives s_client end of input, so it exits after the handshake instead of
        // waiting for input.
        Control.closeWriteChannel();
        QVERIFY(Control.waitForFinished(20000));
        const QByteArray ControlOutput = Control.readAll();
        // Exit code 0 and the printed protocol version together show the handshake finished at TLS
        // 1.1.
        QVERIFY2(Control.exitCode() == 0 && ControlOutput.contains("Protocol version: TLSv1.1"),
                 ControlOutput.constData());

        QProcess Probe;
        Probe.setProcessEnvironment(Environment);
        // The arguments are host, port, CA file and one more value, passed in that order to the
        // connect helper that SMTP_CONNECT names.
        Probe.start(QStringLiteral(SMTP_CONNECT),
                    {QStringLiteral("localhost"), Port, Certificates.CaFile, QStringLiteral("3000")});
        QVERIFY(Probe.waitForFinished(30000));
        // The helper's output begins with the numeric failure code and a space; trimmed drops the
        // line end.
        const QByteArray Said = Probe.readAllStandardOutput().trimmed();
        QCOMPARE(Probe.exitStatus(), QProcess::NormalExit);
        QVERIFY2(Probe.exitCode() == 1, Said.constData());
        // The code at the start of the output must be the number of SmtpFailure::Tls, not some
        // other failure.
        QVERIFY2(Said.startsWith(QByteArray::number(static_cast<int>(SmtpFailure::Tls)) + ' '),
                 Said.constData());
        // The server records a tls event for each handshake it completes.
        QStringList Versions;
        for (const QJsonObject &Event : Server.Events()) {
            if (Event.value(QStringLiteral("event")).toString() == u"tls")
                Versions.append(Event.value(QStringLiteral("version")).toString());
        }
        // Exactly one TLS 1.1 handshake, the control's: the client's attempt never completed a
        // handshake.
        QCOMPARE(Versions, QStringList(QStringLiteral("TLSv1.1")));
    }

    void systemAuthoritiesByDefault()
    {
        // The server presents the localhost certificate, signed by the test's own authority.
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);
        QVERIFY2(Server.Start(ServerConfig(QStringLiteral("smtps"), Certificates.Localhost)),
                 qPrintable(Server.Error));
        auto Client = MakeClient(QStringLiteral("localhost"), Server.Port, PassPhrase);
        // With no CA file given, the client has to rely on the system's trusted authorities.
        Client->CaFile.clear();
        // The system trusts many authorities, the test's own not among them.
        QVERIFY(!Client->Connect());
        // The failure must be a certificate failure, and the message must name the issuer that
        // could not be found.
        QCOMPARE(Client->Failure(), SmtpFailure::Certificate);
        QVERIFY2(Client->Error().contains(QStringLiteral("unable to get local issuer certificate")),
                 qPrintable(Client->Error()));
    }

    void serverClosesAfterEhlo()
    {
        // close-after-ehlo answers EHLO and then drops the connection.
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);
        QVERIFY2(Server.Start(ServerConfig(QStringLiteral("close-after-ehlo"), Certificates.Localhost)),
                 qPrintable(Server.Error));
        const int Sockets = OpenSocketCount();
        {
            auto Client = MakeClient(QStringLiteral("localhost"), Server.Port, PassPhrase);
            QVERIFY2(Client->Connect(), qPrintable(Client->Error()));
            // EHLO succeeded before the close, so the announced mechanisms are already known.
            QCOMPARE(Client->AnnouncedMechanisms(), (QList<QByteArray>{"PLAIN", "LOGIN"}));
            QVERIFY(!Client->Send(Sender, Recipient, "Subject: x\r\n\r\nx\r\n"));
            // Closed, not Timeout: the client notices the dropped connection instead of waiting
            // out the reply time.
            QCOMPARE(Client->Failure(), SmtpFailure::Closed);
            QVERIFY(!Client->Connected());
        }
        // The client must close its own end of the connection that the server dropped.
        QCOMPARE(OpenSocketCount(), Sockets);
    }

    void heloWhenEhloIsRefused()
    {
        // EHLO is refused and no authentication is needed, so a HELO session without AUTH can
        // still deliver.
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);
        QJsonObject Config = ServerConfig(QStringLiteral("smtps"), Certificates.Localhost);
        // refuse_ehlo makes the server reject EHLO and accept HELO.
        Config.insert(QStringLiteral("refuse_ehlo"), true);
        // HELO announces no extensions, so there can be no AUTH; with it required the delivery
        // could not succeed.
        Config.insert(QStringLiteral("auth_required"), false);
        QVERIFY2(Server.Start(Config), qPrintable(Server.Error));
        auto Client = MakeClient(QStringLiteral("localhost"), Server.Port, PassPhrase);
        QVERIFY2(Client->Connect(), qPrintable(Client->Error()));
        // A HELO reply carries no capabilities, so no mechanisms are known.
        QVERIFY(Client->AnnouncedMechanisms().isEmpty());
        QVERIFY2(Client->Send(Sender, Recipient, "Subject: x\r\n\r\nx\r\n"), qPrintable(Client->Error()));
        QStringList Hellos;
        for (const QJsonObject &Event : Server.Events()) {
            // Each hello event is written as "command name" so the sequence of greetings can be
            // compared as one list.
            if (Event.value(QStringLiteral("event")).toString() == QStringLiteral("hello"))
                Hellos.append(Event.value(QStringLiteral("command")).toString() + u' ' +
                              Event.value(QStringLiteral("name")).toString());
        }
        // The fallback uses the same HeloName that MakeClient set, and comes only after EHLO was
        // tried.
        QCOMPARE(Hellos, (QStringList{QStringLiteral("EHLO dom"), QStringLiteral("HELO dom")}));
        QCOMPARE(Server.Messages().size(), 1);
    }

    void hostNameSentAndChecked_data()
    {
        // sni is the name the server should see in the handshake; empty means none.
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("sni");
        // A name is both sent as SNI and matched against the certificate.
        QTest::newRow("name") << QStringLiteral("localhost") << QStringLiteral("localhost");
        // An address is checked against the certificate's addresses and not sent as SNI.
        QTest::newRow("address") << QStringLiteral("127.0.0.1") << QString();
    }

    void hostNameSentAndChecked()
    {
        // The localhost certificate is expected to pass for both the name and 127.0.0.1.
        QFETCH(QString, host);
        QFETCH(QString, sni);
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);
        QVERIFY2(Server.Start(ServerConfig(QStringLiteral("smtps"), Certificates.Localhost)),
                 qPrintable(Server.Error));
        auto Client = MakeClient(host, Server.Port, PassPhrase);
        QVERIFY2(Client->Connect(), qPrintable(Client->Error()));
        QVERIFY2(Client->Send(Sender, Recipient, "Subject: x\r\n\r\nx\r\n"), qPrintable(Client->Error()));
        // Exactly one handshake with the expected name, or none at all for an address.
        QCOMPARE(SniNames(Server), sni.isEmpty() ? QStringList() : QStringList{sni});
    }

    // The system's resolver gives every family's addresses: a server with
    // only an IPv6 address is reachable. Addresses in their numeric form
    // stand for names that resolve to them alone.
    void systemHostLookup_data()
    {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QList<QHostAddress>>("addresses");
        // A numeric address needs no lookup, so each row expects exactly that one address back.
        QTest::newRow("IPv6 only") << QByteArray("::1") << QList{QHostAddress(QHostAddress::LocalHostIPv6)};
        QTest::newRow("IPv4 only") << QByteArray("127.0.0.1") << QList{QHostAddress(QHostAddress::LocalHost)};
    }

    void systemHostLookup()
    {
        QFETCH(QByteArray, host);
        QFETCH(QList<QHostAddress>, addresses);
        QCOMPARE(SystemHostLookup(host), addresses);
    }

    // The lookup is part of the connection: it shares the connect time and
    // the session's deadline, whatever the resolver does, and the server is
    // still known by its name. Each address found is tried in turn.
    void hostLookup_data()
    {
        // lookup selects an entry from the Lookups map in hostLookup; connectMs and deliveryMs
        // become the client's connect wait and session deadline.
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<int>("connectMs");
        QTest::addColumn<int>("deliveryMs");
        QTest::addColumn<SmtpFailure>("failure");
        QTest::addColumn<QString>("sni");
        const QString Localhost = QStringLiteral("localhost");
        const int Long = 60000;
        // Localhost resolved normally; SNI carries the host name.
        QTest::newRow("the system's resolver")
            << Localhost << QStringLiteral("system") << Long << Long << SmtpFailure::None << Localhost;
        QTest::newRow("the system's resolver, a server with only an IPv6 address")
            << Localhost << QStringLiteral("system, IPv6 only") << Long << Long << SmtpFailure::None
            << Localhost;
        // The first address refuses at once, and the client goes on to the next, which is the
        // server.
        QTest::newRow("an address that refuses, then the server")
            << Localhost << QStringLiteral("refused first") << Long << Long << SmtpFailure::None << Localhost;
        // The first has half the time, and the server the rest.
        QTest::newRow("an address that never answers, then the server")
            << Localhost << QStringLiteral("unanswered first") << 2000 << Long << SmtpFailure::None
            << Localhost;
        // The lookup leads to the real server, but the certificate does not name mail.lumera.test,
        // so the check fails on the name and SNI still carries that name.
        QTest::newRow("the certificate checked against the name, not the address")
            << QStringLiteral("mail.lumera.test") << QStringLiteral("to the server") << Long << Long
            << SmtpFailure::Certificate << QStringLiteral("mail.lumera.test");
        // An empty address list means there is nothing to try, which counts as a connect failure
        // and involves no TLS.
        QTest::newRow("no address") << Localhost << QStringLiteral("nothing") << Long << Long
                                    << SmtpFailure::Connect << QString();
        // connectMs of 1 s and a long deadline: the connect wait alone must end the lookup.
        QTest::newRow("a lookup that never returns")
            << Localhost << QStringLiteral("never") << 1000 << Long << SmtpFailure::Timeout << QString();
        // Here the 1 s deadline is shorter than the connect wait and must be what ends it.
        QTest::newRow("a lookup that never returns, the deadline first")
            << Localhost << QStringLiteral("never") << Long << 1000 << SmtpFailure::Timeout << QString();
        // The lookup returns only after the client gives up at 500 ms, so its answer must be
        // ignored.
        QTest::newRow("a lookup that returns too late")
            << Localhost << QStringLiteral("late") << 500 << Long << SmtpFailure::Timeout << QString();
    }

    void hostLookup()
    {
        QFETCH(QString, host);
        QFETCH(QString, lookup);
        QFETCH(int, connectMs);
        QFETCH(int, deliveryMs);
        QFETCH(SmtpFailure, failure);
        QFETCH(QString, sni);
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);
        QJsonObject Config = ServerConfig(QStringLiteral("smtps"), Certificates.Localhost);
        if (lookup == u"system, IPv6 only") {
            // A listener on the IPv6 loopback shows whether this machine has one; it closes when
            // the block ends.
            QTcpServer Probe;
            if (!Probe.listen(QHostAddress::LocalHostIPv6))
                QSKIP("no IPv6 loopback here");
            // The server is told to listen on the IPv6 loopback only, so the lookup must reach it
            // by that family.
            Config.insert(QStringLiteral("host"), QStringLiteral("::1"));
        }
        QVERIFY2(Server.Start(Config), qPrintable(Server.Error));
        // The address the server listens on; the lookups below put it last or alone.
        const QHostAddress Served(QHostAddress::LocalHost);
        // Nothing listens there: the server is bound to 127.0.0.1 alone.
        const QHostAddress Refusing(QStringLiteral("127.0.0.2"));
        // A listener whose queue is full: the system drops every new
        // connection's first packet, as a host that is gone does.
        const QHostAddress Unanswered(QStringLiteral("127.0.0.3"));
        QTcpServer Full;
        QTcpSocket Queued;
        if (lookup == u"unanswered first") {
            // A backlog of 0 together with the one queued connection below fills the queue, so
            // later connections to this address get no answer.
            Full.setListenBacklogSize(0);
            QVERIFY(Full.listen(Unanswered, Server.Port));
            // This connection takes the only place in the queue; it stays open for the whole row.
            Queued.connectToHost(Unanswered, Server.Port);
            QVERIFY(Queued.waitForConnected(10000));
        }
        // The late lookup returns once the connection has given up on it (or
        // after half a minute, should it wait), and says when it has, into a
        // connection long gone.
        const auto GivenUp = std::make_shared<std::atomic<bool>>(false);
        const auto Returned = std::make_shared<std::atomic<bool>>(false);
        // The system row passes a default-constructed HostLookup, and its data row expects a
        // normal session with SNI localhost; the other entries return fixed lists. The lambdas
        // capture the addresses and the shared flags by value.
        const QMap<QString, HostLookup> Lookups = {
            {QStringLiteral("system"), HostLookup()},
            {QStringLiteral("system, IPv6 only"), [](const QByteArray &) { return SystemHostLookup("::1"); }},
            {QStringLiteral("refused first"),
             [=](const QByteArray &) {
                 return QList{Refusing, Served};
             }},
            {QStringLiteral("unanswered first"),
             [=](const QByteArray &) {
                 return QList{Unanswered, Served};
             }},
            {QStringLiteral("to the server"), [=](const QByteArray &) { return QList{Served}; }},
            {QStringLiteral("nothing"), [](const QByteArray &) { return QList<QHostAddress>(); }},
            {QStringLiteral("never"),
             [](const QByteArray &) -> QList<QHostAddress> {
                 // Sleeps for ever: only the client's own waits can end the connection attempt.
                 for (;;)
                     std::this_thread::sleep_for(std::chrono::hours(1));
             }},
            {QStringLiteral("late"),
             [=](const QByteArray &) {
                 // Up to 3000 steps of 10 ms, so the late lookup returns at most about 30 s later,
                 // or as soon as GivenUp is set.
                 for (int Waited = 0; Waited < 3000 && !GivenUp->load(); ++Waited)
                     std::this_thread::sleep_for(std::chrono::milliseconds(10));
                 // The flags are held by shared pointers, so this store is still valid after the
                 // client and the map are gone.
                 Returned->store(true);
                 return QList{Served};
             }},
        };

        const int Sockets = OpenSocketCount();
        QElapsedTimer Elapsed;
        Elapsed.start();
        {
            // The host is the name the client knows the server by; Lookup decides which addresses
            // it gets.
            auto Client = MakeClient(host, Server.Port, PassPhrase);
            Client->Waits.ConnectMs = connectMs;
            Client->Waits.DeliveryMs = deliveryMs;
            // value returns a default HostLookup for a key not in the map; every row's key is
            // present.
            Client->Lookup = Lookups.value(lookup);
            const bool Connected = Client->Connect();
            // Given up on, not waited for.
            QVERIFY(!Returned->load());
            // Tells the late lookup to return now rather than after its full 30 s.
            GivenUp->store(true);
            QCOMPARE(Client->Failure(), failure);
            // Connect succeeds exactly in the rows whose expected failure is None.
            QCOMPARE(Connected, failure == SmtpFailure::None);
            if (Connected)
                QVERIFY2(Client->Send(Sender, Recipient, "Subject: x\r\n\r\nx\r\n"),
                         qPrintable(Client->Error()));
            Client->Disconnect();
        }
        // Room for a loaded machine; a lookup waited for would hold on for ever.
        if (failure == SmtpFailure::Timeout)
            QVERIFY2(Elapsed.elapsed() < qMin(connectMs, deliveryMs) + 10000,
                     qPrintable(QString::number(Elapsed.elapsed())));
        // Every address tried, including the refused and unanswered ones, must have had its socket
        // closed.
        QCOMPARE(OpenSocketCount(), Sockets);
        // Only handshakes that reached the server send SNI, so rows that fail before TLS expect
        // none.
        QCOMPARE(SniNames(Server), sni.isEmpty() ? QStringList() : QStringList{sni});
        QCOMPARE(Server.Messages().size(), failure == SmtpFailure::None ? 1 : 0);
        // Waits up to 20 s for the abandoned lookup to finish, so it does not outlast the row.
        if (lookup == u"late")
            QTRY_VERIFY_WITH_TIMEOUT(Returned->load(), 20000);
    }
};

// A test main without a GUI: the client needs only a core application and its event loop.
QTEST_GUILESS_MAIN(TestSmtp)
#include "tst_smtp.moc"
