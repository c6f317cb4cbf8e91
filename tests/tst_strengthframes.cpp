/*
 * Qt Test suite for the MSD and OVRP paired-phrase frames. On each item the respondent checks one
 * of two phrases (Answer1, Answer2) and a strength in the Confidence group, and the frame stores
 * these as a digit followed by the phrase letter, such as "3а". Each test builds a frame through
 * FrameFixture from a list of phrase strings, with ScriptedDialogs recording any notice; cleanup
 * drops both and resets the catalogue. Choose clicks through a choice and Choice reads the screen
 * back. The tests pair ShowTask and StoreAnswer to check that answers survive leaving and
 * returning to an item, and that a strength clicked before a phrase is refused with a notice.
 */
#include "frames/TestBaseFrame.h"
#include "model/Commons.h"
#include "model/SeniorLearner.h"
#include "platform/core/Ansi.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/WordWrapLabel.h"
#include "support/CatalogueFixture.h"
#include "support/FrameFixture.h"
#include "support/FrameLayout.h"
#include "support/PersonFixture.h"
#include "support/ScriptedDialogs.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Frame codes passed to FrameFixture::Make and also used as row data.
const QString MSD = u"MSD"_s;
const QString OVRP = u"OVRP"_s;
// Notice expected when a strength is clicked while no phrase is chosen.
const QString Notice = u"Сначала следует ответить на вопрос"_s;

// Six strings make three items, two phrases each: item i shows Phrases[2i] as phrase а and
// Phrases[2i+1] as phrase б, so item 1 shows the third and fourth lines.
const QStringList Phrases = {
    u"Учусь, потому что хочу много знать"_s,
    u"Учусь, потому что так требуют родители"_s,
    u"На уроке мне интересно, и время проходит незаметно"_s,
    u"На уроке мне скучно, и я жду звонка"_s,
    u"Учитель объясняет понятно и терпеливо"_s,
    u"Учитель торопится и не слушает вопросов"_s,
};

// The choice on screen: the phrase letter, or "-" for none, then the
// selected strength's caption ("" for none); "?" when the strength group's
// buttons disagree with its ItemIndex.
QString Choice(const QWidget *Frame)
{
    const bool A = Control<RadioButton>(Frame, u"Answer1"_s)->isChecked();
    const bool B = Control<RadioButton>(Frame, u"Answer2"_s)->isChecked();
    const auto *Confidence = Control<RadioGroup>(Frame, u"Confidence"_s);
    // Both letters are reported when both buttons are checked, so such a state shows up in a
    // comparison instead of being hidden.
    QString Text = A && B ? u"аб"_s : A ? u"а"_s : B ? u"б"_s : u"-"_s;
    for (int i = 0; i < Confidence->Items().size(); ++i) {
        // Each strength button must be checked exactly when its index is ItemIndex; any mismatch
        // makes the whole result "?".
        if (Confidence->Button(i)->isChecked() != (i == Confidence->ItemIndex()))
            return u"?"_s;
    }
    // The strength caption follows the letter, so a stored "3а" reads back on screen as "а3".
    if (Confidence->ItemIndex() >= 0)
        Text += Confidence->Items().at(Confidence->ItemIndex());
    return Text;
}

// Clicks in order: "а" and "б" the phrases, a digit that strength.
void Choose(const QWidget *Frame, const QString &Clicks)
{
    const auto *Confidence = Control<RadioGroup>(Frame, u"Confidence"_s);
    for (const QChar Each : Clicks) {
        QAbstractButton *Button = nullptr;
        if (Each == u'а')
            Button = Control<RadioButton>(Frame, u"Answer1"_s);
        else if (Each == u'б')
            Button = Control<RadioButton>(Frame, u"Answer2"_s);
        else
            Button = Confidence->Button(static_cast<int>(Confidence->Items().indexOf(QString(Each))));
        QTest::mouseClick(Button, Qt::LeftButton);
    }
}

} // namespace

// Builds a fresh fixture and dialog script for every test slot, so no frame or recorded message
// carries over between rows.
class TestStrengthFrames : public QObject
{
    Q_OBJECT

