/*
 * Every table is a flat string list in which each item occupies a fixed number of consecutive
 * strings; AtPlace and Item slice it by place or by item, and Words counts blank-separated words.
 * The data-driven shape test checks each table against its total count, a Place rule per position
 * within an item and an optional count of distinct strings. The pairs and optionsDiffer tests
 * reuse some tables under rows of their own. The remaining slots pin facts of one table each, such
 * as the letters of Psychology2Items, the option lines of Psychology3Items or the blank runs of
 * Shtur6Items.
 */
#include "model/MiddleLearner.h"
#include "model/PrimaryLearner.h"
#include "model/SeniorLearner.h"
#include "platform/core/Ansi.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Structural facts of every built-in item table: counts, strings per item,
// lengths, line breaks and the rules particular to each kind of test. The
// texts themselves are catalogue data; these checks guard their shape.

namespace {

// The length range of one string place of an item.
struct Place
{
    // Inclusive bounds on the string's length in characters.
    int Min;
    int Max;
    bool FullStop = false;   // the string ends with "."
    bool MayBeEmpty = false; // an unused place holds the empty string
};

using Places = QList<Place>;

// Places repeated for every string of an item.
Places Every(int PerItem, Place One)
{
    // A rule list of PerItem copies of One, so a table whose places share one rule needs a single
    // Place; lists are joined with + when an item mixes rules.
    return Places(PerItem, One);
}

// Strings of one place across all items: indices At, At + PerItem, At + 2 PerItem and so on; with
// PerItem 2 and At 1 it returns the second string of each pair.
QStringList AtPlace(const QStringList &Table, int PerItem, int At)
{
    QStringList Result;
    for (qsizetype i = At; i < Table.size(); i += PerItem)
        Result << Table.at(i);
    return Result;
}

// The PerItem strings of item Index, starting at Index * PerItem; mid returns fewer strings when
// the table ends early.
QStringList Item(const QStringList &Table, int PerItem, int Index)
{
    return Table.mid(qsizetype(Index) * PerItem, PerItem);
}

// Counts blank-separated words, ignoring runs of blanks; an empty string has zero words.
int Words(const QString &Text)
{
    return int(Text.split(u' ', Qt::SkipEmptyParts).size());
}

// Makes CR and LF visible in failure messages by writing them as backslash escapes.
QString Show(const QString &Text)
{
    QString Shown = Text;
    Shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return Shown;
}

} // namespace

// Registers Places as a metatype so it can be a column of test data.
Q_DECLARE_METATYPE(Places)

