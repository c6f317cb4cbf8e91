// One run over the frame table: every kind that is built is made, laid out,
// checked against its layout table and driven through stored answers.

#include "frames/FrameFactory.h"
#include "frames/TestBaseFrame.h"
#include "model/Commons.h"
#include "platform/core/Ansi.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/RadioGroup.h"
#include "support/CatalogueFixture.h"
#include "support/FrameFixture.h"
#include "support/FrameLayout.h"
#include "support/ScriptedDialogs.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Items of a test of the kind and answer texts that its frame must give
// back unchanged after showing them.
struct TSample
{
    QString Code; // the test code to make the frame for
    QStringList Items;
    QStringList Answers;
};

const QStringList Statements = {
    u"Мне нравится, когда учитель спрашивает мое мнение о прочитанном."_s,
    u"На уроках я часто боюсь ошибиться и поэтому молчу."_s,
    u"Учитель всегда объясняет, за что ставит ту или иную отметку."_s,
};
const QStringList Pairs = {
    u"Учусь, потому что хочу много знать"_s,
    u"Учусь, потому что так требуют родители"_s,
    u"На уроке мне интересно, и время проходит незаметно"_s,
    u"На уроке мне скучно, и я жду звонка"_s,
    u"Учитель объясняет понятно и терпеливо"_s,
    u"Учитель торопится и не слушает вопросов"_s,
    u"Нечетная строка, не составляющая пары"_s,
};
const QStringList Signs = {u"+"_s, u"0"_s, u"-"_s, u""_s};
const QStringList TwoQualities = {u"1"_s, u"2"_s, u""_s};
const QStringList Scale = {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u""_s};
const QStringList MSDAnswers = {u"3а"_s, u"2б"_s, u"1а"_s, u"а"_s, u"б"_s, u""_s};
const QStringList OVRPAnswers = MSDAnswers + QStringList{u"0"_s};

// One sample per row of the frame table, by the row's code and match; a
// row whose kind is built but has no sample here fails the run.
TSample SampleFor(const TFrameKind &Kind)
{
    const QString Code = QString::fromUtf16(Kind.Code);
    if (Code == u"Subject")
        return Kind.Match == TFrameKind::CodePrefix ? TSample{u"Subject History"_s,
                                                              {u"101-102"_s, u"126-127"_s},
                                                              {u"1"_s, u"3"_s, u"2 4"_s, u""_s}}
                                                    : TSample{Code, {u"101-102"_s, u"126-127"_s}, {u""_s}};
    if (Code == u"Test39" || Code == u"Psychology 1")
        return {Code, Statements, Signs};
    if (Code == u"Who is better 1" || Code == u"Who is better 2")
        return {Code, Pairs, TwoQualities};
    if (Code == u"Our class")
        return {Code, Pairs, Scale};
    if (Code == u"MSD")
        return {Code, Pairs, MSDAnswers};
    if (Code == u"OVRP")
        return {Code, Pairs, OVRPAnswers};
    return {};
}

QString Text(const char16_t *Value)
{
    return Value ? QString::fromUtf16(Value) : QString();
}

// The named controls of a frame in the order they were made.
QStringList MadeInOrder(const QWidget *Frame)
{
    QStringList Names;
    for (const QWidget *Child : Frame->findChildren<QWidget *>()) {
        if (!Child->objectName().isEmpty() && !Child->objectName().startsWith(u"qt_"))
            Names << Child->objectName();
    }
    return Names;
}

// The controls that Tab visits from the frame on, by name; a radio group's
// buttons count as the group.
QStringList TabVisits(QWidget *Frame)
{
    QStringList Names;
    for (QWidget *Each = Frame->nextInFocusChain(); Each != Frame && Frame->isAncestorOf(Each);
         Each = Each->nextInFocusChain()) {
        if (!(Each->focusPolicy() & Qt::TabFocus) || !Each->isVisibleTo(Frame))
            continue;
        QString Name = Each->objectName();
        if (qobject_cast<RadioGroup *>(Each->parentWidget()))
            Name = Each->parentWidget()->objectName();
        if (Names.isEmpty() || Names.last() != Name)
            Names << Name;
    }
    return Names;
}

// What the tab order column says Tab visits below Parent: each parent's
// rows by tab order, a group box standing for the rows it holds.
QStringList TabOrderOfTable(const TFrameLayout &Layout, const QString &Parent)
{
    QList<const TControlRow *> Rows;
    for (const TControlRow &Row : Layout.Controls) {
        if (Row.TabOrder >= 0 && Text(Row.Parent) == Parent)
            Rows << &Row;
    }
    std::stable_sort(Rows.begin(), Rows.end(),
                     [](const TControlRow *A, const TControlRow *B) { return A->TabOrder < B->TabOrder; });
    QStringList Names;
    for (const TControlRow *Row : std::as_const(Rows)) {
        if (Row->Kind == TControlKind::GroupBox)
            Names << TabOrderOfTable(Layout, Text(Row->Name));
        else
            Names << Text(Row->Name);
    }
    return Names;
}

bool IsTahoma13(const QFont &Font)
{
    return !Font.families().isEmpty() && Font.families().first() == u"Tahoma" && Font.pixelSize() == 13;
}

} // namespace