    std::unique_ptr<FrameFixture> Frames;
    // Records each message box text, its title and a callback run while it is shown, so the tests
    // can inspect notices without a real dialog.
    std::unique_ptr<ScriptedDialogs> Boxes;

    // Defaults to the six Phrases and no instruction. A missing frame aborts the run, since every
    // caller uses the frame straight away.
    TTestFrame *Make(const QString &Code, const QStringList &Items = Phrases, const QString &Instruction = {})
    {
        TTestFrame *Frame = Frames->Make(Code, Items, Instruction);
        if (!Frame)
            qFatal("no frame for %s", qPrintable(Code));
        return Frame;
    }

private slots:
    void init()
    {
        Frames = std::make_unique<FrameFixture>();
        Boxes = std::make_unique<ScriptedDialogs>();
    }

    void cleanup()
    {
        // Torn down in reverse of creation; the catalogue is reset last so each test starts from
        // the same catalogue.
        Boxes.reset();
        Frames.reset();
        ResetCatalogue();
    }

    // MSD has an extra Label1 and strengths 3, 2, 1 in a 932x531 frame; OVRP has no Label1, adds
    // strength 0 and is 932x599.
    void layout_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QStringList>("strengths");
        const QStringList Common = {u"Hint1"_s,   u"Confidence"_s, u"GroupBox1"_s,
                                    u"Answer1"_s, u"Answer2"_s,    u"Hint2"_s};
        QTest::newRow("MSD") << MSD << QSize(932, 531) << Common + QStringList{u"Label1"_s}
                             << QStringList{u"3"_s, u"2"_s, u"1"_s};
        QTest::newRow("OVRP") << OVRP << QSize(932, 599) << Common
                              << QStringList{u"3"_s, u"2"_s, u"1"_s, u"0"_s};
    }

    void layout()
    {
        QFETCH(QString, code);
        QFETCH(QSize, size);
        QFETCH(QStringList, controls);
        QFETCH(QStringList, strengths);
        TTestFrame *Frame = Make(code);
        QCOMPARE(Frame->size(), size);
        QCOMPARE(FrameControlNames(Frame), controls);
        const auto *Confidence = Control<RadioGroup>(Frame, u"Confidence"_s);
        QCOMPARE(Confidence->Items(), strengths);
        // One column per strength puts all strength buttons in a single row.
        QCOMPARE(Confidence->Columns(), strengths.size());
        // Every text in the frame must pass IsAnsiRepresentable.
        for (const QString &Text : FrameTexts(Frame))
            QVERIFY2(IsAnsiRepresentable(Text), qPrintable(Text));
        // Tab goes to the strengths first, then to the phrases.
        QList<QWidget *> Tabs;
        // Follows the focus chain from the frame and stops at the first widget outside it, giving
        // the frame's own tab order.
        for (QWidget *Each = Frame->nextInFocusChain(); Frame->isAncestorOf(Each);
             Each = Each->nextInFocusChain())
            Tabs << Each;
        QVERIFY(Tabs.indexOf(Confidence->Button(0)) <
                Tabs.indexOf(Control<RadioButton>(Frame, u"Answer1"_s)));
        QVERIFY(Tabs.indexOf(Control<RadioButton>(Frame, u"Answer1"_s)) <
                Tabs.indexOf(Control<RadioButton>(Frame, u"Answer2"_s)));
        // Layout is checked after an item is shown, once the phrase texts have been filled in.
        Frame->ShowTask(0);
        QCOMPARE(LayoutFaults(Frame), QStringList());
    }

    // One item is made per pair of strings, and an odd last string is dropped: 72 or 73 strings
    // give 36 items, 40 or 41 give 20.
    void slotCount_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("strings");
        QTest::addColumn<int>("count");
        QTest::newRow("MSD") << MSD << 72 << 36;
        QTest::newRow("MSD, odd string dropped") << MSD << 73 << 36;
        QTest::newRow("OVRP") << OVRP << 40 << 20;
        QTest::newRow("OVRP, odd string dropped") << OVRP << 41 << 20;
    }

    void slotCount()
    {
        QFETCH(QString, code);
        QFETCH(int, strings);
        QFETCH(int, count);
        // Every string is the same phrase, since only the count matters here.
        TTestFrame *Frame = Make(code, QStringList(strings, u"Фраза"_s));
        // The frame's artifact is the only one the fixture person gets, and it starts with one
        // empty answer per item.
        QCOMPARE(Frames->Person.Artifacts, QList<TArtifact *>{Frame->Artifact});
        QCOMPARE(Frame->Artifact->Answers, QStringList(count, QString()));
    }

    // The respondent's clicks on item 1, stored; then item 1 shown again
    // after item 0, with no notice while it is restored.
    void answer_data()
    {
        // The answer column holds the stored form (digit, then letter) and the restored column the
        // on-screen form (letter, then digit). So "а2б" keeps strength 2 when the phrase changes
        // and stores "2б". A lone "2" is refused with a notice and stores "". For OVRP a 0 stores
        // "0" alone and shows no checked phrase ("-0"). "03" is refused, while "б01" still ends as
        // "1б" with no notice.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("restored");
        for (const QString &Code : {MSD, OVRP}) {
            const char *C = Code == MSD ? "MSD" : "OVRP";
            QTest::addRow("%s nothing", C) << Code << "" << false << ""
                                           << "-";
            QTest::addRow("%s phrase а alone", C) << Code << "а" << false << "а"
                                                  << "а";
            QTest::addRow("%s phrase б alone", C) << Code << "б" << false << "б"
                                                  << "б";
            QTest::addRow("%s а then 3", C) << Code << "а3" << false << "3а"
                                            << "а3";
            QTest::addRow("%s б then 1", C) << Code << "б1" << false << "1б"
                                            << "б1";
            QTest::addRow("%s а, 2, then б", C) << Code << "а2б" << false << "2б"
                                                << "б2";
            QTest::addRow("%s strength changed", C) << Code << "б32" << false << "2б"
                                                    << "б2";
            QTest::addRow("%s 2 before a phrase", C) << Code << "2" << true << ""
                                                     << "-";
            QTest::addRow("%s 2 before, then а", C) << Code << "2а" << true << "а"
                                                    << "а";
        }
        QTest::newRow("OVRP 0 alone") << OVRP << "0" << false << "0"
                                      << "-0";
        QTest::newRow("OVRP а then 0") << OVRP << "а0" << false << "0"
                                       << "-0";
        QTest::newRow("OVRP 0 then а") << OVRP << "0а" << false << "0"
                                       << "-0";
        QTest::newRow("OVRP 0 then 3") << OVRP << "03" << true << ""
                                       << "-";
        QTest::newRow("OVRP б, 0, then 1") << OVRP << "б01" << false << "1б"
                                           << "б1";
    }

    void answer()
    {
        QFETCH(QString, code);
        QFETCH(QString, clicks);
        QFETCH(bool, refused);
        QFETCH(QString, answer);
        QFETCH(QString, restored);
        TTestFrame *Frame = Make(code);
        // Item 2 is preset to "3б", so the comparison after StoreAnswer(1) shows that only item
        // 1's slot changed.
        Frame->Artifact->Answers[2] = u"3б"_s;
        Frame->ShowTask(1);
        // Item 1 shows the third and fourth phrases with the "а) " and "б) " prefixes.
        QCOMPARE(Control<RadioButton>(Frame, u"Answer1"_s)->text(), u"а) "_s + Phrases[2]);
        QCOMPARE(Control<RadioButton>(Frame, u"Answer2"_s)->text(), u"б) "_s + Phrases[3]);
        Choose(Frame, clicks);
        QCOMPARE(Boxes->Messages, refused ? QStringList{Notice} : QStringList());
        Frame->StoreAnswer(1);
        QCOMPARE(Frame->Artifact->Answers, (QStringList{u""_s, answer, u"3б"_s}));

        Frame->ShowTask(0);
        // Item 0 has no stored answer, so moving to it must clear every selection left from item
        // 1.
        QCOMPARE(Choice(Frame), u"-"_s);
        Frame->ShowTask(1);
        QCOMPARE(Choice(Frame), restored);
        Frame->StoreAnswer(1);
        QCOMPARE(Frame->Artifact->Answers[1], answer);
        // Restoring the stored answer must not raise the notice again; the only notice is the one
        // from the clicks.
        QCOMPARE(Boxes->Messages.size(), refused ? 1 : 0);
    }

    // A stored text shown after another item's full choice, and stored back.
    void restore_data()
    {
        // The stored column is what the frame finds, choice is what it shows, and back is what it
        // stores again. An unknown digit ("4б") or a third character ("33а") keeps only the
        // phrase. A Latin "a" or a missing letter ("3x") restores nothing. MSD shows a stored 0 as
        // the phrase alone or nothing, while OVRP restores any text that begins with 0 as strength
        // 0 and stores it back as "0".
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("back");
        for (const QString &Code : {MSD, OVRP}) {
            const char *C = Code == MSD ? "MSD" : "OVRP";
            QTest::addRow("%s empty", C) << Code << ""
                                         << "-"
                                         << "";
            QTest::addRow("%s а", C) << Code << "а"
                                     << "а"
                                     << "а";
            QTest::addRow("%s б", C) << Code << "б"
                                     << "б"
                                     << "б";
            QTest::addRow("%s 3а", C) << Code << "3а"
                                      << "а3"
                                      << "3а";
            QTest::addRow("%s 2б", C) << Code << "2б"
                                      << "б2"
                                      << "2б";
            QTest::addRow("%s 1а", C) << Code << "1а"
                                      << "а1"
                                      << "1а";
            QTest::addRow("%s unknown digit", C) << Code << "4б"
                                                 << "б"
                                                 << "б";
            QTest::addRow("%s three characters", C) << Code << "33а"
                                                    << "а"
                                                    << "а";
            QTest::addRow("%s Latin a", C) << Code << "3a"
                                           << "-"
                                           << "";
            QTest::addRow("%s digit without letter", C) << Code << "3x"
                                                        << "-"
                                                        << "";
        }
        QTest::newRow("MSD 0") << MSD << "0"
                               << "-"
                               << "";
        QTest::newRow("MSD 0а") << MSD << "0а"
                                << "а"
                                << "а";
        QTest::newRow("OVRP 0") << OVRP << "0"
                                << "-0"
                                << "0";
        QTest::newRow("OVRP 0а") << OVRP << "0а"
                                 << "-0"
                                 << "0";
        QTest::newRow("OVRP 00") << OVRP << "00"
                                 << "-0"
                                 << "0";
    }

    void restore()
    {
        QFETCH(QString, code);
        QFETCH(QString, stored);
        QFETCH(QString, choice);
        QFETCH(QString, back);
        TTestFrame *Frame = Make(code);
        Frame->Artifact->Answers[0] = stored;
        Frame->ShowTask(1);
        // Item 1 is left with phrase б and strength 2, so item 0's restore must replace that
        // choice rather than add to it.
        Choose(Frame, u"б2"_s);
        Frame->ShowTask(0);
        QCOMPARE(Choice(Frame), choice);
        QCOMPARE(Boxes->Messages, QStringList());
        Frame->StoreAnswer(0);
        QCOMPARE(Frame->Artifact->Answers[0], back);
    }

    // In MSD the strengths are 3, 2, 1, so clicking "2" selects index 1. The notice appears while
    // index 1 is still selected, and the strength is cleared only after the box closes.
    void noticeComesBeforeTheStrengthIsCleared()
    {
        TTestFrame *Frame = Make(MSD);
        Frame->ShowTask(0);
        const auto *Confidence = Control<RadioGroup>(Frame, u"Confidence"_s);
        QList<int> WhileShown;
        // The callback runs while the message box is shown and records the strength index at that
        // moment.
        Boxes->WhileShown = [&](const QString &) { WhileShown << Confidence->ItemIndex(); };
        Choose(Frame, u"2"_s);
        QCOMPARE(Boxes->Messages, QStringList{Notice});
        QCOMPARE(Boxes->Titles, QStringList{ApplicationTitle()});
        QCOMPARE(WhileShown, QList<int>{1});
        QCOMPARE(Choice(Frame), u"-"_s);
    }

    // The strength stays selected across items that share it, so its click
    // handler has nothing to do.
    void sameStrengthOnTheNextItem()
    {
        TTestFrame *Frame = Make(OVRP);
        Frame->Artifact->Answers = QStringList{u"3а"_s, u"3б"_s, u""_s};
        Frame->ShowTask(0);
        // The spy counts Click signals from the strength group while items are shown and stored.
        QSignalSpy Clicks(Control<RadioGroup>(Frame, u"Confidence"_s), &RadioGroup::Click);
        Frame->StoreAnswer(0);
        Frame->ShowTask(1);
        // Item 1's stored "3б" shows as "б3", keeping the strength already selected on item 0.
        QCOMPARE(Choice(Frame), u"б3"_s);
        QCOMPARE(Clicks.size(), 0);
        Frame->StoreAnswer(1);
        Frame->ShowTask(2);
        // Item 2 is empty, so both phrase and strength are cleared, again without any Click.
        QCOMPARE(Choice(Frame), u"-"_s);
        QCOMPARE(Clicks.size(), 0);
        QCOMPARE(Boxes->Messages, QStringList());
    }

    // An OVRP instruction replaces the opening text in Hint1 (height 219) and hides Hint2. Without
    // one, OVRP keeps its default Hint1 (height 57) and shows Hint2. MSD ignores the instruction
    // and keeps its own 25 px Hint1.
    void instruction_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<int>("hint1Height");
        QTest::addColumn<bool>("hint2Shown");
        const QString Given = u"Оцените каждую пару фраз.\r\rВыберите фразу, затем степень:"_s;
        QTest::newRow("OVRP with its own") << OVRP << Given << 219 << false;
        QTest::newRow("OVRP without") << OVRP << QString() << 57 << true;
        QTest::newRow("MSD never") << MSD << Given << 25 << true;
    }

    void instruction()
    {
        QFETCH(QString, code);
        QFETCH(QString, instruction);
        QFETCH(int, hint1Height);
        QFETCH(bool, hint2Shown);
        TTestFrame *Frame = Make(code, Phrases, instruction);
        const auto *Hint1 = Control<WordWrapLabel>(Frame, u"Hint1"_s);
        const auto *Hint2 = Control<WordWrapLabel>(Frame, u"Hint2"_s);
        QCOMPARE(Hint1->geometry(), QRect(16, 16, 905, hint1Height));
        // Hint1 holds the given instruction exactly when Hint2 is hidden.
        QCOMPARE(Hint1->Caption() == instruction, !hint2Shown);
        QCOMPARE(Hint2->isVisibleTo(Frame), hint2Shown);
        // Hint2 keeps a caption even in the rows where it is hidden.
        QVERIFY(!Hint2->Caption().isEmpty());
        // Opening words of each code's default Hint1 text, checked only when no instruction
        // replaced it.
        const QString Opening = code == OVRP ? u"Мысленно выберите"_s : u"Просим Вас обозначить"_s;
        if (hint2Shown)
            QVERIFY(Hint1->Caption().startsWith(Opening));
        Frame->ShowTask(0);
        QCOMPARE(LayoutFaults(Frame), QStringList());
    }

    void seniorOVRP()
    {
        const CatalogueFixture Catalogue;
        // The first test of the senior position's first group in the catalogue must be OVRP, and
        // its frame is built from that catalogue test.
        TTest *Test = FindPosition(SeniorPosition)->Groups.first()->Tests.at(0);
        QCOMPARE(Test->Code, OVRP);
        TTestFrame *Frame = Frames->Make(Test);
        QVERIFY(Frame);
        // Thirty-six items, each with its own answer slot and the senior OVRP instruction in
        // Hint1.
        QCOMPARE(Frame->Artifact->Answers.size(), 36);
        QCOMPARE(Control<WordWrapLabel>(Frame, u"Hint1"_s)->Caption(), SeniorOVRPInstruction);
        for (int i = 0; i < 36; ++i) {
            Frame->ShowTask(i);
            // Phrase а of item i is SeniorOVRPItems[2i], and the layout must hold on every one of
            // the 36 items.
            QCOMPARE(Control<RadioButton>(Frame, u"Answer1"_s)->text(), u"а) "_s + SeniorOVRPItems.at(2 * i));
            QCOMPARE(LayoutFaults(Frame), QStringList());
        }
    }
};

// QTEST_MAIN builds the application object and runs the private slots; the moc include is needed
// for the Q_OBJECT class in this .cpp.
QTEST_MAIN(TestStrengthFrames)
#include "tst_strengthframes.moc"
