// The lettered-pair frame of "Psychology 2": items are pairs of a numbered
// question and answers are kept per question, so the completion check asks
// the frame which pair of a question still lacks a choice, and the results
// file carries the letters under the question's number.

#include "app/TestUnit.h"
#include "frames/TestPsychology2.h"
#include "model/Commons.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioButton.h"
#include "results/ResultsWriter.h"
#include "support/CatalogueFixture.h"
#include "support/FrameFixture.h"
#include "support/ResultsReader.h"
#include "support/ScriptedDialogs.h"
#include "support/TerminateRecorder.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Grade8 = u"Учащийся (Основная школа) - 8 класс 1 четверть"_s;
const int PsychologyPage = 1;
const int PairsTest = 4;
const QString Title = u"Вопросник для учеников. Часть 2"_s;
const QString Question1Letters = u"абвгдежзиклмно"_s;
const QString Question2Letters = u"абвгде"_s;
const QString Question3Letters = u"жзиклм"_s;

TTest *CataloguePairs()
{
    return FindPosition(Grade8)->Groups.at(PsychologyPage)->Tests.at(PairsTest);
}

QString Missing(int Question)
{
    return u"Необходимо ответить на все вопросы!\rВы не ответили на вопрос №%1 теста \"%2\""_s.arg(Question)
        .arg(Title);
}

// Which option is selected: "1", "2", "" for none, "12" for both.
QString Selected(const TPsychology2Frame *Frame)
{
    return QString(Frame->Answer1->isChecked() ? u"1"_s : QString()) +
           (Frame->Answer2->isChecked() ? u"2"_s : QString());
}

void Click(QWidget *Button)
{
    QTest::mouseClick(Button, Qt::LeftButton, {}, QPoint(8, Button->height() / 2));
}

} // namespace

class TestLetteredPairFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<CatalogueFixture> Catalogue;
    std::unique_ptr<FrameFixture> Frames;
    std::unique_ptr<ScriptedDialogs> Boxes;
    std::unique_ptr<TerminateRecorder> Terminate;
    std::unique_ptr<TTestForm> Form;
    std::unique_ptr<TPerson> Person;

    TPsychology2Frame *MakeFrame()
    {
        return qobject_cast<TPsychology2Frame *>(Frames->Make(CataloguePairs()));
    }

    TArtifact *AnswersTo(const QString &Code) const
    {
        for (TArtifact *Artifact : std::as_const(Person->Artifacts)) {
            if (Artifact->Code == Code)
                return Artifact;
        }
        qFatal("no artifact %s", qPrintable(Code));
    }

    // The grade-8 category in the testing window with every item of every
    // other test answered and the item on show the first of "Psychology 2".
    TPsychology2Frame *ShowWindow()
    {
        Person = std::make_unique<TPerson>(Grade8);
        Form = std::make_unique<TTestForm>();
        Form->BuildTestPages(Person.get());
        Form->show();
        if (!QTest::qWaitForWindowExposed(Form.get()))
            return nullptr;
        Form->GoToTask(PsychologyPage, PairsTest, 0);
        for (TArtifact *Artifact : std::as_const(Person->Artifacts)) {
            if (Artifact->Code != u"Psychology 2")
                Artifact->Answers.fill(u"1"_s);
        }
        return qobject_cast<TPsychology2Frame *>(Form->Frames.at(1 + PairsTest));
    }

