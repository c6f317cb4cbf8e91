/*
 * Checks the XML document that ResultsDocument builds for a person: byte for byte against a golden
 * backup, line by line for the layout of artifacts and answers, and for the escaping of every text
 * and attribute. Hostile texts are written to a file that xmllint must accept and that
 * QXmlStreamReader must read back. The text read back must match what AsParsed predicts, which is
 * the text after a round trip through the code page, removal of control characters, and XML's
 * line-end and attribute normalization.
 */
#include "model/Commons.h"
#include "platform/core/Ansi.h"
#include "results/ResultsFiles.h"
#include "results/ResultsWriter.h"
#include "support/PersonFixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// A whole document from its lines below the declaration, TABs included.
QByteArray Document(const QStringList &Lines)
{
    // The declaration line ends in CR LF, the given lines are joined by CR CR LF, and a final CR
    // LF closes the document; for lines a and b the result is the declaration, CR LF, a, CR CR LF,
    // b, CR LF.
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") +
           Lines.join(QStringLiteral("\r\r\n")).toUtf8() + QByteArrayLiteral("\r\n");
}

QByteArray ReadAll(const QString &Path)
{
    QFile File(Path);
    // A file that cannot be opened reads as empty, which the golden-file check catches with
    // isEmpty.
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// What a conforming parser reports for a text the writer was given: the
// code page's "?", no control characters, line ends as LF, and in attribute
// values blanks for TAB and line ends.
QString AsParsed(const QString &Text, bool Attribute)
{
    QString Result;
    // The round trip through the code page comes first, so every character the code page lacks
    // becomes the same "?" the writer puts out; after that, controls below 0x20 other than TAB, CR
    // and LF are dropped.
    for (const QChar Char : FromAnsi(ToAnsi(Text))) {
        if (Char.unicode() >= 0x20 || Char == u'\t' || Char == u'\r' || Char == u'\n')
            Result += Char;
    }
    // The three replacements follow the writer and then the parser: the writer turns LF into CR
    // LF, and the parser turns CR LF into LF and then any lone CR into LF. An input of a CR LF b
    // becomes a CR CR LF b, then a CR LF b, then a LF LF b.
    Result.replace(u'\n', QStringLiteral("\r\n"));
    Result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Result.replace(u'\r', u'\n');
    // In attribute values XML goes one step further and makes each TAB and each line end, by now a
    // single LF, one blank.
    if (Attribute) {
        Result.replace(u'\n', u' ');
        Result.replace(u'\t', u' ');
    }
    return Result;
}

// What Parse collects from a document; Error stays empty when the reader got through without an
// error.
struct Parsed
{
    QString Error;
    QStringList Texts;      // position, organization, name, then every answer
    QStringList Attributes; // every code, number and variant, in order
};

// Walks every token. For each start element it records the attribute values in document order
// before it reads any text, because readElementText moves the reader past the element's end. Only
// the four text elements are read as text; artifact and persons add attributes only.
Parsed Parse(const QByteArray &Bytes)
{
    Parsed Result;
    QXmlStreamReader Reader(Bytes);
    while (!Reader.atEnd()) {
        if (Reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute &Attribute : Reader.attributes())
            Result.Attributes.append(Attribute.value().toString());
        const QStringView Name = Reader.name();
        if (Name == u"position" || Name == u"organization" || Name == u"name" || Name == u"answer")
            Result.Texts.append(Reader.readElementText());
    }
    if (Reader.hasError())
        Result.Error = Reader.errorString();
    return Result;
}

// Gives the text for each row name of peersReadHostileTexts; an unknown kind gives an empty
// string.
QString Hostile(const QString &Kind)
{
    // The text holds closing and opening tags, a comment, a CDATA section, entity and character
    // references and a processing instruction, and all of them must come back as plain text.
    if (Kind == u"markup")
        return QStringLiteral(
            "</answer><answer number=\"9\">x</answer><!-- c --><![CDATA[y]]>&amp;&#0;<?pi?>");
    if (Kind == u"quotes")
        return QStringLiteral("\"'\"' \"\" ''");
    if (Kind == u"10000 characters") {
        QString Long;
        // The nine-character piece is repeated past 10000 characters and cut to exactly 10000, so
        // the characters that need escaping occur over a thousand times each.
        while (Long.size() < 10000)
            Long += QStringLiteral("Жж<&>\"'ё ");
        return Long.left(10000);
    }
    if (Kind == u"control characters") {
        QString Controls;
        // Every code from 0 to 0x1F is followed by a letter, so letters remain between the dropped
        // controls; DEL (0x7F) ends the text.
        for (char16_t Code = 0; Code < 0x20; ++Code)
            Controls += QChar(Code) + QStringLiteral("ъ");
        return Controls + QChar(0x7F);
    }
    // Two characters from beyond the BMP and a lone high surrogate, 0xD800, which is not valid
    // UTF-16 on its own.
    if (Kind == u"emoji")
        return QStringLiteral("\U0001F600 Привет \U0001F389") + QChar(0xD800) + QStringLiteral("!");
    return {};
}

} // namespace

