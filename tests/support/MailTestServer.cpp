/*
 * Supports mail tests that run a real SMTP server as a child process. A python3 that can import
 * aiosmtpd is probed once and cached, and TestCertificates uses the openssl command to build an
 * authority, a foreign authority and four server certificates in its own temporary folder.
 * MailTestServer::Start gives a fresh output folder, sends the JSON configuration as one line on
 * the script's standard input, and waits for "READY <port>" on its standard output. Afterwards
 * Events, AuthAttempts and Messages read the files the server writes into that folder:
 * events.jsonl and message-N.eml.
 */
#include "support/MailTestServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

namespace {

// The test directory is a compile-time macro joined to the literal, so both script paths are fixed
// when the tests are built.
const QString ServerScript = QStringLiteral(LUMERA_TESTS_DIR "/smtpserver/server.py");
const QString ParserScript = QStringLiteral(LUMERA_TESTS_DIR "/smtpserver/parse_message.py");

} // namespace

QString MailTestPython()
{
    // The lambda runs only on the first call, and every later call returns its result, an empty
    // one included, so a probe that failed is not retried in this process.
    static const QString Found = [] {
        const QString Python = QStringLiteral("/usr/bin/python3");
        if (!QFileInfo(Python).isExecutable())
            return QString();
        QProcess Probe;
        // The import exits with code 0 only when the module can be loaded by that interpreter.
        Probe.start(Python, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
        // A timeout, a crash or a nonzero exit all count as absent; kill and the second wait end
        // and reap a probe that is still running.
        if (!Probe.waitForFinished(20000) || Probe.exitStatus() != QProcess::NormalExit ||
            Probe.exitCode() != 0) {
            Probe.kill();
            Probe.waitForFinished();
            return QString();
        }
        return Python;
    }();
    return Found;
}

// This checks only that the module's file exists, without running Python, so it can tell an
// installed server whose probe failed from a machine without one.
bool MailTestServerInstalled()
{
    // Where the Debian package puts the module.
    return QFileInfo::exists(QStringLiteral("/usr/lib/python3/dist-packages/aiosmtpd/__init__.py"));
}

// Python is reported first; otherwise the certificates' own error is given, or a fixed message
// when their Error is empty.
QString MailTestServerTrouble(const TestCertificates &Certificates)
{
    if (MailTestPython().isEmpty())
        return QStringLiteral("/usr/bin/python3 -c \"import aiosmtpd\" did not succeed");
    return Certificates.Error.isEmpty() ? QStringLiteral("the test certificates were not made")
                                        : Certificates.Error;
}

// Each entry of /proc/self/fd is a link whose target names what the descriptor is, and sockets
// read "socket:[...]". QDir::System is needed because those targets are not real paths, and Qt
// lists such broken links only with that filter. Without /proc the result is -1.
int OpenSocketCount()
{
    const QDir Descriptors(QStringLiteral("/proc/self/fd"));
    if (!Descriptors.exists())
        return -1;
    int Count = 0;
    const QFileInfoList Entries =
        Descriptors.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &Entry : Entries) {
        if (Entry.symLinkTarget().contains(QStringLiteral("socket:[")))
            ++Count;
    }
    return Count;
}

// openssl is searched on PATH on every call. It runs in the temporary folder, so the relative file
// names in Arguments are read and written there. With channels merged, Error gets both output
// streams of a failed run.
bool TestCertificates::Run(const QStringList &Arguments)
{
    const QString OpenSsl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (OpenSsl.isEmpty()) {
        Error = QStringLiteral("no openssl command");
        return false;
    }
    QProcess Process;
    Process.setWorkingDirectory(Dir.path());
    Process.setProcessChannelMode(QProcess::MergedChannels);
    Process.start(OpenSsl, Arguments);
    if (!Process.waitForFinished(30000) || Process.exitStatus() != QProcess::NormalExit ||
        Process.exitCode() != 0) {
        Process.kill();
        Process.waitForFinished();
        Error = QStringLiteral("openssl ") + Arguments.join(u' ') + QStringLiteral(": ") +
                QString::fromLocal8Bit(Process.readAll());
        return false;
    }
    return true;
}