class TestItemTables : public QObject
{
    Q_OBJECT

private slots:
    void shape_data()
    {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<int>("strings");
        QTest::addColumn<Places>("places");   // one per string of an item
        QTest::addColumn<int>("different");   // different strings in the table, -1 when free
        QTest::addColumn<bool>("lineBreaks"); // the first place breaks its lines with CR LF

        // SeniorOVRPItems: 72 strings of two places make 36 pairs with only 42 distinct strings,
        // so phrases recur across pairs within the limit the pairs test sets.
        QTest::newRow("SeniorOVRPItems") << SeniorOVRPItems << 72 << Every(2, {38, 165}) << 42 << false;
        QTest::newRow("SeniorTest39Items")
            << SeniorTest39Items << 103 << Every(1, {15, 187, true}) << 103 << false;
        QTest::newRow("MiddleOVRPItems") << MiddleOVRPItems << 40 << Every(2, {13, 100}) << 40 << false;
        QTest::newRow("MiddleTest39Items")
            << MiddleTest39Items << 39 << Every(1, {22, 188, true}) << 39 << false;
        QTest::newRow("MSDItems") << MSDItems << 72 << Every(2, {56, 134}) << 12 << false;
        QTest::newRow("Psychology1Items") << Psychology1Items << 8 << Every(1, {58, 143}) << -1 << false;
        // Places 0, 2 and 4 are single characters: the question number and the two letters checked
        // in psychology2NumbersAndLetters.
        QTest::newRow("Psychology2Items")
            << Psychology2Items << 78 << Places{{1, 1}, {54, 61}, {1, 1}, {18, 118}, {1, 1}, {18, 118}} << -1
            << false;
        // Place 0 is a multi-line question with its options and place 1 the option count, one or
        // two digits.
        QTest::newRow("Psychology3Items")
            << Psychology3Items << 22 << Places{{174, 901}, {1, 2}} << -1 << true;
        QTest::newRow("Shtur1Items") << Shtur1Items << 60 << (Places{{33, 95}} + Every(5, {4, 16})) << -1
                                     << false;
        QTest::newRow("Shtur2Items") << Shtur2Items << 50 << Every(5, {4, 17}) << -1 << false;
        QTest::newRow("Shtur3Items") << Shtur3Items << 78 << (Places{{24, 47}} + Every(5, {3, 22})) << -1
                                     << false;
        QTest::newRow("Shtur4Items") << Shtur4Items << 50 << Every(5, {4, 21}) << -1 << false;
        QTest::newRow("Shtur6Items") << Shtur6Items << 7 << Every(1, {39, 46}) << -1 << false;
        QTest::newRow("OurClassItems") << OurClassItems << 32 << Every(2, {24, 150, true}) << 32 << false;
        // The first three words of an item are required and the last three may be empty, matching
        // intWordsPerItem, where every item has at least three words.
        QTest::newRow("IntItems") << IntItems << 120 << (Every(3, {3, 17}) + Every(3, {3, 17, false, true}))
                                  << -1 << false;
        QTest::newRow("WhoIsBetter1Items") << WhoIsBetter1Items << 8 << Every(2, {5, 30}) << 8 << false;
        QTest::newRow("WhoIsBetter2Items") << WhoIsBetter2Items << 8 << Every(2, {5, 59}) << 7 << false;
    }

    void shape()
    {
        QFETCH(QStringList, table);
        QFETCH(int, strings);
        QFETCH(Places, places);
        QFETCH(int, different);
        QFETCH(bool, lineBreaks);
        // The strings must divide evenly into items of places.size() strings; the place of string
        // i is i modulo that size.
        QCOMPARE(table.size(), strings);
        QCOMPARE(strings % places.size(), 0);
        for (qsizetype i = 0; i < table.size(); ++i) {
            const QString &Text = table.at(i);
            const qsizetype At = i % places.size();
            const Place &Rule = places.at(At);
            const QByteArray Where = QByteArray::number(i) + ": " + Show(Text).toUtf8();
            QVERIFY2(IsAnsiRepresentable(Text), Where.constData());
            // An empty string in a place that allows it skips the remaining checks; elsewhere it
            // fails the length check, since every Min above is at least 1.
            if (Text.isEmpty() && Rule.MayBeEmpty)
                continue;
            QVERIFY2(Text.size() >= Rule.Min && Text.size() <= Rule.Max,
                     (Where + " has " + QByteArray::number(Text.size()) + " characters").constData());
            // No leading or trailing whitespace.
            QVERIFY2(Text == Text.trimmed(), Where.constData());
            if (Rule.FullStop)
                QVERIFY2(Text.endsWith(u'.'), Where.constData());
            // CR LF pairs and both characters are counted separately: when all three counts match,
            // every CR is followed by an LF and no LF stands alone.
            const qsizetype Pairs = Text.count(QStringLiteral("\r\n"));
            // Only place 0 of a line-break table must contain them; every other string must have
            // no CR or LF at all.
            if (lineBreaks && At == 0)
                QVERIFY2(Pairs > 0 && Text.count(u'\r') == Pairs && Text.count(u'\n') == Pairs,
                         Where.constData());
            else
                QVERIFY2(!Text.contains(u'\r') && !Text.contains(u'\n'), Where.constData());
        }
        // With -1 the distinct strings are not counted.
        if (different >= 0)
            QCOMPARE(QSet<QString>(table.cbegin(), table.cend()).size(), different);
    }

    // The two strings of a pair always differ; a string may recur over pairs up to a limit.
    void pairs_data()
    {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<int>("maxPairs");
        QTest::newRow("SeniorOVRPItems") << SeniorOVRPItems << 4;
        QTest::newRow("MiddleOVRPItems") << MiddleOVRPItems << 1;
        QTest::newRow("MSDItems") << MSDItems << 10;
        QTest::newRow("OurClassItems") << OurClassItems << 1;
        QTest::newRow("WhoIsBetter1Items") << WhoIsBetter1Items << 1;
        QTest::newRow("WhoIsBetter2Items") << WhoIsBetter2Items << 2;
    }

