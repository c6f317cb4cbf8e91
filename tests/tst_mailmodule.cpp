#include "app/MailModule.h"
#include "app/MainUnit.h"
#include "app/TestUnit.h"
#include "mail/MailDelivery.h"
#include "mail/MailSettingsStore.h"
#include "model/Commons.h"
#include "platform/widgets/LabeledEdit.h"
#include "support/CatalogueFixture.h"
#include "support/FakeFrame.h"
#include "support/FileGuards.h"
#include "support/MailTestServer.h"
#include "support/ProgramFixture.h"
#include "support/RespondentRoad.h"
#include "support/RowWatchdog.h"
#include "support/ScriptedDialogs.h"
#include "support/TerminateRecorder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <optional>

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
    void WriteSettingsFile(const QString &Host, const QString &Account = Road::Sender,
                           const QString &Organiser = Road::Organiser)
    {
        QSettings Ini(MailSettingsFile(), QSettings::IniFormat);
        Ini.beginGroup(MailSettingsGroup());
        Ini.setValue(QStringLiteral("Server"), Host);
        Ini.setValue(QStringLiteral("Account"), Account);
        Ini.setValue(QStringLiteral("Organiser"), Organiser);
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

    // The bytes QSettings writes for the three values lumera-mail-setup stores.
    static QByteArray WrittenBySetup(const QString &Server, const QString &Account, const QString &Organiser)
    {
        QTemporaryDir Dir;
        const QString Path = Dir.filePath(QStringLiteral("mail.ini"));
        {
            QSettings Ini(Path, QSettings::IniFormat);
            Ini.beginGroup(MailSettingsGroup());
            Ini.setValue(QStringLiteral("Server"), Server);
            Ini.setValue(QStringLiteral("Account"), Account);
            Ini.setValue(QStringLiteral("Organiser"), Organiser);
            Ini.endGroup();
        }
        return Read(Path);
    }

    // The module the build made, as a copy that went wrong leaves it.
    static QByteArray Damaged(QByteArray Whole, const QString &How)
    {
        const qsizetype Size = Whole.size();
        constexpr qsizetype Block = 4096;
        const auto Zeroed = [&](qsizetype From, qsizetype Length) {
            Whole.replace(From, Length, QByteArray(Length, '\0'));
            return Whole;
        };
        if (How == u"cut at 1 %")
            return Whole.left(Size / 100);
        if (How == u"cut at 5 %")
            return Whole.left(Size / 20);
        if (How == u"cut at half")
            return Whole.left(Size / 2);
        if (How == u"cut by one byte")
            return Whole.chopped(1);
        if (How == u"zeros from half on")
            return Zeroed(Size / 2, Size - Size / 2);
        // Early: past the headers, among the loader's relocations or the
        // first code (in this build's module, and in its sanitized one, the
        // program dies on it); late: past what the loader maps where the
        // module carries debug information.
        if (How == u"a block zeroed early")
            return Zeroed(8 * Block, Block);
        if (How == u"a block zeroed late")
            return Zeroed((Size * 3 / 4) / Block * Block, Block);
        if (How == u"one byte changed") {
            Whole[Size / 3] = static_cast<char>(Whole.at(Size / 3) ^ 0x20);
            return Whole;
        }
        return {};
    }

    int Copies = 0;

    static QByteArray Header(const QByteArray &Message, const QByteArray &Name)
    {
        for (const QByteArray &Line : Message.split('\n'))
            if (Line.startsWith(Name + ": "))
                return Line.mid(Name.size() + 2).trimmed();
        return {};
    }

    std::optional<RowWatchdog> Watchdog;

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
        Watchdog.emplace(*this, MailRowSeconds);
        QFile::remove(MailSettingsFile());
        QVERIFY(QDir().mkpath(QFileInfo(MailSettingsFile()).absolutePath()));
    }

    void cleanup()
    {
        Close();
        Server.Stop();
        QFile::remove(MailSettingsFile());
        Watchdog.reset();
    }

    // The program's own way: the module found beside it, the settings from
    // the file and the credential store; the message on the wire is the
    // one the mail code composes.
    void storedSettingsReachTheServer()
    {
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);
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

    // The settings file, once checked, reads as QSettings reads it: as
    // lumera-mail-setup writes it, and as a person may write it by hand.
    // Each row gives the values the program must take from it; a relative
    // CA file is taken from the settings file's folder.
    void settingsFileReadAsQSettingsDoes_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("organiser");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("caFile");
        const QString Account = QStringLiteral("testing@school.example");
        const QString Organiser = QStringLiteral("organiser@school.example");
        const QString None;
        // A row for a server name as the setup stores it.
        const auto Written = [&](const char *Name, const QString &Server) {
            QTest::newRow(Name) << WrittenBySetup(Server, Account, Organiser) << Server << Account
                                << Organiser << 465 << None;
        };
        Written("as written by the setup", QStringLiteral("smtp.school.example"));
        Written("written: comma, semicolon, equals sign", QStringLiteral("a,b;c=d"));
        Written("written: quotes, backslash, percent", QStringLiteral("\"a\"\\b%20c"));
        Written("written: Cyrillic", QStringLiteral("почта.школа.рф"));
        Written("written: at sign first", QStringLiteral("@mail"));
        Written("written: tab and digits after an escape",
                QStringLiteral("a\tb") + QChar(1) + QStringLiteral("2f"));
        const QString Smtp = QStringLiteral("smtp.x");
        const QString Address = QStringLiteral("a@b.c");
        QTest::newRow("byte order mark, CR LF")
            << QByteArray("\xef\xbb\xbf[Mail]\r\nServer=smtp.x\r\nAccount=a@b.c\r\nPort=2465\r\n") << Smtp
            << Address << None << 2465 << None;
        QTest::newRow("blanks around") << QByteArray("[Mail]\n  Server =  smtp.x  \n\tAccount\t=\ta@b.c\t\n")
                                       << Smtp << Address << None << 465 << None;
        QTest::newRow("comments")
            << QByteArray("; settings\n[Mail]\nServer=smtp.x ; a note\n;Organiser=o@b.c\nAccount=\"a;b\"\n")
            << Smtp << QStringLiteral("a;b") << None << 465 << None;
        // Blanks outside the quotes go; those inside stay until the trim.
        QTest::newRow("quoted blanks") << QByteArray("[Mail]\nServer=\"  smtp.x  \"  \nAccount=\"a\" b \n")
                                       << Smtp << QStringLiteral("ab") << None << 465 << None;
        // Hexadecimal and octal escapes, \t, \"; an unknown escape or one
        // without digits gives nothing.
        QTest::newRow("escapes") << QByteArray("[Mail]\nServer=\\x41\\102C\\tD\\q\\\"E\\x\nAccount=\\x4g\n")
                                 << QStringLiteral("ABC\tD\"E") << QString(QChar(4)) + u'g' << None << 465
                                 << None;
        QTest::newRow("escape at the end") << QByteArray("[Mail]\nAccount=a@b.c\nServer=smtp  \\")
                                           << QStringLiteral("smtp") << Address << None << 465 << None;
        QTest::newRow("octal escape at the end") << QByteArray("[Mail]\nServer=smtp  \\101")
                                                 << QStringLiteral("smtp  A") << None << None << 465 << None;
        QTest::newRow("hex escape at the end") << QByteArray("[Mail]\nServer=smtp  \\x41")
                                               << QStringLiteral("smtp  A") << None << None << 465 << None;
        QTest::newRow("line continued") << QByteArray("[Mail]\nServer=smtp.\\\r\nschool\nAccount=a@b.c\n")
                                        << QStringLiteral("smtp.school") << Address << None << 465 << None;
        QTest::newRow("quoted line break")
            << QByteArray("[Mail]\nServer=\"smtp\nschool\"\nAccount=a@b.c\n")
            << QStringLiteral("smtp\nschool") << Address << None << 465 << None;
        // A list is no text, and a port that is no number is none.
        QTest::newRow("lists are no text") << QByteArray("[Mail]\nServer=a, b\nAccount=\"a,b\"\nPort=465,\n")
                                           << None << QStringLiteral("a,b") << None << 0 << None;
        QTest::newRow("group in other letters")
            << QByteArray("[mail]\nServer=x\n[MAIL]\nAccount=y\n") << None << None << None << 465 << None;
        QTest::newRow("escaped names")
            << QByteArray("[%4Dail]\n%53erver=smtp.x\nAcc%U006Funt=a@b.c\n%zzPort=1\nCaFile%=x\n") << Smtp
            << Address << None << 465 << None;
        QTest::newRow("the group in the key")
            << QByteArray("[General]\nMail\\Server=smtp.x\n") << Smtp << None << None << 465 << None;
        // "[%General]" is a group named General; "[general]" is the top level.
        QTest::newRow("general group by name")
            << QByteArray("[%General]\nServer=x\n[general]\nMail\\Account=y\n") << None << QStringLiteral("y")
            << None << 465 << None;
        QTest::newRow("repeated keys and groups")
            << QByteArray("[Mail]\nServer=a\nServer=b\n[Other]\nAccount=x\n[Mail]\nAccount=c\n")
            << QStringLiteral("b") << QStringLiteral("c") << None << 465 << None;
        QTest::newRow("values of other types")
            << QByteArray("[Mail]\nServer=@ByteArray(smtp.x)\nAccount=@Invalid()\nOrganiser=@Rect(1 2 3 4)\n"
                          "CaFile=@Size(1 2 3)\nPort=@@1\n")
            << Smtp << None << None << 0 << QStringLiteral("@Size(1 2 3)");
        QTest::newRow("text as @String") << QByteArray("[Mail]\nServer=@String(smtp.x)\nPort=@String(25)\n")
                                         << Smtp << None << None << 25 << None;
        QTest::newRow("sub-groups around the keys")
            << QByteArray("[Mail/A]\nServer=a\n[Mail]\nServer=smtp.x\nAccount=a@b.c\n[Mail/Account]\nX=1\n")
            << Smtp << Address << None << 465 << None;
        QTest::newRow("sizes") << QByteArray(
                                      "[Mail]\nServer=@Size(1 2)\nAccount=@Size(1 2 3)\nOrganiser=@Size(\n"
                                      "CaFile=@Size(x y)\n")
                               << None << QStringLiteral("@Size(1 2 3)") << QStringLiteral("@Size(") << 465
                               << None;
        QTest::newRow("port and CA file") << QByteArray("[Mail]\nPort= 2465 \nCaFile=school-ca.pem\n") << None
                                          << None << None << 2465 << QStringLiteral("school-ca.pem");
        QTest::newRow("port no number")
            << QByteArray("[Mail]\nPort=x465\nCaFile=/etc/ssl/certs/ca.pem\n") << None << None << None << 0
            << QStringLiteral("/etc/ssl/certs/ca.pem");
        QTest::newRow("lines without equals sign")
            << QByteArray("[Mail]\nServer\nAccount=a@b.c\n=x\n") << None << Address << None << 465 << None;
        QTest::newRow("unclosed quote")
            << QByteArray("[Mail]\nServer=\"smtp\nAccount=a@b.c\n") << QStringLiteral("smtp\nAccount=a@b.c")
            << None << None << 465 << None;
        QTest::newRow("unclosed group") << QByteArray("[Mail\nServer=smtp.x\n[Mail]x\nAccount=a@b.c\n")
                                        << Smtp << Address << None << 465 << None;
        QTest::newRow("empty") << QByteArray() << None << None << None << 465 << None;
    }

    void settingsFileReadAsQSettingsDoes()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, server);
        QFETCH(QString, account);
        QFETCH(QString, organiser);
        QFETCH(int, port);
        QFETCH(QString, caFile);
        QVERIFY(Write(MailSettingsFile(), ini));
        // QSettings takes a file of the size and time it read before for the
        // same: each row's file has a time of its own.
        QFile Written(MailSettingsFile());
        QVERIFY(Written.open(QIODevice::ReadWrite));
        QVERIFY(Written.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60 * ++Copies),
                                    QFileDevice::FileModificationTime));
        Written.close();

        const std::optional<MailSettings> Stored = ReadMailSettingsFile();
        QVERIFY(Stored);
        QCOMPARE(Stored->Server, server);
        QCOMPARE(Stored->Account, account);
        QCOMPARE(Stored->Organiser, organiser);
        QCOMPARE(Stored->Port, port);
        const QString Folder = QFileInfo(MailSettingsFile()).absolutePath();
        QCOMPARE(Stored->CaFile,
                 caFile.isEmpty() || caFile.startsWith(u'/') ? caFile : Folder + u'/' + caFile);
        QVERIFY(Stored->Password.isEmpty());
        QCOMPARE(OrganiserAddress(), organiser);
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
        LUMERA_NEEDS_MAIL_SERVER(CanServe, Certificates);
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

    // Without a loadable module or a settings file that can be read, the
    // closing takes its way for a delivery that failed, at once. Its notice
    // names the stored organiser, or nobody when the file is not read.
    void undeliverableAsksToForward_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("settingsFile");
        QTest::addColumn<QString>("organiser");
        QTest::addColumn<QString>("shown");
        const QString Beside = QStringLiteral("beside the program");
        const QString Complete = QStringLiteral("complete");
        const QString &Stored = Road::Organiser;
        QTest::newRow("no module in the folder") << QStringLiteral("none") << Complete << Stored << Stored;
        QTest::newRow("a file that is no module")
            << QStringLiteral("not a module") << Complete << Stored << Stored;
        // An interrupted copy of the program's folder: the loader would map
        // the missing pages and die on the first it touches.
        for (const char *Cut : {"cut at 1 %", "cut at 5 %", "cut at half", "cut by one byte"})
            QTest::newRow(Cut) << QString::fromLatin1(Cut) << Complete << Stored << Stored;
        // Of full length, but not the bytes the build made: a copy that set
        // the length first and stopped, zeros a power cut left, a module of
        // another build. Loaded, one kills the program in the loader or in
        // the module's start-up code, another delivers as if it were ours.
        for (const char *Damage :
             {"zeros from half on", "a block zeroed early", "a block zeroed late", "one byte changed"})
            QTest::newRow(Damage) << QString::fromLatin1(Damage) << Complete << Stored << Stored;
