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

private slots:
    void init()
    {
        Watchdog.emplace(*this, MailRowSeconds);
        QVERIFY(Config.isValid());
        QVERIFY(QDir().mkpath(QFileInfo(Ini()).path()));
    }

    void cleanup()
    {
        QVERIFY(QDir(QFileInfo(Ini()).path()).removeRecursively());
        Watchdog.reset();
    }

    // What the program would not read as settings is not the setup's to
    // replace: it says so, before asking anything, and leaves it as it is.
    // A settings file of its own gets the new values and keeps its other
    // keys.
    void whatStandsAtTheSettingsFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("refused");
#ifndef Q_OS_WIN
        // No link to a device: a setup that wrote through it would replace
        // the device.
        QTest::newRow("a FIFO") << QStringLiteral("FIFO") << true;
        QTest::newRow("a link to a FIFO") << QStringLiteral("link to a FIFO") << true;
#endif
        QTest::newRow("a folder") << QStringLiteral("folder") << true;
        QTest::newRow("a file over the cap") << QStringLiteral("large") << true;
        QTest::newRow("nothing") << QStringLiteral("nothing") << false;
        QTest::newRow("a settings file") << QStringLiteral("settings") << false;
    }

    void whatStandsAtTheSettingsFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, refused);
        if (!refused && !qEnvironmentVariableIsSet("LUMERA_TEST_KEYRING"))
            QSKIP("no credential store here");
        const QString Fifo = Config.filePath(QStringLiteral("fifo"));
        const QByteArray Large = "[Mail]\nPort=2465\n;" + QByteArray(64 * 1024, 'x') + '\n';
        if (kind == u"FIFO") {
            QVERIFY(MakeFifo(Ini()));
        } else if (kind == u"link to a FIFO") {
            QVERIFY(MakeFifo(Fifo));
            QVERIFY(QFile::link(Fifo, Ini()));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(Ini()));
        } else if (kind == u"large") {
            QVERIFY(Write(Ini(), Large));
        } else if (kind == u"settings") {
            QVERIFY(Write(Ini(), "[Mail]\nServer=old.example\nPort=2465\nCaFile=school-ca.pem\n"));
        }

        QProcess Setup;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Config.path());
        Setup.setProcessEnvironment(Environment);
        Setup.start(QStringLiteral(MAIL_SETUP), QStringList());
        QVERIFY2(Setup.waitForStarted(), qPrintable(Setup.errorString()));
        Setup.write("smtp.lumera.test\nsender@lumera.test\nпароль\norganiser@lumera.test\n");
        Setup.closeWriteChannel();
        // Generous for a loaded machine; a setup that blocks never ends.
        const bool Ended = Setup.waitForFinished(30000);
        if (!Ended) {
            Setup.kill();
            Setup.waitForFinished();
        }
        const QString Output =
            QString::fromUtf8(Setup.readAllStandardOutput() + Setup.readAllStandardError());
        QVERIFY2(Ended, qPrintable(Output));
        QCOMPARE(Setup.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Setup.exitCode(), refused ? 1 : 0);
        if (refused) {
            QVERIFY2(Output.startsWith(QStringLiteral("Не удалось сохранить настройки: ") + Ini() +
                                       QStringLiteral(" — не обычный файл размером до 64 КиБ")),
                     qPrintable(Output));
            QVERIFY2(!Output.contains(QStringLiteral("Почтовый сервер")), qPrintable(Output));
            const QFileInfo Info(Ini());
            QCOMPARE(Info.isSymLink(), kind.startsWith(u"link"));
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
};

QTEST_GUILESS_MAIN(TestMailSetup)
#include "tst_mailsetup.moc"