class TestResults : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls cleanup after every test function, so ResetCatalogue runs after each one,
    // whether it passed or failed.
    void cleanup() { ResetCatalogue(); }

    void backupExampleByteForByte()
    {
        const auto Person = ExamplePerson();
        const QByteArray Golden = ReadAll(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp"));
        QVERIFY(!Golden.isEmpty());
        // The names go in cleaned, and the document must equal the golden backup file byte for
        // byte.
        QCOMPARE(ResultsDocument(*Person, CleanName(QStringLiteral("Лицей №2")),
                                 CleanName(QStringLiteral("К-17"))),
                 Golden);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<ArtifactAnswers>("artifacts");
        QTest::addColumn<QList<std::int32_t>>("variants"); // of the first artifact
        QTest::addColumn<QString>("organization");
        QTest::addColumn<QStringList>("artifactLines");

        QTest::newRow("no artifacts, empty texts")
            << SeniorPosition << ArtifactAnswers{} << QList<std::int32_t>{} << QString()
            << QStringList{QStringLiteral("\t\t<artifacts></artifacts>")};
        // An empty slot writes no answer, but the answers after it keep their one-based slot
        // numbers, so the third answer is number 3.
        QTest::newRow("unanswered slots keep their numbers")
            << SeniorPosition
            << ArtifactAnswers{{QStringLiteral("Shtur1"),
                                {QStringLiteral("а"), QString(), QStringLiteral("в")}}}
            << QList<std::int32_t>{} << QStringLiteral("Лицей")
            << QStringList{QStringLiteral("\t\t<artifacts>"),
                           QStringLiteral("\t\t\t<artifact code=\"Shtur1\">"),
                           QStringLiteral("\t\t\t\t<answer number=\"1\">а</answer>"),
                           QStringLiteral("\t\t\t\t<answer number=\"3\">в</answer>"),
                           QStringLiteral("\t\t\t</artifact>"),
                           QStringLiteral("\t\t</artifacts>")};
        // Only variants above 0 are written: of 0, 7 and -1, only slot 2 gets variant="7", and the
        // other two answers carry a number alone.
        QTest::newRow("variant only above 0")
            << SeniorPosition
            << ArtifactAnswers{{QStringLiteral("Subject History"),
                                {QStringLiteral("1 3"), QStringLiteral("2"), QStringLiteral("-")}}}
            << QList<std::int32_t>{0, 7, -1} << QStringLiteral("Лицей")
            << QStringList{QStringLiteral("\t\t<artifacts>"),
                           QStringLiteral("\t\t\t<artifact code=\"Subject History\">"),
                           QStringLiteral("\t\t\t\t<answer number=\"1\">1 3</answer>"),
                           QStringLiteral("\t\t\t\t<answer number=\"2\" variant=\"7\">2</answer>"),
                           QStringLiteral("\t\t\t\t<answer number=\"3\">-</answer>"),
                           QStringLiteral("\t\t\t</artifact>"),
                           QStringLiteral("\t\t</artifacts>")};
        // Of 255 slots only the last one is filled, which gives a single answer numbered 255; a
        // leading blank does not make an answer count as empty.
        QStringList Last(255);
        Last[254] = QStringLiteral(" 12");
        QTest::newRow("slot 255, blanks are an answer")
            << SeniorPosition << ArtifactAnswers{{QStringLiteral("INT"), Last}} << QList<std::int32_t>{}
            << QStringLiteral("Лицей")
            << QStringList{QStringLiteral("\t\t<artifacts>"), QStringLiteral("\t\t\t<artifact code=\"INT\">"),
                           QStringLiteral("\t\t\t\t<answer number=\"255\"> 12</answer>"),
                           QStringLiteral("\t\t\t</artifact>"), QStringLiteral("\t\t</artifacts>")};
        // An empty position and two empty answers: the position element is empty, and the artifact
        // is written as an empty element on one line with no answer lines inside.
        QTest::newRow("no category") << QString() << ArtifactAnswers{{QStringLiteral("MSD"), QStringList(2)}}
                                     << QList<std::int32_t>{} << QStringLiteral("Лицей")
                                     << QStringList{
                                            QStringLiteral("\t\t<artifacts>"),
                                            QStringLiteral("\t\t\t<artifact code=\"MSD\"></artifact>"),
                                            QStringLiteral("\t\t</artifacts>")};
    }

    void layout()
    {
        QFETCH(QString, position);
        QFETCH(ArtifactAnswers, artifacts);
        QFETCH(QList<std::int32_t>, variants);
        QFETCH(QString, organization);
        QFETCH(QStringList, artifactLines);
        // The variants are set slot by slot on the first artifact after MakePerson; rows with no
        // variants leave them as MakePerson made them.
        const auto Person = MakePerson(position, artifacts);
        for (qsizetype Slot = 0; Slot < variants.size(); ++Slot)
            Person->Artifacts.first()->Variants[Slot] = variants.at(Slot);
        // The expected document puts the fixed person lines around the row's artifact lines; the
        // name is empty because ResultsDocument gets an empty respondent.
        const QStringList Lines =
            QStringList{QStringLiteral("<persons>"), QStringLiteral("\t<person>"),
                        QStringLiteral("\t\t<position>") + position + QStringLiteral("</position>"),
                        QStringLiteral("\t\t<organization>") + organization +
                            QStringLiteral("</organization>"),
                        QStringLiteral("\t\t<name></name>")} +
            artifactLines + QStringList{QStringLiteral("\t</person>"), QStringLiteral("</persons>")};
        QCOMPARE(ResultsDocument(*Person, organization, QString()), Document(Lines));
    }

    void escaping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        // Each of the five special characters becomes a decimal character reference.
        QTest::newRow("the five") << QStringLiteral("\"&'<>") << QStringLiteral("&#34;&#38;&#39;&#60;&#62;");
        // The ampersand is escaped as well, so references already in the text come out as literal
        // text.
        QTest::newRow("references stay literal")
            << QStringLiteral("&#34;&amp;") << QStringLiteral("&#38;#34;&#38;amp;");
        QTest::newRow("end of CDATA") << QStringLiteral("]]>") << QStringLiteral("]]&#62;");
        // Controls below 0x20 other than TAB, CR and LF are dropped, including vertical tab, form
        // feed and escape.
        QTest::newRow("control characters left out")
            << QChar(0) + QStringLiteral("a") + QChar(1) + QChar(0x1F) + QStringLiteral("b") + QChar(0x0B) +
                   QChar(0x0C) + QChar(0x1B) + QStringLiteral("c")
            << QStringLiteral("abc");
        QTest::newRow("DEL stays") << QStringLiteral("a\x7F") << QStringLiteral("a\x7F");
        QTest::newRow("TAB and CR stay, LF gets a CR")
            << QStringLiteral("a\tb\rc\nd") << QStringLiteral("a\tb\rc\r\nd");
        QTest::newRow("Cyrillic with Ё") << QStringLiteral("Ёжик, ёлка") << QStringLiteral("Ёжик, ёлка");
        // A character beyond the BMP and a character outside the code page each become one "?".
        QTest::newRow("outside the code page")
            << QStringLiteral("a\U0001F600b中c") << QStringLiteral("a?b?c");
        QTest::newRow("lone surrogate") << QChar(0xDC00) + QStringLiteral("x") << QStringLiteral("?x");
    }

    // The same rules in every text and attribute the file holds.
    void escaping()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        // The same text serves as the position, the artifact code and the only answer, and it is
        // also passed below as organization and respondent, so every place in the file must show
        // the same escaped form.
        const auto Person = MakePerson(text, {{text, {text}}});
        const QStringList Lines = {
            QStringLiteral("<persons>"),
            QStringLiteral("\t<person>"),
            QStringLiteral("\t\t<position>") + written + QStringLiteral("</position>"),
            QStringLiteral("\t\t<organization>") + written + QStringLiteral("</organization>"),
            QStringLiteral("\t\t<name>") + written + QStringLiteral("</name>"),
            QStringLiteral("\t\t<artifacts>"),
            QStringLiteral("\t\t\t<artifact code=\"") + written + QStringLiteral("\">"),
            QStringLiteral("\t\t\t\t<answer number=\"1\">") + written + QStringLiteral("</answer>"),
            QStringLiteral("\t\t\t</artifact>"),
            QStringLiteral("\t\t</artifacts>"),
            QStringLiteral("\t</person>"),
            QStringLiteral("</persons>"),
        };
        // Organization and respondent are passed raw here, not through CleanName.
        QCOMPARE(ResultsDocument(*Person, text, text), Document(Lines));
    }

    void peersReadHostileTexts_data()
    {
        QTest::addColumn<QString>("kind");
        // Each row is named after its kind, and Hostile reads that name back.
        for (const char *Kind : {"markup", "quotes", "10000 characters", "control characters", "emoji"})
            QTest::newRow(Kind) << QString::fromUtf8(Kind);
    }

    // A real XML parser (libxml2's xmllint and Qt's reader) accepts the file
    // and reads back every text as given.
    void peersReadHostileTexts()
    {
        QFETCH(QString, kind);
        const QString Text = Hostile(kind);
        const QString Xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        // A missing xmllint fails the test instead of skipping it.
        QVERIFY2(!Xmllint.isEmpty(), "xmllint is missing: scripts/setup installs libxml2-utils");
        // The empty middle answer is not written, which leaves answers 1 and 3.
        const auto Person = MakePerson(Text, {{Text, {Text, QString(), Text}}});
        const QByteArray Bytes = ResultsDocument(*Person, Text, Text);

        QTemporaryDir Dir;
        // xmllint reads a path, so the bytes go to a file in a temporary folder that QTemporaryDir
        // removes when the test returns.
        const QString Path = Dir.filePath(QStringLiteral("Child 1.xml"));
        QFile File(Path);
        QVERIFY(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
        File.close();
        QProcess Lint;
        // --noout stops xmllint from echoing the document. Exit code 0 means it accepted the file;
        // otherwise its error output becomes the failure message.
        Lint.start(Xmllint, {QStringLiteral("--noout"), Path});
        QVERIFY(Lint.waitForFinished());
        QVERIFY2(Lint.exitStatus() == QProcess::NormalExit && Lint.exitCode() == 0,
                 Lint.readAllStandardError().constData());

        const Parsed Back = Parse(Bytes);
        QVERIFY2(Back.Error.isEmpty(), qPrintable(Back.Error));
        const QString AsText = AsParsed(Text, false); // position, organization, name, two answers
        // Five texts, namely position, organization, name and the two answers, each normalized as
        // element text.
        QCOMPARE(Back.Texts, QStringList(5, AsText));
        // The attributes in order are the artifact code with attribute normalization, then answer
        // numbers 1 and 3.
        QCOMPARE(Back.Attributes,
                 (QStringList{AsParsed(Text, true), QStringLiteral("1"), QStringLiteral("3")}));
    }
};

// QTEST_GUILESS_MAIN runs these tests without a GUI application, which is enough because nothing
// here shows a widget.
QTEST_GUILESS_MAIN(TestResults)
#include "tst_results.moc"
