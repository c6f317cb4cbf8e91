// Where the results files go: the cleaned texts, the desktop folder and the
// first free "Child N.xml".
#include "results/ResultsFiles.h"
#include "support/FileGuards.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// init and cleanup call the fixture's Open and Close around each test function. The tests use its
// Store, Folders, Dialogs, Person, Institution and Respondent members, and read Dialogs->Messages
// for the notices the store showed.
class TestResultsNames : public QObject, StoreFixture
{
    Q_OBJECT

private slots:
    void init() { Open(); }
    void cleanup() { Close(); }

    // Each row gives a raw text and what CleanName must leave of it. Only ASCII digits, Latin A–Z
    // and a–z, and Cyrillic А–я survive. Ё, ё, blanks, control characters, punctuation and all
    // other letters are dropped. For example, "Лицей №2" loses the blank and "№" and becomes
    // "Лицей2".
    void cleanName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        QTest::newRow("example") << QStringLiteral("Школа-интернат № 5 «Ёлочка»")
                                 << QStringLiteral("Школаинтернат5лочка");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("institution") << QStringLiteral("Лицей №2") << QStringLiteral("Лицей2");
        QTest::newRow("respondent") << QStringLiteral("К-17") << QStringLiteral("К17");
        QTest::newRow("Ё and ё go") << QStringLiteral("ЁжЁё") << QStringLiteral("ж");
        QTest::newRow("А to я stay") << QStringLiteral("АБЯабя") << QStringLiteral("АБЯабя");
        QTest::newRow("other Cyrillic of the code page goes") << QStringLiteral("ЎўЄєЇїІіЂђ") << QString();
        QTest::newRow("blanks, tabs, line breaks")
            << QStringLiteral(" a\tb\rc\nd ") << QStringLiteral("abcd");
        QTest::newRow("Latin and digits")
            << QStringLiteral("School 12-B, room 7") << QStringLiteral("School12Broom7");
        QTest::newRow("punctuation and signs")
            << QStringLiteral("!\"#$%&'()*+,./:;<=>?@[\\]^_`{|}~") << QString();
        // Of "Straße é 中 😀 Ω" only "Strae" remains: ß, é, the CJK sign, the emoji, Ω and the
        // blanks are all dropped.
        QTest::newRow("outside the code page")
            << QStringLiteral("Straße é 中 \U0001F600 Ω") << QStringLiteral("Strae");
        // Markup is not parsed. The angle brackets, slash, ampersand, quotes and blanks simply go,
        // so the tag letters stay as "b…b" around the word.
        QTest::newRow("markup") << QStringLiteral("<b>Гимназия</b> & \"1\"") << QStringLiteral("bГимназияb1");
        QTest::newRow("a zero in a number") << QStringLiteral("Лицей №10") << QStringLiteral("Лицей10");

