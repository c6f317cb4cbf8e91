/*
 * Builds test frames through FrameFixture and checks the single-choice kinds. Sign tests (Test39,
 * Psychology 1) are answered with a "+", "0", "-" radio group beside one statement. Two-quality
 * tests pick one of two qualities, and "Our class" is a seven-point scale between two opposite
 * statements. Each answer test follows one order: ShowTask(i) fills item i's controls from
 * Artifact->Answers, clicks stand for the respondent, and StoreAnswer(i) writes the choice back as
 * text. Restore tests place a stored text and first make a choice on another item, so a leftover
 * selection would show; text naming no option comes back empty.
 */
#include "frames/TestBaseFrame.h"
#include "model/Commons.h"
#include "model/SeniorLearner.h"
#include "platform/core/Ansi.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/WordWrapLabel.h"
#include "support/CatalogueFixture.h"
#include "support/FrameFixture.h"
#include "support/FrameLayout.h"
#include "support/PersonFixture.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Test39 = QStringLiteral("Test39");
const QString Psychology1 = QStringLiteral("Psychology 1");
const QStringList SignCodes = {Test39, Psychology1};
const QStringList TwoQualityCodes = {QStringLiteral("Who is better 1"), QStringLiteral("Who is better 2")};
const QString OurClass = QStringLiteral("Our class");

// Three statements give the sign tests three items.
const QStringList Statements = {
    QStringLiteral("Мне нравится, когда учитель спрашивает мое мнение о прочитанном."),
    QStringLiteral("На уроках я часто боюсь ошибиться и поэтому молчу."),
    QStringLiteral("Учитель всегда объясняет, за что ставит ту или иную отметку."),
};
// Six qualities make three two-quality items; item i shows qualities 2i and 2i+1.
const QStringList Qualities = {
    QStringLiteral("Строгий"),          QStringLiteral("Добрый"),  QStringLiteral("Много объясняет"),
    QStringLiteral("Много спрашивает"), QStringLiteral("Веселый"), QStringLiteral("Серьезный"),
};
// Three pairs of opposite statements make three scale items for Our class; item i shows entries 2i
// and 2i+1.
const QStringList Opposites = {
    QStringLiteral("Ребята дружны и всегда готовы помочь друг другу."),
    QStringLiteral("Каждый сам по себе, до других никому нет дела."),
    QStringLiteral("На уроках большинство работает охотно и с интересом."),
    QStringLiteral("На уроках большинство скучает и ждет перемены."),
    QStringLiteral("Новичка в классе принимают приветливо."),
    QStringLiteral("Новичку в классе долго приходится доказывать, что он свой."),
};

void Click(QAbstractButton *Button)
{
    // A real mouse click through QTest, so the frame gets the same signals as from the respondent.
    QTest::mouseClick(Button, Qt::LeftButton);
}

// The checked one of a two-quality frame's buttons, "" for none.
QString CheckedQuality(const QWidget *Frame)
{
    const bool First = Control<RadioButton>(Frame, QStringLiteral("Answer1"))->isChecked();
    const bool Second = Control<RadioButton>(Frame, QStringLiteral("Answer2"))->isChecked();
    // "both" separates a frame with both buttons checked from one with either single button
    // checked.
    if (First && Second)
        return QStringLiteral("both");
    return First ? QStringLiteral("Answer1") : Second ? QStringLiteral("Answer2") : QString();
}

// The group's selected item, checked that exactly its button is checked.
int Selected(const RadioGroup *Group)
{
    for (int i = 0; i < Group->Items().size(); ++i) {
        // Returns -100, which is neither a valid index nor -1, when any button's check state
        // disagrees with ItemIndex, so a mismatch fails every comparison.
        if (Group->Button(i)->isChecked() != (i == Group->ItemIndex()))
            return -100;
    }
    return Group->ItemIndex();
}

} // namespace

class TestSingleChoiceFrames : public QObject
{
    Q_OBJECT

    std::unique_ptr<FrameFixture> Frames;

    TTestFrame *Make(const QString &Code, const QStringList &Items, const QString &Instruction = QString())
    {
        TTestFrame *Frame = Frames->Make(Code, Items, Instruction);
        // qFatal stops the whole run, because every caller uses the frame right away.
        if (!Frame)
            qFatal("no frame for %s", qPrintable(Code));
        return Frame;
    }

private slots:
    void init() { Frames = std::make_unique<FrameFixture>(); }
    void cleanup()
    {
        // The frames are destroyed before ResetCatalogue runs.
        Frames.reset();
        ResetCatalogue();
    }