private slots:
    void init()
    {
        Catalogue = std::make_unique<CatalogueFixture>();
        Frames = std::make_unique<FrameFixture>();
        Boxes = std::make_unique<ScriptedDialogs>();
        Terminate = std::make_unique<TerminateRecorder>();
    }

    void cleanup()
    {
        Form.reset();
        Person.reset();
        Terminate.reset();
        Boxes.reset();
        Frames.reset();
        Catalogue.reset();
    }

    // Every item shows its question and its two sentences after "1) " and
    // "2) ", never the letters; its choice goes into its question's slot.
    void itemsAndSlots_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("slot");
        for (int Item = 0; Item < 13; ++Item)
            QTest::addRow("item %d", Item + 1) << Item << (Item < 7 ? 0 : Item < 10 ? 1 : 2);
    }

    void itemsAndSlots()
    {
        QFETCH(int, item);
        QFETCH(int, slot);
        TPsychology2Frame *Frame = MakeFrame();
        QVERIFY(Frame);
        QCOMPARE(Frame->Artifact->Answers.size(), 13);
        const QStringList &Items = CataloguePairs()->Items;
        Frame->ShowTask(item);
        QCOMPARE(Frame->Question->toPlainText(), Items.at(6 * item + 1));
        QCOMPARE(Frame->Answer1->text(), u"1) "_s + Items.at(6 * item + 3));
        QCOMPARE(Frame->Answer2->text(), u"2) "_s + Items.at(6 * item + 5));
        QCOMPARE(Selected(Frame), QString());

        Click(Frame->Answer2);
        Frame->StoreAnswer(item);
        QStringList Expected(13, QString());
        Expected[slot] = Items.at(6 * item + 4);
        QCOMPARE(Frame->Artifact->Answers, Expected);
        QVERIFY(Frame->FirstUnansweredItem(slot) != item);
    }

    // Item 2 of question 1 (pair в/г) shown with the question's text.
    void restoresFromTheQuestion_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("selected");
        QTest::newRow("its second letter alone") << u"г"_s << u"2"_s;
        QTest::newRow("its first letter among others") << u"аве"_s << u"1"_s;
        QTest::newRow("its second letter last") << u"аег"_s << u"2"_s;
        QTest::newRow("other pairs only") << u"аеж"_s << u""_s;
        QTest::newRow("nothing stored") << u""_s << u""_s;
    }

    void restoresFromTheQuestion()
    {
        QFETCH(QString, stored);
        QFETCH(QString, selected);
        TPsychology2Frame *Frame = MakeFrame();
        QVERIFY(Frame);
        Frame->Artifact->Answers[0] = u"б"_s;
        Frame->ShowTask(0);
        QCOMPARE(Selected(Frame), u"2"_s);
        Frame->Artifact->Answers[0] = stored;
        Frame->ShowTask(1);
        QCOMPARE(Selected(Frame), selected);
        // Left unchanged, the item keeps the question's other letters.
        Frame->StoreAnswer(1);
        const QString Kept = Frame->Artifact->Answers.at(0);
        QCOMPARE(Kept.size(), stored.size());
        for (const QChar Letter : stored)
            QVERIFY(Kept.contains(Letter));
    }

    // The respondent goes through question 1, skips a pair, changes a
    // choice and comes back: each pair's choice stays its own.
    void aPairSkippedAndAChoiceChanged()
    {
        TPsychology2Frame *Frame = MakeFrame();
        QVERIFY(Frame);
        const QStringList &Answers = Frame->Artifact->Answers;
        Frame->ShowTask(0);
        Click(Frame->Answer1);
        Frame->StoreAnswer(0);
        QCOMPARE(Answers.at(0), u"а"_s);

        Frame->ShowTask(1); // skipped
        QCOMPARE(Selected(Frame), QString());
        Frame->StoreAnswer(1);
        QCOMPARE(Answers.at(0), u"а"_s);

        Frame->ShowTask(2);
        Click(Frame->Answer2);
        Frame->StoreAnswer(2);
        QCOMPARE(Answers.at(0), u"ае"_s);
        QCOMPARE(Frame->FirstUnansweredItem(0), 1);

        Frame->ShowTask(0);
        QCOMPARE(Selected(Frame), u"1"_s);
        Click(Frame->Answer2);
        Frame->StoreAnswer(0);
        QCOMPARE(Answers.at(0), u"еб"_s);

        Frame->ShowTask(2);
        QCOMPARE(Selected(Frame), u"2"_s);
        Frame->StoreAnswer(2);
        QCOMPARE(Answers.at(0), u"бе"_s);
        Frame->ShowTask(1);
        QCOMPARE(Selected(Frame), QString());
        Click(Frame->Answer1);
        Frame->StoreAnswer(1);
        QCOMPARE(Answers.at(0), u"бев"_s);

        // Questions 2 and 3 share the wording but not the slot.
        Frame->ShowTask(7);
        QCOMPARE(Selected(Frame), QString());
        Click(Frame->Answer1);
        Frame->StoreAnswer(7);
        QCOMPARE(Answers.mid(0, 3), QStringList({u"бев"_s, u"а"_s, QString()}));
        for (int Slot = 3; Slot < 13; ++Slot)
            QCOMPARE(Answers.at(Slot), QString());
    }

    // Which pair the completion check is sent to, by the texts of the three
    // questions; slots 4 to 13 belong to no question and are passed over.
    void firstUnansweredItem_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QList<int>>("items");
        QTest::newRow("nothing stored") << QStringList{u""_s, u""_s, u""_s} << QList<int>{0, 7, 10};
        QTest::newRow("all answered")
            << QStringList{u"бгдзкмн"_s, u"авд"_s, u"жил"_s} << QList<int>{-1, -1, -1};
        QTest::newRow("pair 3 of question 1 missing")
            << QStringList{u"бгзкмн"_s, u"бге"_s, u"зкм"_s} << QList<int>{2, -1, -1};
        QTest::newRow("the last pairs missing")
            << QStringList{u"агдзкм"_s, u"аг"_s, u"жи"_s} << QList<int>{6, 9, 12};
        QTest::newRow("letters of another question do not count")
            << QStringList{u"агдзкмн"_s, u"жзиклм"_s, u"абвгде"_s} << QList<int>{-1, 7, 10};
    }

    void firstUnansweredItem()
    {
        QFETCH(QStringList, stored);
        QFETCH(QList<int>, items);
        TPsychology2Frame *Frame = MakeFrame();
        QVERIFY(Frame);
        for (int Slot = 0; Slot < 3; ++Slot)
            Frame->Artifact->Answers[Slot] = stored.at(Slot);
        for (int Slot = 0; Slot < 13; ++Slot)
            QCOMPARE(Frame->FirstUnansweredItem(Slot), Slot < 3 ? items.at(Slot) : -1);
    }

    // The check names the question and shows its first pair without a
    // choice; answering that pair lets the check go on to the next.
    void theCheckReportsTheQuestionAndShowsThePair()
    {
        TPsychology2Frame *Frame = ShowWindow();
        QVERIFY(Frame);
        TArtifact *Pairs = AnswersTo(u"Psychology 2"_s);
        Pairs->Answers[0] = u"гзкмн"_s;
        Pairs->Answers[1] = QString();
        Pairs->Answers[2] = u"жил"_s;
        // The item on show is stored first.
        Click(Frame->Answer2);
        QCOMPARE(Form->CheckAnswers(), 0);
        QCOMPARE(Pairs->Answers.at(0), u"гзкмнб"_s);
        QCOMPARE(Boxes->Messages, QStringList(Missing(1)));
        QCOMPARE(QList<int>({Form->CurGroup, Form->CurTest, Form->CurTask}),
                 QList<int>({PsychologyPage, PairsTest, 2}));
        QCOMPARE(Selected(Frame), QString());
        QCOMPARE(Frame->Answer1->text().left(3), u"1) "_s);

        Click(Frame->Answer2);
        Boxes->Messages.clear();
        QCOMPARE(Form->CheckAnswers(), 0);
        QCOMPARE(Pairs->Answers.at(0), u"гзкмнбе"_s);
        QCOMPARE(Boxes->Messages, QStringList(Missing(2)));
        QCOMPARE(Form->CurTask, 7);

        for (int Item = 7; Item < 10; ++Item) {
            Form->GoToTask(PsychologyPage, PairsTest, Item);
            Click(Item % 2 ? Frame->Answer1 : Frame->Answer2);
        }
        Boxes->Messages.clear();
        Boxes->Answers = {false};
        QCOMPARE(Form->CheckAnswers(), 1);
        QCOMPARE(Boxes->Messages, QStringList());
        QCOMPARE(Pairs->Answers.mid(0, 3), QStringList({u"гзкмнбе"_s, u"агд"_s, u"жил"_s}));
    }

    // Each question's letters under its number, no other slot.
    void theResultsCarryTheQuestions()
    {
        TPsychology2Frame *Frame = ShowWindow();
        QVERIFY(Frame);
        const QList<int> Chosen = {1, 2, 2, 1, 1, 2, 1, 2, 1, 2, 1, 1, 2};
        for (int Item = 0; Item < 13; ++Item) {
            Form->GoToTask(PsychologyPage, PairsTest, Item);
            Click(Chosen.at(Item) == 1 ? Frame->Answer1 : Frame->Answer2);
        }
        Boxes->Answers = {false};
        QCOMPARE(Form->CheckAnswers(), 1);
        QCOMPARE(Boxes->Messages, QStringList());

        QString Error;
        const QList<ReadArtifact> Read =
            ReadArtifacts(ResultsDocument(*Person, u"Школа"_s, u"Ученик"_s), &Error);
        QCOMPARE(Error, QString());
        QCOMPARE(Read.size(), 13);
        QCOMPARE(Read.at(1 + PairsTest).Code, u"Psychology 2"_s);
        const QMap<int, QString> Expected = {{1, u"агежимн"_s}, {2, u"бве"_s}, {3, u"жим"_s}};
        QCOMPARE(Read.at(1 + PairsTest).Answers, Expected);
    }
};

QTEST_MAIN(TestLetteredPairFrame)
#include "tst_letteredpairframe.moc"
