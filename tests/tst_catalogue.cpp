/*
 * Checks the catalogue of respondent categories that CatalogueFixture builds against a
 * hand-written description: for each of the 17 entries of PositionList, its names, its pages of
 * tests with their captions and hints, and every test's code, title, instruction and table of item
 * strings. The helpers above the class build the expected pages for each school level as
 * ExpectedGroups, which reach the data-driven rows through Q_DECLARE_METATYPE. A fresh fixture is
 * emplaced before each test function and dropped after it, so every function sees a newly built
 * catalogue. Further functions check lookup by name with FindPosition, the code-page bytes of two
 * titles, that no category shares a page or test object with another, and the subject range lists.
 */
#include "model/Commons.h"
#include "model/MiddleLearner.h"
#include "model/PrimaryLearner.h"
#include "model/SeniorLearner.h"
#include "platform/core/Ansi.h"
#include "support/CatalogueFixture.h"

#include <QSet>
#include <QtTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Expectations for one test: Items is the number of questions answered and StringsPerItem how many
// table strings each question takes, so the test's Items list must hold Items × StringsPerItem
// strings, e.g. 36 × 2 = 72 for the senior OVRP test; Table points at the list those strings must
// equal.
struct ExpectedTest
{
    QString Code;
    QString Title;
    QString Instruction;
    int Items;
    int StringsPerItem;
    const QStringList *Table;
};

// Expectations for one page of tests; HintLength repeats the hint's size as a number of its own,
// e.g. 280 for SubjectHint, and category compares both.
struct ExpectedGroup
{
    QString Name;
    QString Caption;
    QString Hint;
    int HintLength;
    QList<ExpectedTest> Tests;
};

using ExpectedGroups = QList<ExpectedGroup>;

// The hints break lines with \r only; category rejects any \n in a hint and requires every hint to
// fit the ANSI code page.
const QString SubjectHint = QStringLiteral(
    "Здесь Вы можете ответить на вопросы предметных тестов.\r\r"
    "Чтобы ответить на вопрос, нажмите на один из пустых кружков в каждой группе.\r\r"
    "Кнопка \"Далее\" вызывает переход к следующему вопросу.\r\r"
    "Вы также можете в любой момент нажать кнопку \"Выход\",\rчтобы зафиксировать введенные ответы.");
const QString SeniorHint = QStringLiteral(
    "Здесь Вы можете ответить на вопросы тестов.\r\r"
    "Чтобы ответить на вопрос, нажмите на один из пустых кружков.\r\r"
    "Кнопка \"Далее\" вызывает переход к следующему вопросу.\r\r"
    "Вы также можете в любой момент нажать кнопку \"Выход\",\rчтобы зафиксировать введенные ответы.");
const QString BasicHint = QStringLiteral(
    "Здесь Вы можете ответить на вопросы психологических тестов.\r\r"
    "Чтобы ответить на вопрос, нажмите на один из пустых кружков в каждой группе.\r\r"
    "Кнопка \"Далее\" вызывает переход к следующему вопросу.\r\r"
    "Вы также можете в любой момент нажать кнопку \"Выход\",\rчтобы зафиксировать введенные ответы.");
const QString PrimaryFirstHint = QStringLiteral(
    "Здесь Вы можете ответить на вопросы первой группы тестов.\r\r"
    "Чтобы ответить на вопрос, нажмите на один из пустых кружков в каждой группе.\r\r"
    "Кнопка \"Далее\" вызывает переход к следующему вопросу.\r\r"
    "Вы также можете в любой момент нажать кнопку \"Выход\",\rчтобы зафиксировать введенные ответы.");
const QString PrimarySecondHint = QStringLiteral(
    "Здесь Вы можете ответить на вопросы второй группы тестов.\r\r"
    "Чтобы ответить на вопрос, нажмите на один из пустых кружков в каждой группе.\r\r"
    "Кнопка \"Далее\" вызывает переход к следующему вопросу.\r\r"
    "Вы также можете в любой момент нажать кнопку \"Выход\",\rчтобы зафиксировать введенные ответы.");

// One caption shared by the psychology page of the senior and the basic layouts.
const QString Psychology = QStringLiteral("Психолого-педагогические тесты");

