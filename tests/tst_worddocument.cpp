/*
 * Tests the program's Word output, driving generation through the main window with a word
 * application that writes .docx files. Each test builds a catalogue, sets the variant count and
 * presses the make button through Generate. init makes MakeWordApp build a DocxWordApplication
 * that writes into a temporary folder and records each opened path in Opened instead of showing
 * it. Documents are checked in two ways: read back as JSON by a Python script, and converted to
 * PDF by LibreOffice, whose words and positions pdftotext reports. Other tests drive
 * DocxWordApplication directly for its errors, the spacing of a table before a section break, and
 * a failing opener.
 */
#include "app/MainUnit.h"
#include "model/CatalogueParts.h"
#include "model/Commons.h"
#include "model/HistoryUnit.h"
#include "model/SeniorLearner.h"
#include "platform/core/UserFiles.h"
#include "platform/widgets/LabeledEdit.h"
#include "platform/word/DocxWord.h"
#include "support/ProgramFixture.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Passed as both arguments of TPosition::Create, so generation runs under this category.
const QString GeneratorCategory = QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть");
// LUMERA_TESTS_DIR is set at build time; ReadBack runs this script on a .docx path and parses what
// it prints as JSON.
const QString ReadDocx = QStringLiteral(LUMERA_TESTS_DIR "/word/read_docx.py");

// The generator's category with the grade-11 History test and a
// single-answer test of 30 rows whose third question is rich text.
void BuildTwoTestCatalogue()
{
    ResetCatalogue();
    CreateHistorySubject();
    // The bank's list is read in triples of number, text and a third field, here "2" each; options
    // in a text are separated by \r.
    TSubject::Create(
        QStringLiteral("Civics"), QStringLiteral("Обществознание"),
        {QStringLiteral("1"), QStringLiteral("Высший закон государства - это\r1) указ\r2) конституция"),
         QStringLiteral("2"), QStringLiteral("2"),
         QStringLiteral("Право избирать имеют граждане с\r1) 16 лет\r2) 18 лет"), QStringLiteral("2"),
         QStringLiteral("3"), QStringLiteral("$ParBlankPar"), QStringLiteral("2")},
        1, QString());
    TPosition *Position = TPosition::Create(GeneratorCategory, GeneratorCategory);
    AddSubjectGroup(Position, Grade11Ranges);
    // Three single-number ranges, then 27 of "9-9", give 30 rows: readBack expects 31 table rows
    // with the header, "3" in row 3 and "9" in row 30.
    QStringList Ranges = {QStringLiteral("1-1"), QStringLiteral("2-2"), QStringLiteral("3-3")};
    Ranges += QStringList(27, QStringLiteral("9-9"));
    Position->Groups.first()->AddTest(
        TTest::Create(QStringLiteral("Subject Civics"), QStringLiteral("Обществознание"), QString(), Ranges));
}

// Reads a .docx back through the Python script. It returns an empty object when the script runs
// past 60 s or exits with a nonzero code, printing its stderr as a warning first, and also when
// its output is not a JSON object; callers check isEmpty.
QJsonObject ReadBack(const QString &Path)
{
    QProcess Python;
    Python.start(QStringLiteral("/usr/bin/python3"), {ReadDocx, Path});
    if (!Python.waitForFinished(60000) || Python.exitCode() != 0) {
        qWarning().noquote() << Python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(Python.readAllStandardOutput()).object();
}

// A printed word and where it starts on its page, in points from the
// page's top left corner.
struct PrintedWord
{
    QString Text;
    double X = 0;
    double Y = 0;
};

// The words of each page of a PDF file, as pdftotext places them; empty
// when it fails.
QList<QList<PrintedWord>> PrintedPages(const QString &Pdf)
{
    QProcess Text;
    // -bbox writes XHTML with a page element per page and a word element per word carrying xMin
    // and yMin; "-" sends it to standard output.
    Text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), Pdf, QStringLiteral("-")});
    if (!Text.waitForFinished(60000) || Text.exitCode() != 0)
        return {};
    QList<QList<PrintedWord>> Pages;
    QXmlStreamReader Xml(Text.readAllStandardOutput());
    while (!Xml.atEnd()) {
        if (Xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A word seen before any page element is dropped by the isEmpty check.
        if (Xml.name() == u"page") {
            Pages.append(QList<PrintedWord>());
        } else if (Xml.name() == u"word" && !Pages.isEmpty()) {
            PrintedWord Word;
            Word.X = Xml.attributes().value(QStringLiteral("xMin")).toDouble();
            Word.Y = Xml.attributes().value(QStringLiteral("yMin")).toDouble();
            // readElementText consumes up to the word's end tag, so the loop resumes after it.
            Word.Text = Xml.readElementText();
            Pages.last().append(Word);
        }
    }
    // Any XML error discards every page, so callers treat an empty list as failure.
    return Xml.hasError() ? QList<QList<PrintedWord>>() : Pages;
}