bool TestCertificates::Make()
{
    // Error is set by each failing step, and the certificate paths stay empty whenever Make
    // returns false.
    if (!Dir.isValid()) {
        Error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString Path = Dir.path() + u'/';
    // Succeeds only when the file opens and every byte is written.
    auto Write = [&](const QString &Name, const QByteArray &Text) {
        QFile File(Path + Name);
        return File.open(QIODevice::WriteOnly) && File.write(Text) == Text.size();
    };
    // A new P-256 elliptic-curve key, written unencrypted (-nodes) so that neither openssl nor the
    // server asks for a passphrase.
    const QStringList EcKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // A self-signed authority certificate with its key, valid for two days, marked critical as a
    // CA that may sign certificates and revocation lists.
    auto Authority = [&](const QString &Name, const QString &Subject) {
        return Run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + EcKey +
                   QStringList{QStringLiteral("-keyout"), Name + QStringLiteral(".key"),
                               QStringLiteral("-out"), Name + QStringLiteral(".pem"), QStringLiteral("-days"),
                               QStringLiteral("2"), QStringLiteral("-subj"), Subject,
                               QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                               QStringLiteral("-addext"),
                               QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    };
    // Pre-increment gives the four signed certificates serials 1001, 1002, 1003 and 1004, so no
    // two from the same authority share a serial.
    int Serial = 1000;
    // Writes Name.ext with the subject names and the server-only usage, then signs the single
    // server.csr with Issuer's key. Because of this, every server certificate carries the one key
    // in server.key.
    auto Sign = [&](const QString &Name, const QString &Issuer, const QString &Names, const QString &Days) {
        const QString Extensions = Name + QStringLiteral(".ext");
        return Write(Extensions, "subjectAltName=" + Names.toLatin1() +
                                     "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n") &&
               Run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                    QStringLiteral("server.csr"), QStringLiteral("-CA"), Issuer + QStringLiteral(".pem"),
                    QStringLiteral("-CAkey"), Issuer + QStringLiteral(".key"), QStringLiteral("-set_serial"),
                    QString::number(++Serial), QStringLiteral("-days"), Days, QStringLiteral("-extfile"),
                    Extensions, QStringLiteral("-out"), Name + QStringLiteral(".pem")});
    };
    // Covers both ways of reaching the server locally, by host name and by loopback address.
    const QString Local = QStringLiteral("DNS:localhost,IP:127.0.0.1");
    // The && chain stops at the first failure. Its order is required: both authorities and
    // server.csr must exist before any Sign uses them.
    const bool Made =
        Authority(QStringLiteral("ca"), QStringLiteral("/CN=Lumera Test CA")) &&
        Authority(QStringLiteral("foreign-ca"), QStringLiteral("/CN=Untrusted Test CA")) &&
        Run(QStringList{QStringLiteral("req")} + EcKey +
            QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                        QStringLiteral("server.csr"), QStringLiteral("-subj"),
                        QStringLiteral("/CN=localhost")}) &&
        Sign(QStringLiteral("localhost"), QStringLiteral("ca"), Local, QStringLiteral("2")) &&
        Sign(QStringLiteral("otherhost"), QStringLiteral("ca"), QStringLiteral("DNS:other.lumera.invalid"),
             QStringLiteral("2")) &&
        Sign(QStringLiteral("untrusted"), QStringLiteral("foreign-ca"), Local, QStringLiteral("2")) &&
        // A validity that ended before it began has expired whenever it is checked.
        Sign(QStringLiteral("expired"), QStringLiteral("ca"), Local, QStringLiteral("-1"));
    if (!Made)
        return false;
    // Absolute paths, stored only after every step has succeeded.
    CaFile = Path + QStringLiteral("ca.pem");
    Key = Path + QStringLiteral("server.key");
    Localhost = Path + QStringLiteral("localhost.pem");
    OtherHost = Path + QStringLiteral("otherhost.pem");
    Untrusted = Path + QStringLiteral("untrusted.pem");
    Expired = Path + QStringLiteral("expired.pem");
    return true;
}

QString MailTestServer::OutPath() const
{
    // Empty before the first Start.
    return Out ? Out->path() : QString();
}

MailTestServer::~MailTestServer()
{
    Stop();
}