// Builds the one-test subject page. Table keeps the address of Ranges, so the list must outlive
// the returned group; every caller here passes one of the global range lists. With one string per
// item, Items equals the size of that list: 12, 8, 15 or 10 in the rows below.
ExpectedGroup SubjectGroup(const QStringList &Ranges, int Items)
{
    return {QStringLiteral("Subjects"),
            QStringLiteral("Предметные тесты"),
            SubjectHint,
            280,
            {{QStringLiteral("Subject History"), QStringLiteral("История"), QString(), Items, 1, &Ranges}}};
}

// Senior psychology page, whose two tests are the only ones here with instructions: 36 items of
// two strings and 103 of one, 139 answers together.
ExpectedGroup SeniorPsychology()
{
    return {
        QStringLiteral("Psychology"),
        Psychology,
        SeniorHint,
        253,
        {{QStringLiteral("OVRP"), QStringLiteral("ПО/ЛР"), SeniorOVRPInstruction, 36, 2, &SeniorOVRPItems},
         {QStringLiteral("Test39"), QStringLiteral("Тест-103"), SeniorTest39Instruction, 103, 1,
          &SeniorTest39Items}}};
}

// A null Ranges gives the layout without a subject page, used for grade 11 in quarters 3 and 4;
// otherwise the subject page comes first and adds its 12 answers, for 151.
ExpectedGroups Senior(const QStringList *Ranges)
{
    if (!Ranges)
        return {SeniorPsychology()};
    return {SubjectGroup(*Ranges, 12), SeniorPsychology()};
}

// Basic school layout: the subject page, then twelve psychology tests whose items add up to 193,
// so the rows expect 193 plus the subject Items: 201 for grade 8, 208 and 203 for grade 9.
ExpectedGroups Basic(const QStringList &Ranges, int Items)
{
    // %1 takes the part number, so these titles differ from each other only in that digit.
    const QString Title = QStringLiteral("Вопросник для учеников. Часть %1");
    const QString Shtur = QStringLiteral("Тест \"ШТУР\". Часть %1");
    return {SubjectGroup(Ranges, Items),
            {QStringLiteral("Psychology"),
             Psychology,
             BasicHint,
             285,
             {
                 {QStringLiteral("OVRP"), QStringLiteral("ОВРП (mod)"), QString(), 20, 2, &MiddleOVRPItems},
                 {QStringLiteral("Test39"), QStringLiteral("Опросник - 39"), QString(), 39, 1,
                  &MiddleTest39Items},
                 {QStringLiteral("MSD"), QStringLiteral("МСД"), QString(), 36, 2, &MSDItems},
                 {QStringLiteral("Psychology 1"), Title.arg(1), QString(), 8, 1, &Psychology1Items},
                 {QStringLiteral("Psychology 2"), Title.arg(2), QString(), 13, 6, &Psychology2Items},
                 {QStringLiteral("Psychology3"), Title.arg(3), QString(), 11, 2, &Psychology3Items},
                 {QStringLiteral("Shtur1"), Shtur.arg(1), QString(), 10, 6, &Shtur1Items},
                 {QStringLiteral("Shtur2"), Shtur.arg(2), QString(), 10, 5, &Shtur2Items},
                 {QStringLiteral("Shtur3"), Shtur.arg(3), QString(), 13, 6, &Shtur3Items},
                 {QStringLiteral("Shtur4"), Shtur.arg(4), QString(), 10, 5, &Shtur4Items},
                 {QStringLiteral("Shtur6"), Shtur.arg(6), QString(), 7, 1, &Shtur6Items},
                 {QStringLiteral("Our class"), QStringLiteral("Анкета \u201DНаш класс\u201D"), QString(), 16,
                  2, &OurClassItems},
             }}};
}

// Primary school layout with no subject page: the first page holds a single test titled like the
// page itself, the second two tests of four items each, 20 + 4 + 4 = 28 answers.
ExpectedGroups Primary()
{
    // The H of "ИHТ" is the Latin letter.
    const QString Int = QStringLiteral("Анкета \"И") + QLatin1Char('H') + QStringLiteral("Т\"");
    return {{QStringLiteral("Int"),
             Int,
             PrimaryFirstHint,
             283,
             {{QStringLiteral("Int"), Int, QString(), 20, 6, &IntItems}}},
            {QStringLiteral("Who is better"),
             QStringLiteral("Кто лучше"),
             PrimarySecondHint,
             283,
             {{QStringLiteral("Who is better 1"), QStringLiteral("Какой учитель лучше?"), QString(), 4, 2,
               &WhoIsBetter1Items},
              {QStringLiteral("Who is better 2"), QStringLiteral("Какие ученики нравятся учителям?"),
               QString(), 4, 2, &WhoIsBetter2Items}}}};
}

