/*
 * Tests ZipWriter by writing a fixed set of entries to a file and having a Python script read it
 * once in initTestCase. Each entry is then checked against the script's JSON for its name, bytes,
 * CRC, method and date. Further tests check that equal input gives equal bytes, that the entry
 * count stops at the 16-bit limit, and that Crc32 matches known values.
 */
#include "platform/word/ZipWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString ReadZip = QStringLiteral(LUMERA_TESTS_DIR "/word/read_zip.py");

struct Entry
{
    const char *Row;
    QString Name;
    QByteArray Bytes;
    int Method; // 0 stored, 8 deflated
};

// Bytes that deflate cannot shrink.
QByteArray Noise(qsizetype Size)
{
    QByteArray Bytes(Size, Qt::Uninitialized);
    quint32 State = 12345;
    for (char &Byte : Bytes) {
        State = State * 1103515245u + 12345u;
        Byte = static_cast<char>(State >> 24);
    }
    return Bytes;
}

// 2000 near-identical XML lines are the one entry expected to be deflated; the others are expected
// to be stored.
QList<Entry> Entries()
{
    QByteArray Lines;
    for (int i = 0; i < 2000; ++i)
        Lines += "<w:p><w:r><w:t>Строка " + QByteArray::number(i) + "</w:t></w:r></w:p>\n";
    return {
        {"empty", QStringLiteral("empty.txt"), QByteArray(), 0},
        {"small text", QStringLiteral("note.txt"), QByteArrayLiteral("Hello, zip"), 0},
        {"compressible", QStringLiteral("word/document.xml"), Lines, 8},
        {"incompressible", QStringLiteral("media/noise.bin"), Noise(4096), 0},
        {"non-ASCII name", QStringLiteral("папка/Ёлка — «ответы».xml"), QStringLiteral("Ответ: да").toUtf8(),
         0},
    };
}

// Returns an empty array if any Add is refused.
QByteArray Archive(const QList<Entry> &List)
{
    ZipWriter Zip;
    for (const Entry &E : List) {
        if (!Zip.Add(E.Name, E.Bytes))
            return {};
    }
    return Zip.Finish();
}

} // namespace

class TestZipWriter : public QObject
{
    Q_OBJECT

    QJsonObject Read;

private slots:
    // The archive read back once by an independent reader.
    void initTestCase()
    {
        QTemporaryDir Dir;
        QVERIFY(Dir.isValid());
        QFile File(Dir.filePath(QStringLiteral("entries.zip")));
        QVERIFY(File.open(QIODevice::WriteOnly));
        File.write(Archive(Entries()));
        File.close();

        QProcess Python;
        Python.start(QStringLiteral("/usr/bin/python3"), {ReadZip, File.fileName()});
        QVERIFY(Python.waitForFinished(60000));
        QVERIFY2(Python.exitCode() == 0, Python.readAllStandardError().constData());
        Read = QJsonDocument::fromJson(Python.readAllStandardOutput()).object();
        QVERIFY(!Read.isEmpty());
    }

    void wholeArchive()
    {
        // The script reports no bad entry and a tight layout.
        QVERIFY(Read.value(u"testzip").isNull());
        QCOMPARE(Read.value(u"layout").toString(), QStringLiteral("tight"));
        QCOMPARE(Read.value(u"entries").toArray().size(), Entries().size());
    }

    void entry_data()
    {
        QTest::addColumn<int>("Index");
        const QList<Entry> List = Entries();
        for (int i = 0; i < List.size(); ++i)
            QTest::newRow(List.at(i).Row) << i;
    }

    void entry()
    {
        QFETCH(int, Index);
        const Entry Expected = Entries().at(Index);
        const QJsonObject Got = Read.value(u"entries").toArray().at(Index).toObject();
        QCOMPARE(Got.value(u"name").toString(), Expected.Name);
        QCOMPARE(QByteArray::fromBase64(Got.value(u"bytes").toString().toLatin1()), Expected.Bytes);
        QCOMPARE(static_cast<quint32>(Got.value(u"crc").toInteger()), Crc32(Expected.Bytes));
        QCOMPARE(Got.value(u"method").toInt(), Expected.Method);
        if (Expected.Method == 8)
            QVERIFY(Got.value(u"packed").toInteger() < Expected.Bytes.size() / 4);
        // Every entry carries the fixed DOS date 1980-01-01 00:00:00, which sameEntriesSameBytes
        // relies on.
        QCOMPARE(Got.value(u"date").toArray(), QJsonArray({1980, 1, 1, 0, 0, 0}));
    }

    void sameEntriesSameBytes() { QCOMPARE(Archive(Entries()), Archive(Entries())); }

    // The end record counts entries in 16 bits.
    void refusesEntriesPastTheCount()
    {
        ZipWriter Zip;
        // 0xFFFF entries fill the 16-bit count. The next Add is refused, and Finish returns the
        // same archive as before.
        for (int i = 0; i < 0xFFFF; ++i)
            QVERIFY(Zip.Add(QString::number(i), QByteArray()));
        const QByteArray Before = Zip.Finish();
        QVERIFY(!Zip.Add(QStringLiteral("one too many"), QByteArrayLiteral("x")));
        QCOMPARE(Zip.Finish(), Before);
    }

    void crc32_data()
    {
        QTest::addColumn<QByteArray>("Bytes");
        QTest::addColumn<quint32>("Crc");
        QTest::newRow("empty") << QByteArray() << 0u;
        // 0xCBF43926 is the standard CRC-32 check value for "123456789".
        QTest::newRow("check value") << QByteArrayLiteral("123456789") << 0xCBF43926u;
        QTest::newRow("UTF-8 text") << QStringLiteral("Привет").toUtf8() << 0xA8EAB199u;
    }

    void crc32()
    {
        QFETCH(QByteArray, Bytes);
        QFETCH(quint32, Crc);
        QCOMPARE(Crc32(Bytes), Crc);
    }
};

QTEST_GUILESS_MAIN(TestZipWriter)
#include "tst_zipwriter.moc"
