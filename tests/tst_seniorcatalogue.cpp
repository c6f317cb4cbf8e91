/*
 * Checks the senior-school catalogue that CatalogueFixture sets up around each test function. It
 * covers the first eight entries of the global PositionList, one per quarter of grades 10 and 11,
 * with their names, alternative names, pages and tests. It also covers the global range lists and
 * the OVRP and Test39 item texts and instructions. VerifyText holds the checked texts to two
 * rules: they must be representable in the ANSI code page and contain no "\n" line feed.
 */
#include "model/Commons.h"
#include "model/SeniorLearner.h"
#include "platform/core/Ansi.h"
#include "support/CatalogueFixture.h"

#include <QSet>
#include <QtTest>

namespace {

// Senior is the 27-character start shared by every senior position name.
const QString Senior = QStringLiteral("Учащийся (Старшая школа) - ");

// Names come grade by grade, then quarter by quarter: index 0 is grade 10 quarter 1, index 4 grade
// 11 quarter 1, and index 7 grade 11 quarter 4.
QStringList SeniorNames()
{
    QStringList Names;
    for (int Grade : {10, 11})
        for (int Quarter = 1; Quarter <= 4; ++Quarter)
            Names << Senior + QStringLiteral("%1 класс %2 четверть").arg(Grade).arg(Quarter);
    return Names;
}

QStringList Codes(const TTestGroup *Group)
{
    QStringList Result;
    for (const TTest *Test : Group->Tests)
        Result << Test->Code;
    return Result;
}

void VerifyText(const QString &Text)
{
    QVERIFY2(IsAnsiRepresentable(Text), qPrintable(Text));
    QVERIFY2(!Text.contains(u'\n'), qPrintable(Text));
}

} // namespace

class TestSeniorCatalogue : public QObject
{
    Q_OBJECT

    std::unique_ptr<CatalogueFixture> Catalogue;

private slots:
    void init() { Catalogue = std::make_unique<CatalogueFixture>(); }
    void cleanup() { Catalogue.reset(); }

    void categoriesInOrder()
    {
        const QStringList Names = SeniorNames();
        // At least eight positions must exist; later entries are not checked here.
        QVERIFY(PositionList.size() >= Names.size());
        for (int i = 0; i < Names.size(); ++i) {
            const TPosition *Position = PositionList.at(i);
            QCOMPARE(Position->Name, Names.at(i));
            // The alternative name is derived from the name by two replacements: "Старшая" becomes
            // "Основная", and " класс " gains a comma.
            QString Alt = Names.at(i);
            Alt.replace(QStringLiteral("Старшая"), QStringLiteral("Основная"));
            Alt.replace(QStringLiteral(" класс "), QStringLiteral(" класс, "));
            QCOMPARE(Position->AltName, Alt);
            QCOMPARE(FindPosition(Names.at(i)), Position);
        }
        // Example: Senior has 27 characters and "10 класс 1 четверть" has 19, giving 46. Each of
        // the two replacements adds one character, giving 48.
        QCOMPARE(Names.first().size(), 46);
        QCOMPARE(PositionList.first()->AltName.size(), 48);
    }

    void noNameIsPrefixOfAnother()
    {
        // Every ordered pair of distinct positions is compared in the ANSI form of their names.
        for (const TPosition *A : std::as_const(PositionList))
            for (const TPosition *B : std::as_const(PositionList))
                if (A != B)
                    QVERIFY2(!ToAnsi(B->Name).startsWith(ToAnsi(A->Name)), qPrintable(A->Name));
    }

