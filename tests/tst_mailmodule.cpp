#include "app/MailModule.h"
#include "app/MainUnit.h"
#include "app/TestUnit.h"
#include "mail/MailDelivery.h"
#include "mail/MailSettingsStore.h"
#include "model/Commons.h"
#include "platform/widgets/LabeledEdit.h"
#include "support/CatalogueFixture.h"
#include "support/FakeFrame.h"
#include "support/MailTestServer.h"
#include "support/ProgramFixture.h"
#include "support/RespondentRoad.h"
#include "support/ScriptedDialogs.h"
#include "support/TerminateRecorder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

// The mail module as the program finds it: this test lies beside the
// program and the module (see tests/CMakeLists.txt) and runs under
// tests/keychain/with_keyring.sh, which gives it folders of its own and,
// where it can, a credential store.
class TestMailModule : public QObject, ProgramFixture
{
    Q_OBJECT

    TestCertificates Certificates;
    bool CanServe = false;
    bool HasStore = false;
    MailTestServer Server;
    QTemporaryDir Files;

    // The settings file as lumera-mail-setup leaves it, with the test
    // server's port and authority.
    void WriteSettingsFile(const QString &Host, const QString &Account = Road::Sender)
    {
        QSettings Ini(MailSettingsFile(), QSettings::IniFormat);
        Ini.beginGroup(MailSettingsGroup());
        Ini.setValue(QStringLiteral("Server"), Host);
        Ini.setValue(QStringLiteral("Account"), Account);
        Ini.setValue(QStringLiteral("Organiser"), Road::Organiser);
        Ini.setValue(QStringLiteral("Port"), Server.Port);
        Ini.setValue(QStringLiteral("CaFile"), Certificates.CaFile);
        Ini.endGroup();
        Ini.sync();
        QCOMPARE(Ini.status(), QSettings::NoError);
    }

    static MailSettings Stored(const QString &Account)
    {
        MailSettings Result;
        Result.Server = QStringLiteral("localhost");
        Result.Account = Account;
        Result.Password = Road::Password;
        Result.Organiser = Road::Organiser;
        return Result;
    }

    // The password into the credential store, as lumera-mail-setup does.
    void StorePassword(const QString &Account)
    {
        QString Error;
        QVERIFY2(WriteMailSettings(Stored(Account), &Error), qPrintable(Error));
    }

    QString ResultsFile()
    {
        const QString Path = Files.filePath(QStringLiteral("К-17 1.xml"));
        QFile File(Path);
        if (!File.open(QIODevice::WriteOnly) || File.write(Road::ExpectedResults()) < 0)
            return {};
        return Path;
    }

    // The mail module's file in the program's folder, by its system's name.
    static QStringList ModuleFiles()
    {
        const QString Pattern = QStringLiteral("*%1*").arg(QLatin1StringView(ResultsMailModuleName));
        return QDir(QCoreApplication::applicationDirPath()).entryList({Pattern}, QDir::Files);
    }

    static QByteArray Header(const QByteArray &Message, const QByteArray &Name)
    {
        for (const QByteArray &Line : Message.split('\n'))
            if (Line.startsWith(Name + ": "))
                return Line.mid(Name.size() + 2).trimmed();
        return {};
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(Files.isValid());
        QVERIFY2(ModuleFiles().size() == 1, "the mail module is not beside the test");
        CanServe = !MailTestPython().isEmpty() && Certificates.Make();
        HasStore = qEnvironmentVariableIsSet("LUMERA_TEST_KEYRING");
    }

    void init()
    {
        QFile::remove(MailSettingsFile());
        QVERIFY(QDir().mkpath(QFileInfo(MailSettingsFile()).absolutePath()));
    }

    void cleanup()
    {
        Close();
        Server.Stop();
        QFile::remove(MailSettingsFile());
    }

    // The program's own way: the module found beside it, the settings from
    // the file and the credential store; the message on the wire is the
    // one the mail code composes.
    void storedSettingsReachTheServer()
    {
        if (!CanServe)
            QSKIP("no test SMTP server here");
        if (!HasStore)
            QSKIP("no credential store here");
        QVERIFY2(Server.Start(Road::ServerConfig(Certificates)), qPrintable(Server.Error));
        StorePassword(Road::Sender);
        WriteSettingsFile(QStringLiteral("localhost"));
        const QString File = ResultsFile();
        QVERIFY(!File.isEmpty());
        ScriptedDialogs Boxes;

        MailModule Mail;
        QCOMPARE(Mail.Organiser(), Road::Organiser);
        QVERIFY(Mail.Send(Road::Institution, Road::Respondent, File));

        QVERIFY(Boxes.Messages.isEmpty() && Boxes.Questions.isEmpty());
        QCOMPARE(Server.AuthAttempts(), QStringList(QStringLiteral("PLAIN:ok")));
        const QList<QByteArray> Received = Server.Messages();
        QCOMPARE(Received.size(), 1);
        const QByteArray &Message = Received.first();
        const QDateTime Date =
            QDateTime::fromString(QString::fromLatin1(Header(Message, "Date")), Qt::RFC2822Date);
        QVERIFY(Date.isValid());
        const QByteArray Id = Header(Message, "Message-ID");
        const QByteArray Type = Header(Message, "Content-Type");
        const qsizetype BoundaryAt = Type.indexOf("boundary=\"");
        QVERIFY(Id.startsWith('<') && Id.endsWith('>') && BoundaryAt > 0 && Type.endsWith('"'));
        const QByteArray Boundary = Type.mid(BoundaryAt + 10).chopped(1);
        QCOMPARE(Message, MailDelivery::ComposeResultsMessage(Stored(Road::Sender), Road::Institution,
                                                              Road::Respondent, QFileInfo(File).fileName(),
                                                              Road::ExpectedResults(), Date,
                                                              Id.mid(1).chopped(1), Boundary));
    }

