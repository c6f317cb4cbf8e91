#include "app/MainUnit.h"
#include "app/PersonChoice.h"
#include "app/TestUnit.h"
#include "model/Commons.h"
#include "support/CatalogueFixture.h"
#include "support/FakeFrame.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolders.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

const QString Category = QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть");

} // namespace

class TestPersonChoice : public QObject
{
    Q_OBJECT

    std::unique_ptr<CatalogueFixture> Catalogue;
    std::unique_ptr<ScriptedDialogs> Boxes;
    std::unique_ptr<TempFolders> Folders;
    std::unique_ptr<TTestForm> Test;
    std::unique_ptr<TMainForm> Main;
    std::unique_ptr<TPersonChoiceForm> Choice;
    std::vector<std::unique_ptr<TPerson>> Offered;
    std::unique_ptr<TPerson> Before;

    // The chooser as whatever fills it would leave it: two respondents
    // (and, when asked, a third line without one), shown; the start window
    // hidden with a respondent and a file name of its own.
    void FillAndShow(bool LineWithoutRespondent = false)
    {
        for (int i = 0; i < 2; ++i) {
            Offered.push_back(std::make_unique<TPerson>(Category));
            Choice->Persons << Offered.back().get();
            Choice->PersonList->addItem(QStringLiteral("Респондент %1").arg(i + 1));
        }
        if (LineWithoutRespondent)
            Choice->PersonList->addItem(QStringLiteral("Лишняя строка"));
        Choice->OpenedFile = QStringLiteral("C:\\Results\\Child 3.xml");
        Before = std::make_unique<TPerson>(Category);
        Main->Person = Before.get();
        Main->OpenedFile = QStringLiteral("earlier.xml");
        Choice->show();
        QVERIFY(QTest::qWaitForWindowExposed(Choice.get()));
    }

    void ClickLine(int Row)
    {
        QListWidget *List = Choice->PersonList;
        const QRect Place = List->visualItemRect(List->item(Row));
        QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, Place.center());
    }

    void ExpectNothingChanged()
    {
        QCOMPARE(Main->Person, Before.get());
        QCOMPARE(Main->OpenedFile, QStringLiteral("earlier.xml"));
        QCOMPARE(Test->Person, nullptr);
        QVERIFY(Test->Frames.isEmpty());
        QVERIFY(!Test->isVisible());
    }

