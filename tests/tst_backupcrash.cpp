#include "model/Commons.h"
#include "platform/core/UserFiles.h"
#include "results/ResultsFiles.h"
#include "results/ResultsWriter.h"
#include "support/CrashFixture.h"
#include "support/FileGuards.h"

#include <QDir>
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
    // truncated or empty file; once a lane has a backup, every later kill
    // leaves it: the old bytes or all of the new ones at its name, and what
    // an earlier run left kept whole under a name of its own, so that no
    // answers file of the lane is ever lost. Two writers, each with a
    // temporary folder of its own kept from round to round, run side by side
    // so that their start-ups overlap. What the kills left beside the backup
    // goes with the next write once it is old.
    void killedWriterLeavesWholeBackup()
    {
        constexpr int Lanes = 2;
        constexpr int Rounds = 50; // 100 kills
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
        // The answers files in a lane's folder: the backup and the kept ones.
        const auto AnswersFiles = [&](const QString &Folder) {
            QStringList Found;
            for (const QString &Name : QDir(Folder).entryList(QDir::Files | QDir::Hidden)) {
                if (Name == u"Evaluation.tmp" || IsKeptAnswersName(Name))
                    Found.append(Name);
            }
            return Found;
        };

        QTemporaryDir Temp[Lanes];
        QProcess Writer[Lanes];
        bool HasBackup[Lanes] = {};
        qsizetype Files[Lanes] = {};
        qsizetype KeptBefore[Lanes] = {};
        int Found = 0;
        int Replacing = 0; // kills that came while a lane had a backup to lose
        int KeptAside = 0; // backups of earlier runs that a later one kept
        for (int Round = 0; Round < Rounds; ++Round) {
            for (int Lane = 0; Lane < Lanes; ++Lane)
                Writer[Lane].start(QStringLiteral(BACKUP_WRITER), {Temp[Lane].path()});
            // Generous: a loaded machine under the sanitizers starts slowly.
            for (QProcess &Process : Writer)
                QVERIFY2(Process.waitForReadyRead(60000), qPrintable(Process.errorString()));
            for (QProcess &Process : Writer) {
                std::this_thread::sleep_for(
                    std::chrono::microseconds(QRandomGenerator::global()->bounded(10000)));
                Process.kill();
            }
            for (int Lane = 0; Lane < Lanes; ++Lane) {
                QVERIFY(Writer[Lane].waitForFinished(60000));
                QCOMPARE(Writer[Lane].exitStatus(), QProcess::CrashExit);
                const bool Had = HasBackup[Lane];
                // A write that returned before the kill said so.
                HasBackup[Lane] = Had || Writer[Lane].readAllStandardOutput().contains("written\n");
                const QString Folder = UserTempFolder(Temp[Lane].path());
                const QString Where = QStringLiteral("round %1, lane %2").arg(Round).arg(Lane);
                if (Had)
                    ++Replacing;
                const QStringList Names = AnswersFiles(Folder);
                QVERIFY2(Names.size() >= Files[Lane], qPrintable(Where + QStringLiteral(" lost a file")));
                QVERIFY2(!HasBackup[Lane] || !Names.isEmpty(),
                         qPrintable(Where + QStringLiteral(" lost its backup")));
                for (const QString &Name : Names) {
                    QFile File(Folder + u'/' + Name);
                    QVERIFY(File.open(QIODevice::ReadOnly));
                    const QByteArray Bytes = File.readAll();
                    QVERIFY2(Whole.contains(Bytes),
                             qPrintable(Where +
                                        QStringLiteral(" left %1 bytes in %2").arg(Bytes.size()).arg(Name)));
                }
                const qsizetype KeptNow =
                    Names.size() - (Names.contains(QStringLiteral("Evaluation.tmp")) ? 1 : 0);
                if (KeptNow > KeptBefore[Lane])
                    ++KeptAside;
                KeptBefore[Lane] = KeptNow;
                Files[Lane] = Names.size();
                if (!Names.isEmpty()) {
                    HasBackup[Lane] = true;
                    ++Found;
                }
            }
        }
        QVERIFY2(Found > 0, "no kill came after a finished write: the test proved nothing");
        QVERIFY2(KeptAside > 0, "no run found a backup of an earlier one: the test proved nothing");

        // The kills left staging files beside the answers files and nothing
        // else; once they are old, the next write of each lane takes them
        // away.
        int LeftOver = 0;
        for (const QTemporaryDir &Lane : Temp) {
            const QString Folder = UserTempFolder(Lane.path());
            const QStringList Staging = QDir(Folder).entryList({QStringLiteral(".Evaluation.tmp.*.part")},
                                                               QDir::Files | QDir::Hidden);
            QStringList Left = QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString &Name : AnswersFiles(Folder))
                Left.removeOne(Name);
            QCOMPARE(Left, Staging);
            LeftOver += static_cast<int>(Staging.size());
            for (const QString &Name : Staging) {
                QVERIFY2(IsStagingName(Name, QStringLiteral("Evaluation.tmp")), qPrintable(Name));
                QVERIFY(Age(Folder + u'/' + Name, StaleStagingSeconds + 60));
            }
            const qsizetype Before = AnswersFiles(Folder).size();
            const GivenTemp Folders(Lane.path());
            const TResultsStore Store({}, Folders);
            QVERIFY(Store.WriteResultsFile(Store.BackupFileName(), *CrashPerson(false),
                                           QStringLiteral("Лицей №2"), QStringLiteral("К-17")));
            const QStringList After = AnswersFiles(Folder);
            QCOMPARE(QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), After);
            QVERIFY(After.contains(QStringLiteral("Evaluation.tmp")));
            QVERIFY(After.size() >= Before);
        }
        qInfo("%d staging files were left by the kills", LeftOver);
        QVERIFY2(LeftOver > 0, "no kill came while a staging file was there: the test proved nothing");
        QVERIFY2(Replacing > 0, "no kill came while a backup was there to lose: the test proved nothing");
    }
};

QTEST_GUILESS_MAIN(TestBackupCrash)
#include "tst_backupcrash.moc"