// Takes the place of the desktop's handler of file URLs.
class FileOpener : public QObject
{
    Q_OBJECT

public:
    // Every URL handed to Open, in order.
    QList<QUrl> Opened;

public slots:
    // Stands as a slot so QDesktopServices::setUrlHandler can call it by name; it records the URL
    // and launches nothing.
    void Open(const QUrl &Url) { Opened << Url; }
};

} // namespace

// ProgramFixture supplies Main, Boxes, Folders, Open and Close, used below.
class TestWordDocument : public QObject, ProgramFixture
{
    Q_OBJECT

    QTemporaryDir Out;
    // Paths the opener from Where was asked to show; init clears it before each test.
    QStringList Opened;

    // The count goes in as text, as a user would type it, before the click runs generation.
    void Generate(const QString &Count)
    {
        Main->VariantsCount->setText(Count);
        Main->MakeButtonClick();
    }

    // Documents go into Out, and the opener records the path and returns true as success;
    // openerFails shows that false makes SetVisible throw.
    DocxWordApplication::Desktop Where()
    {
        return {Out.path(), nullptr, [this](const QString &Path) {
                    Opened << Path;
                    return true;
                }};
    }

private slots:
    void init()
    {
        Opened.clear();
        Open(Window::Start);
        // Each generation builds a fresh DocxWordApplication over Out, so no document reaches the
        // desktop; theDesktopWordProcessor overrides this with StartWordApplication.
        Main->MakeWordApp = [this]() -> std::unique_ptr<WordApplication> {
            return std::make_unique<DocxWordApplication>(Where());
        };
    }

    void cleanup() { Close(); }

