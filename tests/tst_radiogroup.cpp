/*
 * Checks how RadioGroup lays out its buttons in columns, how its selection follows code, mouse and
 * arrow key, and when it raises Click. It also checks RadioButton's unchecking from code, its
 * click area and its caption wrapping. Selected compares the buttons' checked states with
 * ItemIndex, and InkRows measures which pixel rows a grabbed widget darkens, so layout and drawing
 * are judged from the outside.
 */
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The group's selected item, or -100 when the buttons' states disagree
// with it (none or another one checked).
int Selected(const RadioGroup &Group)
{
    for (int i = 0; i < Group.Items().size(); ++i) {
        // With ItemIndex -1 no i matches, so any checked button gives -100; with index 1 of three
        // items the buttons must read unchecked, checked, unchecked.
        if (Group.Button(i)->isChecked() != (i == Group.ItemIndex()))
            return -100;
    }
    return Group.ItemIndex();
}

// The rows of dark pixels that a widget draws, as [first, last].
std::pair<int, int> InkRows(QWidget *Widget, int FromX)
{
    const QImage Image = Widget->grab().toImage();
    int First = -1;
    int Last = -1;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = FromX; x < Image.width(); ++x) {
            // A row counts as ink when any pixel from FromX rightwards has a gray level below 100;
            // the break stops at the first such pixel, because one is enough. An all-light widget
            // leaves both ends at -1 and gives {-1, -1}.
            if (qGray(Image.pixel(x, y)) < 100) {
                if (First < 0)
                    First = y;
                Last = y;
                break;
            }
        }
    }
    return {First, Last};
}

} // namespace

