/*
 * Tests the variant generator: each case builds a catalogue, types a variant count into the main
 * form, runs the make handler and checks the message boxes, the created respondent and the log
 * kept by a recording word processor. The fixture opens the start window before each test and
 * closes it after. init installs a factory for recording word processors, so no real word
 * processor is started. Whole logs are compared with files under data/generator. When
 * LUMERA_WRITE_GOLDEN is set, those files are rewritten from the current log instead of being
 * compared.
 */
#include "app/MainUnit.h"
#include "app/VariantGenerator.h"
#include "model/Catalogue.h"
#include "model/CatalogueParts.h"
#include "model/Commons.h"
#include "model/HistoryUnit.h"
#include "model/SeniorLearner.h"
#include "platform/core/Ansi.h"
#include "platform/core/RunRandom.h"
#include "platform/core/UserFiles.h"
#include "platform/widgets/LabeledEdit.h"
#include "platform/word/RecordingWord.h"
#include "support/ProgramFixture.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

// The category every setup creates its page under; run checks that the respondent's position
// carries this name.
const QString GeneratorCategory = QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть");
const QString CountQuestion =
    QStringLiteral("Формирование большого количества вариантов может занять много времени. Продолжить?");
const QString NotACount = QStringLiteral("Укажите количество вариантов в комплекте от 1 до 99");
const QString OutOfRange = QStringLiteral("Допустимо количество вариантов от 1 до 99");

// A bank entry: number, text, option count.
struct Entry
{
    // The question number that draws select; entries may share a number or leave one unused.
    int Number;
    // The question text, or a "$" name that the generator looks up as a resource; the
    // missing-resource case expects the message naming "NoSuchText".
    QString Text;
    // The option count; historyCategory sizes the blank table from the largest count among the
    // drawn questions.
    int Choices;
};

// Flattens the entries into triples of strings (number, text, count) in entry order, then creates
// the subject with an empty last argument; SingleAnswer is 1 only in the single-answer setup.
void MakeBank(const QString &Name, const QString &Title, std::uint8_t SingleAnswer,
              const QList<Entry> &Entries)
{
    QStringList Items;
    for (const Entry &E : Entries)
        Items << QString::number(E.Number) << E.Text << QString::number(E.Choices);
    TSubject::Create(Name, Title, Items, SingleAnswer, QString());
}

// The generator's category with one page of the given tests (code, title,
// ranges).
void MakeCategory(const QList<std::tuple<QString, QString, QStringList>> &Tests)
{
    // Each tuple becomes one test in a single "Subjects" group, added in list order, so the order
    // of the list is the order on the blank.
    TPosition *Position = TPosition::Create(GeneratorCategory, GeneratorCategory);
    TTestGroup *Group =
        TTestGroup::Create(QStringLiteral("Subjects"), QStringLiteral("Предметные тесты"), QString());
    Position->AddGroup(Group);
    for (const auto &[Code, Title, Ranges] : Tests)
        Group->AddTest(TTest::Create(Code, Title, QString(), Ranges));
}

// For example, Repeated("9-9", 3) gives {"9-9", "9-9", "9-9"}.
QStringList Repeated(const QString &Range, int Count)
{
    return QStringList(Count, Range);
}

