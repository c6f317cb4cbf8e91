// How long the answers file of a whole respondent takes to build: the backup
// timer builds it every minute on the user-interface thread.
#include "model/Catalogue.h"
#include "model/Commons.h"
#include "results/ResultsFiles.h"
#include "results/ResultsWriter.h"

#include <QtTest>

class BenchResults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { BuildCatalogue(); }
    void cleanupTestCase() { ReleaseCatalogue(); }

    void wholeRespondent()
    {
        TPerson Person(QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть"));
        for (const TTestGroup *Group : Person.Position->Groups) {
            for (const TTest *Test : Group->Tests) {
                auto *Artifact = new TArtifact(Test->Code, static_cast<std::uint8_t>(Test->Items.size()));
                for (QString &Answer : Artifact->Answers)
                    Answer = QStringLiteral("3б");
                Person.AddArtifact(Artifact);
            }
        }
        QByteArray Bytes;
        QBENCHMARK {
            Bytes = ResultsDocument(Person, CleanName(QStringLiteral("Лицей №2")),
                                    CleanName(QStringLiteral("К-17")));
        }
        QVERIFY(!Bytes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(BenchResults)
#include "bench_results.moc"