        // Each kept range at both of its ends, and the byte just outside each end.
        for (const QChar Digit : QStringLiteral("0123456789"))
            QTest::addRow("digit %c", Digit.toLatin1()) << QString(Digit) << QString(Digit);
        // Kept holds the first and last letter of each kept letter range (A/Z, a/z, А/Я, а/я), and
        // each must survive on its own.
        const QString Kept = QStringLiteral("AZazАЯая");
        for (const QChar Letter : Kept)
            QTest::addRow("letter %s", QString(Letter).toUtf8().constData())
                << QString(Letter) << QString(Letter);
        // Removed holds the ASCII signs on both sides of the kept ASCII ranges: "/" and ":" around
        // 0–9, "@" and "[" around A–Z, "`" and "{" around a–z.
        const QString Removed = QStringLiteral("/:@[`{");
        for (const QChar Sign : Removed)
            QTest::addRow("sign %c next to a kept range", Sign.toLatin1()) << QString(Sign) << QString();
        // ї, Ё and ё each come out empty on their own: А–я is the only Cyrillic that is kept.
        QTest::newRow("byte BF before А") << QStringLiteral("ї") << QString();
        QTest::newRow("Ё") << QStringLiteral("Ё") << QString();
        QTest::newRow("ё") << QStringLiteral("ё") << QString();
    }

    void cleanName()
    {
        QFETCH(QString, text);
        QFETCH(QString, clean);
        QCOMPARE(CleanName(text), clean);
    }

    // With the fixture's desktop known, DesktopFolder gives it in the Native form and raises no
    // notice.
    void desktopFolder()
    {
        QCOMPARE(Store->DesktopFolder(), Native(Folders->Desktop));
        QVERIFY(Dialogs->Messages.isEmpty());
    }

    void unknownDesktopGivesDriveRoot()
    {
        // With DesktopKnown false the store falls back to the drive root. The expected root is the
        // fixture's Root minus its last character, and the results path is built by appending
        // "/Evaluation/…" to it.
        Folders->DesktopKnown = false;
        QString Root = Folders->Root;
        Root.chop(1);
        QCOMPARE(Store->DesktopFolder(), Native(Root));
        // The notice is compared word for word, so its text here must match the store's exactly.
        const QString Notice =
            QStringLiteral("Не удалось получить узнать путь к рабочему столу.Для сохранения "
                           "будет использоваться корневая папка диска C:");
        QCOMPARE(Dialogs->Messages, QStringList{Notice});

        // Both folders and the first candidate each ask for the desktop anew.
        Dialogs->Messages.clear();
        QCOMPARE(Store->NextResultsFileName(),
                 Native(Root + QStringLiteral("/Evaluation/Assessment/Child 1.xml")));
        // QStringList(3, Notice) expects exactly three copies of the same notice and nothing else.
        QCOMPARE(Dialogs->Messages, QStringList(3, Notice));
    }

    void systemDesktopFolder_data()
    {
        QTest::addColumn<QByteArray>("line"); // of user-dirs.dirs; empty: no such file
        QTest::addColumn<QString>("desktop"); // the folder below the home folder
        QTest::newRow("no user-dirs.dirs") << QByteArray() << QStringLiteral("Desktop");
        QTest::newRow("a folder under $HOME")
            << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n") << QStringLiteral("Рабочий стол");
        QTest::newRow("a relative path")
            << QByteArray("XDG_DESKTOP_DIR=\"rel/desk\"\n") << QStringLiteral("Desktop");
        QTest::newRow("an empty name") << QByteArray("XDG_DESKTOP_DIR=\"\"\n") << QStringLiteral("Desktop");
    }

    // The desktop as the system names it in the account's user-dirs.dirs; a
    // name that is not an absolute path names none, and the home folder's
    // "Desktop" takes its place: nothing goes under the working folder.
    void systemDesktopFolder()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows names the desktop through its shell.");