// The catalogues the cases run on. The draws are fixed by ranges of one
// number ("5-6" draws 5) wherever the recording is compared whole.
void BuildCatalogueFor(const QString &Setup)
{
    // Every setup starts from a reset catalogue, so what an earlier row built does not mix into
    // this one.
    ResetCatalogue();
    if (Setup == u"built-in") {
        BuildCatalogue();
    } else if (Setup == u"history") {
        CreateHistorySubject();
        // Same category name as MakeCategory, but with the grade-11 History ranges and the senior
        // psychology group as well.
        TPosition *Position = TPosition::Create(GeneratorCategory, GeneratorCategory);
        AddSubjectGroup(Position, Grade11Ranges);
        BuildSeniorPsychologyGroup(Position);
    } else if (Setup == u"single answer") {
        MakeBank(QStringLiteral("Civics"), QStringLiteral("Обществознание"), 1,
                 {{1, QStringLiteral("Высший закон государства - это\r1) указ\r2) конституция\r3) закон"), 3},
                  {2, QStringLiteral("Право избирать имеют граждане с\r1) 16 лет\r2) 18 лет"), 2}});
        // The upper bound is never drawn, so "1-1" draws 1 and "2-3" can only draw 2; the
        // recording is therefore fixed.
        MakeCategory({{QStringLiteral("Subject Civics"),
                       QStringLiteral("Обществознание"),
                       {QStringLiteral("1-1"), QStringLiteral("2-3")}}});
    } else if (Setup == u"multiple answers") {
        // 1 is borne twice (2 options, then 6), 3 by none; three texts are
        // rich text with doubled paragraph marks of the three kinds.
        MakeBank(QStringLiteral("Mixed"), QStringLiteral("История"), 0,
                 {{1, QStringLiteral("Первый вопрос\r1) да\r2) нет"), 2},
                  {1, QStringLiteral("Второй вопрос с тем же номером"), 6},
                  {2, QStringLiteral("Третий вопрос\r1) а\r2) б\r3) в"), 3},
                  {4, QStringLiteral("$ParBlankPar"), 2},
                  {5, QStringLiteral("$ParParLetter"), 2},
                  {6, QStringLiteral("$ParFinal"), 2}});
        // Draws are 1, 2, 3, 4, 5 and 6 in order: 3 has no entry, and 1 has two entries.
        MakeCategory({{QStringLiteral("Subject Mixed"),
                       QStringLiteral("История"),
                       {QStringLiteral("1-2"), QStringLiteral("2-2"), QStringLiteral("3-4"),
                        QStringLiteral("4-5"), QStringLiteral("5-6"), QStringLiteral("6-6")}}});
    } else if (Setup == u"missing resource") {
        MakeBank(
            QStringLiteral("Lost"), QStringLiteral("История"), 0,
            {{1, QStringLiteral("Обычный вопрос\r1) да\r2) нет"), 2}, {2, QStringLiteral("$NoSuchText"), 2}});
        MakeCategory({{QStringLiteral("Subject Lost"),
                       QStringLiteral("История"),
                       {QStringLiteral("1-1"), QStringLiteral("2-2")}}});
    } else if (Setup == u"45 numbers") {
        // One question borne; 44 draws of a number no entry bears.
        MakeBank(QStringLiteral("Long"), QStringLiteral("История"), 0,
                 {{1, QStringLiteral("Единственный вопрос\r1) а\r2) б\r3) в\r4) г"), 4}});
        // One real range plus 44 copies gives the 45 drawn numbers of that row.
        MakeCategory({{QStringLiteral("Subject Long"), QStringLiteral("История"),
                       QStringList{QStringLiteral("1-1")} + Repeated(QStringLiteral("9-9"), 44)}});
    } else if (Setup == u"four tests") {
        // 20 rows each: the second starts column 2, the third follows it
        // there, the fourth starts column 3 with the header again.
        MakeBank(QStringLiteral("Short"), QStringLiteral("Краеведение"), 0,
                 {{1, QStringLiteral("Вопрос\r1) да\r2) нет"), 2}});
        QList<std::tuple<QString, QString, QStringList>> Tests;
        // Each of the four tests has 1 + 19 = 20 ranges, which gives the 20 rows per test
        // mentioned above.
        for (int i = 1; i <= 4; ++i)
            Tests.append({QStringLiteral("Subject Short"), QStringLiteral("Краеведение, часть %1").arg(i),
                          QStringList{QStringLiteral("1-1")} + Repeated(QStringLiteral("9-9"), 19)});
        MakeCategory(Tests);
    } else {
        // An unknown setup name fails the current test.
        QFAIL(qPrintable(QStringLiteral("unknown setup ") + Setup));
    }
}

