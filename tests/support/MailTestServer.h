#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Debian's Python with aiosmtpd, or empty when it is not there.
QString MailTestPython();

// Whether Debian's python3-aiosmtpd is installed, as scripts/setup installs
// it (and so in CI): where it is, the test mail server must run.
bool MailTestServerInstalled();

// Sockets this process holds open, or -1 where that is not known.
int OpenSocketCount();

// Certificates for the mail tests, made with the openssl command in a
// temporary folder: a trusted authority, and server certificates for
// "localhost" and 127.0.0.1 (by it), for another host name (by it), for
// localhost by an authority nobody trusts, and an expired one.
class TestCertificates
{
public:
    bool Make();

    QString Error;
    QString CaFile;
    QString Key; // the key of every server certificate
    QString Localhost;
    QString OtherHost;
    QString Untrusted;
    QString Expired;

private:
    QTemporaryDir Dir;
    bool Run(const QStringList &Arguments);
};

// The SMTP server of tests/smtpserver/server.py, on 127.0.0.1, for the
// lifetime of the object. Config is the script's configuration; "out" is
// filled in.
class MailTestServer
{
public:
    MailTestServer() = default;
    ~MailTestServer();
    MailTestServer(const MailTestServer &) = delete;
    MailTestServer &operator=(const MailTestServer &) = delete;

    bool Start(QJsonObject Config);
    void Stop();

    quint16 Port = 0;
    QString Error;

    // What the server saw, in order: one object per event.
    QList<QJsonObject> Events() const;
    // Events of one kind, e.g. "auth" as "PLAIN:ok".
    QStringList AuthAttempts() const;
    // The raw messages it accepted, in order.
    QList<QByteArray> Messages() const;
    QString MessageFile(int Index) const;

private:
    QProcess Process;
    std::unique_ptr<QTemporaryDir> Out; // new for each start
    QString OutPath() const;
};

// A received message parsed with Python's email package (see
// tests/smtpserver/parse_message.py); empty on failure.
QJsonObject ParseMailMessage(const QString &File);

// Why the test mail server cannot run here: no Python that imports
// aiosmtpd, or the error of Certificates (made, or failed to be made).
QString MailTestServerTrouble(const TestCertificates &Certificates);

// In a test function that needs the test mail server, CanServe telling
// whether it can run here: when it cannot, the function skips where the
// server is not installed, and fails where it is, so that a probe that
// failed (a loaded machine, a broken package) cannot pass for a machine
// without the server.
#define LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates)                                                     \
    do {                                                                                                     \
        if (!(CanServe)) {                                                                                   \
            QVERIFY2(!MailTestServerInstalled(),                                                             \
                     qPrintable(QStringLiteral("python3-aiosmtpd is installed, yet the test SMTP server "    \
                                               "cannot run: ") +                                             \
                                MailTestServerTrouble(Certificates)));                                       \
            QSKIP("no test SMTP server here");                                                               \
        }                                                                                                    \
    } while (false)