// Every text shown to the respondent must fit the ANSI code page and break lines with \r, never
// \n. A failure returns only from this helper, and the calling test goes on with its next check.
void VerifyText(const QString &Text)
{
    QVERIFY2(IsAnsiRepresentable(Text), qPrintable(Text));
    QVERIFY2(!Text.contains(u'\n'), qPrintable(Text));
}

} // namespace

// Lets ExpectedGroups serve as a column type for addColumn and be read back by QFETCH.
Q_DECLARE_METATYPE(ExpectedGroups)

class TestCatalogue : public QObject
{
    Q_OBJECT

    std::optional<CatalogueFixture> Catalogue;

private slots:
    // Each test function starts from a freshly built catalogue and drops it afterwards, so a
    // function that resets it early, as the empty-registry row of findPosition does, leaves
    // nothing changed for the next.
    void init() { Catalogue.emplace(); }
    void cleanup() { Catalogue.reset(); }

    // Exactly the 17 entries that category_data numbers 1 to 17.
    void seventeenCategories() { QCOMPARE(PositionList.size(), 17); }

    void category_data()
    {
        QTest::addColumn<int>("entry"); // 1-based place in PositionList
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("altName");
        QTest::addColumn<ExpectedGroups>("groups");
        QTest::addColumn<int>("answers"); // items the respondent answers in all

        // Each row's answers are the sum of Items over all its tests, e.g. grade 10: 12 subject
        // items + 36 + 103 = 151; altName is the second form of the name, with a comma before the
        // quarter.
        QTest::newRow("grade 10 q1") << 1 << QStringLiteral("Учащийся (Старшая школа) - 10 класс 1 четверть")
                                     << QStringLiteral("Учащийся (Основная школа) - 10 класс, 1 четверть")
                                     << Senior(&Grade10Ranges) << 151;
        QTest::newRow("grade 10 q2") << 2 << QStringLiteral("Учащийся (Старшая школа) - 10 класс 2 четверть")
                                     << QStringLiteral("Учащийся (Основная школа) - 10 класс, 2 четверть")
                                     << Senior(&Grade10Ranges) << 151;
        QTest::newRow("grade 10 q3") << 3 << QStringLiteral("Учащийся (Старшая школа) - 10 класс 3 четверть")
                                     << QStringLiteral("Учащийся (Основная школа) - 10 класс, 3 четверть")
                                     << Senior(&Grade10Ranges) << 151;
        QTest::newRow("grade 10 q4") << 4 << QStringLiteral("Учащийся (Старшая школа) - 10 класс 4 четверть")
                                     << QStringLiteral("Учащийся (Основная школа) - 10 класс, 4 четверть")
                                     << Senior(&Grade10Ranges) << 151;
        QTest::newRow("grade 11 q1") << 5 << QStringLiteral("Учащийся (Старшая школа) - 11 класс 1 четверть")
                                     << QStringLiteral("Учащийся (Основная школа) - 11 класс, 1 четверть")
                                     << Senior(&Grade11Ranges) << 151;
        QTest::newRow("grade 11 q2") << 6 << QStringLiteral("Учащийся (Старшая школа) - 11 класс 2 четверть")
                                     << QStringLiteral("Учащийся (Основная школа) - 11 класс, 2 четверть")
                                     << Senior(&Grade11Ranges) << 151;
        // From grade 11 quarter 3 on there is no subject page, leaving 36 + 103 = 139 answers.
        QTest::newRow("grade 11 q3") << 7 << QStringLiteral("Учащийся (Старшая школа) - 11 класс 3 четверть")
                                     << QStringLiteral("Учащийся (Основная школа) - 11 класс, 3 четверть")
                                     << Senior(nullptr) << 139;
        QTest::newRow("grade 11 q4") << 8 << QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть")
                                     << QStringLiteral("Учащийся (Основная школа) - 11 класс, 4 четверть")
                                     << Senior(nullptr) << 139;
        QTest::newRow("grade 8 q1") << 9 << QStringLiteral("Учащийся (Основная школа) - 8 класс 1 четверть")
                                    << QStringLiteral("Учащийся (Основная школа) - 8 класс, 1 четверть")
                                    << Basic(Grade8Ranges, 8) << 201;
        QTest::newRow("grade 8 q2") << 10 << QStringLiteral("Учащийся (Основная школа) - 8 класс 2 четверть")
                                    << QStringLiteral("Учащийся (Основная школа) - 8 класс, 2 четверть")
                                    << Basic(Grade8Ranges, 8) << 201;
        QTest::newRow("grade 8 q3") << 11 << QStringLiteral("Учащийся (Основная школа) - 8 класс 3 четверть")
                                    << QStringLiteral("Учащийся (Основная школа) - 8 класс, 3 четверть")
                                    << Basic(Grade8Ranges, 8) << 201;
        QTest::newRow("grade 8 q4") << 12 << QStringLiteral("Учащийся (Основная школа) - 8 класс 4 четверть")
                                    << QStringLiteral("Учащийся (Основная школа) - 8 класс, 4 четверть")
                                    << Basic(Grade8Ranges, 8) << 201;
        QTest::newRow("grade 9 q1") << 13 << QStringLiteral("Учащийся (Основная школа) - 9 класс 1 четверть")
                                    << QStringLiteral("Учащийся (Основная школа) - 9 класс, 1 четверть")
                                    << Basic(Grade9Ranges, 15) << 208;
        QTest::newRow("grade 9 q2") << 14 << QStringLiteral("Учащийся (Основная школа) - 9 класс 2 четверть")
                                    << QStringLiteral("Учащийся (Основная школа) - 9 класс, 2 четверть")
                                    << Basic(Grade9Ranges, 15) << 208;
        // Quarters 3 and 4 of grade 9 use the late range list with 10 subject items: 193 + 10 =
        // 203.
        QTest::newRow("grade 9 q3") << 15 << QStringLiteral("Учащийся (Основная школа) - 9 класс 3 четверть")
                                    << QStringLiteral("Учащийся (Основная школа) - 9 класс, 3 четверть")
                                    << Basic(Grade9LateRanges, 10) << 203;
        QTest::newRow("grade 9 q4") << 16 << QStringLiteral("Учащийся (Основная школа) - 9 класс 4 четверть")
                                    << QStringLiteral("Учащийся (Основная школа) - 9 класс, 4 четверть")
                                    << Basic(Grade9LateRanges, 10) << 203;
        QTest::newRow("primary") << 17 << QStringLiteral("Учащийся (Начальная школа)")
                                 << QStringLiteral("Учащийся (Начальная школа)") << Primary() << 28;
    }

