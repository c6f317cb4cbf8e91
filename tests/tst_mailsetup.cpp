// lumera-mail-setup as the organiser runs it, whatever stands at the name of
// the settings file. It runs under tests/keychain/with_keyring.sh, so that
// where a credential store can be started the password is stored and the
// setup goes on to the settings file.

#include "support/FileGuards.h"
#include "support/RowWatchdog.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

class TestMailSetup : public QObject
{
    Q_OBJECT

    std::optional<RowWatchdog> Watchdog;
    QTemporaryDir Config;

    QString Ini() const { return Config.filePath(QStringLiteral("Lumera/mail.ini")); }

    struct Run
    {
        bool Ended = false;
        int ExitCode = -1;
        QString Output;
    };

    // The setup as the organiser runs it, given the four answers.
    Run RunSetup(QProcessEnvironment Environment)
    {
        Run Result;
        QProcess Setup;
        Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Config.path());
        Setup.setProcessEnvironment(Environment);
        Setup.start(QStringLiteral(MAIL_SETUP), QStringList());
        if (!Setup.waitForStarted()) {
            Result.Output = Setup.errorString();
            return Result;
        }
        Setup.write("smtp.lumera.test\nsender@lumera.test\nпароль\norganiser@lumera.test\n");
        Setup.closeWriteChannel();
        // Generous for a loaded machine; a setup that blocks never ends.
        Result.Ended = Setup.waitForFinished(30000);
        if (!Result.Ended) {
            Setup.kill();
            Setup.waitForFinished();
        }
        Result.Output = QString::fromUtf8(Setup.readAllStandardOutput() + Setup.readAllStandardError());
        Result.ExitCode = Setup.exitStatus() == QProcess::NormalExit ? Setup.exitCode() : -1;
        return Result;
    }

private slots:
    void init()
    {
        Watchdog.emplace(*this, MailRowSeconds);
        QVERIFY(Config.isValid());
        QVERIFY(QDir().mkpath(QFileInfo(Ini()).path()));
    }

    void cleanup()
    {
        const QFileInfo Folder(QFileInfo(Ini()).path());
        QVERIFY(Folder.isDir() ? QDir(Folder.filePath()).removeRecursively()
                               : QFile::remove(Folder.filePath()));
        Watchdog.reset();
    }

    // What the program would not read as settings is not the setup's to
    // replace: it says so, before asking anything, and leaves it as it is.
    // A settings file of its own gets the new values and keeps its other
    // keys.
    void whatStandsAtTheSettingsFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal"); // after the file's name; empty: not refused
        const QString NotPlain =
            QStringLiteral(" — не обычный файл размером до 64 КиБ; удалите или переименуйте его");
#ifndef Q_OS_WIN
        // No link to a device: a setup that wrote through it would replace
        // the device.
        QTest::newRow("a FIFO") << QStringLiteral("FIFO") << NotPlain;
        QTest::newRow("a link to a FIFO") << QStringLiteral("link to a FIFO") << NotPlain;
