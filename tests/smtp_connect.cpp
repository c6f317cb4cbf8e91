// Connects once with the program's SMTP client and says how it went, for
// tests that need an OpenSSL set up for this process alone (OPENSSL_CONF is
// read once per process). Arguments: host, port, CA file, reply wait in ms.
// Prints the failure's number and the error text on one line; exits 0 when
// connected, 1 when not, 2 on wrong arguments.

#include "platform/smtp/SmtpClient.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    const QStringList Arguments = QCoreApplication::arguments();
    if (Arguments.size() != 5)
        return 2;
    SmtpClient Client;
    Client.Host = Arguments.at(1);
    Client.Port = static_cast<quint16>(Arguments.at(2).toUInt());
    Client.CaFile = Arguments.at(3);
    Client.HeloName = "dom";
    Client.Waits.ConnectMs = 10000;
    Client.Waits.ReplyMs = Arguments.at(4).toInt();
    const bool Connected = Client.Connect();
    std::printf("%d %s\n", static_cast<int>(Client.Failure()), qPrintable(Client.Error()));
    std::fflush(stdout);
    Client.Disconnect();
    return Connected ? 0 : 1;
}
