/*
 * Checks the built-in history bank, a flat string list holding three strings per question: its
 * number, its text and its stored option count. The Blocks table below is the independent
 * expectation: numbersAndCounts expands it into the number and count of each triple, and textForm
 * parses each text into a question line and numbered option lines. theBankInTheCatalogue checks
 * that the catalogue fixture exposes the same 254 questions as one subject, and that every range
 * the catalogue's tests name lands on existing numbers.
 */
#include "model/Commons.h"
#include "model/HistoryUnit.h"
#include "platform/core/Ansi.h"
#include "support/CatalogueFixture.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// One run of consecutive question numbers: the questions are First, First + 1 and so on, one per
// entry of Counts.
struct Block
{
    int First;
    // Blank-separated option counts, one per question; the entry count is the block's length, so
    // the block at 101 with five entries yields 101 to 105 and leaves 106 to 125 unused.
    const char *Counts;
};

// The bank's blocks and the option count of each question, in number order.
const Block Blocks[] = {
    {101, "5 5 5 5 5"},
    {126, "5 5 5 5 5 5 5"},
    {151, "5 5 5 5 5"},
    {176, "5 5 5 5 5"},
    {201, "5 5 5 5 5"},
    {226, "5 5 5 5 5"},
    {251, "3 3 5 5 6 5 5 5 5"},
    {276, "5 5 5 3 5 5 5 7"},
    {301, "5 5 5 5 5 5 5"},
    {326, "5 5 3 3 3 5 5 4 5 5"},
    {351, "3 3 3 4 5 5 5 3"},
    {376, "5 5 5 4 5 5 5 4 6 3"},
    {401, "5 5 5 5 4 5 5 3 3 3 5 3"},
    {426, "3 5 5 5 5 5 3 3 5 5 5 5 8 5 5 3 5"},
    {451, "4 5 5 5 5 5 3 5 5"},
    {476, "5 5 5 5 5 4 4 5"},
    {501, "5 5 5 4 4 5 3 4"},
    {526, "5 5 5 5 4 4 5 5 5 5 5 5"},
    {551, "6 5 5 3 4"},
    {576, "5 5 4 4 6"},
    {601, "5 5 4 5 5"},
    {626, "4 5 4 4 4"},
    {651, "6 4 5 6 4 4 4 4 4"},
    {676, "4 3 4 4 4 5 5 4 5 4"},
    {701, "5 3 4 5 3"},
    {726, "4 4 5 5 6"},
    {751, "5 5 5 4 6 6 6"},
    {776, "5 5 6 5 6 6 4 6"},
    {801, "4 5 4 4 3"},
    {826, "5 4 6 5 6"},
    {851, "4 7 6 6 4"},
    {876, "3 5 5 4 3"},
    {901, "4 4 6 3 3 4 5 5 3 6"},
    {926, "4 3 3 5 4 7 4 4 4 3"},
};

// Questions whose text lists another number of options than the stored count.
const QHash<int, int> OptionLines = {{180, 4}, {438, 5}, {658, 6}, {659, 5}, {878, 4}};

} // namespace

class TestHistoryBank : public QObject
{
    Q_OBJECT

private slots:
    void numbersAndCounts()
    {
        QList<int> Numbers;
        QList<int> Counts;
        for (const Block &B : Blocks) {
            const QStringList Each = QString::fromLatin1(B.Counts).split(u' ');
            // Every block holds between 5 and 17 questions.
            QVERIFY(Each.size() >= 5 && Each.size() <= 17);
            for (qsizetype i = 0; i < Each.size(); ++i) {
                Numbers << B.First + static_cast<int>(i);
                Counts << Each.at(i).toInt();
            }
        }
        // The 34 blocks add up to 254 questions, and the bank stores three strings for each, 762
        // in all.
        QCOMPARE(Numbers.size(), 254);
        QCOMPARE(HistoryBank.size(), 762);
        for (int k = 0; k < 254; ++k) {
            // Triple k starts at index 3k; its first string is the number and its third the stored
            // count, so the bank must run in number order with no gap inside a block.
            QCOMPARE(HistoryBank.at(3 * k), QString::number(Numbers.at(k)));
            QCOMPARE(HistoryBank.at(3 * k + 2), QString::number(Counts.at(k)));
        }
    }

    void blocksStartEveryTwentyFive()
    {
        for (int k = 0; k < 34; ++k)
            QCOMPARE(Blocks[k].First, 101 + 25 * k);
    }

