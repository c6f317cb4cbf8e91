#include "app/ResultsFiles.h"
#include "app/ResultsWriter.h"
#include "model/Commons.h"
#include "platform/core/UserFiles.h"
#include "support/CrashFixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <chrono>
#include <thread>

class TestBackupCrash : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ResetCatalogue(); }

    // A writer killed at any moment leaves no backup or a whole one, never a
    // truncated or empty file.
    void killedWriterLeavesWholeBackup()
    {
        constexpr int Kills = 200;
        QTemporaryDir Temp;
        const QString Backup = UserTempFolder(Temp.path()) + QStringLiteral("/Evaluation.tmp");
        const QList<QByteArray> Whole = {
            ResultsDocument(*CrashPerson(false), CleanName(QStringLiteral("Лицей №2")),
                            QStringLiteral("К17")),
            ResultsDocument(*CrashPerson(true), CleanName(QStringLiteral("Лицей №2")), QStringLiteral("К17")),
        };
        for (const QByteArray &Document : Whole) {
            QXmlStreamReader Reader(Document);
            while (!Reader.atEnd())
                Reader.readNext();
            QVERIFY2(!Reader.hasError(), qPrintable(Reader.errorString()));
        }

        int Found = 0;
        for (int Kill = 0; Kill < Kills; ++Kill) {
            QProcess Writer;
            Writer.start(QStringLiteral(BACKUP_WRITER), {Temp.path()});
            QVERIFY2(Writer.waitForReadyRead(10000), qPrintable(Writer.errorString()));
            std::this_thread::sleep_for(
                std::chrono::microseconds(QRandomGenerator::global()->bounded(20000)));
            Writer.kill();
            QVERIFY(Writer.waitForFinished(10000));
            QCOMPARE(Writer.exitStatus(), QProcess::CrashExit);

            QFile File(Backup);
            if (!File.exists())
                continue;
            QVERIFY(File.open(QIODevice::ReadOnly));
            const QByteArray Bytes = File.readAll();
            QVERIFY2(Whole.contains(Bytes),
                     qPrintable(QStringLiteral("kill %1 left %2 bytes").arg(Kill).arg(Bytes.size())));
            ++Found;
        }
        QVERIFY2(Found > 0, "no kill came after a finished write: the test proved nothing");
    }
};

QTEST_GUILESS_MAIN(TestBackupCrash)
#include "tst_backupcrash.moc"