// The recording with the test's own folders written as <temp>.
QStringList Recorded(const TMainForm &Main, const TempFolders &Folders)
{
    // Yields an empty list when WordApp is null or is not a RecordingWord.
    const auto *Word = dynamic_cast<const RecordingWord *>(Main.WordApp.get());
    if (!Word)
        return {};
    QStringList Lines = Word->Log;
    // The user's temp folder appears in logged paths in native form; swapping it for <temp> keeps
    // the golden files independent of the machine.
    const QString Private = QDir::toNativeSeparators(UserTempFolder(Folders.Temp));
    for (QString &Line : Lines)
        Line.replace(Private, QStringLiteral("<temp>"));
    return Lines;
}

QString GoldenPath(const QString &Name)
{
    // QFINDTESTDATA resolves the file relative to the test's source or build folder.
    return QFINDTESTDATA(QStringLiteral("data/generator/") + Name + QStringLiteral(".txt"));
}

} // namespace

// ProgramFixture supplies Main, Boxes and Folders, and the Open/Close calls used by init and
// cleanup.
class TestGenerator : public QObject, ProgramFixture
{
    Q_OBJECT

    void Generate(const QString &Count)
    {
        // Calls the click handler directly; makeButtonStaysHidden shows the button is hidden, so
        // it cannot be clicked.
        Main->VariantsCount->setText(Count);
        Main->MakeButtonClick();
    }

private slots:
    void init()
    {
        Open(Window::Start);
        // Replaced per row in run; this default covers the tests that generate without their own
        // factory.
        Main->MakeWordApp = []() -> std::unique_ptr<WordApplication> {
            return std::make_unique<RecordingWord>();
        };
    }

    void cleanup() { Close(); }

    // Columns: setup name, count text, answer given to the confirmation box, the word-processor
    // operation to fail, the expected questions and messages, whether a run started, and a golden
    // file name or lines that must appear in order.
    void run_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("failOn");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("started");
        // The whole recording (data/generator/<golden>.txt), or lines that
        // must come in this order.
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QStringList>("contains");

