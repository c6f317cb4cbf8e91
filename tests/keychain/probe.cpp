// Reads the mail settings as the program does and compares them with the
// four expected values given on standard input, one a line. Prints which
// value differs, never a value itself.

#include "mail/MailSettingsStore.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    QTextStream Input(stdin);
    const QString Server = Input.readLine();
    const QString Account = Input.readLine();
    const QString Password = Input.readLine();
    const QString Organiser = Input.readLine();

    const MailSettings Read = ReadMailSettings();
    int Failures = 0;
    auto Check = [&](bool Same, const char *What) {
        if (!Same) {
            std::fprintf(stderr, "FAIL: %s differs\n", What);
            ++Failures;
        }
    };
    Check(Read.Server == Server, "server");
    Check(Read.Account == Account, "account");
    Check(Read.Password == Password, "password");
    Check(Read.Organiser == Organiser, "organiser");
    Check(Read.Port == 465 && Read.CaFile.isEmpty(), "port or authorities file");
    Check(Read.IsComplete(), "completeness");
    Check(OrganiserAddress() == Organiser, "organiser address alone");
    return Failures == 0 ? 0 : 1;
}