    // Walks the entry's pages and tests in order against the expected lists, comparing counts
    // first so the at() calls stay in range, and sums each test's Items to compare with the
    // answers column.
    void category()
    {
        QFETCH(int, entry);
        QFETCH(QString, name);
        QFETCH(QString, altName);
        QFETCH(ExpectedGroups, groups);
        QFETCH(int, answers);
        // The 1-based entry must exist before at(entry - 1) is used; entry 1 is index 0.
        QVERIFY(entry <= PositionList.size());
        const TPosition *Position = PositionList.at(entry - 1);
        QCOMPARE(Position->Name, name);
        QCOMPARE(Position->AltName, altName);
        // Looking the entry up by its own name must give back this very object.
        QCOMPARE(FindPosition(name), Position);
        VerifyText(Position->Name);
        VerifyText(Position->AltName);
        QCOMPARE(Position->Groups.size(), groups.size());
        int Answers = 0;
        for (qsizetype g = 0; g < groups.size(); ++g) {
            const TTestGroup *Group = Position->Groups.at(g);
            const ExpectedGroup &Expected = groups.at(g);
            QCOMPARE(Group->Name, Expected.Name);
            QCOMPARE(Group->Caption, Expected.Caption);
            QCOMPARE(Group->Hint, Expected.Hint);
            QCOMPARE(Group->Hint.size(), Expected.HintLength);
            QVERIFY(IsAnsiRepresentable(Group->Hint));
            QVERIFY(!Group->Hint.contains(u'\n'));
            VerifyText(Group->Caption);
            QCOMPARE(Group->Tests.size(), Expected.Tests.size());
            for (qsizetype t = 0; t < Expected.Tests.size(); ++t) {
                const TTest *Test = Group->Tests.at(t);
                const ExpectedTest &Want = Expected.Tests.at(t);
                QCOMPARE(Test->Code, Want.Code);
                QCOMPARE(Test->Title, Want.Title);
                VerifyText(Test->Title);
                QCOMPARE(Test->Instruction, Want.Instruction);
                // Strings per test, e.g. Psychology 2 with 13 items of 6 strings must hold 78.
                QCOMPARE(Test->Items.size(), qsizetype(Want.Items) * Want.StringsPerItem);
                QCOMPARE(Test->Items, *Want.Table);
                // Tests in a freshly built catalogue are expected to have no Frame yet.
                QCOMPARE(Test->Frame, nullptr);
                // Counts answered items, not table strings.
                Answers += Want.Items;
            }
        }
        QCOMPARE(Answers, answers);
    }

