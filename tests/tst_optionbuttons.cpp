/*
 * Tests TOptionButtons, which puts a mark before each radio button's caption and maps between
 * checked buttons and marks, and OptionLetter, which gives the letter for an option index. Make
 * builds Count buttons in a new, shown group box. Each test then checks captions, selection by a
 * stored mark, hidden buttons and mouse clicks through the wrapper's index and mark views.
 */
#include "frames/OptionButtons.h"
#include "platform/core/Ansi.h"
#include "platform/widgets/RadioButton.h"

#include <QGroupBox>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestOptionButtons : public QObject
{
    Q_OBJECT

    std::unique_ptr<QGroupBox> Box;

    // Count shown buttons in one group box, as the frames' layouts make them.
    TOptionButtons Make(int Count, TOptionButtons::TMarks Marks)
    {
        Box = std::make_unique<QGroupBox>();
        QList<RadioButton *> Buttons;
        for (int i = 0; i < Count; ++i) {
            auto *Button = new RadioButton(u"Answer%1"_s.arg(i + 1), Box.get());
            Button->SetWordWrap(true);
            Buttons << Button;
        }
        // The box is shown so that isVisible on a button reflects SetShown alone; in a hidden box
        // every button would report false.
        Box->show();
        return TOptionButtons(Buttons, Marks);
    }

    // Reads each button itself, so tests see states the wrapper's single CheckedIndex cannot show,
    // such as two buttons checked at once.
    static QList<bool> Checked(const TOptionButtons &Options)
    {
        QList<bool> Result;
        for (int i = 0; i < Options.Count(); ++i)
            Result << Options.Button(i)->isChecked();
        return Result;
    }

private slots:
    // The letter sequence skips й: index 8 is и and index 9 is к, so index 30 reaches я. Each
    // letter must also convert through ToAnsi to the single byte given.
    void letters_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("byte");
        QTest::newRow("а") << 0 << u"а"_s << 0xE0;
        QTest::newRow("е") << 5 << u"е"_s << 0xE5;
        QTest::newRow("и") << 8 << u"и"_s << 0xE8;
        QTest::newRow("к, й left out") << 9 << u"к"_s << 0xEA;
        QTest::newRow("м") << 11 << u"м"_s << 0xEC;
        QTest::newRow("я, the 31st") << 30 << u"я"_s << 0xFF;
    }

    void letters()
    {
        QFETCH(int, index);
        QFETCH(QString, letter);
        QFETCH(int, byte);
        QCOMPARE(OptionLetter(index), letter);
        QCOMPARE(ToAnsi(OptionLetter(index)), QByteArray(1, static_cast<char>(byte)));
    }

    void captionsAndMarks_data()
    {
        QTest::addColumn<bool>("letters");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("letters") << true << QStringList{u"а"_s, u"б"_s, u"в"_s, u"г"_s, u"д"_s, u"е"_s};
        QTest::newRow("numbers") << false << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s};
    }

    // Captions are the mark, ") " and the text. With Numbers the marks are 1-based, so index 0
    // shows 1.
    void captionsAndMarks()
    {
        QFETCH(bool, letters);
        QFETCH(QStringList, marks);
        TOptionButtons Options =
            Make(6, letters ? TOptionButtons::TMarks::Letters : TOptionButtons::TMarks::Numbers);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(Options.Mark(i), marks.at(i));
            Options.SetText(i, u"слово %1"_s.arg(i));
            QCOMPARE(Options.Button(i)->text(), marks.at(i) + u") слово "_s + QString::number(i));
        }
        // An empty text still leaves the mark and the trailing blank.
        Options.SetText(2, QString());
        QCOMPARE(Options.Button(2)->text(), marks.at(2) + u") "_s);
        for (int i = 0; i < 6; ++i) {
            // SelectMark with each mark in turn must check the button at that index.
            Options.SelectMark(marks.at(i));
            QCOMPARE(Options.CheckedIndex(), i);
            QCOMPARE(Options.CheckedMark(), marks.at(i));
        }
    }

    // The stored text is compared as a whole with the marks.
    void selectByStoredText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("checked");
        // Only an exact whole-text match with a mark selects. With five buttons, е is past them,
        // and a Latin a, two letters or a trailing blank match nothing.
        QTest::newRow("г") << u"г"_s << 3;
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("two letters") << u"аб"_s << -1;
        QTest::newRow("past the buttons") << u"е"_s << -1;
        QTest::newRow("Latin a") << u"a"_s << -1;
        QTest::newRow("blank after") << u"а "_s << -1;
    }

    void selectByStoredText()
    {
        QFETCH(QString, stored);
        QFETCH(int, checked);
        TOptionButtons Options = Make(5, TOptionButtons::TMarks::Letters);
        // Button 1 is clicked first, so rows expecting -1 show that a text matching no mark clears
        // the earlier choice instead of keeping it.
        QTest::mouseClick(Options.Button(1), Qt::LeftButton);
        Options.SelectMark(stored);
        QCOMPARE(Options.CheckedIndex(), checked);
        QCOMPARE(Options.CheckedMark(), checked < 0 ? QString() : OptionLetter(checked));
        QCOMPARE(Checked(Options).count(true), checked < 0 ? 0 : 1);
    }

    // Hidden buttons keep their captions, are cleared with the others and
    // still count for the checked index.
    void hiddenButtons()
    {
        // Button 5 is checked before buttons 4 and 5 are hidden. The index still counts hidden
        // buttons, so it stays 5.
        TOptionButtons Options = Make(6, TOptionButtons::TMarks::Letters);
        for (int i = 0; i < 6; ++i)
            Options.SetText(i, u"слово"_s);
        Options.SelectMark(u"е"_s);
        Options.SetText(4, u"прежнее"_s);
        Options.SetShown(4, false);
        Options.SetShown(5, false);
        QVERIFY(!Options.Button(4)->isVisible());
        QCOMPARE(Options.Button(4)->text(), u"д) прежнее"_s);
        QCOMPARE(Options.CheckedIndex(), 5);
        QCOMPARE(Options.CheckedMark(), u"е"_s);
        // Clearing with -1 unchecks hidden buttons too.
        Options.SetCheckedIndex(-1);
        QCOMPARE(Checked(Options), QList<bool>(6, false));
        Options.SetShown(4, true);
        QVERIFY(Options.Button(4)->isVisible());
        // A button shown again can be selected by its mark as before.
        Options.SelectMark(u"д"_s);
        QCOMPARE(Checked(Options), (QList<bool>{false, false, false, false, true, false}));
    }

    void respondentClickMovesTheChoice()
    {
        // At first nothing is checked: the index is -1 and the mark is empty.
        TOptionButtons Options = Make(2, TOptionButtons::TMarks::Numbers);
        QCOMPARE(Options.CheckedIndex(), -1);
        QCOMPARE(Options.CheckedMark(), QString());
        QTest::mouseClick(Options.Button(1), Qt::LeftButton);
        QCOMPARE(Options.CheckedMark(), u"2"_s);
        // A click on another button moves the choice rather than adding a second one.
        QTest::mouseClick(Options.Button(0), Qt::LeftButton);
        QCOMPARE(Checked(Options), (QList<bool>{true, false}));
        QCOMPARE(Options.CheckedMark(), u"1"_s);
    }
};

// The tests use widgets, which need the full application object QTEST_MAIN creates.
QTEST_MAIN(TestOptionButtons)
#include "tst_optionbuttons.moc"