    void pairs()
    {
        QFETCH(QStringList, table);
        QFETCH(int, maxPairs);
        QHash<QString, int> Pairs;
        // Strings are taken two at a time as pairs; an odd last string would be left out.
        for (qsizetype i = 0; i + 1 < table.size(); i += 2) {
            // The two strings of a pair never match.
            QVERIFY2(table.at(i) != table.at(i + 1), qPrintable(table.at(i)));
            // A string's count is the number of pairs it appears in, on either side.
            ++Pairs[table.at(i)];
            ++Pairs[table.at(i + 1)];
        }
        for (auto It = Pairs.cbegin(); It != Pairs.cend(); ++It)
            QVERIFY2(It.value() <= maxPairs, qPrintable(It.key()));
    }

    // One quality of the second questionnaire meets two others, once first and once second.
    void whoIsBetter2Recurs()
    {
        // The first and the second string of each pair as separate lists.
        const QStringList First = AtPlace(WhoIsBetter2Items, 2, 0);
        const QStringList Second = AtPlace(WhoIsBetter2Items, 2, 1);
        int Recurring = 0;
        for (const QString &Quality : First) {
            if (Second.contains(Quality)) {
                ++Recurring;
                // The recurring quality must appear once on each side, not twice on one.
                QCOMPARE(First.count(Quality), 1);
                QCOMPARE(Second.count(Quality), 1);
            }
        }
        QCOMPARE(Recurring, 1);
    }

    void psychology2NumbersAndLetters()
    {
        // Place 0 across the 13 items: seven items of question 1 and three each of questions 2 and
        // 3.
        const QStringList Numbers = {u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s,
                                     u"2"_s, u"2"_s, u"2"_s, u"3"_s, u"3"_s, u"3"_s};
        // Question 3 goes on from the letters of question 2.
        const QString Letters = u"абвгдежзиклмно"_s + u"абвгде"_s + u"жзиклм"_s;
        QCOMPARE(AtPlace(Psychology2Items, 6, 0), Numbers);
        QString Given;
        // Places 2 and 4 of each item are appended in order, so item i gives the letters at
        // positions 2i and 2i + 1: 14 letters for question 1's seven items, then six and six.
        for (int i = 0; i < 13; ++i) {
            const QStringList Strings = Item(Psychology2Items, 6, i);
            Given += Strings.at(2) + Strings.at(4);
        }
        QCOMPARE(Given, Letters);
        // Question 1 has one question string; questions 2 and 3 share another.
        const QStringList Questions = AtPlace(Psychology2Items, 6, 1);
        // The first seven question strings collapse to one distinct string and the last six to
        // another.
        QCOMPARE(QSet<QString>(Questions.cbegin(), Questions.cbegin() + 7).size(), 1);
        QCOMPARE(QSet<QString>(Questions.cbegin() + 7, Questions.cend()).size(), 1);
        QVERIFY(Questions.first() != Questions.last());
    }

    void psychology3Options()
    {
        // Option count of each of the 11 items; the letter list has ten entries, enough for the
        // largest count.
        const QList<int> Counts = {10, 3, 5, 3, 4, 4, 3, 10, 5, 4, 4};
        const QString Letters = QStringLiteral("абвгдежзик");
        for (int i = 0; i < 11; ++i) {
            const QStringList Strings = Item(Psychology3Items, 2, i);
            QCOMPARE(Strings.at(1), QString::number(Counts.at(i)));
            // Here lines are split on CR LF, giving the question line plus one line per option.
            const QStringList Lines = Strings.at(0).split(QStringLiteral("\r\n"));
            QCOMPARE(Lines.size(), Counts.at(i) + 1);
            QVERIFY2(Lines.first().endsWith(u'?'), qPrintable(Lines.first()));
            for (int k = 0; k < Counts.at(i); ++k) {
                const QString &Line = Lines.at(k + 1);
                // Option k starts with the k-th letter, a closing parenthesis and a blank, and has
                // text after them.
                QVERIFY2(Line.startsWith(Letters.at(k) + QStringLiteral(") ")), qPrintable(Line));
                QVERIFY2(Line.size() > 3, qPrintable(Line));
            }
            QVERIFY2(Lines.last().endsWith(u'.'), qPrintable(Lines.last()));
        }
    }

