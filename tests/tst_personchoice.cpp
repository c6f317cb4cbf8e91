/*
 * Checks the respondent chooser window against the start and testing windows that ProgramFixture
 * opens, with testing frames built by FakeFrame. Each test begins in init, which opens the three
 * windows and resets the helper state. FillAndShow then loads the chooser's Persons and PersonList
 * side by side and gives the start window a respondent and file name of its own, so any hand-over
 * shows. Pressing Select on a line that has a respondent must pass that respondent and the
 * chooser's file name to the start window and build the hidden testing window. Cancel, the close
 * box or Select with no respondent must leave all of it as FillAndShow set it.
 */
#include "app/MainUnit.h"
#include "app/PersonChoice.h"
#include "app/TestUnit.h"
#include "model/Commons.h"
#include "support/FakeFrame.h"
#include "support/ProgramFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Every respondent in these tests is made with this position, so the category does not differ
// between the offered ones and the start window's own.
const QString Category = QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть");

} // namespace

class TestPersonChoice : public QObject, ProgramFixture
{
    Q_OBJECT

    QList<TPerson *> Offered;
    // ExpectNothingChanged compares against this pointer, not a copy, so the start window must
    // still hold this very object.
    TPerson *Before = nullptr;

    // The chooser as whatever fills it would leave it: two respondents
    // (and, when asked, a third line without one), shown; the start window
    // hidden with a respondent and a file name of its own.
    void FillAndShow(bool LineWithoutRespondent = false)
    {
        // Lines and Persons are appended together, so line i of the list pairs with Persons[i];
        // the optional extra line at row 2 gets no entry in Persons.
        for (int i = 0; i < 2; ++i) {
            Offered << NewPerson(Category);
            Choice->Persons << Offered.last();
            Choice->PersonList->addItem(QStringLiteral("Респондент %1").arg(i + 1));
        }
        if (LineWithoutRespondent)
            Choice->PersonList->addItem(QStringLiteral("Лишняя строка"));
        // This differs from the start window's name, so the test can tell whose name ends up in
        // Main->OpenedFile after a hand-over.
        Choice->OpenedFile = QStringLiteral("C:\\Results\\Child 3.xml");
        Before = NewPerson(Category);
        Main->Person = Before;
        Main->OpenedFile = QStringLiteral("earlier.xml");
        Choice->show();
        // ClickLine works from item rectangles on screen, so the window must be exposed before any
        // line is clicked.
        QVERIFY(QTest::qWaitForWindowExposed(Choice));
    }

    void ClickLine(int Row)
    {
        QListWidget *List = Choice->PersonList;
        // The click lands in the middle of the row's rectangle in viewport coordinates, so the
        // list's own mouse handling selects the row as a user's click would.
        const QRect Place = List->visualItemRect(List->item(Row));
        QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, Place.center());
    }

    void ExpectNothingChanged()
    {
        QCOMPARE(Main->Person, Before);
        QCOMPARE(Main->OpenedFile, QStringLiteral("earlier.xml"));
        QCOMPARE(Test->Person, nullptr);
        QVERIFY(Test->Frames.isEmpty());
        // A hidden testing window with no frames shows that no respondent reached it.
        QVERIFY(!Test->isVisible());
    }

private slots:
    void init()
    {
        Open(Window::Start | Window::Testing | Window::Chooser);
        Test->MakeFrame = FakeFrame::Make;
        // The fixture object lives across all test functions, so the offered respondents from the
        // previous test must not carry over.
        Offered.clear();
        Before = nullptr;
    }

    void cleanup() { Close(); }

    void storedLayout()
    {
        QVERIFY(Choice->isHidden());
        QCOMPARE(Choice->windowTitle(), QStringLiteral("Выбор аттестуемого"));
        QCOMPARE(Choice->size(), QSize(944, 276));
        // Equal minimum and maximum sizes leave the window with no room to be resized.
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
        QVERIFY(QTest::qWaitForWindowActive(Choice));
        Choice->PersonList->setFocus();
        // Starting from the list, Tab moves to Select, then Cancel, then back to the list.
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
        // Select is disabled by hand so that the check below can only pass if the change of
        // selection enabled it again.
        Choice->SelectButton->setEnabled(false);
        Choice->PersonList->setFocus();
        QTest::keyClick(Choice->PersonList, Qt::Key_Down);
        QVERIFY(Choice->SelectButton->isEnabled());
        Choice->SelectButton->setEnabled(false);
        // This always clicks the row that is not current, so the selection changes; for example,
        // with row 1 current it clicks row 0.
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
        // Row 1 pairs with Offered[1] because FillAndShow appended lines and respondents in the
        // same order.
        QCOMPARE(Main->Person, Offered.at(1));
        QCOMPARE(Main->OpenedFile, QStringLiteral("C:\\Results\\Child 3.xml"));
        // The testing window is built for the respondent but not shown.
        QCOMPARE(Test->Person, Offered.at(1));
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
        // Row 2 exists only when FillAndShow is given true, and Persons has no entry for it.
        QTest::newRow("a line without a respondent") << 2;
    }

    void selectWithoutARespondentDoesNothing()
    {
        QFETCH(int, line);
        FillAndShow(true);
        // For -1 nothing is clicked, so the test relies on the filled list having no selected
        // line.
        if (line >= 0)
            ClickLine(line);
        QTest::mouseClick(Choice->SelectButton, Qt::LeftButton);
        QVERIFY(Choice->isVisible());
        // The start window was hidden when the chooser was shown, and a Select without a
        // respondent leaves it that way.
        QVERIFY(!Main->isVisible());
        ExpectNothingChanged();
    }

    void closeBoxHandsNothingOver()
    {
        FillAndShow();
        ClickLine(0);
        // close() sends the same close event the close box would, so this goes through the
        // window's close handling.
        Choice->close();
        QVERIFY(!Choice->isVisible());
        // Unlike Cancel, closing the window does not bring back the start window.
        QVERIFY(!Main->isVisible());
        ExpectNothingChanged();
    }
};

QTEST_MAIN(TestPersonChoice)
#include "tst_personchoice.moc"