#ifndef Q_OS_WIN
        QTest::newRow("a FIFO at the module's name")
            << QStringLiteral("FIFO") << Complete << Stored << Stored;
        QTest::newRow("mail.ini a FIFO") << Beside << QStringLiteral("FIFO") << Stored << QString();
#endif
        QTest::newRow("mail.ini one byte over the cap")
            << Beside << QStringLiteral("one byte over the cap") << Stored << QString();
        QTest::newRow("mail.ini far over the cap")
            << Beside << QStringLiteral("far over the cap") << Stored << QString();
        QTest::newRow("organiser with a line break")
            << Beside << Complete << Stored + QStringLiteral("\r\nBcc: other@lumera.test") << QString();
        QTest::newRow("organiser with an escape character")
            << Beside << Complete << Stored + QChar(0x1B) + QStringLiteral("[2J") << QString();
        QTest::newRow("organiser with a next-line character")
            << Beside << Complete << Stored + QChar(0x85) + QStringLiteral("x") << QString();
        QTest::newRow("organiser with a line separator")
            << Beside << Complete << Stored + QChar(0x2028) + QStringLiteral("x") << QString();
        QTest::newRow("organiser with a paragraph separator")
            << Beside << Complete << Stored + QChar(0x2029) + QStringLiteral("x") << QString();
        // Trimming would take these away: the address as stored decides.
        QTest::newRow("organiser with a line break at its end")
            << Beside << Complete << Stored + QStringLiteral("\r\n") << QString();
        QTest::newRow("organiser with a line separator at its end")
            << Beside << Complete << Stored + QChar(0x2028) << QString();
    }

    void undeliverableAsksToForward()
    {
        QFETCH(QString, module);
        QFETCH(QString, settingsFile);
        QFETCH(QString, organiser);
        QFETCH(QString, shown);
        QTemporaryDir Folder;
        QVERIFY(Folder.isValid());
        const QString ModuleFile = Folder.filePath(ModuleFiles().value(0));
        if (module == u"not a module")
            QVERIFY(Write(ModuleFile, "no module"));
        else if (module == u"FIFO")
            QVERIFY(MakeFifo(ModuleFile));
        else if (module != u"none" && module != u"beside the program") {
            const QByteArray Whole =
                Read(QCoreApplication::applicationDirPath() + u'/' + ModuleFiles().value(0));
            QVERIFY(Whole.size() > 64 * 1024);
            const QByteArray Copy = Damaged(Whole, module);
            QCOMPARE(Copy.size() == Whole.size(), !module.startsWith(u"cut "));
            QVERIFY(Copy != Whole);
            QVERIFY(Write(ModuleFile, Copy));
        }
        // Where the server and the store are there the settings deliver, so
        // that only the fault stops the delivery; where the server is
        // installed it must run, or a module that delivers would pass.
        QVERIFY2(CanServe || !MailTestServerInstalled(), qPrintable(MailTestServerTrouble(Certificates)));
        const bool Deliverable = CanServe && HasStore;
        if (Deliverable) {
            QVERIFY2(Server.Start(Road::ServerConfig(Certificates)), qPrintable(Server.Error));
            StorePassword(Road::Sender);
        }
        WriteSettingsFile(QStringLiteral("localhost"), Road::Sender, organiser);
        if (settingsFile == u"FIFO") {
            QVERIFY(QFile::remove(MailSettingsFile()));
            QVERIFY(MakeFifo(MailSettingsFile()));
        } else if (settingsFile == u"one byte over the cap") {
            // The settings as they are, then a comment up to the size.
            const qint64 Size = QFileInfo(MailSettingsFile()).size();
            QFile File(MailSettingsFile());
            QVERIFY(File.open(QIODevice::Append));
            QVERIFY(File.write("\n;" + QByteArray(MaxMailSettingsBytes + 1 - Size - 2, 'x')) > 0);
            File.close();
            QCOMPARE(QFileInfo(MailSettingsFile()).size(), MaxMailSettingsBytes + 1);
        } else if (settingsFile == u"far over the cap") {
            // Sparse, so that it costs no time or space.
            QFile File(MailSettingsFile());
            QVERIFY(File.open(QIODevice::ReadWrite));
            QVERIFY(File.resize(qint64(256) * 1024 * 1024));
        }

        Open(Window::Start | Window::Testing);
        NewCategory(QStringLiteral("Учащийся"), {{{QStringLiteral("1.1"), 2}}, {{QStringLiteral("2.1"), 2}}});
        Test->MakeFrame = FakeFrame::Make;
        MailModule Mail(module == u"beside the program" ? QString() : Folder.path());
        Test->Mail = &Mail;
        TPerson *Person = NewPerson(QStringLiteral("Учащийся"));
        Main->SelectPerson(Person);
        Main->LabeledEdit1->setText(Road::Respondent);
        Test->show();
        for (TArtifact *Artifact : std::as_const(Person->Artifacts))
            for (QString &Text : Artifact->Answers)
                Text = QStringLiteral("1");

        Boxes->Answers = {true};
        QElapsedTimer Elapsed;
        Elapsed.start();
        Test->close();
        // Nothing waits for the network, a FIFO or a large file.
        QVERIFY2(Elapsed.elapsed() < 15000, qPrintable(QString::number(Elapsed.elapsed())));

        QVERIFY(!Test->ResultsFile.isEmpty());
        QVERIFY(Read(Test->ResultsFile).endsWith("</persons>\r\n"));
        QCOMPARE(Boxes->Messages,
                 QStringList(QStringLiteral("Спасибо! Ваши ответы сохранены на рабочем столе в файле \"") +
                             Test->ResultsFile +
                             QStringLiteral("\".\rПожалуйста перешлите этот файл на электронную почту "
                                            "организатора тестирования: ") +
                             shown));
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
