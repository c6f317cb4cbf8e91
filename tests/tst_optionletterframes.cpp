// The option-letter frames on the catalogue's own items: what each item
// shows, the letter each option stores, what a stored text selects, and the
// Int frame's options that show only while they have a word.

#include "frames/OptionLetterFrame.h"
#include "model/Commons.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioButton.h"
#include "support/CatalogueFixture.h"
#include "support/FrameFixture.h"
#include "support/ScriptedDialogs.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Category keys handed to FindPosition: the Shtur tests are found under Grade8 and Int under
// Primary.
const QString Grade8 = u"Учащийся (Основная школа) - 8 класс 1 четверть"_s;
const QString Primary = u"Учащийся (Начальная школа)"_s;

// Returns the first test in any group of the category with this Code. It returns null when the
// category or code is absent, which makes Make return null and the test stop at QVERIFY(Frame).
TTest *CatalogueTest(const QString &Category, const QString &Code)
{
    const TPosition *Position = FindPosition(Category);
    if (!Position)
        return nullptr;
    for (const TTestGroup *Group : Position->Groups) {
        for (TTest *Test : Group->Tests) {
            if (Test->Code == Code)
                return Test;
        }
    }
    return nullptr;
}

// Letters for option indexes 0 to 5, enough for the six options of Int, the most any frame here
// has.
QString Letter(int Index)
{
    return QString(QChar(u"абвгде"[Index]));
}

void Click(QWidget *Control)
{
    // Clicks 8 pixels in from the left edge at mid height rather than at the centre of the button.
    QTest::mouseClick(Control, Qt::LeftButton, {}, QPoint(8, Control->height() / 2));
}

// One character per button, 1 when shown and 0 when hidden, e.g. 111000 for three of six.
// isVisibleTo(Frame) judges against the frame, so the result does not depend on the frame's window
// being on screen.
QString Visibility(const TOptionLetterFrame *Frame)
{
    QString Shown;
    for (int k = 0; k < Frame->AnswerCount(); ++k)
        Shown += Frame->AnswerButton(k)->isVisibleTo(Frame) ? u'1' : u'0';
    return Shown;
}

QStringList Captions(const TOptionLetterFrame *Frame)
{
    QStringList Texts;
    for (int k = 0; k < Frame->AnswerCount(); ++k)
        Texts << Frame->AnswerButton(k)->text();
    return Texts;
}

// Returns -1 when none is checked and -2 as soon as a second checked button is found, so a double
// selection never passes for a valid index.
int CheckedIndex(const TOptionLetterFrame *Frame)
{
    int Checked = -1;
    for (int k = 0; k < Frame->AnswerCount(); ++k) {
        if (Frame->AnswerButton(k)->isChecked()) {
            if (Checked >= 0)
                return -2; // two at once
            Checked = k;
        }
    }
    return Checked;
}

} // namespace

class TestOptionLetterFrames : public QObject
{
    Q_OBJECT

    std::unique_ptr<CatalogueFixture> Catalogue;
    std::unique_ptr<FrameFixture> Frames;
    // Collects the texts of message boxes raised during a test; everyItem expects none.
    std::unique_ptr<ScriptedDialogs> Boxes;

    // Returns null when the catalogue lacks the test or when the frame made for it is not a
    // TOptionLetterFrame.
    TOptionLetterFrame *Make(const QString &Category, const QString &Code)
    {
        TTest *Test = CatalogueTest(Category, Code);
        if (!Test)
            return nullptr;
        return qobject_cast<TOptionLetterFrame *>(Frames->Make(Test));
    }

private slots:
    void init()
    {
        Catalogue = std::make_unique<CatalogueFixture>();
        Frames = std::make_unique<FrameFixture>();
        Boxes = std::make_unique<ScriptedDialogs>();
    }

    void cleanup()
    {
        // Torn down in reverse order of creation, so the frames go before the catalogue their
        // tests came from.
        Boxes.reset();
        Frames.reset();
        Catalogue.reset();
    }

    // Every item of each test: the question, one option per string in
    // letter order, and a click on option k stores its letter.
    void everyItem_data()
    {
        // question says whether each item's strings start with a question shown in Question. shown
        // gives, item by item, how many options show, and its length is the number of items.
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("question");
        QTest::addColumn<QList<int>>("shown"); // options shown, item by item
        // Thirteen items of five options each; Shtur1 and Shtur4 take only the first ten.
        const QList<int> Five(13, 5);
        QTest::newRow("Shtur1") << Grade8 << u"Shtur1"_s << true << Five.mid(0, 10);
        QTest::newRow("Shtur2") << Grade8 << u"Shtur2"_s << true << QList<int>(10, 4);
        QTest::newRow("Shtur3") << Grade8 << u"Shtur3"_s << true << Five;
        QTest::newRow("Shtur4") << Grade8 << u"Shtur4"_s << false << Five.mid(0, 10);
        QTest::newRow("Int") << Primary << u"Int"_s << false
                             << QList<int>{3, 3, 4, 4, 5, 5, 5, 5, 5, 5, 5, 6, 4, 5, 4, 5, 5, 4, 5, 5};
    }