class TestFrameTable : public QObject
{
    Q_OBJECT

    std::unique_ptr<CatalogueFixture> Catalogue;
    std::unique_ptr<FrameFixture> Frames;
    std::unique_ptr<ScriptedDialogs> Boxes;

private slots:
    void init()
    {
        Catalogue = std::make_unique<CatalogueFixture>();
        Frames = std::make_unique<FrameFixture>();
        Boxes = std::make_unique<ScriptedDialogs>();
    }

    void cleanup()
    {
        Boxes.reset();
        Frames.reset();
        Catalogue.reset();
        ResetCatalogue();
    }

    void kind_data()
    {
        QTest::addColumn<int>("row");
        const auto Kinds = FrameKinds();
        for (int i = 0; i < static_cast<int>(Kinds.size()); ++i) {
            if (!Kinds[i].Maker)
                continue;
            QTest::addRow("%d %s%s", i + 1, qPrintable(Text(Kinds[i].Code)),
                          Kinds[i].Match == TFrameKind::CodePrefix ? "..." : "")
                << i;
        }
    }

    void kind()
    {
        QFETCH(int, row);
        const TFrameKind &Kind = FrameKinds()[row];
        const TSample Sample = SampleFor(Kind);
        QVERIFY2(!Sample.Code.isEmpty(), "no sample items and answers for this kind");
        QCOMPARE(FindFrameKind(Sample.Code), &Kind);

        // As made, before Prepare adds anything of its own.
        std::unique_ptr<TTestFrame> Made(Kind.Maker(&Frames->Host));
        QCOMPARE(Made->metaObject(), Kind.Class);
        QCOMPARE(FrameKindOf(Kind.Class)->StringsPerItem, Kind.StringsPerItem);
        const TFrameLayout *Layout = Made->LayoutTable();
        QVERIFY(Layout);
        QStringList Declared;
        for (const TControlRow &Row : Layout->Controls)
            Declared << Text(Row.Name);
        QCOMPARE(MadeInOrder(Made.get()), Declared);
        Made.reset();

        TTestFrame *Frame = Frames->Make(Sample.Code, Sample.Items);
        QVERIFY(Frame);
        QCOMPARE(Frame->objectName(), Text(Layout->RootName));
        QCOMPARE(Frame->size(), Layout->Size);
        QCOMPARE(Frame->Artifact->Answers.size(), Sample.Items.size() / Kind.StringsPerItem);

        // The font rule: the frame's own height or the testing window's font;
        // every control its parent's font but the Tahoma ones.
        QCOMPARE(Frame->testAttribute(Qt::WA_SetFont), Layout->FontPixels > 0);
        QCOMPARE(Frame->font().pixelSize(), Layout->FontPixels > 0 ? Layout->FontPixels : 16);
        QCOMPARE(Frame->font().families(), FormFont(16).families());
        for (const TControlRow &Row : Layout->Controls) {
            const QString Name = Text(Row.Name);
            const auto *Control = Frame->findChild<QWidget *>(Name);
            QVERIFY2(Control, qPrintable(Name));
            QCOMPARE(Control->parentWidget()->objectName(),
                     Row.Parent ? Text(Row.Parent) : Frame->objectName());
            if (Row.Kind == TControlKind::AutoLabel)
                QCOMPARE(Control->pos(), Row.Place.topLeft());
            else
                QCOMPARE(Control->geometry(), Row.Place);
            // Only the Tahoma rows carry a font of their own.
            const bool Tahoma = Row.Font == TControlFont::Tahoma13;
            QCOMPARE(Control->testAttribute(Qt::WA_SetFont), Tahoma);
            if (Tahoma)
                QVERIFY2(IsTahoma13(Control->font()), qPrintable(Name));
            else
                QVERIFY2(Control->font() == Control->parentWidget()->font(), qPrintable(Name));
        }
        // Controls made at run time (the subject frame's view) come after
        // the stored ones.
        QCOMPARE(TabVisits(Frame).mid(0, TabOrderOfTable(*Layout, QString()).size()),
                 TabOrderOfTable(*Layout, QString()));

        // Every item fits its controls.
        for (int i = 0; i < Frame->Artifact->Answers.size(); ++i) {
            Frame->ShowTask(i);
            QCOMPARE(LayoutFaults(Frame), QStringList());
        }
        for (const QString &Shown : FrameTexts(Frame))
            QVERIFY2(IsAnsiRepresentable(Shown), qPrintable(Shown));

        // Store after show gives every answer back, with another choice
        // shown before, and touches no other slot.
        for (qsizetype a = 0; a < Sample.Answers.size(); ++a) {
            const QString Other = Sample.Answers.at((a + 1) % Sample.Answers.size());
            QStringList Expected = Frame->Artifact->Answers;
            Expected[0] = Sample.Answers.at(a);
            Expected[1] = Other;
            Frame->Artifact->Answers = Expected;
            Frame->ShowTask(1);
            Frame->StoreAnswer(1);
            Frame->ShowTask(0);
            Frame->StoreAnswer(0);
            QCOMPARE(Frame->Artifact->Answers, Expected);
        }
        QCOMPARE(Boxes->Messages, QStringList());
    }
};

QTEST_MAIN(TestFrameTable)
#include "tst_frametable.moc"