    void layout_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QStringList>("tabs");
        // Sign frames have these three controls, and only Question and Answer are in the tab
        // order.
        const QStringList Sign = {u"Question"_s, u"Answer"_s, u"Label1"_s};
        QTest::newRow("Test39") << Test39 << Statements << QSize(932, 570) << Sign
                                << QStringList{u"Question"_s, u"Answer"_s};
        QTest::newRow("Psychology 1") << Psychology1 << Statements << QSize(932, 570) << Sign
                                      << QStringList{u"Question"_s, u"Answer"_s};
        for (const QString &Code : TwoQualityCodes)
            QTest::newRow(qPrintable(Code))
                << Code << Qualities << QSize(932, 450)
                << QStringList{u"Hint1"_s, u"Hint2"_s, u"GroupBox1"_s, u"Answer1"_s, u"Answer2"_s}
                << QStringList{u"Answer1"_s, u"Answer2"_s};
        // Our class has the Answer scale, two statement memos Question1 and Question2, and eight
        // labels; tab goes Answer, Question1, Question2.
        QTest::newRow("Our class") << OurClass << Opposites << QSize(930, 570)
                                   << QStringList{u"Label1"_s, u"Label2"_s,    u"Label3"_s,   u"Label4"_s,
                                                  u"Answer"_s, u"Question1"_s, u"Label5"_s,   u"Label6"_s,
                                                  u"Label7"_s, u"Label8"_s,    u"Question2"_s}
                                   << QStringList{u"Answer"_s, u"Question1"_s, u"Question2"_s};
    }

    void layout()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, items);
        QFETCH(QSize, size);
        QFETCH(QStringList, controls);
        QFETCH(QStringList, tabs);
        TTestFrame *Frame = Make(code, items);
        QCOMPARE(Frame->size(), size);
        QCOMPARE(FrameControlNames(Frame), controls);
        QCOMPARE(FrameTabOrder(Frame), tabs);
        for (const QString &Text : FrameTexts(Frame))
            QVERIFY2(IsAnsiRepresentable(Text), qPrintable(Text));
        // ShowTask(0) fills the controls first, so LayoutFaults judges the layout with real texts
        // in place.
        Frame->ShowTask(0);
        QCOMPARE(LayoutFaults(Frame), QStringList());
    }

    void slotCount_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("strings");
        QTest::addColumn<int>("count");
        // Sign tests get one answer per string. Pair tests get half the string count, rounded
        // down: 33 strings of Our class give 16 answers, and the odd last string is dropped.
        QTest::newRow("Test39, one per statement") << Test39 << 103 << 103;
        QTest::newRow("Psychology 1, one per statement") << Psychology1 << 8 << 8;
        QTest::newRow("Who is better 1, one per pair") << TwoQualityCodes[0] << 8 << 4;
        QTest::newRow("Who is better 2, odd string dropped") << TwoQualityCodes[1] << 9 << 4;
        QTest::newRow("Our class, one per pair") << OurClass << 32 << 16;
        QTest::newRow("Our class, odd string dropped") << OurClass << 33 << 16;
    }

    void slotCount()
    {
        QFETCH(QString, code);
        QFETCH(int, strings);
        QFETCH(int, count);
        QStringList Items;
        for (int i = 0; i < strings; ++i)
            Items << QStringLiteral("Строка %1").arg(i);
        TTestFrame *Frame = Make(code, Items);
        // Making a frame adds exactly one artifact to the fixture's person. The frame's Artifact
        // is that one, with one empty answer per slot.
        QCOMPARE(Frames->Person.Artifacts.size(), 1);
        QCOMPARE(Frame->Artifact, Frames->Person.Artifacts.first());
        QCOMPARE(Frame->Artifact->Code, code);
        QCOMPARE(Frame->Artifact->Answers, QStringList(count, QString()));
    }

    // The respondent's click on an option of item 0, stored, then the item
    // left for an unanswered one and shown again.
    void signAnswer_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("answer");
        for (const QString &Code : SignCodes) {
            // option is the index of the button clicked (-1 clicks nothing), and answer is the
            // text expected in Answers.
            QTest::addRow("%s +", qPrintable(Code)) << Code << 0 << "+";
            QTest::addRow("%s 0", qPrintable(Code)) << Code << 1 << "0";
            QTest::addRow("%s -", qPrintable(Code)) << Code << 2 << "-";
            QTest::addRow("%s nothing", qPrintable(Code)) << Code << -1 << "";
        }
    }

    void signAnswer()
    {
        QFETCH(QString, code);
        QFETCH(int, option);
        QFETCH(QString, answer);
        TTestFrame *Frame = Make(code, Statements);
        auto *Answer = Control<RadioGroup>(Frame, QStringLiteral("Answer"));
        auto *Question = Control<Memo>(Frame, QStringLiteral("Question"));
        QCOMPARE(Answer->Items(), (QStringList{u"+"_s, u"0"_s, u"-"_s}));
        // Item 2 is preset to "?" so the test can see that storing item 0 leaves other items
        // untouched.
        Frame->Artifact->Answers[2] = QStringLiteral("?");
        Frame->ShowTask(0);
        QCOMPARE(Question->toPlainText(), Statements[0]);
        if (option >= 0)
            Click(Answer->Button(option));
        Frame->StoreAnswer(0);
        QCOMPARE(Frame->Artifact->Answers, (QStringList{answer, u""_s, u"?"_s}));

        // Item 1 has no answer, so showing it must clear the group to -1, and storing it keeps an
        // empty text.
        Frame->ShowTask(1);
        QCOMPARE(Question->toPlainText(), Statements[1]);
        QCOMPARE(Selected(Answer), -1);
        Frame->StoreAnswer(1);
        QCOMPARE(Frame->Artifact->Answers[1], QString());

        // Back on item 0, the stored text must check its button again, and storing without a new
        // click keeps the same text.
        Frame->ShowTask(0);
        QCOMPARE(Selected(Answer), option);
        Frame->StoreAnswer(0);
        QCOMPARE(Frame->Artifact->Answers, (QStringList{answer, u""_s, u"?"_s}));
    }

    // A stored text shown after another item's choice, and stored back.
    void signRestore_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("back");
        for (const QString &Code : SignCodes) {
            QTest::addRow("%s +", qPrintable(Code)) << Code << "+" << 0 << "+";
            QTest::addRow("%s 0", qPrintable(Code)) << Code << "0" << 1 << "0";
            QTest::addRow("%s -", qPrintable(Code)) << Code << "-" << 2 << "-";
            QTest::addRow("%s empty", qPrintable(Code)) << Code << "" << -1 << "";
            // Only a text equal to one sign is restored. "+-", " 0" and "1" check nothing and are
            // stored back as "".
            QTest::addRow("%s two signs", qPrintable(Code)) << Code << "+-" << -1 << "";
            QTest::addRow("%s blank before", qPrintable(Code)) << Code << " 0" << -1 << "";
            QTest::addRow("%s other digit", qPrintable(Code)) << Code << "1" << -1 << "";
        }
    }

    void signRestore()
    {
        QFETCH(QString, code);
        QFETCH(QString, stored);
        QFETCH(int, option);
        QFETCH(QString, back);
        TTestFrame *Frame = Make(code, Statements);
        auto *Answer = Control<RadioGroup>(Frame, QStringLiteral("Answer"));
        Frame->Artifact->Answers[0] = stored;
        // Button 2 ("-") is checked on item 1, so a stored text naming no option must visibly
        // clear it on item 0.
        Frame->ShowTask(1);
        Click(Answer->Button(2));
        Frame->ShowTask(0);
        QCOMPARE(Selected(Answer), option);
        Frame->StoreAnswer(0);
        QCOMPARE(Frame->Artifact->Answers[0], back);
    }

    void twoQualityAnswer_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("answer");
        for (const QString &Code : TwoQualityCodes) {
            QTest::addRow("%s first", qPrintable(Code)) << Code << QStringList{u"Answer1"_s} << "1";
            QTest::addRow("%s second", qPrintable(Code)) << Code << QStringList{u"Answer2"_s} << "2";
            QTest::addRow("%s changed to first", qPrintable(Code))
                << Code << QStringList{u"Answer2"_s, u"Answer1"_s} << "1";
            QTest::addRow("%s nothing", qPrintable(Code)) << Code << QStringList() << "";
        }
    }

    void twoQualityAnswer()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, clicks);
        QFETCH(QString, answer);
        TTestFrame *Frame = Make(code, Qualities);
        auto *First = Control<RadioButton>(Frame, QStringLiteral("Answer1"));
        auto *Second = Control<RadioButton>(Frame, QStringLiteral("Answer2"));
        Frame->ShowTask(1);
        // Item 1 shows Qualities[2] and [3], numbered "1) " and "2) ", and the stored answer is
        // that number as text.
        QCOMPARE(First->text(), QStringLiteral("1) Много объясняет"));
        QCOMPARE(Second->text(), QStringLiteral("2) Много спрашивает"));
        for (const QString &Name : clicks)
            Click(Control<RadioButton>(Frame, Name));
        Frame->StoreAnswer(1);
        // Six qualities give three answers, and only item 1's changes; clicking Answer2 and then
        // Answer1 stores "1".
        QCOMPARE(Frame->Artifact->Answers, (QStringList{u""_s, answer, u""_s}));

        Frame->ShowTask(0);
        QCOMPARE(First->text(), QStringLiteral("1) Строгий"));
        QCOMPARE(CheckedQuality(Frame), QString());
        Frame->StoreAnswer(0);
        QCOMPARE(Frame->Artifact->Answers[0], QString());

        Frame->ShowTask(1);
        // Back on item 1, the button clicked last must be checked again.
        QCOMPARE(CheckedQuality(Frame), clicks.isEmpty() ? QString() : clicks.last());
        Frame->StoreAnswer(1);
        QCOMPARE(Frame->Artifact->Answers[1], answer);
    }

    void twoQualityRestore_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("back");
        for (const QString &Code : TwoQualityCodes) {
            QTest::addRow("%s 1", qPrintable(Code)) << Code << "1"
                                                    << "Answer1"
                                                    << "1";
            QTest::addRow("%s 2", qPrintable(Code)) << Code << "2"
                                                    << "Answer2"
                                                    << "2";
            QTest::addRow("%s empty", qPrintable(Code)) << Code << ""
                                                        << ""
                                                        << "";
            // "3", "12" and "2 " name no button, so nothing is checked and "" is stored.
            QTest::addRow("%s 3", qPrintable(Code)) << Code << "3"
                                                    << ""
                                                    << "";
            QTest::addRow("%s 12", qPrintable(Code)) << Code << "12"
                                                     << ""
                                                     << "";
            QTest::addRow("%s blank after", qPrintable(Code)) << Code << "2 "
                                                              << ""
                                                              << "";
        }
    }

    void twoQualityRestore()
    {
        QFETCH(QString, code);
        QFETCH(QString, stored);
        QFETCH(QString, checked);
        QFETCH(QString, back);
        TTestFrame *Frame = Make(code, Qualities);
        Frame->Artifact->Answers[0] = stored;
        Frame->ShowTask(1);
        // The button not expected is clicked on item 1, and Answer1 is clicked when no check is
        // expected. Showing item 0 must then leave only the stored choice checked.
        Click(Control<RadioButton>(Frame, checked == u"Answer1" ? QStringLiteral("Answer2")
                                                                : QStringLiteral("Answer1")));
        Frame->ShowTask(0);
        QCOMPARE(CheckedQuality(Frame), checked);
        Frame->StoreAnswer(0);
        QCOMPARE(Frame->Artifact->Answers[0], back);
    }

    void scaleAnswer_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("answer");
        // Points are the button captions, but the stored text is the button's index: "-3" is
        // button 6 and is stored as "6".
        const char *Points[] = {"+3", "+2", "+1", "0", "-1", "-2", "-3"};
        for (int i = 0; i < 7; ++i)
            QTest::addRow("%s", Points[i]) << i << QString::number(i);
        QTest::newRow("nothing") << -1 << "";
    }

    void scaleAnswer()
    {
        QFETCH(int, option);
        QFETCH(QString, answer);
        TTestFrame *Frame = Make(OurClass, Opposites);
        auto *Answer = Control<RadioGroup>(Frame, QStringLiteral("Answer"));
        QCOMPARE(Answer->Items(),
                 (QStringList{u"+3"_s, u"+2"_s, u"+1"_s, u"0"_s, u"-1"_s, u"-2"_s, u"-3"_s}));
        // Item 2 shows the third pair, Opposites[4] and [5].
        Frame->ShowTask(2);
        QCOMPARE(Control<Memo>(Frame, QStringLiteral("Question1"))->toPlainText(), Opposites[4]);
        QCOMPARE(Control<Memo>(Frame, QStringLiteral("Question2"))->toPlainText(), Opposites[5]);
        if (option >= 0)
            Click(Answer->Button(option));
        Frame->StoreAnswer(2);
        QCOMPARE(Frame->Artifact->Answers, (QStringList{u""_s, u""_s, answer}));

        // Item 1 is unanswered, so the scale must be cleared there, and item 2 must come back with
        // its choice.
        Frame->ShowTask(1);
        QCOMPARE(Selected(Answer), -1);
        Frame->ShowTask(2);
        QCOMPARE(Selected(Answer), option);
        Frame->StoreAnswer(2);
        QCOMPARE(Frame->Artifact->Answers[2], answer);
    }

    void scaleRestore_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("back");
        // Stored texts are indexes 0–6 only; "7", "-1", "x" and "3а" name no button.
        QTest::newRow("+3") << "0" << 0 << "0";
        QTest::newRow("0") << "3" << 3 << "3";
        QTest::newRow("-3") << "6" << 6 << "6";
        QTest::newRow("empty") << "" << -1 << "";
        QTest::newRow("past the scale") << "7" << -1 << "";
        QTest::newRow("negative") << "-1" << -1 << "";
        QTest::newRow("no number") << "x" << -1 << "";
        QTest::newRow("digit and letter") << "3а" << -1 << "";
    }

    void scaleRestore()
    {
        QFETCH(QString, stored);
        QFETCH(int, option);
        QFETCH(QString, back);
        TTestFrame *Frame = Make(OurClass, Opposites);
        auto *Answer = Control<RadioGroup>(Frame, QStringLiteral("Answer"));
        Frame->Artifact->Answers[0] = stored;
        Frame->ShowTask(1);
        // Button 5 is clicked on item 1, so a selection left over on item 0 would show.
        Click(Answer->Button(5));
        Frame->ShowTask(0);
        QCOMPARE(Selected(Answer), option);
        Frame->StoreAnswer(0);
        QCOMPARE(Frame->Artifact->Answers[0], back);
    }

    void instruction_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<bool>("shown");
        const QString Given = QStringLiteral("Отвечайте на каждое утверждение.\rНе пропускайте ни одного.");
        QTest::newRow("Test39 with its own") << Test39 << Given << true;
        QTest::newRow("Test39 without") << Test39 << QString() << false;
        QTest::newRow("Psychology 1 never") << Psychology1 << Given << false;
    }

    void instruction()
    {
        QFETCH(QString, code);
        QFETCH(QString, instruction);
        QFETCH(bool, shown);
        TTestFrame *Frame = Make(code, Statements, instruction);
        auto *Label1 = Control<WordWrapLabel>(Frame, QStringLiteral("Label1"));
        // Test39's Label1 is 153 pixels high to hold an instruction; Psychology 1's is 32.
        const QRect Place = code == Test39 ? QRect(16, 16, 905, 153) : QRect(16, 16, 905, 32);
        QCOMPARE(Label1->geometry(), Place);
        // Test39 shows a given instruction as it is. Without one, and always for Psychology 1, the
        // caption begins with the default opening line, so the label is never empty.
        if (shown)
            QCOMPARE(Label1->Caption(), instruction);
        else
            QVERIFY(Label1->Caption().startsWith(u"На каждое утверждение нужно ответить"));
        QVERIFY(!Label1->Caption().isEmpty());
    }

    void seniorTest39()
    {
        // The real catalogue is built just for this test, and the frame is made from the
        // catalogue's TTest rather than from a code and items.
        const CatalogueFixture Catalogue;
        // The first page of SeniorPosition holds Test39 as its second test.
        TTest *Test = FindPosition(SeniorPosition)->Groups.first()->Tests.at(1);
        QCOMPARE(Test->Code, Test39);
        TTestFrame *Frame = Frames->Make(Test);
        QVERIFY(Frame);
        // There is one answer slot for each of the 103 statements, and the label carries the
        // catalogue's own instruction.
        QCOMPARE(Frame->Artifact->Answers.size(), 103);
        QCOMPARE(Control<WordWrapLabel>(Frame, QStringLiteral("Label1"))->Caption(), SeniorTest39Instruction);
        Frame->ShowTask(0);
        QCOMPARE(Control<Memo>(Frame, QStringLiteral("Question"))->toPlainText(), SeniorTest39Items.first());
        QCOMPARE(LayoutFaults(Frame), QStringList());
    }
};

QTEST_MAIN(TestSingleChoiceFrames)
#include "tst_singlechoiceframes.moc"