    void everyItem()
    {
        QFETCH(QString, category);
        QFETCH(QString, code);
        QFETCH(bool, question);
        QFETCH(QList<int>, shown);
        TOptionLetterFrame *Frame = Make(category, code);
        QVERIFY(Frame);
        QCOMPARE(Frame->Question != nullptr, question);
        QCOMPARE(Frame->Artifact->Answers.size(), shown.size());
        const QStringList &Items = Frame->Test->Items;
        // Every item takes the same number of strings. For Int, 20 items of six options with no
        // question need 120 strings, which gives 6 per item.
        const int PerItem = static_cast<int>(Items.size() / shown.size());
        QCOMPARE(PerItem, (question ? 1 : 0) + Frame->AnswerCount());
        for (int i = 0; i < shown.size(); ++i) {
            Frame->ShowTask(i);
            const int First = i * PerItem;
            if (question)
                QCOMPARE(Frame->Question->toPlainText(), Items.at(First));
            // The first shown.at(i) buttons show and the rest are hidden, e.g. 111000 for Int's
            // first item.
            QCOMPARE(Visibility(Frame),
                     QString(shown.at(i), u'1') + QString(Frame->AnswerCount() - shown.at(i), u'0'));
            // An item with nothing stored comes up with no option checked.
            QCOMPARE(CheckedIndex(Frame), -1);
            for (int k = 0; k < shown.at(i); ++k) {
                // Options follow the question string when there is one, in letter order.
                const QString Option = Items.at(First + (question ? 1 : 0) + k);
                QVERIFY(!Option.isEmpty());
                QCOMPARE(Frame->AnswerButton(k)->text(), Letter(k) + u") "_s + Option);
                Click(Frame->AnswerButton(k));
                QCOMPARE(CheckedIndex(Frame), k);
                // Storing after each click writes that option's letter, so the last click leaves
                // the last option's letter in the slot.
                Frame->StoreAnswer(i);
                QCOMPARE(Frame->Artifact->Answers.at(i), Letter(k));
            }
            // A click on the selected option keeps it: a choice cannot be cleared.
            Click(Frame->AnswerButton(shown.at(i) - 1));
            QCOMPARE(CheckedIndex(Frame), shown.at(i) - 1);
        }
        // Every slot holds the last option of its item; no other slot was touched.
        for (int i = 0; i < shown.size(); ++i)
            QCOMPARE(Frame->Artifact->Answers.at(i), Letter(shown.at(i) - 1));
        // No click or store raised a message box.
        QCOMPARE(Boxes->Messages, QStringList());
    }

    // A stored text, shown after another item with a choice of its own:
    // the button it selects and the text that storing gives back.
    void storedText_data()
    {
        // Only a single lower-case letter of an existing option selects that option and is stored
        // back. A letter past the options, two letters, a capital, a trailing blank, a Latin a or
        // an empty text select nothing, and storing then writes an empty text.
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("checked");
        QTest::addColumn<QString>("back");
        QTest::newRow("Shtur1 а") << Grade8 << u"Shtur1"_s << 3 << u"а"_s << 0 << u"а"_s;
        QTest::newRow("Shtur1 д") << Grade8 << u"Shtur1"_s << 3 << u"д"_s << 4 << u"д"_s;
        QTest::newRow("Shtur1 е, beyond five") << Grade8 << u"Shtur1"_s << 3 << u"е"_s << -1 << u""_s;
        QTest::newRow("Shtur1 two letters") << Grade8 << u"Shtur1"_s << 3 << u"ба"_s << -1 << u""_s;
        QTest::newRow("Shtur1 capital") << Grade8 << u"Shtur1"_s << 3 << u"Б"_s << -1 << u""_s;
        QTest::newRow("Shtur1 with a blank") << Grade8 << u"Shtur1"_s << 3 << u"б "_s << -1 << u""_s;
        QTest::newRow("Shtur1 Latin a") << Grade8 << u"Shtur1"_s << 3 << u"a"_s << -1 << u""_s;
        QTest::newRow("Shtur1 empty") << Grade8 << u"Shtur1"_s << 3 << u""_s << -1 << u""_s;
        QTest::newRow("Shtur2 г") << Grade8 << u"Shtur2"_s << 0 << u"г"_s << 3 << u"г"_s;
        QTest::newRow("Shtur2 д, beyond four") << Grade8 << u"Shtur2"_s << 0 << u"д"_s << -1 << u""_s;
        QTest::newRow("Shtur3 в") << Grade8 << u"Shtur3"_s << 12 << u"в"_s << 2 << u"в"_s;
        QTest::newRow("Shtur4 first item а") << Grade8 << u"Shtur4"_s << 0 << u"а"_s << 0 << u"а"_s;
        QTest::newRow("Shtur4 last item д") << Grade8 << u"Shtur4"_s << 9 << u"д"_s << 4 << u"д"_s;
        QTest::newRow("Shtur4 е, beyond five") << Grade8 << u"Shtur4"_s << 9 << u"е"_s << -1 << u""_s;
        QTest::newRow("Int в of three") << Primary << u"Int"_s << 0 << u"в"_s << 2 << u"в"_s;
        QTest::newRow("Int е of six") << Primary << u"Int"_s << 11 << u"е"_s << 5 << u"е"_s;
        QTest::newRow("Int ж, beyond six") << Primary << u"Int"_s << 11 << u"ж"_s << -1 << u""_s;
    }