    // Whatever the module cannot send with fails quietly, before any
    // connection.
    void incompleteSettingsSendNothing_data()
    {
        // The account's password is in the store; an empty account: no
        // settings file.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("host");
        QTest::newRow("no settings file") << QString() << QString();
        QTest::newRow("no password for the account")
            << QStringLiteral("nobody@lumera.test") << QStringLiteral("localhost");
        QTest::newRow("no server") << Road::Sender << QString();
    }

    void incompleteSettingsSendNothing()
    {
        QFETCH(QString, account);
        QFETCH(QString, host);
        const bool SettingsFile = !account.isEmpty();
        if (!CanServe)
            QSKIP("no test SMTP server here");
        if (SettingsFile && !HasStore)
            QSKIP("no credential store here");
        QVERIFY2(Server.Start(Road::ServerConfig(Certificates)), qPrintable(Server.Error));
        if (SettingsFile) {
            StorePassword(Road::Sender);
            WriteSettingsFile(host, account);
        }
        const QString File = ResultsFile();
        QVERIFY(!File.isEmpty());
        ScriptedDialogs Boxes;

        MailModule Mail;
        QVERIFY(!Mail.Send(Road::Institution, Road::Respondent, File));

        QVERIFY(Boxes.Messages.isEmpty() && Boxes.Questions.isEmpty());
        QVERIFY(Server.Messages().isEmpty());
        for (const QJsonObject &Event : Server.Events())
            QVERIFY(Event.value(QStringLiteral("event")).toString() != QStringLiteral("hello"));
    }

    // Without a loadable module the closing takes its way for a delivery
    // that failed, and its notice still names the stored organiser.
    void missingModuleAsksToForward_data()
    {
        QTest::addColumn<bool>("otherFile");
        QTest::newRow("no module in the folder") << false;
        QTest::newRow("a file that is no module") << true;
    }

    void missingModuleAsksToForward()
    {
        QFETCH(bool, otherFile);
        QTemporaryDir Folder;
        QVERIFY(Folder.isValid());
        if (otherFile) {
            QFile Fake(Folder.filePath(ModuleFiles().value(0)));
            QVERIFY(Fake.open(QIODevice::WriteOnly) && Fake.write("no module") > 0);
        }
        // Where the server and the store are there the settings deliver, so
        // that only the missing module stops the delivery.
        const bool Deliverable = CanServe && HasStore;
        if (Deliverable) {
            QVERIFY2(Server.Start(Road::ServerConfig(Certificates)), qPrintable(Server.Error));
            StorePassword(Road::Sender);
        }
        WriteSettingsFile(QStringLiteral("localhost"));

        Open(Window::Start | Window::Testing);
        NewCategory(QStringLiteral("Учащийся"), {{{QStringLiteral("1.1"), 2}}, {{QStringLiteral("2.1"), 2}}});
        Test->MakeFrame = FakeFrame::Make;
        MailModule Missing(Folder.path());
        Test->Mail = &Missing;
        TPerson *Person = NewPerson(QStringLiteral("Учащийся"));
        Main->SelectPerson(Person);
        Main->LabeledEdit1->setText(Road::Respondent);
        Test->show();
        for (TArtifact *Artifact : std::as_const(Person->Artifacts))
            for (QString &Text : Artifact->Answers)
                Text = QStringLiteral("1");

        Boxes->Answers = {true};
        Test->close();

        QVERIFY(!Test->ResultsFile.isEmpty());
        QVERIFY(QFile::exists(Test->ResultsFile));
        QCOMPARE(Boxes->Messages,
                 QStringList(QStringLiteral("Спасибо! Ваши ответы сохранены на рабочем столе в файле \"") +
                             Test->ResultsFile +
                             QStringLiteral("\".\rПожалуйста перешлите этот файл на электронную почту "
                                            "организатора тестирования: ") +
                             Road::Organiser));
        QCOMPARE(Terminate->Requests, 1);
        if (!Deliverable)
            return;
        QVERIFY(Server.Messages().isEmpty());
        for (const QJsonObject &Event : Server.Events())
            QVERIFY(Event.value(QStringLiteral("event")).toString() != QStringLiteral("hello"));
    }
};

QTEST_MAIN(TestMailModule)
#include "tst_mailmodule.moc"