private slots:
    void init()
    {
        Catalogue = std::make_unique<CatalogueFixture>();
        Boxes = std::make_unique<ScriptedDialogs>();
        FakeFrame::Log.clear();
        Test = std::make_unique<TTestForm>();
        Test->MakeFrame = FakeFrame::Make;
        TestForm = Test.get();
        Folders = std::make_unique<TempFolders>();
        Main = std::make_unique<TMainForm>(nullptr, *Folders);
        MainForm = Main.get();
        Choice = std::make_unique<TPersonChoiceForm>();
        PersonChoiceForm = Choice.get();
    }

    void cleanup()
    {
        Choice.reset();
        PersonChoiceForm = nullptr;
        Test.reset(); // its frames refer to the offered respondents
        TestForm = nullptr;
        Main.reset();
        MainForm = nullptr;
        Offered.clear();
        Before.reset();
        Folders.reset();
        Boxes.reset();
        Catalogue.reset();
    }

    void storedLayout()
    {
        QVERIFY(Choice->isHidden());
        QCOMPARE(Choice->windowTitle(), QStringLiteral("Выбор аттестуемого"));
        QCOMPARE(Choice->size(), QSize(944, 276));
        QCOMPARE(Choice->minimumSize(), Choice->maximumSize());
        QVERIFY(Choice->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(Choice->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(Choice->Label1->pos(), QPoint(16, 16));
        QVERIFY(Choice->Label1->width() >= Choice->Label1->sizeHint().width());
        QCOMPARE(Choice->Label1->text(),
                 QStringLiteral("Выбранный файл содержит данные нескольких аттестуемых. "
                                "Укажите с ответами какого аттестуемого Вы будете работать."));
        QCOMPARE(Choice->PersonList->geometry(), QRect(16, 48, 895, 161));
        QCOMPARE(Choice->PersonList->count(), 0);
        QCOMPARE(Choice->SelectButton->geometry(), QRect(344, 226, 105, 25));
        QCOMPARE(Choice->SelectButton->text(), QStringLiteral("Выбрать"));
        QVERIFY(Choice->SelectButton->isEnabled());
        QCOMPARE(Choice->CancelButton->geometry(), QRect(494, 226, 105, 25));
        QCOMPARE(Choice->CancelButton->text(), QStringLiteral("Отмена"));
        QVERIFY(!Choice->SelectButton->isDefault() && !Choice->CancelButton->isDefault());
        QVERIFY(Choice->Persons.isEmpty());
        QVERIFY(Choice->OpenedFile.isEmpty());

        Choice->PersonList->addItem(QStringLiteral("Строка"));
        QCOMPARE(Choice->PersonList->visualItemRect(Choice->PersonList->item(0)).height(), 16);
        Choice->show();
        QVERIFY(QTest::qWaitForWindowActive(Choice.get()));
        Choice->PersonList->setFocus();
        for (QWidget *Next :
             {static_cast<QWidget *>(Choice->SelectButton), static_cast<QWidget *>(Choice->CancelButton),
              static_cast<QWidget *>(Choice->PersonList)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Next);
        }
        // Neither button answers Escape or Enter pressed in the list.
        QTest::keyClick(Choice->PersonList, Qt::Key_Escape);
        QTest::keyClick(Choice->PersonList, Qt::Key_Return);
        QVERIFY(Choice->isVisible());
    }

    void changingTheSelectionEnablesSelect()
    {
        FillAndShow();
        Choice->SelectButton->setEnabled(false);
        Choice->PersonList->setFocus();
        QTest::keyClick(Choice->PersonList, Qt::Key_Down);
        QVERIFY(Choice->SelectButton->isEnabled());
        Choice->SelectButton->setEnabled(false);
        ClickLine(1 - Choice->PersonList->currentRow());
        QVERIFY(Choice->SelectButton->isEnabled());
    }

    void cancelChangesNothing()
    {
        FillAndShow();
        ClickLine(1);
        QTest::mouseClick(Choice->CancelButton, Qt::LeftButton);
        QVERIFY(!Choice->isVisible());
        QVERIFY(Main->isVisible());
        ExpectNothingChanged();
    }

    void selectHandsOverTheRespondent()
    {
        FillAndShow();
        ClickLine(1);
        QTest::mouseClick(Choice->SelectButton, Qt::LeftButton);
        QCOMPARE(Main->Person, Offered.at(1).get());
        QCOMPARE(Main->OpenedFile, QStringLiteral("C:\\Results\\Child 3.xml"));
        // The testing window is built for the respondent but not shown.
        QCOMPARE(Test->Person, Offered.at(1).get());
        QCOMPARE(Test->Frames.size(), 2);
        QVERIFY(!Test->isVisible());
        QVERIFY(!Choice->isVisible());
        QVERIFY(Main->isVisible());
    }

    // "Выбрать" needs a selected line that has its respondent.
    void selectWithoutARespondentDoesNothing_data()
    {
        QTest::addColumn<int>("line");
        QTest::newRow("no line selected") << -1;
        QTest::newRow("a line without a respondent") << 2;
    }

    void selectWithoutARespondentDoesNothing()
    {
        QFETCH(int, line);
        FillAndShow(true);
        if (line >= 0)
            ClickLine(line);
        QTest::mouseClick(Choice->SelectButton, Qt::LeftButton);
        QVERIFY(Choice->isVisible());
        QVERIFY(!Main->isVisible());
        ExpectNothingChanged();
    }

    void closeBoxHandsNothingOver()
    {
        FillAndShow();
        ClickLine(0);
        Choice->close();
        QVERIFY(!Choice->isVisible());
        QVERIFY(!Main->isVisible());
        ExpectNothingChanged();
    }
};

QTEST_MAIN(TestPersonChoice)
#include "tst_personchoice.moc"
