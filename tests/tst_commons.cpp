/*
 * Checks the model's shared catalogue and helpers: position and subject lookup by text, how a
 * subject splits its items into triples, artifact slots, the chain from position to group to test,
 * the title taken from an executable path, the dialogs that carry that title, and the ANSI
 * conversion. The ANSI conversion is compared with a windows-1251 reference built by the helpers
 * in the anonymous namespace. Slots register objects in the global lists, and cleanup calls
 * ResetCatalogue after each one. The positional indexes that findPosition checks depend on that
 * reset.
 */
#include "model/Commons.h"
#include "platform/core/Ansi.h"
#include "support/ScriptedDialogs.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>

namespace {

// The codec asked anew for every character: a character has a byte when it
// encodes to one byte that decodes back to it.
QByteArray CodecByteOf(char32_t Code)
{
    // Code points below 0x80 map to themselves without asking the codec, so U+0041 gives the byte
    // 'A'.
    if (Code < 0x80)
        return QByteArray(1, static_cast<char>(Code));
    // The encoder is made anew on each call, so an error left by one character cannot mark the
    // next one through hasError.
    QStringEncoder Encoder("windows-1251", QStringConverter::Flag::Stateless);
    const QString One = QString::fromUcs4(&Code, 1);
    const QByteArray Bytes = Encoder.encode(One);
    // A code point with no byte, or with more than one byte, is reported as "?", the byte ToAnsi
    // is expected to give for it.
    if (Encoder.hasError() || Bytes.size() != 1)
        return "?";
    QStringDecoder Decoder("windows-1251", QStringConverter::Flag::Stateless);
    // A byte that decodes to a different character, as a best-fit mapping would, also counts as
    // having no byte.
    return Decoder.decode(Bytes) == One ? Bytes : "?";
}

// Reference decoding that FromAnsi must match over every byte value and over all 256 bytes
// together.
QString CodecText(const QByteArray &Bytes)
{
    QStringDecoder Decoder("windows-1251", QStringConverter::Flag::Stateless);
    return Decoder.decode(Bytes);
}

} // namespace

class TestCommons : public QObject
{
    Q_OBJECT

private slots:
    // Empties the registries after each slot and each data row, so the registrations of one row
    // cannot move the indexes checked in the next.
    void cleanup() { ResetCatalogue(); }

    void findPositionOnEmptyRegistry() { QCOMPARE(FindPosition(QStringLiteral("Учащийся")), nullptr); }