    // The document read back: its sections, breaks, fonts and tables.
    void readBack()
    {
        BuildTwoTestCatalogue();
        Generate(QStringLiteral("2"));
        // No message box was shown during generation.
        QCOMPARE(Boxes->Messages, QStringList());
        QCOMPARE(Opened.size(), 1);
        QVERIFY(Opened.first().startsWith(Out.path() + u'/'));
        QVERIFY(Opened.first().endsWith(QStringLiteral(".docx")));
        const QJsonObject Document = ReadBack(Opened.first());
        QVERIFY(!Document.isEmpty());

        // Sheets in one column, blanks in two of 250 pt with 10 pt between.
        const QJsonArray Sections = Document.value(u"sections").toArray();
        // Two variants of a sheet section and a blank section each: even indexes are sheets, odd
        // ones blanks.
        QCOMPARE(Sections.size(), 4);
        for (qsizetype i = 0; i < Sections.size(); ++i) {
            const QJsonObject Section = Sections.at(i).toObject();
            QCOMPARE(Section.value(u"start").toString(), QStringLiteral("NEW_PAGE"));
            QCOMPARE(Section.value(u"left_margin").toDouble(), 45.0);
            const bool Blank = i % 2 == 1;
            QCOMPARE(Section.value(u"columns").toInt(), Blank ? 2 : 1);
            if (Blank) {
                // The second column's width and the gap are exact; the first column's width is
                // only held between 200 and 250 pt.
                QCOMPARE(Section.value(u"widths").toArray().at(1).toDouble(), 250.0);
                QCOMPARE(Section.value(u"spaces").toArray().at(0).toDouble(), 10.0);
                const double First = Section.value(u"widths").toArray().at(0).toDouble();
                QVERIFY(First > 200 && First <= 250);
            }
        }

        QList<QJsonObject> Paragraphs;
        QList<QJsonObject> Tables;
        int PageBreaks = 0;
        int ColumnBreaks = 0;
        // Each body block is an object holding either a table or a paragraph.
        for (const QJsonValue &Block : Document.value(u"body").toArray()) {
            const QJsonObject Object = Block.toObject();
            if (Object.contains(u"table")) {
                Tables << Object.value(u"table").toObject();
                continue;
            }
            Paragraphs << Object.value(u"paragraph").toObject();
            for (const QJsonValue &Run : Paragraphs.last().value(u"runs").toArray()) {
                for (const QJsonValue &Break : Run.toObject().value(u"breaks").toArray()) {
                    // The comparison adds 1 or 0 to each count.
                    PageBreaks += Break.toString() == u"page";
                    ColumnBreaks += Break.toString() == u"column";
                }
            }
        }
        // Per variant: before the second sheet and at the blank's start;
        // the second table of each blank starts the second column.
        QCOMPARE(PageBreaks, 4);
        QCOMPARE(ColumnBreaks, 2);

        // Returns the index of the first paragraph at or after From whose text, line breaks
        // removed, equals Text, or -1. So "Вариант 2" finds the second variant's sheet heading,
        // since the blank's line has more text.
        const auto Find = [&](const QString &Text, qsizetype From = 0) -> qsizetype {
            for (qsizetype i = From; i < Paragraphs.size(); ++i) {
                if (Paragraphs.at(i).value(u"text").toString().remove(u'\n') == Text)
                    return i;
            }
            return -1;
        };
        // Formatting is judged on a paragraph's last run, so the paragraph must have at least one
        // run.
        const auto LastRun = [&](qsizetype i) {
            return Paragraphs.at(i).value(u"runs").toArray().last().toObject();
        };
        // Alignment is 1 for the centred lines of the sheet and 0 for the blank's lines.
        const struct
        {
            const char *Text;
            const char *Font;
            double Size;
            bool Bold;
            int Alignment;
        } Lines[] = {
            {"История", "Times New Roman", 14, true, 1},
            {"Вариант 2", "Times New Roman", 14, true, 1},
            {"календарное время тестирования: четвертая четверть", "Times New Roman", 13, true, 1},
            {"Внимание! На данном листе с заданиями ничего не пишите!", "Times New Roman", 13, true, 1},
            {"Номера выбранных Вами ответов укажите на бланке.", "Times New Roman", 13, false, 1},
            {"Код ОУ ______________________", "Courier New", 11, false, 0},
            {"Вариант 2     Инд. № ________", "Courier New", 11, false, 0},
            {"История 11 класс", "Courier New", 11, true, 0},
            {"Обществознание 11 класс", "Courier New", 11, true, 0},
            {"2. Право избирать имеют граждане с", "Times New Roman", 12, false, 0},
        };
        for (const auto &Line : Lines) {
            const qsizetype i = Find(QString::fromUtf8(Line.Text));
            QVERIFY2(i >= 0, Line.Text);
            QCOMPARE(Paragraphs.at(i).value(u"alignment").toInt(), Line.Alignment);
            // Every listed line has no space after it.
            QCOMPARE(Paragraphs.at(i).value(u"space_after").toDouble(), 0.0);
            QCOMPARE(LastRun(i).value(u"font").toString(), QString::fromLatin1(Line.Font));
            QCOMPARE(LastRun(i).value(u"size").toDouble(), Line.Size);
            QCOMPARE(LastRun(i).value(u"bold").toBool(), Line.Bold);
        }
        // The rich text follows its number in the same paragraph; its own
        // paragraphs follow.
        const qsizetype Rich = Find(QStringLiteral("3. Какой город был первой столицей Древней Руси? "));
        QVERIFY(Rich >= 0);
        QCOMPARE(Paragraphs.at(Rich + 1).value(u"text").toString(), QStringLiteral("1) Киев"));
        QCOMPARE(Paragraphs.at(Rich + 2).value(u"text").toString(), QStringLiteral("2) Новгород"));

        // Two tables per blank, History then Civics, so variant V has tables 2V and 2V+1.
        QCOMPARE(Tables.size(), 4);
        // Captures the leading number of a typed question such as "12. ".
        const QRegularExpression Question(QStringLiteral("^(\\d+)\\. "));
        for (int V = 0; V < 2; ++V) {
            const QJsonObject History = Tables.at(2 * V);
            const QJsonObject Civics = Tables.at(2 * V + 1);
            for (const QJsonObject &Table : {History, Civics}) {
                QCOMPARE(Table.value(u"indent").toDouble(), 6.0);
                for (const char *Side : {"top", "left", "bottom", "right", "insideH", "insideV"})
                    QCOMPARE(Table.value(u"borders").toObject().value(QLatin1String(Side)).toString(),
                             QStringLiteral("single"));
                // The header has two cells: the first spans the number and code columns, the
                // second the answer columns.
                const QJsonArray Header = Table.value(u"rows").toArray().at(0).toArray();
                QCOMPARE(Header.size(), 2);
                QCOMPARE(Header.at(0).toObject().value(u"text").toString(),
                         QStringLiteral("№ и код задания"));
                QCOMPARE(Header.at(0).toObject().value(u"span").toInt(), 2);
                QCOMPARE(Header.at(1).toObject().value(u"alignment").toInt(), 1);
                QCOMPARE(Header.at(1).toObject().value(u"fonts").toArray().at(0).toString(),
                         QStringLiteral("Courier New"));
            }

            // History: one row per range, its drawn number inside the range
            // and on the variant's sheet; as many answer columns of 21 pt as
            // the drawn question with the most options has.
            const QJsonArray Grid = History.value(u"grid").toArray();
            // Grid widths in points: 25 for the row number, 33 for the drawn number, then 21 per
            // answer column.
            QCOMPARE(Grid.at(0).toDouble(), 25.0);
            QCOMPARE(Grid.at(1).toDouble(), 33.0);
            // Answer columns are the grid's columns less the first two.
            const int Answers = int(Grid.size()) - 2;
            for (qsizetype c = 2; c < Grid.size(); ++c)
                QCOMPARE(Grid.at(c).toDouble(), 21.0);
            const QJsonArray Header = History.value(u"rows").toArray().at(0).toArray();
            QCOMPARE(Header.at(1).toObject().value(u"text").toString(), QStringLiteral("номера ответов"));
            QCOMPARE(Header.at(1).toObject().value(u"span").toInt(), Answers);
            const QJsonArray Rows = History.value(u"rows").toArray();
            // One row per range plus the header.
            QCOMPARE(Rows.size(), Grade11Ranges.size() + 1);
            QList<int> Drawn;
            for (qsizetype r = 1; r < Rows.size(); ++r) {
                const QJsonArray Cells = Rows.at(r).toArray();
                QCOMPARE(Cells.size(), Answers + 2);
                // The first cell numbers the rows from 1.
                QCOMPARE(Cells.at(0).toObject().value(u"text").toString(), QString::number(r));
                QCOMPARE(Cells.at(1).toObject().value(u"alignment").toInt(), 1);
                Drawn << Cells.at(1).toObject().value(u"text").toString().toInt();
                const QStringList Range = Grade11Ranges.at(r - 1).split(u'-');
                // The drawn number must be at least the range's lower bound and below its upper
                // one; a range "a-b" admits a through b-1.
                QVERIFY(Drawn.last() >= Range.at(0).toInt() && Drawn.last() < Range.at(1).toInt());
            }
            const TSubject *Bank = FindSubject(QStringLiteral("History"));
            int Most = 0;
            for (const int Number : Drawn)
                Most = std::max(Most, int(Bank->ChoiceCounts.at(Bank->Numbers.indexOf(Number))));
            QCOMPARE(Answers, Most);
            // The variant's sheet runs from its "Вариант N" heading to the first paragraph reading
            // exactly "Обществознание" after it; the question numbers typed there must match the
            // table's drawn numbers in order.
            const qsizetype Sheet = Find(QStringLiteral("Вариант %1").arg(V + 1));
            const qsizetype Next = Find(QStringLiteral("Обществознание"), Sheet);
            QList<int> Typed;
            for (qsizetype i = Sheet; i < Next; ++i) {
                const auto Match = Question.match(Paragraphs.at(i).value(u"text").toString());
                if (Match.hasMatch())
                    Typed << Match.captured(1).toInt();
            }
            QCOMPARE(Typed, Drawn);

            // The single-answer test: one answer column of 52 pt.
            QCOMPARE(Civics.value(u"grid").toArray(), QJsonArray({25.0, 33.0, 52.0}));
            const QJsonArray CivicsRows = Civics.value(u"rows").toArray();
            // The header plus the 30 ranges built in BuildTwoTestCatalogue.
            QCOMPARE(CivicsRows.size(), 31);
            QCOMPARE(CivicsRows.at(0).toArray().at(1).toObject().value(u"text").toString(),
                     QStringLiteral("номер ответа"));
            QCOMPARE(CivicsRows.at(3).toArray().at(1).toObject().value(u"text").toString(),
                     QStringLiteral("3"));
            QCOMPARE(CivicsRows.at(30).toArray().at(1).toObject().value(u"text").toString(),
                     QStringLiteral("9"));
        }
    }