#endif
        // The program reads no settings through it, and the setup writes none
        // to where it points (a drive that is not there, say).
        QTest::newRow("a link to nothing")
            << QStringLiteral("link to nothing")
            << QStringLiteral(" — ссылка на файл, которого нет; удалите или переименуйте её");
        QTest::newRow("a folder") << QStringLiteral("folder") << NotPlain;
        QTest::newRow("a file over the cap") << QStringLiteral("large") << NotPlain;
        QTest::newRow("nothing") << QStringLiteral("nothing") << QString();
        QTest::newRow("a settings file") << QStringLiteral("settings") << QString();
    }

    void whatStandsAtTheSettingsFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        const bool Refused = !refusal.isEmpty();
        if (!Refused && !qEnvironmentVariableIsSet("LUMERA_TEST_KEYRING"))
            QSKIP("no credential store here");
        const QString Fifo = Config.filePath(QStringLiteral("fifo"));
        const QString Nowhere = Config.filePath(QStringLiteral("unmounted/mail.ini"));
        const QByteArray Large = "[Mail]\nPort=2465\n;" + QByteArray(64 * 1024, 'x') + '\n';
        if (kind == u"FIFO") {
            QVERIFY(MakeFifo(Ini()));
        } else if (kind == u"link to a FIFO") {
            QVERIFY(MakeFifo(Fifo));
            QVERIFY(QFile::link(Fifo, Ini()));
        } else if (kind == u"link to nothing") {
            QVERIFY(QFile::link(Nowhere, Ini()));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(Ini()));
        } else if (kind == u"large") {
            QVERIFY(Write(Ini(), Large));
        } else if (kind == u"settings") {
            QVERIFY(Write(Ini(), "[Mail]\nServer=old.example\nPort=2465\nCaFile=school-ca.pem\n"));
        }

        const Run Setup = RunSetup(QProcessEnvironment::systemEnvironment());
        const QString &Output = Setup.Output;
        QVERIFY2(Setup.Ended, qPrintable(Output));
        QCOMPARE(Setup.ExitCode, Refused ? 1 : 0);
        if (Refused) {
            // Said before anything is asked, and nothing else.
            QCOMPARE(Output, QStringLiteral("Не удалось сохранить настройки: ") + Ini() + refusal + u'\n');
            const QFileInfo Info(Ini());
            QCOMPARE(Info.isSymLink(), kind.startsWith(u"link"));
            if (kind == u"link to nothing")
                QVERIFY(Info.symLinkTarget() == Nowhere && !QFileInfo::exists(Nowhere));
            if (kind == u"FIFO")
                QVERIFY(!Info.isFile() && !Info.isDir() && Info.exists());
            if (kind == u"folder")
                QVERIFY(Info.isDir());
            if (kind == u"large")
                QCOMPARE(Read(Ini()), Large);
            return;
        }
        QSettings Stored(Ini(), QSettings::IniFormat);
        Stored.beginGroup(QStringLiteral("Mail"));
        QCOMPARE(Stored.value(QStringLiteral("Server")).toString(), QStringLiteral("smtp.lumera.test"));
        QCOMPARE(Stored.value(QStringLiteral("Account")).toString(), QStringLiteral("sender@lumera.test"));
        QCOMPARE(Stored.value(QStringLiteral("Organiser")).toString(),
                 QStringLiteral("organiser@lumera.test"));
        QCOMPARE(Stored.value(QStringLiteral("Port")).toString(),
                 kind == u"settings" ? QStringLiteral("2465") : QString());
        QVERIFY(!Read(Ini()).contains("пароль"));
    }

    // What fails once the answers are in is told in Russian, as all else
    // the setup says, whatever the system's own texts.
    void failuresToldInRussian_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason"); // <folder> and <file> stand for the settings' own
        QTest::newRow("the folder cannot be made")
            << QStringLiteral("no folder") << QStringLiteral("не удалось создать папку <folder>");
#ifndef Q_OS_WIN
        // The Secret Service is reached over the session bus.
        QTest::newRow("no credential store")
            << QStringLiteral("no store")
            << QStringLiteral("хранилище учётных данных системы недоступно или не приняло пароль");
#endif
        QTest::newRow("the file cannot be written")
            << QStringLiteral("read-only folder") << QStringLiteral("не удалось записать файл <file>");
    }

    void failuresToldInRussian()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        const QString Folder = QFileInfo(Ini()).path();
        reason.replace(QStringLiteral("<folder>"), Folder).replace(QStringLiteral("<file>"), Ini());
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        std::optional<ReadOnlyFolder> Guard;
        if (fault == u"no folder") {
            // A file where the folder should be: nothing can be made below it.
            QVERIFY(QDir(Folder).removeRecursively());
            QVERIFY(Write(Folder, "x"));
        } else if (fault == u"no store") {
            // No session bus to reach a store by, and none to be started.
            Environment.remove(QStringLiteral("DISPLAY"));
            Environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                               QStringLiteral("unix:path=") + Config.filePath(QStringLiteral("no-bus")));
        } else {
            // The password goes to the store first, then the file.
            if (!qEnvironmentVariableIsSet("LUMERA_TEST_KEYRING"))
                QSKIP("no credential store here");
            Guard.emplace(Folder);
            if (!Guard->Set)
                QSKIP("No way to make a folder read-only for this account here.");
        }

        const Run Setup = RunSetup(Environment);
        Guard.reset();
        QVERIFY2(Setup.Ended, qPrintable(Setup.Output));
        QCOMPARE(Setup.ExitCode, 1);
        const QString Said =
            QStringLiteral("Адрес организатора тестирования: Не удалось сохранить настройки: ");
        QVERIFY2(Setup.Output.endsWith(Said + reason + u'\n'), qPrintable(Setup.Output));
        QVERIFY(!QFileInfo(Ini()).isFile());
        if (fault == u"no folder")
            QCOMPARE(Read(Folder), QByteArray("x"));
        else
            QVERIFY(QFileInfo(Folder).isDir());
    }
};

QTEST_GUILESS_MAIN(TestMailSetup)
#include "tst_mailsetup.moc"