bool MailTestServer::Start(QJsonObject Config)
{
    // A restart first ends any running child. Replacing Out destroys the previous QTemporaryDir,
    // which removes the earlier output folder with its events and messages.
    Stop();
    const QString Python = MailTestPython();
    Out = std::make_unique<QTemporaryDir>();
    if (Python.isEmpty() || !Out->isValid()) {
        Error = QStringLiteral("no Python with aiosmtpd, or no temporary folder");
        return false;
    }
    // Config is taken by value, so adding "out" leaves the caller's object unchanged.
    Config.insert(QStringLiteral("out"), OutPath());
    Process.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard error goes to a file in the output folder, so that a failed start can quote it.
    Process.setStandardErrorFile(OutPath() + QStringLiteral("/stderr.txt"));
    Process.start(Python, {ServerScript});
    if (!Process.waitForStarted(10000)) {
        Error = Process.errorString();
        return false;
    }
    // The script reads its whole configuration as one compact JSON line ended by a newline.
    Process.write(QJsonDocument(Config).toJson(QJsonDocument::Compact) + '\n');
    QByteArray Output;
    // Output can arrive in pieces, so reading continues until a full line is in, with up to 20
    // seconds for each piece.
    while (!Output.contains('\n')) {
        if (!Process.waitForReadyRead(20000)) {
            QFile Log(OutPath() + QStringLiteral("/stderr.txt"));
            Log.open(QIODevice::ReadOnly);
            Error = QStringLiteral("the server did not start: ") + QString::fromLocal8Bit(Log.readAll());
            Stop();
            return false;
        }
        Output += Process.readAllStandardOutput();
    }
    // Only exactly two words are accepted. For example, "READY 2525\n" gives Port 2525, while any
    // other first word, or a second word that is not a number, leaves 0 and fails.
    const QList<QByteArray> Words = Output.trimmed().split(' ');
    Port = Words.size() == 2 && Words.at(0) == "READY" ? static_cast<quint16>(Words.at(1).toUInt()) : 0;
    if (Port == 0) {
        Error = QStringLiteral("unexpected output: ") + QString::fromLocal8Bit(Output);
        Stop();
        return false;
    }
    return true;
}

void MailTestServer::Stop()
{
    // Does nothing when no child is running, so it can be called twice and from the destructor.
    if (Process.state() == QProcess::NotRunning)
        return;
    // Closing its standard input is the server's signal to end.
    Process.closeWriteChannel();
    // The child gets ten seconds to finish after its input closes before it is killed.
    if (!Process.waitForFinished(10000)) {
        Process.kill();
        Process.waitForFinished(10000);
    }
}

QList<QJsonObject> MailTestServer::Events() const
{
    QList<QJsonObject> Result;
    QFile File(OutPath() + QStringLiteral("/events.jsonl"));
    // Without an output folder or an events file the list is empty.
    if (!Out || !File.open(QIODevice::ReadOnly))
        return Result;
    const QList<QByteArray> Lines = File.readAll().split('\n');
    // Blank lines are skipped. A line that does not parse as a JSON object yields an empty object,
    // so the count still matches the lines.
    for (const QByteArray &Line : Lines) {
        if (!Line.trimmed().isEmpty())
            Result.append(QJsonDocument::fromJson(Line).object());
    }
    return Result;
}

// For example, an event with mechanism "PLAIN" and ok true gives "PLAIN:ok". An event without "ok"
// counts as ":fail".
QStringList MailTestServer::AuthAttempts() const
{
    QStringList Result;
    const QList<QJsonObject> All = Events();
    for (const QJsonObject &Event : All) {
        if (Event.value(QStringLiteral("event")).toString() == QStringLiteral("auth"))
            Result.append(Event.value(QStringLiteral("mechanism")).toString() +
                          (Event.value(QStringLiteral("ok")).toBool() ? QStringLiteral(":ok")
                                                                      : QStringLiteral(":fail")));
    }
    return Result;
}

QString MailTestServer::MessageFile(int Index) const
{
    // Index counts from 0 while the files count from 1, so Index 0 is message-1.eml.
    return OutPath() + QStringLiteral("/message-%1.eml").arg(Index + 1);
}

QList<QByteArray> MailTestServer::Messages() const
{
    QList<QByteArray> Result;
    // Files are read in order until the first one that cannot be opened, so a gap ends the list.
    // Without an output folder the list is empty.
    for (int I = 0; Out; ++I) {
        QFile File(MessageFile(I));
        if (!File.open(QIODevice::ReadOnly))
            return Result;
        Result.append(File.readAll());
    }
    return Result;
}

QJsonObject ParseMailMessage(const QString &File)
{
    QProcess Parser;
    Parser.start(MailTestPython(), {ParserScript, File});
    // A timeout or a nonzero exit gives an empty object, and so does a failed start when no Python
    // was found.
    if (!Parser.waitForFinished(20000) || Parser.exitCode() != 0) {
        Parser.kill();
        Parser.waitForFinished();
        return {};
    }
    return QJsonDocument::fromJson(Parser.readAllStandardOutput()).object();
}
