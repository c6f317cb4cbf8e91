// The platform's private-file operations: a write that stays in the folder it
// checked, and a move that never replaces.
#include "platform/core/UserFiles.h"
#include "support/FileGuards.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QtTest>

#include <memory>

class TestUserFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempFolders> Folders;

private slots:
    void init() { Folders = std::make_unique<TempFolders>(); }
    void cleanup() { Folders.reset(); }

    void backupWriteStaysInCheckedFolder_data()
    {
        QTest::addColumn<QString>("swap");
        QTest::addColumn<PrivateWriteResult>("result");
        QTest::newRow("folder swapped for a link to another folder")
            << QStringLiteral("folder link") << PrivateWriteResult::Written;
        QTest::newRow("folder moved away") << QStringLiteral("folder moved") << PrivateWriteResult::Written;
        QTest::newRow("link put at the file's name")
            << QStringLiteral("file link") << PrivateWriteResult::NotReplaced;
    }

    // Whatever takes the checked folder's name, or the file's, between the
    // check and the write receives nothing: the write goes through the
    // folder that was checked.
    void backupWriteStaysInCheckedFolder()
    {
        QFETCH(QString, swap);
        QFETCH(PrivateWriteResult, result);
        const QString Folder = UserTempFolder(Folders->Temp);
        QVERIFY(PrepareUserTempFolder(Folder));
        const QString Moved = Folders->Temp + QStringLiteral("/moved");
        const QString Home = Folders->Desktop + QStringLiteral("/home");
        QVERIFY(QDir().mkdir(Home));
        const QString Victim = Home + QStringLiteral("/Evaluation.tmp");
        QVERIFY(Write(Victim, "the victim's own file"));
        bool Swapped = false;
        const auto Swap = [&] {
            if (swap == u"file link") {
                Swapped = QFile::link(Victim, Folder + QStringLiteral("/Evaluation.tmp"));
                return;
            }
            Swapped = QDir().rename(Folder, Moved);
            if (swap == u"folder link")
                Swapped = Swapped && QFile::link(Home, Folder);
        };

        QCOMPARE(WritePrivateFile(Folder, QStringLiteral("Evaluation.tmp"), "answers", nullptr, Swap),
                 result);
        QVERIFY(Swapped);
        QCOMPARE(Read(Victim), "the victim's own file");
        QCOMPARE(Entries(Home), QStringList{QStringLiteral("Evaluation.tmp")});
        if (result == PrivateWriteResult::Written) {
            QCOMPARE(Read(Moved + QStringLiteral("/Evaluation.tmp")), "answers");
            QCOMPARE(Entries(Moved), QStringList{QStringLiteral("Evaluation.tmp")});
        } else {
            QVERIFY(QFileInfo(Folder + QStringLiteral("/Evaluation.tmp")).isSymLink());
            QCOMPARE(Entries(Folder), QStringList{QStringLiteral("Evaluation.tmp")});
        }
    }

    void moveWithoutReplacing_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<MoveResult>("result");
        QTest::newRow("free name") << false << true << MoveResult::Moved;
        QTest::newRow("taken name") << true << true << MoveResult::TargetExists;
        QTest::newRow("no source") << false << false << MoveResult::Failed;
    }

    void moveWithoutReplacing()
    {
        QFETCH(bool, targetExists);
        QFETCH(bool, sourceExists);
        QFETCH(MoveResult, result);
        const QString From = Folders->Desktop + QStringLiteral("/staged");
        const QString To = Folders->Desktop + QStringLiteral("/Child 1.xml");
        if (sourceExists)
            QVERIFY(Write(From, "new"));
        if (targetExists)
            QVERIFY(Write(To, "old"));

        QCOMPARE(MoveWithoutReplacing(From, To), result);
        QCOMPARE(Read(To), result == MoveResult::Moved ? "new" : targetExists ? "old" : "");
        QCOMPARE(QFileInfo::exists(From), sourceExists && result != MoveResult::Moved);
    }
};

QTEST_GUILESS_MAIN(TestUserFiles)
#include "tst_userfiles.moc"