    void findPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // index in the registry, -1 for none
        QTest::newRow("empty") << QString() << -1;
        // Only index 2 matches in full; index 1 differs in the quarter's digit.
        QTest::newRow("full name") << QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть") << 2;
        // The text is a prefix of both the third- and fourth-quarter names; the lookup walks the
        // registry in creation order, so index 1 wins.
        QTest::newRow("common prefix finds the first")
            << QStringLiteral("Учащийся (Старшая школа) - 11 класс ") << 1;
        // Here the stored name is a prefix of the text, which matches as well, so a prefix in
        // either direction counts.
        QTest::newRow("name begins the text") << QStringLiteral("Учащийся (Начальная школа) и ещё") << 3;
        // Comparison is case-sensitive, so a lower-case spelling finds nothing.
        QTest::newRow("case differs") << QStringLiteral("учащийся (начальная школа)") << -1;
        QTest::newRow("no match") << QStringLiteral("Студент") << -1;
        // Characters outside the code page compare as "?", as in an ANSI program.
        QTest::newRow("unmappable becomes ?") << QStringLiteral("Знак ?") << 4;
        // The unencodable character turns into "?", so this text reaches index 4 just like the
        // literal "?" does.
        QTest::newRow("unmappable text") << QStringLiteral("Знак \u4e2d") << 4;
    }

    void findPosition()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        // The nameless position takes index 0; the empty-text row expects -1, so an empty name
        // matches nothing even though it is a prefix of any text.
        TPosition::Create(QString(), QStringLiteral("nameless matches nothing"));
        TPosition::Create(QStringLiteral("Учащийся (Старшая школа) - 11 класс 3 четверть"), QString());
        TPosition::Create(QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть"), QString());
        TPosition::Create(QStringLiteral("Учащийся (Начальная школа)"), QString());
        TPosition::Create(QStringLiteral("Знак ?"), QString());
        // expected indexes PositionList in creation order, so the Create calls above must keep
        // their order.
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
        // Runs for each row; the lookup finds nothing until a subject is created, which relies on
        // the reset in cleanup.
        QCOMPARE(FindSubject(QStringLiteral("History")), nullptr);
        TSubject::Create(QStringLiteral("Geography"), QString(), {}, 1, QString());
        TSubject *History = TSubject::Create(QStringLiteral("History"), QString(), {}, 0, QString());
        // A duplicate name follows; the "exact" row expects the first one, so the earlier
        // registration wins.
        TSubject::Create(QStringLiteral("History"), QStringLiteral("second"), {}, 0, QString());
        // Unlike positions, subjects match only on exact, case-sensitive equality: the lower-case,
        // trailing-blank, prefix and empty rows all give nullptr.
        QCOMPARE(FindSubject(text), found ? History : nullptr);
    }

    void subjectReadsTriples()
    {
        // Read in threes as number, text and choice count; seven strings make two triples (101 and
        // 102), and the lone "103" is dropped.
        const QStringList Items = {
            QStringLiteral("101"),    QStringLiteral("Вопрос\r1) да;\r2) нет."),
            QStringLiteral("5"),      QStringLiteral("102"),
            QStringLiteral("Второй"), QStringLiteral("300"),
            QStringLiteral("103"),
        };
        TSubject *Bank = TSubject::Create(QStringLiteral("History"), QStringLiteral("История"), Items, 0,
                                          QStringLiteral("l3w2t06"));
        // Create also appends the new subject to SubjectList.
        QCOMPARE(SubjectList, QList<TSubject *>{Bank});
        QCOMPARE(Bank->Numbers, (QList<std::int32_t>{101, 102}));
        // Texts are kept as given, including their "\r" breaks.
        QCOMPARE(Bank->Texts, (QStringList{Items.at(1), Items.at(4)}));
        // The count wraps modulo 256: 300 - 256 = 44.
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
        // 255 is the largest count a std::uint8_t holds.
        QTest::newRow("largest") << 255;
    }

    void artifactSlots()
    {
        QFETCH(int, count);
        // The count sets the size of both per-slot lists: Answers gets that many empty strings and
        // Variants that many zeros, so 0 gives two empty lists.
        TArtifact Artifact(QStringLiteral("OVRP"), static_cast<std::uint8_t>(count));
        QCOMPARE(Artifact.Code, QStringLiteral("OVRP"));
        QCOMPARE(Artifact.Answers, QStringList(count, QString()));
        QCOMPARE(Artifact.Variants, QList<std::int32_t>(count, 0));
    }

    void personOwnsArtifactsInOrder()
    {
        TPosition *Position = TPosition::Create(QStringLiteral("Категория"), QString());
        // TPerson finds its Position by name when it is built; an unknown name leaves nullptr, as
        // the last check shows.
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
        // Create copies the list, so changing the caller's list afterwards leaves Test->Items as
        // it was.
        TTest *Test = TTest::Create(QStringLiteral("OVRP"), QStringLiteral("ПО/ЛР"), QString(), Items);
        Items[0] = QStringLiteral("changed");
        QCOMPARE(Test->Items, (QStringList{QStringLiteral("а"), QStringLiteral("б")}));
        QCOMPARE(Test->Frame, nullptr);
        TTestGroup *Group = TTestGroup::Create(QStringLiteral("n"), QStringLiteral("c"), QStringLiteral("h"));
        Group->AddTest(Test);
        TPosition *Position = TPosition::Create(QStringLiteral("p"), QStringLiteral("a"));
        // Positions hold groups, and groups hold tests; the last check follows that chain back to
        // the same test.
        Position->AddGroup(Group);
        QCOMPARE(Position->Groups.first()->Tests.first(), Test);
    }

    void applicationTitle_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        // The directories are dropped, the name is cut at its first dot and the rest is
        // lower-cased, so "LUMERA.EXE" becomes "Lumera".
        QTest::newRow("windows path")
            << QStringLiteral("C:\\Program Files\\LUMERA.EXE") << QStringLiteral("Lumera");
        QTest::newRow("unix path") << QStringLiteral("/usr/bin/Lumera") << QStringLiteral("Lumera");
        // Only the first dot counts: "Tester.v2.exe" gives "Tester", not "Tester.v2".
        QTest::newRow("cut at first dot") << QStringLiteral("/x/Tester.v2.exe") << QStringLiteral("Tester");
        // The first character is kept as it is, never upper-cased.
        QTest::newRow("first character unchanged")
            << QStringLiteral("lumera.exe") << QStringLiteral("lumera");
        // Lower-casing also works on Cyrillic: "ЛУМЕРА" becomes "Лумера".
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
        // The scripted boxes hand out Answers in order and record each question, message and
        // title.
        ScriptedDialogs Boxes;
        Boxes.Answers = {true, false};
        QVERIFY(AskYesNo(QStringLiteral("Первый?")));
        QVERIFY(!AskYesNo(QStringLiteral("Второй?")));
        ShowMessage(QStringLiteral("Готово"));
        QCOMPARE(Boxes.Questions, (QStringList{QStringLiteral("Первый?"), QStringLiteral("Второй?")}));
        QCOMPARE(Boxes.Messages, QStringList{QStringLiteral("Готово")});
        // All three boxes, the two questions and the notice, carry the same title, taken from the
        // test program's name.
        QCOMPARE(Boxes.Titles, QStringList(3, QStringLiteral("tst_commons")));
    }

    void ansiRoundTrip()
    {
        // Each of these characters has one windows-1251 byte, so the byte count equals the
        // character count and the round trip is exact.
        const QString Text = QStringLiteral("Ёлка №1 «да» — ё");
        QVERIFY(IsAnsiRepresentable(Text));
        QCOMPARE(ToAnsi(Text).size(), Text.size());
        QCOMPARE(FromAnsi(ToAnsi(Text)), Text);
        QVERIFY(!IsAnsiRepresentable(QStringLiteral("😀")));
        // The emoji takes two UTF-16 units but yields a single "?", so "a😀b" gives three bytes.
        QCOMPARE(ToAnsi(QStringLiteral("a😀b")), QByteArray("a?b"));
        QCOMPARE(ToAnsi(QStringLiteral("\u4e2d")), QByteArray("?"));
    }

    void ansiAgreesWithTheCodec()
    {
        // Without the reference codec, every comparison below would be made against empty output.
        QVERIFY(QStringEncoder("windows-1251").isValid());
        QByteArray Every;
        // Each byte decoded alone, and then all 256 at once, must match the codec.
        for (int Code = 0; Code < 256; ++Code) {
            const QByteArray Byte(1, static_cast<char>(Code));
            QCOMPARE(FromAnsi(Byte), CodecText(Byte));
            Every += Byte;
        }
        QCOMPARE(FromAnsi(Every), CodecText(Every));

        int Mapped = 0;
        // Each BMP code point except surrogate halves is checked; IsAnsiRepresentable must be true
        // exactly for ASCII and for characters with a round-tripping byte.
        for (char32_t Code = 0; Code < 0x10000; ++Code) {
            if (QChar::isSurrogate(Code))
                continue;
            const QByteArray Expected = CodecByteOf(Code);
            const QString One(QChar(static_cast<char16_t>(Code)));
            if (ToAnsi(One) != Expected || IsAnsiRepresentable(One) != (Code < 0x80 || Expected != "?"))
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(static_cast<uint>(Code), 4, 16, QChar(u'0'))));
            // Counts the characters above ASCII that have a byte.
            Mapped += Code >= 0x80 && Expected != "?";
        }
        // Every byte from 0x80 up; ICU gives the undefined 0x98 U+0098.
        QCOMPARE(Mapped, 128);
        // Fixed spot checks in both directions that do not rely on the helpers above.
        QCOMPARE(ToAnsi(u"Ё№\u201d"), QByteArray("\xA8\xB9\x94"));
        QCOMPARE(FromAnsi("\xE0\xFF\xC0"), QStringLiteral("аяА"));
        // Unpaired surrogate halves have no byte either.
        QCOMPARE(ToAnsi(QStringView(u"\xD800"
                                    u"a\xDC00")),
                 QByteArray("?a?"));
        // A lone high surrogate is reported as not representable.
        QVERIFY(!IsAnsiRepresentable(QStringView(u"\xD800")));
    }
};

// Runs under a core application with no widgets.
QTEST_GUILESS_MAIN(TestCommons)
#include "tst_commons.moc"