#else
        QFETCH(QByteArray, line);
        QFETCH(QString, desktop);
        // Home and Working are temporary folders removed when the test returns. HOME and
        // XDG_CONFIG_HOME are pointed into Home so the account's real settings are never read, and
        // TMPDIR is pointed at the fixture's Temp.
        const QTemporaryDir Home;
        const QTemporaryDir Working;
        const QString Config = Home.filePath(QStringLiteral(".config"));
        QVERIFY(QDir().mkpath(Config));
        if (!line.isEmpty())
            QVERIFY(Write(Config + QStringLiteral("/user-dirs.dirs"), line));
        const QStringList Names{QStringLiteral("HOME"), QStringLiteral("XDG_CONFIG_HOME"),
                                QStringLiteral("TMPDIR")};
        // Each variable is kept as an optional, so one that was unset becomes unset again
        // afterwards rather than set to an empty value.
        QList<std::optional<QByteArray>> Previous;
        for (const QString &Name : Names)
            Previous.append(qEnvironmentVariableIsSet(qPrintable(Name))
                                ? std::optional(qgetenv(qPrintable(Name)))
                                : std::nullopt);
        qputenv("HOME", QFile::encodeName(Home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Config));
        qputenv("TMPDIR", QFile::encodeName(Folders->Temp));
        // The working folder is switched to an empty temporary folder, so the final Entries check
        // can prove that saving wrote nothing relative to it.
        const QString PreviousWorking = QDir::currentPath();
        QVERIFY(QDir::setCurrent(Working.path()));

        // SystemFolders() is the platform implementation, not the fixture's Folders. Its desktop
        // is read, and a store is built on it, while the test environment is in force; the
        // callback collects every written file into Saved.
        const QString Location = SystemFolders().DesktopLocation();
        QList<TWrittenFile> Saved;
        const TResultsStore System([&](const TWrittenFile &File) { Saved.append(File); }, SystemFolders());
        const bool Written = System.SaveResults(*Person, Institution, Respondent);

        // The working folder and variables are restored before any QCOMPARE. A failed comparison
        // returns from the test at once and would otherwise leave the changed environment to later
        // tests.
        QDir::setCurrent(PreviousWorking);
        for (qsizetype I = 0; I < Names.size(); ++I) {
            if (Previous.at(I))
                qputenv(qPrintable(Names.at(I)), *Previous.at(I));
            else
                qunsetenv(qPrintable(Names.at(I)));
        }
        const QString Desktop = Home.path() + u'/' + desktop;
        QCOMPARE(Location, Desktop);
        QVERIFY(Written);
        QVERIFY(Dialogs->Messages.isEmpty());
        QCOMPARE(Saved.size(), 1);
        // The one saved file must be "Child 1.xml" under Evaluation/Assessment on the desktop,
        // with the same contents as the test data file.
        const QString Results = Native(Desktop + QStringLiteral("/Evaluation/Assessment/Child 1.xml"));
        QCOMPARE(Saved.first().ResultsFile, Results);
        QCOMPARE(Read(Results), Read(QFINDTESTDATA("data/ovrp-backup/Evaluation.tmp")));
        QCOMPARE(Entries(Working.path()), QStringList());