    // The two titles with bytes that are easy to get wrong, checked in the code page.
    void titleBytes_data()
    {
        // entry is 1-based; group and test are 0-based indexes inside it.
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("test");
        QTest::addColumn<QByteArray>("title");
        // The closing quotation mark 0x94 on both sides of "Наш класс".
        QTest::newRow("our class")
            << 9 << 1 << 11
            << QByteArray("\xC0\xED\xEA\xE5\xF2\xE0 \x94\xCD\xE0\xF8 \xEA\xEB\xE0\xF1\xF1\x94");
        // The Latin H (0x48) between two Cyrillic letters.
        QTest::newRow("int") << 17 << 0 << 0 << QByteArray("\xC0\xED\xEA\xE5\xF2\xE0 \"\xC8H\xD2\"");
    }

    // Compares the title after ToAnsi byte for byte, so a character that looks the same on screen
    // but converts to a different byte fails here even where the string comparison of category
    // could not show which byte differs.
    void titleBytes()
    {
        QFETCH(int, entry);
        QFETCH(int, group);
        QFETCH(int, test);
        QFETCH(QByteArray, title);
        QVERIFY(entry <= PositionList.size());
        // The our class row is entry 9, grade 8 quarter 1, page 1 (psychology), test 11 (the last
        // one); the int row is the first test of the primary entry.
        QCOMPARE(ToAnsi(PositionList.at(entry - 1)->Groups.at(group)->Tests.at(test)->Title), title);
    }

    void findPosition_data()
    {
        QTest::addColumn<bool>("built");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // 1-based entry, 0 for none

        const QString Primary = QStringLiteral("Учащийся (Начальная школа)");
        // The rows expect lookup by beginning: the first entry whose name starts with the text or
        // that the text starts with, e.g. "Учащийся (" gives 1 and the grade 11 beginning gives 5,
        // the first of its four; case and blanks must match exactly and empty text finds nothing.
        QTest::newRow("empty text") << true << QString() << 0;
        QTest::newRow("empty registry") << false << QStringLiteral("Учащийся") << 0;
        QTest::newRow("start window's category")
            << true << QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть") << 8;
        QTest::newRow("beginning of four senior names")
            << true << QStringLiteral("Учащийся (Старшая школа) - 11 класс ") << 5;
        QTest::newRow("beginning of four basic names")
            << true << QStringLiteral("Учащийся (Основная школа) - 9 класс ") << 13;
        QTest::newRow("beginning of every name") << true << QStringLiteral("Учащийся (") << 1;
        QTest::newRow("primary name") << true << Primary << 17;
        QTest::newRow("primary name with more") << true << Primary + QStringLiteral(", 2 класс") << 17;
        QTest::newRow("senior name with more")
            << true << QStringLiteral("Учащийся (Старшая школа) - 10 класс 3 четверть.") << 3;
        QTest::newRow("primary name in small letters") << true << Primary.toLower() << 0;
        QTest::newRow("leading blank") << true << QStringLiteral(" Учащийся") << 0;
        // This is the AltName form with its comma; the row expects only Name to be searched, so
        // nothing is found.
        QTest::newRow("no comma in a name")
            << true << QStringLiteral("Учащийся (Основная школа) - 8 класс, 1 четверть") << 0;
    }

    // With built false the fixture is dropped before the lookup. The ternary indexes PositionList
    // only for a nonzero expected, so the empty-registry row never calls at() once the fixture is
    // gone.
    void findPosition()
    {
        QFETCH(bool, built);
        QFETCH(QString, text);
        QFETCH(int, expected);
        if (!built)
            Catalogue.reset();
        QCOMPARE(FindPosition(text), expected ? PositionList.at(expected - 1) : nullptr);
    }

