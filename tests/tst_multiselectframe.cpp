// The multi-select frame of "Psychology3": the check list's letters, the
// limit of three ticks on the first item and two on the others, and the
// answer texts it stores and shows again.

#include "frames/OptionButtons.h"
#include "frames/TestPsychology3.h"
#include "model/Commons.h"
#include "platform/widgets/CheckListBox.h"
#include "platform/widgets/Memo.h"
#include "support/CatalogueFixture.h"
#include "support/FrameFixture.h"

#include <QScrollBar>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Grade8 = u"Учащийся (Основная школа) - 8 класс 1 четверть"_s;

TTest *CatalogueChoices()
{
    return FindPosition(Grade8)->Groups.at(1)->Tests.at(5);
}

// The letters of the list's entries, and of its ticked ones.
QString Entries(const CheckListBox *List)
{
    QString Letters;
    for (int k = 0; k < List->Count(); ++k)
        Letters += List->item(k)->text();
    return Letters;
}

QString Ticked(const CheckListBox *List)
{
    QString Letters;
    for (int k = 0; k < List->Count(); ++k) {
        if (List->Checked(k))
            Letters += List->item(k)->text();
    }
    return Letters;
}

// Clicks on the boxes of the entries with these letters, in this order.
void Tick(CheckListBox *List, const QString &Letters)
{
    for (const QChar Letter : Letters) {
        const QList<QListWidgetItem *> Found = List->findItems(QString(Letter), Qt::MatchExactly);
        QVERIFY2(Found.size() == 1, qPrintable(QString(Letter)));
        const QRect Place = List->visualItemRect(Found.first());
        QTest::mouseClick(List->viewport(), Qt::LeftButton, {},
                          QPoint(Place.left() + 10, Place.center().y()));
    }
}

// An item of Count options, lettered as the frame letters them.
QStringList ItemOf(int Count)
{
    QStringList Lines = {u"Вопрос"_s};
    for (int k = 0; k < Count; ++k)
        Lines << OptionLetter(k) + u") вариант"_s;
    return {Lines.join(u"\r\n"_s), QString::number(Count)};
}

// Clicks on the box of entry k as the respondent reaches it: while it lies
// outside the list, a click on the end of the scroll bar towards it first.
// False when it cannot be brought into view.
bool ClickEntry(CheckListBox *List, int k)
{
    const QScrollBar *Bar = List->horizontalScrollBar();
    for (int Scrolls = 0; Scrolls <= 40; ++Scrolls) {
        const QRect Place = List->visualItemRect(List->item(k));
        if (List->viewport()->rect().contains(Place)) {
            QTest::mouseClick(List->viewport(), Qt::LeftButton, {},
                              QPoint(Place.left() + 10, Place.center().y()));
            return true;
        }
        if (!Bar->isVisible())
            return false;
        const bool Right = Place.right() >= List->viewport()->width();
        const int Before = Bar->value();
        QTest::mouseClick(const_cast<QScrollBar *>(Bar), Qt::LeftButton, {},
                          QPoint(Right ? Bar->width() - 4 : 4, Bar->height() / 2));
        if (Bar->value() == Before)
            return false;
    }
    return false;
}

} // namespace

class TestMultiSelectFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<CatalogueFixture> Catalogue;
    std::unique_ptr<FrameFixture> Frames;

    TPsychology3Frame *MakeFrame()
    {
        return qobject_cast<TPsychology3Frame *>(Frames->Make(CatalogueChoices()));
    }