    void storedText()
    {
        QFETCH(QString, category);
        QFETCH(QString, code);
        QFETCH(int, item);
        QFETCH(QString, stored);
        QFETCH(int, checked);
        QFETCH(QString, back);
        TOptionLetterFrame *Frame = Make(category, code);
        QVERIFY(Frame);
        // Another item with б stored is shown first, so button 1 is checked when the item under
        // test comes up. Rows expecting -1 therefore prove that this earlier choice is cleared.
        const int Other = item == 0 ? 1 : 0;
        Frame->Artifact->Answers[Other] = u"б"_s;
        Frame->Artifact->Answers[item] = stored;
        Frame->ShowTask(Other);
        QCOMPARE(CheckedIndex(Frame), 1);
        Frame->ShowTask(item);
        QCOMPARE(CheckedIndex(Frame), checked);
        Frame->StoreAnswer(item);
        QCOMPARE(Frame->Artifact->Answers.at(item), back);
        // Showing and storing the item leave every other slot untouched.
        QCOMPARE(Frame->Artifact->Answers.at(Other), u"б"_s);
    }

    // The Int frame from one item to the next: which options show, what
    // the hidden ones keep, what a stored letter selects (hidden buttons
    // included) and what storing reads from them. Items 1 and 2 have three
    // words, item 3 four, item 12 six.
    void intShowAndHide_data()
    {
        // before is shown first with а stored, so its captions and its choice are on screen when
        // item comes up. Hidden buttons keep the captions they had on before. A stored letter of a
        // hidden button still checks it and is stored back, as with г on item 0, which has three
        // words. ж has no button among the six.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("checked");
        QTest::addColumn<QString>("back");
        QTest::newRow("three words") << 2 << 0 << u"б"_s << u"111000"_s << 1 << u"б"_s;
        QTest::newRow("six words after three") << 0 << 11 << u"е"_s << u"111111"_s << 5 << u"е"_s;
        QTest::newRow("three words after six") << 11 << 1 << u""_s << u"111000"_s << -1 << u""_s;
        QTest::newRow("г on a four-word item") << 0 << 2 << u"г"_s << u"111100"_s << 3 << u"г"_s;
        QTest::newRow("г beyond three, hidden") << 11 << 0 << u"г"_s << u"111000"_s << 3 << u"г"_s;
        QTest::newRow("е beyond four, hidden") << 11 << 2 << u"е"_s << u"111100"_s << 5 << u"е"_s;
        QTest::newRow("ж beyond six") << 0 << 11 << u"ж"_s << u"111111"_s << -1 << u""_s;
    }

    void intShowAndHide()
    {
        QFETCH(int, before);
        QFETCH(int, item);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(int, checked);
        QFETCH(QString, back);
        TOptionLetterFrame *Frame = Make(Primary, u"Int"_s);
        QVERIFY(Frame);
        // Int has six buttons in all; its items differ only in how many of them show.
        QCOMPARE(Frame->AnswerCount(), 6);
        Frame->Artifact->Answers[before] = u"а"_s;
        Frame->Artifact->Answers[item] = stored;
        Frame->ShowTask(before);
        QCOMPARE(CheckedIndex(Frame), 0);
        // The captions on screen for before, against which the hidden buttons are compared below.
        const QStringList Earlier = Captions(Frame);
        Frame->ShowTask(item);
        QCOMPARE(Visibility(Frame), shown);
        const QStringList &Items = Frame->Test->Items;
        for (int k = 0; k < 6; ++k) {
            // Int has no question string, so the options of item start at item * 6, e.g. 66 for
            // item 11.
            const QString Word = Items.at(item * 6 + k);
            if (shown.at(k) == u'1')
                QCOMPARE(Frame->AnswerButton(k)->text(), Letter(k) + u") "_s + Word);
            else
                QCOMPARE(Frame->AnswerButton(k)->text(), Earlier.at(k));
        }
        QCOMPARE(CheckedIndex(Frame), checked);
        Frame->StoreAnswer(item);
        QCOMPARE(Frame->Artifact->Answers.at(item), back);
        // The slot of before keeps its а.
        QCOMPARE(Frame->Artifact->Answers.at(before), u"а"_s);
    }
};

// The frames are widgets, so the full application object QTEST_MAIN creates is needed.
QTEST_MAIN(TestOptionLetterFrames)
#include "tst_optionletterframes.moc"
