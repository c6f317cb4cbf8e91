#include "model/Commons.h"
#include "platform/core/UserFiles.h"
#include "results/ResultsWriter.h"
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
    // truncated or empty file. Four writers, each with a temporary folder of
    // its own, run side by side so that their start-ups overlap.
    void killedWriterLeavesWholeBackup()
    {
        constexpr int Lanes = 4;
        constexpr int Rounds = 50; // 200 kills
        const QList<QByteArray> Whole = {
            ResultsDocument(*CrashPerson(false), QStringLiteral("Лицей2"), QStringLiteral("К17")),
            ResultsDocument(*CrashPerson(true), QStringLiteral("Лицей2"), QStringLiteral("К17")),
        };
        for (const QByteArray &Document : Whole) {
            QXmlStreamReader Reader(Document);
            while (!Reader.atEnd())
                Reader.readNext();
            QVERIFY2(!Reader.hasError(), qPrintable(Reader.errorString()));
        }

        QTemporaryDir Temp[Lanes];
        QProcess Writer[Lanes];
        int Found = 0;
        for (int Round = 0; Round < Rounds; ++Round) {
            for (int Lane = 0; Lane < Lanes; ++Lane)
                Writer[Lane].start(QStringLiteral(BACKUP_WRITER), {Temp[Lane].path()});
            for (QProcess &Process : Writer)
                QVERIFY2(Process.waitForReadyRead(10000), qPrintable(Process.errorString()));
            for (QProcess &Process : Writer) {
                std::this_thread::sleep_for(
                    std::chrono::microseconds(QRandomGenerator::global()->bounded(10000)));
                Process.kill();
            }
            for (int Lane = 0; Lane < Lanes; ++Lane) {
                QVERIFY(Writer[Lane].waitForFinished(10000));
                QCOMPARE(Writer[Lane].exitStatus(), QProcess::CrashExit);
                QFile File(UserTempFolder(Temp[Lane].path()) + QStringLiteral("/Evaluation.tmp"));
                if (!File.exists())
                    continue;
                QVERIFY(File.open(QIODevice::ReadOnly));
                const QByteArray Bytes = File.readAll();
                QVERIFY2(Whole.contains(Bytes),
                         qPrintable(QStringLiteral("round %1 left %2 bytes").arg(Round).arg(Bytes.size())));
                ++Found;
            }
        }
        QVERIFY2(Found > 0, "no kill came after a finished write: the test proved nothing");
    }
};

QTEST_GUILESS_MAIN(TestBackupCrash)
#include "tst_backupcrash.moc"