private slots:
    void init()
    {
        Catalogue = std::make_unique<CatalogueFixture>();
        Frames = std::make_unique<FrameFixture>();
    }

    void cleanup()
    {
        Frames.reset();
        Catalogue.reset();
    }

    // One entry per option line of the question, lettered as the lines are.
    void entriesFollowTheOptions_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("letters");
        const QList<int> Counts = {10, 3, 5, 3, 4, 4, 3, 10, 5, 4, 4};
        const QString All = u"абвгдежзик"_s;
        for (int i = 0; i < Counts.size(); ++i)
            QTest::addRow("item %d", i + 1) << i << All.left(Counts.at(i));
    }

    void entriesFollowTheOptions()
    {
        QFETCH(int, item);
        QFETCH(QString, letters);
        TPsychology3Frame *Frame = MakeFrame();
        QVERIFY(Frame);
        QCOMPARE(Frame->Artifact->Answers.size(), 11);
        Frame->ShowTask(item);
        QCOMPARE(Frame->CurTask, item);
        QCOMPARE(Entries(Frame->AnswersCheckListBox), letters);
        QCOMPARE(Ticked(Frame->AnswersCheckListBox), QString());
        const QStringList Lines = Frame->Question->Lines();
        QCOMPARE(Lines.join(u"\r\n"_s), CatalogueChoices()->Items.at(2 * item));
        QCOMPARE(Lines.size(), letters.size() + 1);
        for (int k = 0; k < letters.size(); ++k)
            QVERIFY(Lines.at(k + 1).startsWith(letters.at(k) + u") "_s));
    }

    // The respondent's ticks in order; the first ticked entries in list
    // order up to the limit stay.
    void limit_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("ticked");
        QTest::newRow("first item, four in list order") << 0 << u"абвг"_s << u"абв"_s;
        QTest::newRow("first item, four from the end") << 0 << u"кигб"_s << u"бги"_s;
        QTest::newRow("first item, the tenth entry") << 0 << u"к"_s << u"к"_s;
        QTest::newRow("later item, в then а then б") << 7 << u"ваб"_s << u"аб"_s;
        QTest::newRow("later item, a third later in the list") << 7 << u"абк"_s << u"аб"_s;
        QTest::newRow("later item, an untick makes room") << 2 << u"абад"_s << u"бд"_s;
        QTest::newRow("item with three options") << 1 << u"вба"_s << u"аб"_s;
        QTest::newRow("ticked and unticked") << 4 << u"гг"_s << u""_s;
    }

    void limit()
    {
        QFETCH(int, item);
        QFETCH(QString, clicks);
        QFETCH(QString, ticked);
        TPsychology3Frame *Frame = MakeFrame();
        QVERIFY(Frame);
        Frame->ShowTask(item);
        Tick(Frame->AnswersCheckListBox, clicks);
        QCOMPARE(Ticked(Frame->AnswersCheckListBox), ticked);
        Frame->StoreAnswer(item);
        QCOMPARE(Frame->Artifact->Answers.at(item), ticked.isEmpty() ? u"-"_s : ticked);
    }

    // The limit follows the item on show, not the first item shown.
    void theLimitFollowsTheItem()
    {
        TPsychology3Frame *Frame = MakeFrame();
        QVERIFY(Frame);
        Frame->ShowTask(7);
        Frame->ShowTask(0);
        Tick(Frame->AnswersCheckListBox, u"вгд"_s);
        QCOMPARE(Ticked(Frame->AnswersCheckListBox), u"вгд"_s);
        Frame->StoreAnswer(0);
        Frame->ShowTask(8);
        Tick(Frame->AnswersCheckListBox, u"вгд"_s);
        QCOMPARE(Ticked(Frame->AnswersCheckListBox), u"вг"_s);
    }

    // Every entry can be ticked by mouse, whatever the number of options an
    // item may have. Up to twelve they stand in two rows of six columns with
    // no scroll bar; beyond, a scroll bar under the entries brings the others
    // into view.
    void everyEntryReachableByMouse_data()
    {
        QTest::addColumn<int>("options");
        for (int Count = 1; Count <= 31; ++Count)
            QTest::addRow("%d", Count) << Count;
    }

    void everyEntryReachableByMouse()
    {
        QFETCH(int, options);
        auto *Frame = qobject_cast<TPsychology3Frame *>(Frames->Make(u"Psychology3"_s, ItemOf(options)));
        QVERIFY(Frame);
        Frame->ShowTask(0);
        CheckListBox *List = Frame->AnswersCheckListBox;
        QCOMPARE(List->geometry(), QRect(16, 421, 905, 36));
        QCOMPARE(List->Count(), options);
        if (options <= 12) {
            QVERIFY(!List->horizontalScrollBar()->isVisible());
            const int Width = List->viewport()->width() / 6;
            for (int k = 0; k < options; ++k)
                QCOMPARE(List->visualItemRect(List->item(k)),
                         QRect((k / 2) * Width, (k % 2) * 16, Width, 16));
        }
        // From the last entry back to the first, then to the last again.
        QList<int> Order;
        for (int k = options - 1; k >= 0; --k)
            Order << k;
        Order << options - 1;
        for (int k : std::as_const(Order)) {
            QVERIFY2(ClickEntry(List, k), qPrintable(OptionLetter(k)));
            QCOMPARE(Ticked(List), OptionLetter(k));
            List->SetChecked(k, false);
        }
    }

    // An item of few options after one scrolled to its end looks as ever.
    void fewOptionsAfterMany()
    {
        QStringList Items = ItemOf(31);
        Items << ItemOf(10);
        auto *Frame = qobject_cast<TPsychology3Frame *>(Frames->Make(u"Psychology3"_s, Items));
        QVERIFY(Frame);
        Frame->ShowTask(0);
        CheckListBox *List = Frame->AnswersCheckListBox;
        QVERIFY(ClickEntry(List, 30));
        Frame->ShowTask(1);
        QVERIFY(!List->horizontalScrollBar()->isVisible());
        const int Width = List->viewport()->width() / 6;
        for (int k = 0; k < 10; ++k)
            QCOMPARE(List->visualItemRect(List->item(k)), QRect((k / 2) * Width, (k % 2) * 16, Width, 16));
    }

    // A list that changes size after it was filled decides on its scroll bar
    // again: made tall enough for all entries it needs none, and back at its
    // height it brings the further columns into view again. Every entry can
    // be ticked by mouse at each size.
    void resizedAfterFilling()
    {
        auto *Frame = qobject_cast<TPsychology3Frame *>(Frames->Make(u"Psychology3"_s, ItemOf(31)));
        QVERIFY(Frame);
        Frame->ShowTask(0);
        CheckListBox *List = Frame->AnswersCheckListBox;
        const QSize Stored = List->size();
        QVERIFY(List->horizontalScrollBar()->isVisible());
        // Six rows of six columns hold the 31 entries.
        for (const int Height : {Stored.height() + 4 * 16, Stored.height()}) {
            List->resize(Stored.width(), Height);
            const QString Size = QStringLiteral("height %1").arg(Height);
            QVERIFY2(List->horizontalScrollBar()->isVisible() == (Height == Stored.height()),
                     qPrintable(Size));
            for (int k = List->Count() - 1; k >= 0; --k) {
                QVERIFY2(ClickEntry(List, k), qPrintable(Size + u", "_s + OptionLetter(k)));
                QCOMPARE(Ticked(List), OptionLetter(k));
                List->SetChecked(k, false);
            }
        }
    }

    // A stored text shown again, then left unchanged. The limit is the
    // respondent's: what is stored is shown whole.
    void restore_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("storedAgain");
        QTest::newRow("two letters") << 2 << u"аг"_s << u"аг"_s << u"аг"_s;
        QTest::newRow("none ticked") << 2 << u"-"_s << u""_s << u"-"_s;
        QTest::newRow("never stored") << 2 << u""_s << u""_s << u"-"_s;
        QTest::newRow("out of list order") << 0 << u"кба"_s << u"абк"_s << u"абк"_s;
        QTest::newRow("more than the limit") << 3 << u"абв"_s << u"абв"_s << u"абв"_s;
        QTest::newRow("a letter of no option") << 1 << u"аж"_s << u"а"_s << u"а"_s;
    }

    void restore()
    {
        QFETCH(int, item);
        QFETCH(QString, stored);
        QFETCH(QString, ticked);
        QFETCH(QString, storedAgain);
        TPsychology3Frame *Frame = MakeFrame();
        QVERIFY(Frame);
        Frame->Artifact->Answers[item] = stored;
        Frame->ShowTask(item == 0 ? 1 : 0);
        Tick(Frame->AnswersCheckListBox, u"б"_s);
        Frame->ShowTask(item);
        QCOMPARE(Ticked(Frame->AnswersCheckListBox), ticked);
        Frame->StoreAnswer(item);
        QCOMPARE(Frame->Artifact->Answers.at(item), storedAgain);
        QCOMPARE(Frame->Artifact->Answers.at(item == 0 ? 1 : 0), QString());
    }
};

QTEST_MAIN(TestMultiSelectFrame)
#include "tst_multiselectframe.moc"