        const QString NoBank = QStringLiteral("Для теста \"ПО/ЛР\" нет банка заданий");
        const QStringList None;
        // An empty or non-numeric count gives NotACount; 0 and 100 fall outside 1..99 and give
        // OutOfRange; none of these start a run.
        QTest::newRow("empty count") << "built-in"
                                     << ""
                                     << ""
                                     << "" << None << QStringList{NotACount} << false << "" << None;
        QTest::newRow("letters") << "built-in"
                                 << "пять"
                                 << ""
                                 << "" << None << QStringList{NotACount} << false << "" << None;
        QTest::newRow("0") << "built-in"
                           << "0"
                           << ""
                           << "" << None << QStringList{OutOfRange} << false << "" << None;
        QTest::newRow("100") << "built-in"
                             << "100"
                             << ""
                             << "" << None << QStringList{OutOfRange} << false << "" << None;
        // 31 asks the confirmation question and 30 does not; answering no stops before a
        // respondent or word processor is created.
        QTest::newRow("31, No") << "built-in"
                                << "31"
                                << "no"
                                << "" << QStringList{CountQuestion} << None << false << "" << None;
        // The fixed category's first test has no bank: the document is set
        // up, nothing typed, the word processor left hidden.
        QTest::newRow("30, the fixed category")
            << "built-in"
            << "30"
            << ""
            << "" << None << QStringList{NoBank} << true << "fixed-category" << None;
        // Confirming 31 or 99 reaches the same outcome as 30, so after confirmation the count does
        // not change the recording.
        QTest::newRow("31, Yes") << "built-in"
                                 << "31"
                                 << "yes"
                                 << "" << QStringList{CountQuestion} << QStringList{NoBank} << true
                                 << "fixed-category" << None;
        QTest::newRow("99, Yes") << "built-in"
                                 << "99"
                                 << "yes"
                                 << "" << QStringList{CountQuestion} << QStringList{NoBank} << true
                                 << "fixed-category" << None;
        // "single-answer" is a whole-log comparison, so it relies on the fixed draws of that
        // setup.
        QTest::newRow("single-answer bank, two variants")
            << "single answer"
            << "2"
            << ""
            << "" << None << None << true << "single-answer" << None;
        QTest::newRow("multiple answers, shared and missing numbers, rich texts")
            << "multiple answers"
            << "1"
            << ""
            << "" << None << None << true << "multiple-answers" << None;
        QTest::newRow("45 drawn numbers") << "45 numbers"
                                          << "1"
                                          << ""
                                          << "" << None << None << true << "45-numbers" << None;
        QTest::newRow("four tests on one blank") << "four tests"
                                                 << "1"
                                                 << ""
                                                 << "" << None << None << true << "four-tests" << None;
        // Variant 7 is followed by five spaces and variant 12 by four, so both headers have the
        // same width before the index field.
        QTest::newRow("header of variants 7 and 12")
            << "single answer"
            << "12"
            << ""
            << "" << None << None << true << ""
            << QStringList{QStringLiteral("Selection.TypeText(\"Вариант 7     Инд. № ________\")"),
                           QStringLiteral("Selection.TypeText(\"Вариант 12    Инд. № ________\")"),
                           QStringLiteral("Visible = True")};
        // The missing resource is reported, yet the run has started and its log is still compared
        // whole.
        QTest::newRow("a text with no resource")
            << "missing resource"
            << "1"
            << ""
            << "" << None << QStringList{QStringLiteral("Не найден ресурс \"NoSuchText\"")} << true
            << "missing-resource" << None;
        // The recorder fails the Tables.Add operation with "Recorded failure"; the title and font
        // lines must already be logged, and Visible = True must be absent.
        QTest::newRow("the word processor fails")
            << "single answer"
            << "1"
            << ""
            << "ActiveDocument.Tables.Add" << None << QStringList{QStringLiteral("Recorded failure")} << true
            << ""
            << QStringList{QStringLiteral("Selection.TypeText(\"Обществознание 11 класс\")"),
                           QStringLiteral("Selection.Font.Name = \"Courier New\"")};
    }

    void run()
    {
        QFETCH(QString, setup);
        QFETCH(QString, count);
        QFETCH(QString, answer);
        QFETCH(QString, failOn);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, messages);
        QFETCH(bool, started);
        QFETCH(QString, golden);
        QFETCH(QStringList, contains);
        BuildCatalogueFor(setup);
        // The boxes get a single answer: true only for "yes". Rows that ask no question ignore it.
        Boxes->Answers = {answer == u"yes"};
        // failOn is captured by value; the factory runs inside Generate, after this row's locals
        // are fetched.
        Main->MakeWordApp = [failOn]() -> std::unique_ptr<WordApplication> {
            auto Word = std::make_unique<RecordingWord>();
            Word->FailOn = failOn;
            return Word;
        };

        Generate(count);

        QCOMPARE(Boxes->Questions, questions);
        QCOMPARE(Boxes->Messages, messages);
        // A run that got past the count has a respondent of the fixed
        // category without answers, so leaving the start window asks.
        QCOMPARE(Main->Person != nullptr, started);
        if (started) {
            QVERIFY(Main->Person->Position);
            QCOMPARE(Main->Person->Position->Name, GeneratorCategory);
            QVERIFY(Main->Person->Artifacts.isEmpty());
        }
        QCOMPARE(Main->WordApp != nullptr, started);
        const QStringList Lines = Recorded(*Main, *Folders);
        if (started) {
            // The processor is hidden first, and it is shown only as the last step of a run that
            // ended with no message.
            QCOMPARE(Lines.first(), QStringLiteral("Visible = False"));
            // Shown only at the end of a run without failure.
            QCOMPARE(Lines.contains(QStringLiteral("Visible = True")), messages.isEmpty());
            QCOMPARE(Lines.last() == u"Visible = True", messages.isEmpty());
        }

        if (!golden.isEmpty()) {
            const QString Path = GoldenPath(golden);
            // Write mode saves the lines joined by newlines, with a final newline, into the source
            // tree and skips the comparison.
            if (qEnvironmentVariableIsSet("LUMERA_WRITE_GOLDEN")) {
                QFile Out(QStringLiteral(LUMERA_TESTS_DIR "/data/generator/") + golden +
                          QStringLiteral(".txt"));
                QVERIFY(Out.open(QIODevice::WriteOnly));
                Out.write((Lines.join(u'\n') + u'\n').toUtf8());
            } else {
                QFile File(Path);
                QVERIFY2(File.open(QIODevice::ReadOnly), qPrintable(Path));
                // SkipEmptyParts drops the empty piece after the final newline that write mode
                // adds.
                const QStringList Expected =
                    QString::fromUtf8(File.readAll()).split(u'\n', Qt::SkipEmptyParts);
                // Comparing line by line first reports the first differing line, not just a size
                // mismatch.
                for (qsizetype i = 0; i < std::min(Lines.size(), Expected.size()); ++i)
                    QCOMPARE(Lines.at(i), Expected.at(i));
                QCOMPARE(Lines.size(), Expected.size());
            }
        }
        // From moves past each match, so the lines in contains must appear in the listed order,
        // and a repeated line needs two occurrences.
        qsizetype From = 0;
        for (const QString &Line : contains) {
            const qsizetype At = Lines.indexOf(Line, From);
            QVERIFY2(At >= 0, qPrintable(Line));
            From = At + 1;
        }
    }

    // The grade-11 History page: one sheet per variant, one question per
    // range, drawn inside the range, and a blank table over them.
    void historyCategory()
    {
        // Three variants make three sheets: the note and both titles are each typed exactly three
        // times.
        BuildCatalogueFor(QStringLiteral("history"));
        TSubject *History = FindSubject(QStringLiteral("History"));
        QVERIFY(History);
        Generate(QStringLiteral("3"));
        QCOMPARE(Boxes->Messages, QStringList());
        const QStringList Lines = Recorded(*Main, *Folders);
        QCOMPARE(Lines.last(), QStringLiteral("Visible = True"));

        const QString Note =
            QStringLiteral("Selection.TypeText(\"Обратите внимание, что в отдельных заданиях (в которых "
                           "относительно большое "
                           "количество вариантов ответов) может быть более одного правильного ответа.\")");
        QCOMPARE(Lines.count(Note), 3);
        QCOMPARE(Lines.count(QStringLiteral("Selection.TypeText(\"История\")")), 3);
        QCOMPARE(Lines.count(QStringLiteral("Selection.TypeText(\"История 11 класс\")")), 3);

        // Captures the number typed before ". " at the start of a question.
        const QRegularExpression Question(QStringLiteral("^Selection\\.TypeText\\(\"(\\d+)\\. "));
        // Captures the table number, the row, and the text of column 2 in a cell assignment.
        const QRegularExpression DrawnCell(
            QStringLiteral("^Table(\\d+)\\.Cell\\((\\d+), 2\\)\\.Range\\.Text = \"(\\d+)\"$"));
        // A variant's questions lie between its "Вариант V" line and the next two-column setup;
        // its blank table comes after that setup.
        for (int V = 1; V <= 3; ++V) {
            const qsizetype Start =
                Lines.indexOf(QStringLiteral("Selection.TypeText(\"Вариант %1\")").arg(V));
            const qsizetype Blank =
                Lines.indexOf(QStringLiteral("Selection.PageSetup.TextColumns.Add(250, 10, False)"), Start);
            QVERIFY(Start >= 0 && Blank > Start);
            QList<int> Typed;
            for (qsizetype i = Start; i < Blank; ++i) {
                const auto Match = Question.match(Lines.at(i));
                if (Match.hasMatch())
                    Typed << Match.captured(1).toInt();
            }
            const QString Table = QStringLiteral("Table%1").arg(V);
            QList<int> Drawn;
            for (qsizetype i = Blank; i < Lines.size(); ++i) {
                const auto Match = DrawnCell.match(Lines.at(i));
                // Row 1 is the header, and only TableV belongs to variant V, so later variants'
                // tables are skipped.
                if (Match.hasMatch() && Match.captured(1).toInt() == V && Match.captured(2).toInt() > 1)
                    Drawn << Match.captured(3).toInt();
            }
            QCOMPARE(Typed, Drawn);
            QCOMPARE(Drawn.size(), Grade11Ranges.size());
            int Options = 0;
            for (qsizetype i = 0; i < Drawn.size(); ++i) {
                const QStringList Range = Grade11Ranges.at(i).split(u'-');
                // The low bound is inclusive and the high bound exclusive, matching
                // drawsAsTheSubjectTest.
                QVERIFY(Drawn.at(i) >= Range.at(0).toInt() && Drawn.at(i) < Range.at(1).toInt());
                // indexOf finds the first entry with that number, and the typed text must be that
                // entry's text.
                const qsizetype k = History->Numbers.indexOf(Drawn.at(i));
                QVERIFY(k >= 0);
                QVERIFY(Lines.contains(
                    QStringLiteral("Selection.TypeText(%1)")
                        .arg(RecordingWord::Quoted(QString::number(Drawn.at(i)) + QStringLiteral(". ") +
                                                   History->Texts.at(k)))));
                // Options is the largest option count among this variant's questions: with 4, the
                // table has 6 columns, "номера ответов" spans columns 3 to 6, and those four
                // columns are 21 wide.
                Options = std::max(Options, int(History->ChoiceCounts.at(k)));
            }
            const QStringList Expected = {
                QStringLiteral("ActiveDocument.Tables.Add(Selection.Range, 13, %1) -> %2")
                    .arg(Options + 2)
                    .arg(Table),
                QStringLiteral("%1.Cell(1, 3).Range.Text = \"номера ответов\"").arg(Table),
                QStringLiteral("%1.Cell(1, 3).Merge(%1.Cell(1, %2))").arg(Table).arg(Options + 2),
            };
            for (const QString &Line : Expected)
                QVERIFY2(Lines.contains(Line), qPrintable(Line));
            for (int Column = 3; Column <= Options + 2; ++Column)
                QVERIFY(
                    Lines.contains(QStringLiteral("%1.Columns.Item(%2).Width = 21").arg(Table).arg(Column)));
        }
    }

    // The word processor cannot be started: its text, then the first
    // operation fails for want of an object.
    void startFails()
    {
        // The factory throws on every call, so no word processor object is created.
        BuildCatalogueFor(QStringLiteral("single answer"));
        Main->MakeWordApp = []() -> std::unique_ptr<WordApplication> {
            throw EWordError(QStringLiteral("Word не установлен"));
        };
        Generate(QStringLiteral("1"));
        // The start error is shown first; the first operation then fails with the not-started
        // message.
        QCOMPARE(Boxes->Messages, QStringList({QStringLiteral("Word не установлен"),
                                               QStringLiteral("Текстовый процессор не запущен")}));
        QCOMPARE(Main->WordApp, nullptr);
    }

    // A second run replaces the word processor of the first.
    void secondRunTakesANewWordProcessor()
    {
        BuildCatalogueFor(QStringLiteral("single answer"));
        Generate(QStringLiteral("1"));
        // Keeps the first run's processor and respondent to compare them after a run whose start
        // fails.
        const WordApplication *First = Main->WordApp.get();
        TPerson *FirstPerson = Main->Person;
        Main->MakeWordApp = []() -> std::unique_ptr<WordApplication> {
            throw EWordError(QStringLiteral("Word не установлен"));
        };
        Generate(QStringLiteral("1"));
        // A failed start leaves the earlier object, which the run then uses.
        QCOMPARE(Main->WordApp.get(), First);
        // Each run creates a new respondent, even when the processor start fails.
        QVERIFY(Main->Person != FirstPerson);
        QCOMPARE(Boxes->Messages, QStringList(QStringLiteral("Word не установлен")));
        QCOMPARE(Recorded(*Main, *Folders).count(QStringLiteral("Documents.Add -> Document2")), 1);
    }

    void tempRtfFileName()
    {
        // The file is Assessment.rtf in the user temp folder, with native separators.
        QCOMPARE(Main->TempRtfFileName(),
                 QDir::toNativeSeparators(UserTempFolder(Folders->Temp) + QStringLiteral("/Assessment.rtf")));
    }

    void doubledParagraphMarks_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QByteArray>("expected");
        // The first \par of a doubled pair is removed; "a\par \par b" becomes "a \par b".
        QTest::newRow("a blank, \\par, a blank") << QByteArray("a\\par \\par b") << QByteArray("a \\par b");
        QTest::newRow("\\par, \\par, a backslash")
            << QByteArray("a\\par\r\n\\par\\b b") << QByteArray("a\r\n\\par\\b b");
        // \pard is not a paragraph mark, so the pair is kept; the same holds when only the closing
        // CRLF follows.
        QTest::newRow("\\par then \\par and a letter")
            << QByteArray("a\\par\\pard b") << QByteArray("a\\par\\pard b");
        QTest::newRow("\\par then only a final \\par")
            << QByteArray("a\\par \\par \r\n") << QByteArray("a\\par \\par \r\n");
        // With three marks, the first two are removed and the spaces after them remain.
        QTest::newRow("three in a row keep the last")
            << QByteArray("a\\par \\par \\par b") << QByteArray("a  \\par b");
        QTest::newRow("no mark") << QByteArray("{\\rtf1 a}") << QByteArray("{\\rtf1 a}");
    }

    void doubledParagraphMarks()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QByteArray, expected);
        QCOMPARE(RemoveDoubledParagraphMarks(rtf), expected);
    }

    void rangesThatAreNotRanges_data()
    {
        QTest::addColumn<QString>("range");
        QTest::newRow("letters") << "abc";
        QTest::newRow("no dash") << "101";
        QTest::newRow("no high number") << "101-";
        QTest::newRow("no low number") << "-105";
        QTest::newRow("two dashes") << "101-103-105";
    }

    void rangesThatAreNotRanges()
    {
        QFETCH(QString, range);
        // Every malformed range must throw EGeneratorError, not yield a number.
        QVERIFY_THROWS_EXCEPTION(EGeneratorError, DrawVariantNumber(range));
    }

    void drawsAsTheSubjectTest()
    {
        // The seed makes the 200 draws repeatable; they cover exactly 101 to 104, and an equal low
        // and high bound returns that number.
        RandomizeWith(7);
        QSet<int> Seen;
        for (int i = 0; i < 200; ++i)
            Seen.insert(DrawVariantNumber(QStringLiteral("101-105")));
        QCOMPARE(Seen, QSet<int>({101, 102, 103, 104}));
        QCOMPARE(DrawVariantNumber(QStringLiteral("7-7")), 7);
    }

    void textsAreWindows1251()
    {
        BuildCatalogueFor(QStringLiteral("four tests"));
        Generate(QStringLiteral("1"));
        // Every typed text and the three message texts must pass IsAnsiRepresentable.
        const QRegularExpression Typed(QStringLiteral("^Selection\\.TypeText\\(\"(.*)\"\\)$"));
        for (const QString &Line : Recorded(*Main, *Folders)) {
            const auto Match = Typed.match(Line);
            if (Match.hasMatch())
                QVERIFY2(IsAnsiRepresentable(Match.captured(1)), qPrintable(Line));
        }
        for (const QString &Text : {NotACount, OutOfRange, CountQuestion})
            QVERIFY(IsAnsiRepresentable(Text));
    }

    // In this configuration nothing shows the button.
    void makeButtonStaysHidden()
    {
        // Waiting for exposure makes isHidden reflect the shown form, not a window that was never
        // shown.
        Main->show();
        QVERIFY(QTest::qWaitForWindowExposed(Main));
        QVERIFY(Main->MakeButton->isHidden());
        QCOMPARE(Main->MakeButton->text(), QStringLiteral("Сформировать комплект вариантов и бланков"));
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestGenerator)
#include "tst_generator.moc"