    void shtur1Gaps()
    {
        // A gap is a run of underscores; each question must hold exactly one, 11 to 18 long.
        static const QRegularExpression Gap(QStringLiteral("_+"));
        for (int i = 0; i < 10; ++i) {
            const QStringList Strings = Item(Shtur1Items, 6, i);
            const QString &Question = Strings.first();
            QVERIFY2(Question.endsWith(u'?'), qPrintable(Question));
            QList<int> Runs;
            for (auto It = Gap.globalMatch(Question); It.hasNext();)
                Runs << int(It.next().capturedLength());
            QCOMPARE(Runs.size(), 1);
            QVERIFY2(Runs.first() >= 11 && Runs.first() <= 18, qPrintable(Question));
            for (const QString &Option : Strings.mid(1))
                QVERIFY2(Words(Option) == 1, qPrintable(Option));
        }
    }

    void shtur2SingleWords()
    {
        for (const QString &Word : Shtur2Items)
            QVERIFY2(Words(Word) == 1, qPrintable(Word));
    }

    // "word : word = word : ?", one or two blanks around each sign; once the
    // second and once the third term has two words.
    void shtur3Analogies()
    {
        // The first term has no blanks; the second and third may hold blanks but no colon or
        // equals sign, and the lazy quantifiers leave the blanks around each sign outside the
        // captures.
        static const QRegularExpression Analogy(
            QStringLiteral("^(\\S+) {1,2}: {1,2}([^:=]+?) {1,2}= {1,2}([^:=]+?) {1,2}: {1,2}\\?$"));
        int TwoWordSecond = 0;
        int TwoWordThird = 0;
        for (int i = 0; i < 13; ++i) {
            const QStringList Strings = Item(Shtur3Items, 6, i);
            const QRegularExpressionMatch Match = Analogy.match(Strings.first());
            QVERIFY2(Match.hasMatch(), qPrintable(Strings.first()));
            const int Second = Words(Match.captured(2));
            const int Third = Words(Match.captured(3));
            QVERIFY(Second <= 2 && Third <= 2);
            // Adding the bool counts the items whose term has two words.
            TwoWordSecond += Second == 2;
            TwoWordThird += Third == 2;
            for (const QString &Option : Strings.mid(1))
                QVERIFY2(Words(Option) <= 2, qPrintable(Option));
        }
        QCOMPARE(TwoWordSecond, 1);
        QCOMPARE(TwoWordThird, 1);
    }

    void shtur4Terms()
    {
        for (const QString &Term : Shtur4Items)
            QVERIFY2(Words(Term) <= 2, qPrintable(Term));
    }

    // Six numbers apart by five blanks, four in one place of one series, then "...".
    void shtur6Series()
    {
        static const QRegularExpression Series(QStringLiteral("^\\d+( +\\d+){5} +\\.\\.\\.$"));
        static const QRegularExpression Blanks(QStringLiteral(" +"));
        // Runs collects the blank runs of every series in one list, so Runs.last() is the current
        // series' run before the dots.
        QList<int> Runs;
        for (const QString &Text : Shtur6Items) {
            QVERIFY2(Series.match(Text).hasMatch(), qPrintable(Text));
            for (auto It = Blanks.globalMatch(Text); It.hasNext();)
                Runs << int(It.next().capturedLength());
            QCOMPARE(Runs.last(), 5);
        }
        // Each series has six runs, five between numbers and one before the dots: 42 in all,
        // exactly one of four blanks and the rest of five; since the run before the dots is always
        // five, the four falls between two numbers.
        QCOMPARE(Runs.size(), 7 * 6);
        QCOMPARE(Runs.count(4), 1);
        QCOMPARE(Runs.count(5), 7 * 6 - 1);
    }