    void startWindowCategory()
    {
        TPosition *Position = FindPosition(Senior + QStringLiteral("11 класс 4 четверть"));
        QCOMPARE(Position, PositionList.at(7));
        QCOMPARE(Position->Groups.size(), 1);
        const TTestGroup *Group = Position->Groups.first();
        QCOMPARE(Group->Name, QStringLiteral("Psychology"));
        QCOMPARE(Group->Caption, QStringLiteral("Психолого-педагогические тесты"));
        // The hint is 253 characters long and is broken into lines by seven "\r", never "\n".
        QCOMPARE(Group->Hint.size(), 253);
        QVERIFY(!Group->Hint.contains(u'\n'));
        QCOMPARE(Group->Hint.count(u'\r'), 7);
        QCOMPARE(Codes(Group), (QStringList{QStringLiteral("OVRP"), QStringLiteral("Test39")}));
        QCOMPARE(Group->Tests.at(0)->Title, QStringLiteral("ПО/ЛР"));
        // OVRP items come in pairs, so its 72 strings make 36 tasks.
        QCOMPARE(Group->Tests.at(0)->Items.size() / 2, 36);
        QCOMPARE(Group->Tests.at(1)->Title, QStringLiteral("Тест-103"));
        QCOMPARE(Group->Tests.at(1)->Items.size(), 103);
        // A leading part of a name finds the first position it begins: "… 11 класс " gives index
        // 4, grade 11 quarter 1.
        QCOMPARE(FindPosition(Senior + QStringLiteral("11 класс ")), PositionList.at(4));
    }

    void pagesOfEachCategory()
    {
        for (int i = 0; i < 8; ++i) {
            const TPosition *Position = PositionList.at(i);
            // Only the first six positions have a Subjects page ahead of the other one. Indices 6
            // and 7, grade 11 quarters 3 and 4, have just the one page.
            const bool HasSubjects = i < 6;
            QCOMPARE(Position->Groups.size(), HasSubjects ? 2 : 1);
            if (!HasSubjects)
                continue;
            const TTestGroup *Subjects = Position->Groups.first();
            QCOMPARE(Subjects->Name, QStringLiteral("Subjects"));
            QCOMPARE(Subjects->Caption, QStringLiteral("Предметные тесты"));
            QCOMPARE(Subjects->Hint.size(), 280);
            QCOMPARE(Codes(Subjects), QStringList{QStringLiteral("Subject History")});
            const TTest *History = Subjects->Tests.first();
            QCOMPARE(History->Title, QStringLiteral("История"));
            QVERIFY(History->Instruction.isEmpty());
            // Indices 0–3 (grade 10) take Grade10Ranges, and indices 4 and 5 take Grade11Ranges.
            QCOMPARE(History->Items, i < 4 ? Grade10Ranges : Grade11Ranges);
        }
    }

    void rangeLists()
    {
        QCOMPARE(Grade10Ranges.size(), 12);
        QCOMPARE(Grade11Ranges.size(), 12);
        for (const QStringList *Ranges : {&Grade10Ranges, &Grade11Ranges}) {
            // Each range is "NNN-NNN", seven characters, with the lower bound below the upper.
            // Entries 7 and 8 repeat one range, and the two lists differ only in their twelfth
            // entry.
            QCOMPARE(Ranges->at(7), QStringLiteral("276-283"));
            QCOMPARE(Ranges->at(8), QStringLiteral("276-283"));
            for (const QString &Range : *Ranges) {
                QCOMPARE(Range.size(), 7);
                const QStringList Bounds = Range.split(u'-');
                QVERIFY(Bounds.at(0).toInt() < Bounds.at(1).toInt());
            }
        }
        QCOMPARE(Grade10Ranges.mid(0, 11), Grade11Ranges.mid(0, 11));
        QCOMPARE(Grade10Ranges.at(11), QStringLiteral("651-659"));
        QCOMPARE(Grade11Ranges.at(11), QStringLiteral("626-630"));
    }