    void textForm()
    {
        // An option line is a number, a closing parenthesis, one blank and at least one more
        // character.
        static const QRegularExpression Option(QStringLiteral("^(\\d+)\\) .+$"));
        int MissingSemicolons = 0;
        for (int k = 0; k < 254; ++k) {
            const int Number = HistoryBank.at(3 * k).toInt();
            const QString Text = HistoryBank.at(3 * k + 1);
            const QByteArray Where = QByteArray::number(Number);
            QVERIFY2(IsAnsiRepresentable(Text), Where.constData());
            QVERIFY2(Text.size() >= 64 && Text.size() <= 542, Where.constData());
            QVERIFY2(!Text.startsWith(u'$'), Where.constData());
            QVERIFY2(!Text.contains(u'\n'), Where.constData());
            const QStringList Lines = Text.split(u'\r');
            QVERIFY2(Lines.first().size() >= 15 && Lines.first().size() <= 231, Where.constData());
            // The stored count is the expected number of option lines, except for the questions in
            // OptionLines, whose texts list another number.
            const int Expected = OptionLines.value(Number, HistoryBank.at(3 * k + 2).toInt());
            QCOMPARE(Lines.size() - 1, Expected);
            for (int j = 1; j < Lines.size(); ++j) {
                const QString &Line = Lines.at(j);
                QVERIFY2(Line.size() >= 7 && Line.size() <= 128, (Where + ": " + Line.toUtf8()).constData());
                const QRegularExpressionMatch Match = Option.match(Line);
                QVERIFY2(Match.hasMatch(), (Where + ": " + Line.toUtf8()).constData());
                // Options are numbered from 1 in line order.
                QCOMPARE(Match.captured(1).toInt(), j);
                // The last option closes with a full stop; the others close with a semicolon, save
                // exactly one in the whole bank.
                if (j == Lines.size() - 1)
                    QVERIFY2(Line.endsWith(u'.'), (Where + ": " + Line.toUtf8()).constData());
                else if (!Line.endsWith(u';'))
                    ++MissingSemicolons;
            }
        }
        QCOMPARE(MissingSemicolons, 1);
    }

    void noQuestionTwice()
    {
        QSet<QString> Questions;
        for (int k = 0; k < 254; ++k)
            Questions.insert(HistoryBank.at(3 * k + 1).section(u'\r', 0, 0));
        QCOMPARE(Questions.size(), 254);
    }

    void theBankInTheCatalogue()
    {
        CatalogueFixture Catalogue;
        QCOMPARE(SubjectList.size(), 1);
        TSubject *Bank = FindSubject(QStringLiteral("History"));
        QVERIFY(Bank);
        QCOMPARE(Bank, SubjectList.first());
        QCOMPARE(Bank->Title, QStringLiteral("История"));
        QCOMPARE(Bank->BankCode, QStringLiteral("l3w2t06"));
        QCOMPARE(Bank->SingleAnswer, std::uint8_t(0));
        QCOMPARE(Bank->Numbers.size(), 254);
        QCOMPARE(Bank->Numbers.first(), 101);
        // The last block starts at 926 with ten questions, so the highest number is 935.
        QCOMPARE(Bank->Numbers.last(), 935);
        QVERIFY(!Bank->Numbers.contains(106));
        QVERIFY(!Bank->Numbers.contains(125));
        // Question 658 is stored with four choices while its text carries six option lines, the
        // same mismatch OptionLines lists for textForm.
        const qsizetype Q658 = Bank->Numbers.indexOf(658);
        QCOMPARE(Bank->ChoiceCounts.at(Q658), std::uint8_t(4));
        QCOMPARE(Bank->Texts.at(Q658).count(u'\r'), 6);
        // Every number the catalogue's ranges span exists in the bank.
        for (const TPosition *Position : std::as_const(PositionList))
            for (const TTestGroup *Group : Position->Groups)
                for (const TTest *Test : Group->Tests)
                    if (Test->Code == QStringLiteral("Subject History"))
                        for (const QString &Range : Test->Items)
                            for (int n = Range.section(u'-', 0, 0).toInt();
                                 n <= Range.section(u'-', 1).toInt(); ++n)
                                QVERIFY2(Bank->Numbers.contains(n), qPrintable(Range));
    }
};

// Runs the test slots under a core application with no GUI.
QTEST_GUILESS_MAIN(TestHistoryBank)
#include "tst_historybank.moc"