#endif
    }

    void systemTempFolder_data()
    {
        QTest::addColumn<QString>("tmpdir"); // "<temp>" for the fixture's temporary folder
        QTest::addColumn<bool>("taken");     // whether it is the temporary folder
        QTest::newRow("an existing folder") << QStringLiteral("<temp>") << true;
        QTest::newRow("no such folder") << QStringLiteral("/nonexistent") << false;
        QTest::newRow("a file") << QStringLiteral("<temp>/a file") << false;
        QTest::newRow("empty") << QString() << false;
        // Taken from the working folder, it would follow wherever the program was started.
        QTest::newRow("a relative name of an existing folder") << QStringLiteral("Temp") << false;
    }

    // TMPDIR that names no folder by an absolute path gives the system's
    // default temporary folder, never the root or the working folder: the
    // backups would go nowhere, into "/", or wherever the program started.
    void systemTempFolder()
    {
        QFETCH(QString, tmpdir);
        QFETCH(bool, taken);
        // A regular file is written into the temporary folder, so the "a file" row names something
        // that exists but is not a folder.
        QVERIFY(Write(Folders->Temp + QStringLiteral("/a file"), "x"));
        // "<temp>" in a row is replaced by the fixture's temporary folder; for example "<temp>/a
        // file" names the file written just above.
        const QString Named = QString(tmpdir).replace(QStringLiteral("<temp>"), Folders->Temp);
        const QByteArray Previous = qgetenv("TMPDIR");
        const bool HadPrevious = qEnvironmentVariableIsSet("TMPDIR");
        const QString Working = QDir::currentPath();
        // The working folder becomes the one holding the fixture's temporary folder, which is
        // where the row name places an existing folder for the relative "Temp". Even so, that name
        // must be refused.
        QVERIFY(QDir::setCurrent(QFileInfo(Folders->Temp).path()));
        qputenv("TMPDIR", QFile::encodeName(Named));
        const QString Temp = SystemFolders().TempLocation();
        QVERIFY(QDir::setCurrent(Working));
        // TMPDIR and the working folder are restored before QSKIP and QCOMPARE, so neither of them
        // can leave the variable changed.
        if (HadPrevious)
            qputenv("TMPDIR", Previous);
        else
            qunsetenv("TMPDIR");
#ifdef Q_OS_WIN
        QSKIP("Windows names its temporary folder by TEMP and TMP.");
#endif
        // An accepted TMPDIR is expected in canonical form; a refused one gives "/tmp".
        QCOMPARE(Temp, taken ? QDir(Folders->Temp).canonicalPath() : QStringLiteral("/tmp"));
    }

    void nextResultsFileName_data()
    {
        QTest::addColumn<QStringList>("present"); // N of the entries present
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << QStringList{} << QStringLiteral("file") << 1;
        QTest::newRow("1 and 2") << QStringList{QStringLiteral("1"), QStringLiteral("2")}
                                 << QStringLiteral("file") << 3;
        // With Child 1 and Child 3 present the answer is Child 2: the first gap is filled, not the
        // number after the highest.
        QTest::newRow("gap: 1 and 3")
            << QStringList{QStringLiteral("1"), QStringLiteral("3")} << QStringLiteral("file") << 2;
        // A read-only file, an unreadable file, a folder or a dangling link at Child 1 all count
        // as existing, so each gives 2. The link's target does not exist, so only a check of the
        // name itself sees it.
        QTest::newRow("read-only 1") << QStringList{QStringLiteral("1")} << QStringLiteral("read-only") << 2;
        QTest::newRow("unreadable 1")
            << QStringList{QStringLiteral("1")} << QStringLiteral("unreadable") << 2;
        QTest::newRow("folder 1") << QStringList{QStringLiteral("1")} << QStringLiteral("folder") << 2;
        QTest::newRow("dangling link 1") << QStringList{QStringLiteral("1")} << QStringLiteral("link") << 2;
    }

    // The first name that does not exist, whatever stands at the others, which
    // are never touched.
    void nextResultsFileName()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, kind);
        QFETCH(int, expected);
        QVERIFY(QDir().mkpath(Folders->Assessment()));
        for (const QString &N : present) {
            const QString Path =
                Folders->Assessment() + QStringLiteral("/Child ") + N + QStringLiteral(".xml");
            if (kind == u"folder")
                QVERIFY(QDir().mkdir(Path));
            else if (kind == u"link")
                QVERIFY(QFile::link(Folders->Desktop + QStringLiteral("/nowhere"), Path));
            else
                QVERIFY(Write(Path, "old " + N.toUtf8()));
            // Permissions are changed only after the text is written, because an unreadable or
            // read-only file could not be written first.
            if (kind == u"read-only")
                QVERIFY(QFile::setPermissions(Path, QFileDevice::ReadOwner));
            else if (kind == u"unreadable")
                QVERIFY(QFile::setPermissions(Path, {}));
        }
        // Before is a snapshot of the folder; comparing it afterwards shows that the lookup
        // created, renamed or removed nothing.
        const QStringList Before = Entries(Folders->Assessment());

        QCOMPARE(Store->NextResultsFileName(),
                 Native(Folders->Assessment() + QStringLiteral("/Child %1.xml").arg(expected)));
        QCOMPARE(Entries(Folders->Assessment()), Before);
        if (kind != u"folder" && kind != u"link") {
            for (const QString &N : present) {
                const QString Path =
                    Folders->Assessment() + QStringLiteral("/Child ") + N + QStringLiteral(".xml");
                // Owner read and write are given back so Read can open even the unreadable file
                // and confirm its text is unchanged. Folders and links are skipped because no text
                // was written to them.
                QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                QCOMPARE(Read(Path), "old " + N.toUtf8());
            }
        }
        QVERIFY(Dialogs->Messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestResultsNames)
#include "tst_resultsnames.moc"
