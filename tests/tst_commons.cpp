#include "model/Commons.h"
#include "platform/core/Ansi.h"
#include "support/ScriptedDialogs.h"

#include <QtTest>

class TestCommons : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ResetCatalogue(); }

    void findPositionOnEmptyRegistry() { QCOMPARE(FindPosition(QStringLiteral("Учащийся")), nullptr); }

    void findPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // index in the registry, -1 for none
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("full name") << QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть") << 2;
        QTest::newRow("common prefix finds the first")
            << QStringLiteral("Учащийся (Старшая школа) - 11 класс ") << 1;
        QTest::newRow("name begins the text") << QStringLiteral("Учащийся (Начальная школа) и ещё") << 3;
        QTest::newRow("case differs") << QStringLiteral("учащийся (начальная школа)") << -1;
        QTest::newRow("no match") << QStringLiteral("Студент") << -1;
        // Characters outside the code page compare as "?", as in an ANSI program.
        QTest::newRow("unmappable becomes ?") << QStringLiteral("Знак ?") << 4;
        QTest::newRow("unmappable text") << QStringLiteral("Знак \u4e2d") << 4;
    }

    void findPosition()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        TPosition::Create(QString(), QStringLiteral("nameless matches nothing"));
        TPosition::Create(QStringLiteral("Учащийся (Старшая школа) - 11 класс 3 четверть"), QString());
        TPosition::Create(QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть"), QString());
        TPosition::Create(QStringLiteral("Учащийся (Начальная школа)"), QString());
        TPosition::Create(QStringLiteral("Знак ?"), QString());
        TPosition *Found = FindPosition(text);
        QCOMPARE(Found, expected < 0 ? nullptr : PositionList.at(expected));
    }

    void findSubject_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("exact") << QStringLiteral("History") << true;
        QTest::newRow("small letters") << QStringLiteral("history") << false;
        QTest::newRow("trailing blank") << QStringLiteral("History ") << false;
        QTest::newRow("prefix") << QStringLiteral("Hist") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void findSubject()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QCOMPARE(FindSubject(QStringLiteral("History")), nullptr);
        TSubject::Create(QStringLiteral("Geography"), QString(), {}, 1, QString());
        TSubject *History = TSubject::Create(QStringLiteral("History"), QString(), {}, 0, QString());
        TSubject::Create(QStringLiteral("History"), QStringLiteral("second"), {}, 0, QString());
        QCOMPARE(FindSubject(text), found ? History : nullptr);
    }

    void subjectReadsTriples()
    {
        const QStringList Items = {
            QStringLiteral("101"),    QStringLiteral("Вопрос\r1) да;\r2) нет."),
            QStringLiteral("5"),      QStringLiteral("102"),
            QStringLiteral("Второй"), QStringLiteral("300"),
            QStringLiteral("103"),
        };
        TSubject *Bank = TSubject::Create(QStringLiteral("History"), QStringLiteral("История"), Items, 0,
                                          QStringLiteral("l3w2t06"));
        QCOMPARE(SubjectList, QList<TSubject *>{Bank});
        QCOMPARE(Bank->Numbers, (QList<std::int32_t>{101, 102}));
        QCOMPARE(Bank->Texts, (QStringList{Items.at(1), Items.at(4)}));
        QCOMPARE(Bank->ChoiceCounts, (QList<std::uint8_t>{5, 44})); // 300 kept to 8 bits
        QCOMPARE(Bank->Title, QStringLiteral("История"));
        QCOMPARE(Bank->BankCode, QStringLiteral("l3w2t06"));
        QCOMPARE(Bank->SingleAnswer, std::uint8_t(0));
    }

    void artifactSlots_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("largest") << 255;
    }

    void artifactSlots()
    {
        QFETCH(int, count);
        TArtifact Artifact(QStringLiteral("OVRP"), static_cast<std::uint8_t>(count));
        QCOMPARE(Artifact.Code, QStringLiteral("OVRP"));
        QCOMPARE(Artifact.Answers, QStringList(count, QString()));
        QCOMPARE(Artifact.Variants, QList<std::int32_t>(count, 0));
    }

    void personOwnsArtifactsInOrder()
    {
        TPosition *Position = TPosition::Create(QStringLiteral("Категория"), QString());
        TPerson Person(QStringLiteral("Категория"));
        QCOMPARE(Person.Position, Position);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Person.AddArtifact(new TArtifact(QString::number(i), 1)), i);
        QCOMPARE(Person.AddArtifact(new TArtifact(QStringLiteral("x"), 1)), 3);
        QCOMPARE(Person.Artifacts.last()->Code, QStringLiteral("x"));
        QCOMPARE(TPerson(QStringLiteral("Нет такой")).Position, nullptr);
    }

    void testCopiesItsItems()
    {
        QStringList Items = {QStringLiteral("а"), QStringLiteral("б")};
        TTest *Test = TTest::Create(QStringLiteral("OVRP"), QStringLiteral("ПО/ЛР"), QString(), Items);
        Items[0] = QStringLiteral("changed");
        QCOMPARE(Test->Items, (QStringList{QStringLiteral("а"), QStringLiteral("б")}));
        QCOMPARE(Test->Frame, nullptr);
        TTestGroup *Group = TTestGroup::Create(QStringLiteral("n"), QStringLiteral("c"), QStringLiteral("h"));
        Group->AddTest(Test);
        TPosition *Position = TPosition::Create(QStringLiteral("p"), QStringLiteral("a"));
        Position->AddGroup(Group);
        QCOMPARE(Position->Groups.first()->Tests.first(), Test);
    }

    void applicationTitle_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("windows path")
            << QStringLiteral("C:\\Program Files\\LUMERA.EXE") << QStringLiteral("Lumera");
        QTest::newRow("unix path") << QStringLiteral("/usr/bin/Lumera") << QStringLiteral("Lumera");
        QTest::newRow("cut at first dot") << QStringLiteral("/x/Tester.v2.exe") << QStringLiteral("Tester");
        QTest::newRow("first character unchanged")
            << QStringLiteral("lumera.exe") << QStringLiteral("lumera");
        QTest::newRow("cyrillic") << QStringLiteral("D:\\ЛУМЕРА.exe") << QStringLiteral("Лумера");
        QTest::newRow("digits kept") << QStringLiteral("A1B2.exe") << QStringLiteral("A1b2");
    }

    void applicationTitle()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(file), title);
    }

    void askYesNoAndNoticeCarryTheTitle()
    {
        ScriptedDialogs Boxes;
        Boxes.Answers = {true, false};
        QVERIFY(AskYesNo(QStringLiteral("Первый?")));
        QVERIFY(!AskYesNo(QStringLiteral("Второй?")));
        ShowMessage(QStringLiteral("Готово"));
        QCOMPARE(Boxes.Questions, (QStringList{QStringLiteral("Первый?"), QStringLiteral("Второй?")}));
        QCOMPARE(Boxes.Messages, QStringList{QStringLiteral("Готово")});
        QCOMPARE(Boxes.Titles, QStringList(3, QStringLiteral("tst_commons")));
    }

    void ansiRoundTrip()
    {
        const QString Text = QStringLiteral("Ёлка №1 «да» — ё");
        QVERIFY(IsAnsiRepresentable(Text));
        QCOMPARE(ToAnsi(Text).size(), Text.size());
        QCOMPARE(FromAnsi(ToAnsi(Text)), Text);
        QVERIFY(!IsAnsiRepresentable(QStringLiteral("😀")));
        QCOMPARE(ToAnsi(QStringLiteral("a😀b")), QByteArray("a?b"));
        QCOMPARE(ToAnsi(QStringLiteral("\u4e2d")), QByteArray("?"));
    }
};

QTEST_GUILESS_MAIN(TestCommons)
#include "tst_commons.moc"
