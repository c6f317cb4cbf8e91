/*
 * Qt Test cases for TTestFrame::EnsureArtifact, which links a frame to the artifact of its person
 * whose code equals the test's code. A matching artifact is reused and grown to the wanted number
 * of slots, and new answers are empty and new variants zero. When no code matches, a new artifact
 * is appended to the person's list. Each test function gets a new person and an "OVRP" test, and
 * frames that share both also share one artifact.
 */
#include "frames/TestBaseFrame.h"
#include "model/Commons.h"

#include <QtTest>

class TestBaseFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<TPerson> Person;
    // Created by TTest::Create in init and not deleted here; cleanup calls ResetCatalogue instead.
    TTest *Test = nullptr;

    // Answers of an artifact as one text, for compact comparisons.
    static QStringList Answers(const TArtifact *Artifact) { return Artifact->Answers; }

private slots:
    void init()
    {
        Person = std::make_unique<TPerson>(QString());
        Test = TTest::Create(QStringLiteral("OVRP"), QStringLiteral("ПО/ЛР"), QString(), {});
    }

    void cleanup()
    {
        Person.reset();
        ResetCatalogue();
    }

    void createsArtifactAtTheEnd()
    {
        // An artifact with another code is added first, so the new one must be appended after it
        // rather than replace it.
        Person->AddArtifact(new TArtifact(QStringLiteral("Test39"), 2));
        TTestFrame Frame;
        Frame.Person = Person.get();
        Frame.Test = Test;
        Frame.EnsureArtifact(36);
        QCOMPARE(Person->Artifacts.size(), 2);
        QCOMPARE(Frame.Artifact, Person->Artifacts.last());
        QCOMPARE(Frame.Artifact->Code, QStringLiteral("OVRP"));
        QCOMPARE(Frame.Artifact->Answers, QStringList(36, QString()));
        QCOMPARE(Frame.Artifact->Variants, QList<std::int32_t>(36, 0));
    }

    void reusesGrowsNeverShrinks_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("after");
        QTest::newRow("grown") << 2 << 5 << 5;
        QTest::newRow("equal") << 3 << 3 << 3;
        QTest::newRow("never shrinks") << 5 << 2 << 5;
    }

    void reusesGrowsNeverShrinks()
    {
        QFETCH(int, existing);
        QFETCH(int, wanted);
        QFETCH(int, after);
        // A non-empty answer and a non-zero variant are planted to show that growing keeps
        // existing slots untouched.
        auto *Old = new TArtifact(QStringLiteral("OVRP"), static_cast<std::uint8_t>(existing));
        Old->Answers[0] = QStringLiteral("3а");
        Old->Variants[1] = 7;
        Person->AddArtifact(Old);
        TTestFrame Frame;
        Frame.Person = Person.get();
        Frame.Test = Test;
        Frame.EnsureArtifact(wanted);
        QCOMPARE(Frame.Artifact, Old);
        QCOMPARE(Person->Artifacts.size(), 1);
        QCOMPARE(Old->Answers.size(), after);
        QCOMPARE(Old->Variants.size(), after);
        QCOMPARE(Old->Answers.at(0), QStringLiteral("3а"));
        QCOMPARE(Old->Variants.at(1), 7);
        // Only the added slots, from existing up to after, must be empty; when nothing grows, the
        // loop does not run.
        for (int i = existing; i < after; ++i) {
            QVERIFY(Old->Answers.at(i).isEmpty());
            QCOMPARE(Old->Variants.at(i), 0);
        }
    }

    void codeComparedExactly_data()
    {
        QTest::addColumn<QString>("code");
        // Codes that differ only in letter case or in a trailing blank do not match, so a second
        // artifact is created.
        QTest::newRow("case") << QStringLiteral("ovrp");
        QTest::newRow("trailing blank") << QStringLiteral("OVRP ");
    }

    void codeComparedExactly()
    {
        QFETCH(QString, code);
        Person->AddArtifact(new TArtifact(code, 4));
        TTestFrame Frame;
        Frame.Person = Person.get();
        Frame.Test = Test;
        Frame.EnsureArtifact(4);
        QCOMPARE(Person->Artifacts.size(), 2);
        QCOMPARE(Frame.Artifact->Code, QStringLiteral("OVRP"));
    }

    void sameCodeSharedBySecondFrame()
    {
        TTestFrame First;
        First.Person = Person.get();
        First.Test = Test;
        First.EnsureArtifact(3);
        TTestFrame Second;
        Second.Person = Person.get();
        Second.Test = Test;
        // The second call finds the artifact created by the first and grows it from 3 to 6 slots,
        // without adding a second artifact.
        Second.EnsureArtifact(6);
        QCOMPARE(First.Artifact, Second.Artifact);
        QCOMPARE(Person->Artifacts.size(), 1);
        QCOMPARE(Second.Artifact->Answers.size(), 6);
    }

    void slotCountKeptToEightBits()
    {
        TTestFrame Frame;
        Frame.Person = Person.get();
        Frame.Test = Test;
        // 255 is the largest count the 8-bit slot count takes, and all 255 slots must be created.
        Frame.EnsureArtifact(255);
        QCOMPARE(Frame.Artifact->Answers.size(), 255);
    }

    void baseLayout()
    {
        TTestFrame Frame;
        QCOMPARE(Frame.objectName(), QStringLiteral("TestFrame"));
        QCOMPARE(Frame.geometry(), QRect(0, 0, 320, 240));
        // On a bare frame with no person or test, the base hooks run without creating an artifact.
        Frame.Prepare();
        Frame.StoreAnswer(0);
        Frame.ShowTask(0);
        Frame.AfterShow();
        QCOMPARE(Frame.Artifact, nullptr);
    }
};

QTEST_MAIN(TestBaseFrame)
#include "tst_testbaseframe.moc"
