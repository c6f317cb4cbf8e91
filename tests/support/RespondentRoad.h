#pragma once

#include "app/TestUnit.h"
#include "mail/MailDelivery.h"
#include "results/ResultsFiles.h"
#include "support/ResultsReader.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>

class TestCertificates;

// One respondent of the fixed category on the whole road: what is typed, the
// answers given item by item, and the mail server that receives them.
namespace Road {

inline const QString Institution = QStringLiteral("Лицей №2");
inline const QString Respondent = QStringLiteral("К-17");
inline const QString Sender = QStringLiteral("sender@lumera.test");
inline const QString Organiser = QStringLiteral("organiser@lumera.test");
inline const QString Password = QStringLiteral("секрет");

// Answers every item of the fixed category with real clicks, item by item
// with "Далее", and leaves the last item on show. Fails the running test
// (QTest::currentTestFailed()) when the road does not go as it should.
void AnswerEveryItem(TTestForm &Test);

// Answers every item of every test of the category on show with real
// clicks and keys, item by item with "Далее" from the first item on, each
// choice varied with the item, and leaves the last item on show. Expected
// gets the answers that the results file must then hold, artifact by
// artifact. Fails the running test (QTest::currentTestFailed()) when the
// road does not go as it should.
void AnswerEveryTest(TTestForm &Test, QList<ReadArtifact> &Expected);

// Runs the program's own start-up and message loop (answers files to
// Folders) with Walk called once the loop runs. A walk that fails the test
// ends the loop with 1, a program that does not end within two minutes with
// 2; otherwise the program's own exit code comes back.
int RunProgramWalk(const std::function<void()> &Walk, const FolderSeam &Folders);

// The results file of that respondent, byte for byte.
QByteArray ExpectedResults();

// The test server's configuration: implicit TLS with a certificate for
// localhost, the sending account with PLAIN.
QJsonObject ServerConfig(const TestCertificates &Certificates);

// Delivery through the real mail code to the test server on Port.
class ServerMail final : public TResultsMail
{
public:
    ServerMail(quint16 Port, const QString &CaFile);
    MailSettings Settings;
    SmtpTimeouts Waits;
    HostLookup Lookup; // empty: the system's resolver
    DeliveryReport Report;
    bool Send(const QString &Organization, const QString &RespondentName, const QString &File) override;
    QString Organiser() const override { return Settings.Organiser; }
};

} // namespace Road