    // Names are compared as code-page bytes, the form two names would share; a name that began
    // another would make lookup by beginning ambiguous between them.
    void noNameIsPrefixOfAnother()
    {
        for (const TPosition *A : std::as_const(PositionList))
            for (const TPosition *B : std::as_const(PositionList))
                if (A != B)
                    QVERIFY2(!ToAnsi(B->Name).startsWith(ToAnsi(A->Name)), qPrintable(A->Name));
    }

    // Every category has its own pages and tests, equal where the structure is.
    void nothingSharedBetweenCategories()
    {
        // Each page and test is both counted and put into a set: one reached from two categories
        // would be counted twice but stored once, and the sizes would differ.
        QSet<const TTestGroup *> Groups;
        QSet<const TTest *> Tests;
        int GroupCount = 0;
        int TestCount = 0;
        for (const TPosition *Position : std::as_const(PositionList))
            for (const TTestGroup *Group : Position->Groups) {
                Groups.insert(Group);
                ++GroupCount;
                for (const TTest *Test : Group->Tests) {
                    Tests.insert(Test);
                    ++TestCount;
                }
            }
        QCOMPARE(Groups.size(), GroupCount);
        QCOMPARE(Tests.size(), TestCount);

        // Grade 10 q1 and grade 11 q1 both start with the subject page, so page 1 is their
        // psychology page and test 0 its OVRP test: distinct objects by the check above, equal in
        // content.
        const TTest *A = PositionList.at(0)->Groups.at(1)->Tests.at(0);
        const TTest *B = PositionList.at(4)->Groups.at(1)->Tests.at(0);
        QCOMPARE(A->Code, B->Code);
        QCOMPARE(A->Title, B->Title);
        QCOMPARE(A->Instruction, B->Instruction);
        QCOMPARE(A->Items, B->Items);
    }

    void rangeLists_data()
    {
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<QStringList>("expected");
        // Each list is compared whole and in order.
        QTest::newRow("grade 10") << Grade10Ranges
                                  << QStringList{u"101-105"_s, u"126-132"_s, u"151-155"_s, u"176-180"_s,
                                                 u"201-205"_s, u"226-230"_s, u"251-259"_s, u"276-283"_s,
                                                 u"276-283"_s, u"576-580"_s, u"601-605"_s, u"651-659"_s};
        QTest::newRow("grade 11") << Grade11Ranges
                                  << QStringList{u"101-105"_s, u"126-132"_s, u"151-155"_s, u"176-180"_s,
                                                 u"201-205"_s, u"226-230"_s, u"251-259"_s, u"276-283"_s,
                                                 u"276-283"_s, u"576-580"_s, u"601-605"_s, u"626-630"_s};
        QTest::newRow("grade 8") << Grade8Ranges
                                 << QStringList{u"101-105"_s, u"126-132"_s, u"151-155"_s, u"176-180"_s,
                                                u"201-205"_s, u"226-230"_s, u"251-254"_s, u"255-259"_s};
        QTest::newRow("grade 9") << Grade9Ranges
                                 << QStringList{u"101-105"_s, u"126-132"_s, u"151-155"_s, u"176-180"_s,
                                                u"201-205"_s, u"226-230"_s, u"251-254"_s, u"255-259"_s,
                                                u"301-307"_s, u"326-330"_s, u"331-335"_s, u"551-555"_s,
                                                u"601-605"_s, u"651-659"_s, u"701-705"_s};
        QTest::newRow("grade 9 late")
            << Grade9LateRanges
            << QStringList{u"101-105"_s, u"151-155"_s, u"201-205"_s, u"251-255"_s, u"301-305"_s,
                           u"351-355"_s, u"401-405"_s, u"551-555"_s, u"601-605"_s, u"651-655"_s};
    }

    // Each range must read as three digits, a dash and three digits, seven characters, with the
    // lower bound first, e.g. 101-105 splits into 101 < 105.
    void rangeLists()
    {
        QFETCH(QStringList, ranges);
        QFETCH(QStringList, expected);
        QCOMPARE(ranges, expected);
        for (const QString &Range : std::as_const(ranges)) {
            QCOMPARE(Range.size(), 7);
            const QStringList Bounds = Range.split(u'-');
            QVERIFY(Bounds.at(0).toInt() < Bounds.at(1).toInt());
        }
    }
};

// The catalogue needs no widgets, so no GUI application is created.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