    void nothingSharedBetweenCategories()
    {
        // The second page of positions 0 and 4 holds equal tests as separate objects, so editing
        // one position's test cannot change another's.
        const TTest *A = PositionList.at(0)->Groups.at(1)->Tests.at(0);
        const TTest *B = PositionList.at(4)->Groups.at(1)->Tests.at(0);
        QVERIFY(A != B);
        QCOMPARE(A->Code, B->Code);
        QCOMPARE(A->Title, B->Title);
        QCOMPARE(A->Instruction, B->Instruction);
        QCOMPARE(A->Items, B->Items);
        QVERIFY(PositionList.at(0)->Groups.at(0) != PositionList.at(1)->Groups.at(0));
    }

    void ovrpPhrases()
    {
        QCOMPARE(SeniorOVRPItems.size(), 72);
        QHash<QString, int> Pairs;
        // The two sides of each of the 36 pairs must differ. There are 42 distinct phrases, so
        // some recur, but none more than four times.
        for (int i = 0; i < 72; i += 2) {
            QVERIFY2(SeniorOVRPItems.at(i) != SeniorOVRPItems.at(i + 1), qPrintable(SeniorOVRPItems.at(i)));
            ++Pairs[SeniorOVRPItems.at(i)];
            ++Pairs[SeniorOVRPItems.at(i + 1)];
        }
        QCOMPARE(Pairs.size(), 42);
        for (auto It = Pairs.cbegin(); It != Pairs.cend(); ++It) {
            VerifyText(It.key());
            QVERIFY2(!It.key().contains(u'\r'), qPrintable(It.key()));
            QVERIFY2(It.key().size() >= 38 && It.key().size() <= 165, qPrintable(It.key()));
            QVERIFY2(It.value() <= 4, qPrintable(It.key()));
        }
    }

    void test39Statements()
    {
        QCOMPARE(SeniorTest39Items.size(), 103);
        // A set built from the 103 statements still holds 103, so no statement repeats.
        QCOMPARE(QSet<QString>(SeniorTest39Items.cbegin(), SeniorTest39Items.cend()).size(), 103);
        for (const QString &Item : SeniorTest39Items) {
            VerifyText(Item);
            QVERIFY2(!Item.contains(u'\r'), qPrintable(Item));
            QVERIFY2(Item.size() >= 15 && Item.size() <= 187, qPrintable(Item));
            QVERIFY2(Item.endsWith(u'.'), qPrintable(Item));
        }
    }

    void instructions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("opening");
        // OVRP is 814 + "\r\r" + 120 = 936 characters; Test39 is 177 + "\r" + 245 = 423.
        QTest::newRow("OVRP") << SeniorOVRPInstruction << QStringLiteral("\r\r") << 814 << 120
                              << QStringLiteral("Охарактеризуйте наиболее, на Ваш взгляд,");
        QTest::newRow("Test39") << SeniorTest39Instruction << QStringLiteral("\r") << 177 << 245
                                << QStringLiteral("На каждое утверждение нужно ответить");
    }

    void instructions()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, opening);
        VerifyText(text);
        QCOMPARE(text.size(), first + separator.size() + second);
        // The first "\r" must fall right after the first part and begin the separator. A "\r"
        // count equal to the separator's length shows there is no other break.
        const qsizetype Break = text.indexOf(u'\r');
        QCOMPARE(Break, first);
        QCOMPARE(text.mid(Break, separator.size()), separator);
        QCOMPARE(text.count(u'\r'), separator.size());
        QVERIFY(text.startsWith(opening));
    }

    void ovrpLeadInEndsWithColon()
    {
        QVERIFY(SeniorOVRPInstruction.endsWith(u':'));
    }

    void test39SignsInDoubledAngles()
    {
        // Each answer sign must appear written in doubled angle brackets.
        for (const QString &Sign : {QStringLiteral("<<+>>"), QStringLiteral("<<->>"), QStringLiteral("<<0>>")})
            QVERIFY2(SeniorTest39Instruction.contains(Sign), qPrintable(Sign));
    }
};

QTEST_GUILESS_MAIN(TestSeniorCatalogue)
#include "tst_seniorcatalogue.moc"