    // The respondent picks one option, so no option of an item repeats another.
    void optionsDiffer_data()
    {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<int>("perItem");
        QTest::addColumn<int>("first"); // place of the first option
        QTest::newRow("Shtur1Items") << Shtur1Items << 6 << 1;
        QTest::newRow("Shtur2Items") << Shtur2Items << 5 << 0;
        QTest::newRow("Shtur3Items") << Shtur3Items << 6 << 1;
        QTest::newRow("Shtur4Items") << Shtur4Items << 5 << 0;
        QTest::newRow("IntItems") << IntItems << 6 << 0;
    }

    void optionsDiffer()
    {
        QFETCH(QStringList, table);
        QFETCH(int, perItem);
        QFETCH(int, first);
        // Items are whole multiples of perItem; places before first, such as a question, are left
        // out.
        for (int i = 0; i < table.size() / perItem; ++i) {
            QStringList Options = Item(table, perItem, i).mid(first);
            // Empty places are unused options, removed so that several of them do not count as
            // repeats.
            Options.removeAll(QString());
            QVERIFY2(QSet<QString>(Options.cbegin(), Options.cend()).size() == Options.size(),
                     qPrintable(Options.join(u", ")));
        }
    }

    // The words fill an item's first places and the rest are empty.
    void intWordsPerItem()
    {
        // Number of filled places in each of the 20 items; they sum to 92, so 120 - 92 = 28
        // strings are empty, which the count of empty strings below confirms.
        const QList<int> Expected = {3, 3, 4, 4, 5, 5, 5, 5, 5, 5, 5, 6, 4, 5, 4, 5, 5, 4, 5, 5};
        int TwoWords = 0;
        for (int i = 0; i < 20; ++i) {
            const QStringList Strings = Item(IntItems, 6, i);
            const int Count = Expected.at(i);
            for (int k = 0; k < 6; ++k) {
                // Places below Count are filled and the rest empty; the message gives the item's
                // 1-based number.
                QVERIFY2(Strings.at(k).isEmpty() == (k >= Count), qPrintable(QString::number(i + 1)));
                TwoWords += Words(Strings.at(k)) == 2;
                QVERIFY(Words(Strings.at(k)) <= 2);
            }
        }
        QCOMPARE(IntItems.count(QString()), 28);
        QCOMPARE(TwoWords, 4);
    }

    void seniorInstructions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("opening");
        // Each instruction is two parts joined by CRs: OVRP has 814 characters, two CRs and 120
        // more, 936 in all; Test39 has 177, one CR and 245, 423 in all.
        QTest::newRow("OVRP") << SeniorOVRPInstruction << QStringLiteral("\r\r") << 814 << 120
                              << QStringLiteral("Охарактеризуйте наиболее, на Ваш взгляд,");
        QTest::newRow("Test39") << SeniorTest39Instruction << QStringLiteral("\r") << 177 << 245
                                << QStringLiteral("На каждое утверждение нужно ответить");
    }

    void seniorInstructions()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, opening);
        QVERIFY(IsAnsiRepresentable(text));
        QVERIFY(!text.contains(u'\n'));
        QCOMPARE(text.size(), first + separator.size() + second);
        // The first CR must sit right after the first part, the separator must follow it, and the
        // CR total must equal the separator's length, so neither part holds a CR.
        const qsizetype Break = text.indexOf(u'\r');
        QCOMPARE(Break, first);
        QCOMPARE(text.mid(Break, separator.size()), separator);
        QCOMPARE(text.count(u'\r'), separator.size());
        QVERIFY(text.startsWith(opening));
    }

    void ovrpLeadInEndsWithColon() { QVERIFY(SeniorOVRPInstruction.endsWith(u':')); }

    void test39SignsInDoubledAngles()
    {
        // Each sign must appear between doubled angle brackets.
        for (const QString &Sign :
             {QStringLiteral("<<+>>"), QStringLiteral("<<->>"), QStringLiteral("<<0>>")})
            QVERIFY2(SeniorTest39Instruction.contains(Sign), qPrintable(Sign));
    }
};

// Runs the test slots under a core application with no GUI.
QTEST_GUILESS_MAIN(TestItemTables)
#include "tst_itemtables.moc"