    // LibreOffice opens the document and prints it to PDF with the texts of
    // the sheets and the blanks, and each blank's tables where they belong.
    void convertsWithLibreOffice()
    {
        BuildTwoTestCatalogue();
        Generate(QStringLiteral("2"));
        QCOMPARE(Opened.size(), 1);
        QTemporaryDir Work;
        QProcess Office;
        // Errors and progress come back in one stream, so a failure message can show them all.
        Office.setProcessChannelMode(QProcess::MergedChannels);
        // A profile inside Work keeps the run apart from the user's LibreOffice profile; the
        // option takes a file URL, hence fromLocalFile.
        Office.start(QStringLiteral("soffice"),
                     {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                      QStringLiteral("-env:UserInstallation=") +
                          QUrl::fromLocalFile(Work.filePath(QStringLiteral("profile"))).toString(),
                      QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                      Work.path(), Opened.first()});
        QVERIFY2(Office.waitForStarted(), "soffice (LibreOffice) is not installed: run scripts/setup");
        // A first start makes the profile; the conversion itself takes seconds.
        const bool Finished = Office.waitForFinished(180000);
        // A conversion still running after 180 s is killed before its output is read.
        if (!Finished)
            Office.kill();
        const QString Output = QString::fromLocal8Bit(Office.readAll());
        QVERIFY2(Finished, qPrintable(Output));
        QCOMPARE(Office.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Office.exitCode(), 0);
        // The output names the PDF export filter only when a conversion took place.
        QVERIFY2(Output.contains(QStringLiteral("writer_pdf_Export")), qPrintable(Output));
        // soffice names the PDF after the document's base name.
        const QString Pdf =
            Work.filePath(QFileInfo(Opened.first()).completeBaseName() + QStringLiteral(".pdf"));
        QVERIFY2(QFile::exists(Pdf), qPrintable(Output));
        // Kept for a look, also when a check below fails.
        const QString Keep = qEnvironmentVariable("LUMERA_KEEP_DOCUMENT");
        if (!Keep.isEmpty()) {
            QFile::copy(Opened.first(), Keep + QStringLiteral("/generated.docx"));
            QFile::copy(Pdf, Keep + QStringLiteral("/generated.pdf"));
        }

        QProcess Text;
        // -layout keeps the page's layout and separates pages with form feeds, which the check
        // below counts.
        Text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf, QStringLiteral("-")});
        QVERIFY2(Text.waitForFinished(60000) && Text.exitCode() == 0, "pdftotext (poppler-utils) failed");
        const QString Printed = QString::fromUtf8(Text.readAllStandardOutput());
        for (const QString &Expected :
             {QStringLiteral("Вариант 1"), QStringLiteral("Вариант 2"), QStringLiteral("учащиеся 11 класса"),
              QStringLiteral("Внимание! На данном листе с заданиями ничего не пишите!"),
              QStringLiteral("Какой город был первой столицей Древней Руси?"),
              QStringLiteral("ОУ __________________________"), QStringLiteral("Инд. № ________"),
              QStringLiteral("История 11 класс"), QStringLiteral("номера ответов")})
            QVERIFY2(Printed.contains(Expected), qPrintable(Expected));
        // Two sheets and a blank on a page of its own for each variant.
        QVERIFY(Printed.count(u'\f') >= 8);

        // On every blank each test's table starts on the line below its
        // heading ("История 11 класс"), in the heading's column: the second
        // table in the right-hand column, beside the first.
        const QList<QList<PrintedWord>> Pages = PrintedPages(Pdf);
        QVERIFY2(!Pages.isEmpty(), "pdftotext -bbox (poppler-utils) failed");
        int Blanks = 0;
        for (qsizetype p = 0; p < Pages.size(); ++p) {
            const QList<PrintedWord> &Words = Pages.at(p);
            QList<PrintedWord> Headings;
            QList<PrintedWord> Tables;
            // A heading is the word before "11 класс", and a table start is "№" followed by "и
            // код", the first header cell. i + 2 keeps both following words in range.
            for (qsizetype i = 0; i + 2 < Words.size(); ++i) {
                const QString Next = Words.at(i + 1).Text + u' ' + Words.at(i + 2).Text;
                if (Next == u"11 класс")
                    Headings << Words.at(i);
                if (Words.at(i).Text == u"№" && Next == u"и код")
                    Tables << Words.at(i);
            }
            // Pages without a heading are sheets and are skipped.
            if (Headings.isEmpty())
                continue;
            ++Blanks;
            const QString Page = QStringLiteral("page %1").arg(p + 1);
            QCOMPARE(Headings.size(), 2);
            QCOMPARE(Tables.size(), 2);
            // More than 200 pt between the headings puts them in different columns.
            QVERIFY2(std::abs(Headings.at(1).X - Headings.at(0).X) > 200, qPrintable(Page));
            for (const PrintedWord &Heading : Headings) {
                const bool Below = std::any_of(Tables.begin(), Tables.end(), [&](const PrintedWord &Table) {
                    // A table's first word must lie 0 to 20 pt right of its heading and 0 to 30 pt
                    // below it.
                    return Table.X >= Heading.X && Table.X - Heading.X < 20 && Table.Y > Heading.Y &&
                           Table.Y - Heading.Y < 30;
                });
                QVERIFY2(Below, qPrintable(Heading.Text + QStringLiteral(", ") + Page));
            }
        }
        // One blank per variant.
        QCOMPARE(Blanks, 2);
    }

    // No drawn question is borne by the bank: the table has no answer
    // column, so the word processor fails at the answer header; the run
    // stops and nothing is opened.
    void aFailureLeavesTheDocumentHidden()
    {
        ResetCatalogue();
        // A bank with no questions, so nothing drawn has options.
        TSubject::Create(QStringLiteral("Empty"), QStringLiteral("История"), {}, 0, QString());
        TPosition *Position = TPosition::Create(GeneratorCategory, GeneratorCategory);
        TTestGroup *Group = TTestGroup::Create(QStringLiteral("Subjects"), QString(), QString());
        Position->AddGroup(Group);
        Group->AddTest(TTest::Create(QStringLiteral("Subject Empty"), QStringLiteral("История"), QString(),
                                     {QStringLiteral("1-1")}));
        Generate(QStringLiteral("1"));
        // The run reports the missing cell in a message box.
        QCOMPARE(Boxes->Messages, QStringList(QStringLiteral("Ячейка (1, 3) таблицы не существует")));
        QVERIFY(Opened.isEmpty());
        // The main unit keeps the word application it made in WordApp.
        const auto *Word = dynamic_cast<DocxWordApplication *>(Main->WordApp.get());
        QVERIFY(Word);
        // After the failure the application is not visible and has written no file.
        QVERIFY(!Word->Visible);
        QVERIFY(Word->Written.isEmpty());
    }

    // The program's own word processor: the document goes to the user's
    // own temporary folder and to the desktop's handler of .docx files.
    void theDesktopWordProcessor()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows drives Word itself");