class TestRadioGroup : public QObject
{
    Q_OBJECT

private slots:
    void arrangement_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        // rows is the expected number of rows, count divided by columns and rounded up: five items
        // in two columns give 3, and two items in four columns give 1.
        QTest::addColumn<int>("rows");
        QTest::newRow("one row of three") << 3 << 3 << 1;
        QTest::newRow("one row of seven") << 7 << 7 << 1;
        QTest::newRow("five in two columns") << 5 << 2 << 3;
        QTest::newRow("four in one column") << 4 << 1 << 4;
        QTest::newRow("more columns than items") << 2 << 4 << 1;
    }

    // Every button is expected to be (400 - 10) / columns wide, and the buttons fill column by
    // column: item i goes to column i / rows and row i % rows. For five items in two columns with
    // three rows, Width is 195, items 0 to 2 stand at x 8 and items 3 and 4 at x 203.
    void arrangement()
    {
        QFETCH(int, count);
        QFETCH(int, columns);
        QFETCH(int, rows);
        RadioGroup Group;
        Group.setGeometry(0, 0, 400, 150);
        Group.SetColumns(columns);
        QStringList Items;
        for (int i = 0; i < count; ++i)
            Items << QString::number(i);
        Group.SetItems(Items);
        const int Width = (400 - 10) / columns;
        for (int i = 0; i < count; ++i) {
            const QRect Place = Group.Button(i)->geometry();
            QCOMPARE(Group.Button(i)->text(), Items.at(i));
            QCOMPARE(Place.width(), Width);
            QCOMPARE(Place.x(), 8 + (i / rows) * Width);
            // The first row starts below one line of the group's font, and every button stays
            // inside the group's rectangle.
            QVERIFY(Place.y() > Group.fontMetrics().height());
            QVERIFY(Group.rect().contains(Place));
            // Within a column the buttons touch with no gap, each one starting at the pixel below
            // the previous one's bottom; the top of every column lines up with item 0.
            if (i % rows > 0)
                QCOMPARE(Place.y(), Group.Button(i - 1)->geometry().bottom() + 1);
            else
                QCOMPARE(Place.y(), Group.Button(0)->geometry().y());
        }
    }

    // Steps: "set N" from code, "click N" by mouse, "right" by arrow key.
    void selection_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("clicks"); // ItemIndex seen by each Click
        QTest::newRow("code selects") << QStringList{u"set 1"_s} << 1 << QList<int>{1};
        // Setting the index that is already selected raises no second Click.
        QTest::newRow("code selects the same again")
            << QStringList{u"set 1"_s, u"set 1"_s} << 1 << QList<int>{1};
        QTest::newRow("code moves") << QStringList{u"set 0"_s, u"set 2"_s} << 2 << QList<int>{0, 2};
        // Clearing from code, whether with -1 or with an index outside 0 to 2, selects nothing and
        // raises no Click, so the list keeps only the earlier selection.
        QTest::newRow("code clears") << QStringList{u"set 1"_s, u"set -1"_s} << -1 << QList<int>{1};
        QTest::newRow("past the items clears") << QStringList{u"set 2"_s, u"set 3"_s} << -1 << QList<int>{2};
        QTest::newRow("below -1 clears") << QStringList{u"set 2"_s, u"set -5"_s} << -1 << QList<int>{2};
        QTest::newRow("clearing nothing") << QStringList{u"set -1"_s} << -1 << QList<int>{};
        QTest::newRow("respondent clicks") << QStringList{u"click 0"_s} << 0 << QList<int>{0};
        // A click on the button that is already checked raises no second Click.
        QTest::newRow("respondent clicks the selected one")
            << QStringList{u"click 0"_s, u"click 0"_s} << 0 << QList<int>{0};
        QTest::newRow("respondent after code")
            << QStringList{u"set 1"_s, u"click 2"_s} << 2 << QList<int>{1, 2};
        QTest::newRow("code after respondent")
            << QStringList{u"click 1"_s, u"set 0"_s} << 0 << QList<int>{1, 0};
        QTest::newRow("respondent after clearing")
            << QStringList{u"click 1"_s, u"set -1"_s, u"click 0"_s, u"click 2"_s} << 2 << QList<int>{1, 0, 2};
        // The right arrow moves the check from the focused first button to the second, and it is
        // expected to raise Click with ItemIndex 1.
        QTest::newRow("arrow key") << QStringList{u"click 0"_s, u"right"_s} << 1 << QList<int>{0, 1};
    }

    void selection()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, index);
        QFETCH(QList<int>, clicks);
        RadioGroup Group;
        Group.setTitle(u" Варианты ответа: "_s);
        Group.setGeometry(0, 0, 300, 50);
        Group.SetColumns(3);
        Group.SetItems({u"+"_s, u"0"_s, u"-"_s});
        QList<int> Seen;
        // The handler reads ItemIndex while the signal is being delivered, so each entry shows the
        // selection as Click saw it, not the final one.
        connect(&Group, &RadioGroup::Click, this, [&] { Seen << Group.ItemIndex(); });
        Group.show();
        // The window must be active so that mouse clicks and the arrow key reach the buttons; the
        // arrow step is sent to whichever widget holds focus after the earlier clicks.
        QVERIFY(QTest::qWaitForWindowActive(&Group));
        QCOMPARE(Group.ItemIndex(), -1);
        for (const QString &Step : std::as_const(steps)) {
            // The argument is the text after the first blank; "right" has none and gives 0, which
            // its branch does not use.
            const int Argument = Step.section(u' ', 1).toInt();
            if (Step.startsWith(u"set"))
                Group.SetItemIndex(Argument);
            else if (Step.startsWith(u"click"))
                QTest::mouseClick(Group.Button(Argument), Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        }
        QCOMPARE(Selected(Group), index);
        QCOMPARE(Seen, clicks);
    }

    void newItemsSelectNothing()
    {
        RadioGroup Group;
        Group.setGeometry(0, 0, 300, 50);
        Group.SetItems({u"3"_s, u"2"_s, u"1"_s});
        Group.SetItemIndex(1);
        QSignalSpy Clicks(&Group, &RadioGroup::Click);
        // Replacing the items drops the selection without raising Click, and exactly four radio
        // buttons remain, so none of the three old ones is kept beside the new ones.
        Group.SetItems({u"3"_s, u"2"_s, u"1"_s, u"0"_s});
        QCOMPARE(Group.ItemIndex(), -1);
        QCOMPARE(Group.findChildren<QRadioButton *>().size(), 4);
        QCOMPARE(Selected(Group), -1);
        QCOMPARE(Clicks.size(), 0);
        // A column count of 0 is raised to 1.
        Group.SetColumns(0);
        QCOMPARE(Group.Columns(), 1);
    }

    void buttonDeselectedFromCode()
    {
        QWidget Parent;
        auto *First = new RadioButton(u"а) первая"_s, &Parent);
        auto *Second = new RadioButton(u"б) вторая"_s, &Parent);
        First->setGeometry(0, 0, 200, 30);
        Second->setGeometry(0, 40, 200, 30);
        Parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Parent));
        QSignalSpy Clicked(First, &QAbstractButton::clicked);
        QTest::mouseClick(First, Qt::LeftButton);
        QCOMPARE(Clicked.size(), 1);
        // SetChecked(false) leaves both sibling buttons unchecked. The later SetChecked(true)
        // unchecks Second, and neither call nor the click on Second adds to First's clicked count,
        // which stays at the one mouse click.
        First->SetChecked(false);
        QVERIFY(!First->isChecked());
        QVERIFY(!Second->isChecked());
        QTest::mouseClick(Second, Qt::LeftButton);
        First->SetChecked(true);
        QVERIFY(First->isChecked());
        QVERIFY(!Second->isChecked());
        QCOMPARE(Clicked.size(), 1);
    }

    void buttonTakesClicksBesideItsCaption()
    {
        QWidget Parent;
        auto *Button = new RadioButton(u"а) фраза"_s, &Parent);
        Button->setGeometry(0, 0, 600, 100);
        Parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Parent));
        // (590, 90) lies far to the right of and below the short caption on a 600 by 100 button;
        // the check shows that the whole rectangle takes the press.
        QTest::mouseClick(Button, Qt::LeftButton, {}, QPoint(590, 90));
        QVERIFY(Button->isChecked());
    }

    void buttonCaptionWraps_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("wrapped") << true;
        QTest::newRow("one line") << false;
    }

    void buttonCaptionWraps()
    {
        QFETCH(bool, wrap);
        RadioButton Button(u"а) Стремится заранее составить план подготовки к сессии и придерживается его, "
                           "даже если обстоятельства меняются"_s,
                           nullptr);
        Button.SetWordWrap(wrap);
        Button.resize(300, 100);
        Button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Button));
        // Only the columns from x 20 onwards are scanned, and the font's line height is the unit
        // for the checks below.
        const auto [First, Last] = InkRows(&Button, 20);
        const int Line = Button.fontMetrics().height();
        // First above 0 rules out both a caption with no ink (-1) and ink touching the top row. At
        // 300 pixels wide, a wrapped caption must span more than two font lines, and a caption
        // kept on one line must span less than one.
        QVERIFY(First > 0);
        if (wrap)
            QVERIFY2(Last - First > 2 * Line, qPrintable(QStringLiteral("%1..%2").arg(First).arg(Last)));
        else
            QVERIFY(Last - First < Line);
        // Indicator and caption stand in the middle of the height.
        QVERIFY(qAbs((First + Last) / 2 - 50) <= 2);
    }
};

// QTEST_MAIN creates a full QApplication, which these widget tests need.
QTEST_MAIN(TestRadioGroup)
#include "tst_radiogroup.moc"