#endif
        // TMPDIR points at the fixture's temporary folder for the run and is restored afterwards.
        const QByteArray Temp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(Folders->Temp));
        FileOpener Desktop;
        // file URLs go to Desktop.Open, so no application is launched.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &Desktop, "Open");
        BuildTwoTestCatalogue();
        // The program's own factory replaces the one init installed.
        Main->MakeWordApp = StartWordApplication;
        Generate(QStringLiteral("1"));
        // The handler is removed as soon as generation ends, before any check can fail.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        qputenv("TMPDIR", Temp);

        QCOMPARE(Boxes->Messages, QStringList());
        QCOMPARE(Desktop.Opened.size(), 1);
        const QString Path = Desktop.Opened.first().toLocalFile();
        // The file sits in the folder UserTempFolder derives from the fixture's temporary folder.
        QCOMPARE(QFileInfo(Path).absolutePath(), UserTempFolder(Folders->Temp));
        QCOMPARE(QFileInfo(Path).suffix(), QStringLiteral("docx"));
        // Neither group nor others may read the file.
        QCOMPARE(QFile::permissions(Path) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        // One variant gives a sheet section and a blank section.
        QCOMPARE(ReadBack(Path).value(u"sections").toArray().size(), 2);
    }

    void operationsNeedADocument()
    {
        // No DocumentsAdd was called, so each edit below throws EWordError.
        DocxWordApplication Word(Where());
        QVERIFY_THROWS_EXCEPTION(EWordError, Word.TypeText(QStringLiteral("a")));
        QVERIFY_THROWS_EXCEPTION(EWordError, Word.SetFontName(QStringLiteral("Arial")));
        QVERIFY_THROWS_EXCEPTION(EWordError, Word.AddTable(1, 1));
        // Nothing to show is shown without complaint.
        Word.SetVisible(true);
        QVERIFY(Opened.isEmpty());
    }

    // A table that a section's last paragraph directly follows would be
    // printed by LibreOffice below the section, out of its column: an empty
    // paragraph stands between them, whichever section the table closes.
    void tableBeforeASectionBreak_data()
    {
        QTest::addColumn<int>("section");
        QTest::newRow("closes the first section") << 0;
        QTest::newRow("closes the second section") << 1;
    }

    void tableBeforeASectionBreak()
    {
        QFETCH(int, section);
        DocxWordApplication Word(Where());
        Word.DocumentsAdd();
        // Writes `section` sheet sections first, so the table closes the first or the second
        // section.
        for (int Before = 0; Before < section; ++Before) {
            Word.TypeText(QStringLiteral("Лист с заданиями"));
            Word.TypeParagraph();
            Word.InsertBreak(WordCode::SectionBreakNextPage);
        }
        Word.SetTextColumnsCount(2);
        Word.TypeText(QStringLiteral("История 11 класс"));
        Word.TypeParagraph();
        Word.AddTable(2, 2)->SetCellText(1, 1, QStringLiteral("№"));
        // Collapses the selection to the story's end so the break follows the table.
        Word.MoveEnd(WordCode::Story);
        Word.SetSelectionStart(Word.SelectionEnd());
        Word.InsertBreak(WordCode::SectionBreakNextPage);
        Word.TypeText(QStringLiteral("Следующий вариант"));
        Word.SetVisible(true);
        QCOMPARE(Opened.size(), 1);

        const QJsonObject Document = ReadBack(Opened.first());
        // The sections written before, the table's own, and the one after the break.
        QCOMPARE(Document.value(u"sections").toArray().size(), section + 2);
        const QJsonArray Body = Document.value(u"body").toArray();
        qsizetype Table = -1;
        // Keeps the index of the last table in the body.
        for (qsizetype i = 0; i < Body.size(); ++i) {
            if (Body.at(i).toObject().contains(u"table"))
                Table = i;
        }
        // At least two paragraphs must follow the table: the empty one and the section's closing
        // one.
        QVERIFY(Table >= 0 && Table + 2 < Body.size());
        const QJsonObject Spacer = Body.at(Table + 1).toObject().value(u"paragraph").toObject();
        const QJsonObject Closing = Body.at(Table + 2).toObject().value(u"paragraph").toObject();
        QVERIFY2(!Spacer.isEmpty() && !Spacer.value(u"ends_section").toBool(),
                 "the section's last paragraph directly follows the table");
        QCOMPARE(Spacer.value(u"text").toString(), QString());
        QVERIFY(Closing.value(u"ends_section").toBool());
    }

    // The file is written; the opener's failure is the word processor's.
    void openerFails()
    {
        // An opener that reports failure.
        DocxWordApplication Word({Out.path(), nullptr, [](const QString &) { return false; }});
        Word.DocumentsAdd();
        Word.TypeText(QStringLiteral("Текст"));
        QVERIFY_THROWS_EXCEPTION(EWordError, Word.SetVisible(true));
        // The file is still written, exactly once, before the opener fails.
        QCOMPARE(Word.Written.size(), 1);
        QVERIFY(QFile::exists(Word.Written.first()));
        QVERIFY(!Word.Visible);
    }
};

// A widget application is needed, since the fixture drives the main window.
QTEST_MAIN(TestWordDocument)
#include "tst_worddocument.moc"
