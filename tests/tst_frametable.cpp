// One run over the frame table: every kind is made, laid out,
// checked against its layout table and driven through stored answers.

#include "frames/FrameFactory.h"
#include "frames/TestBaseFrame.h"
#include "model/Commons.h"
#include "platform/core/Ansi.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/WordWrapLabel.h"
#include "support/CatalogueFixture.h"
#include "support/FrameFixture.h"
#include "support/FrameLayout.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Items of a test of the kind and answer texts that its frame must give
// back unchanged after showing them.
struct TSample
{
    QString Code;       // the test code to make the frame for
    int StringsPerItem; // how many of Items make one item of the kind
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
const QStringList Series = {
    u"2     4     8     16     32     64     ..."_s,
    u"90     80     71     63     56     50     ..."_s,
};
// Shown again right-aligned, so stored that way; "" never comes back, as
// showing an item fills the edit with blanks.
const QStringList TypedNumbers = {u" 12"_s, u"  7"_s, u"128"_s, u"1 2"_s, u"   "_s};
// Question 1 has one pair, question 2 two; slot 2 belongs to no question.
const QStringList LetteredPairs = {
    u"1"_s, u"Какое из двух предложений лучше описывает Ваш класс?"_s,
    u"а"_s, u"В классе все помогают друг другу."_s,
    u"б"_s, u"В классе каждый сам за себя."_s,
    u"2"_s, u"Какое из двух предложений лучше описывает Вас?"_s,
    u"а"_s, u"Я люблю отвечать у доски."_s,
    u"б"_s, u"Я не люблю отвечать у доски."_s,
    u"2"_s, u"Какое из двух предложений лучше описывает Вас?"_s,
    u"в"_s, u"Я готовлюсь к урокам заранее."_s,
    u"г"_s, u"Я готовлюсь к урокам в последний момент."_s,
};
const QStringList PairLetters = {u"а"_s, u"б"_s, u"вб"_s, u"га"_s, u""_s};
const QStringList Choices = {
    u"Что Вам больше всего нравится в школе?\r\nа) уроки;\r\nб) друзья;\r\nв) кружки;\r\nг) "
    u"перемены;\r\nд) праздники;\r\nе) походы;\r\nж) олимпиады;\r\nз) библиотека;\r\nи) "
    u"столовая;\r\nк) спортзал."_s,
    u"10"_s,
    u"Когда Вы делаете уроки?\r\nа) сразу после школы;\r\nб) вечером;\r\nв) утром;\r\nг) на "
    u"перемене."_s,
    u"4"_s,
};
// "" never comes back: an item shown and left with nothing ticked stores "-".
const QStringList TickedLetters = {u"аг"_s, u"-"_s, u"бв"_s, u"абв"_s};
// Two items of each Shtur kind, then a string too few for an item.
// clang-format off
const QStringList Shtur1Items = {
    u"Как называется наука о растениях - ____________?"_s, u"зоология"_s, u"ботаника"_s, u"анатомия"_s,
        u"геология"_s, u"экология"_s,
    u"Кто написал \"Дубровского\" - ___________?"_s, u"Гоголь"_s, u"Пушкин"_s, u"Лермонтов"_s,
        u"Тургенев"_s, u"Крылов"_s,
    u"лишняя строка"_s,
};
const QStringList Shtur2Items = {
    u"храбрый"_s, u"смелый"_s, u"сильный"_s, u"гордый"_s, u"быстрый"_s,
    u"беседа"_s, u"спор"_s, u"речь"_s, u"разговор"_s, u"крик"_s,
    u"лишняя строка"_s,
};
const QStringList Shtur3Items = {
    u"птица : крыло  =  рыба : ?"_s, u"вода"_s, u"плавник"_s, u"чешуя"_s, u"река"_s, u"удочка"_s,
    u"книга : читать  =  песня : ?"_s, u"слушать"_s, u"петь"_s, u"ноты"_s, u"радио"_s, u"хор"_s,
    u"лишняя строка"_s,
};
const QStringList Shtur4Items = {
    u"стол"_s, u"стул"_s, u"шкаф"_s, u"ложка"_s, u"диван"_s,
    u"апрель"_s, u"май"_s, u"понедельник"_s, u"июнь"_s, u"март"_s,
    u"лишняя строка"_s,
};
const QStringList Letters = {u"а"_s, u"б"_s, u"в"_s, u"г"_s, u"д"_s, u"е"_s};
// Three words, the last places empty, then six; a letter beyond the three
// shown selects a hidden button, which storing reads like the others.
const QStringList IntItems = {
    u"кошка"_s, u"собака"_s, u"стул"_s, u""_s, u""_s, u""_s,
    u"суп"_s, u"каша"_s, u"мяч"_s, u"компот"_s, u"котлета"_s, u"блины"_s,
};
// clang-format on

// One sample per row of the frame table, by the row's code and match; a
// row whose kind is built but has no sample here fails the run.
TSample SampleFor(const TFrameKind &Kind)
{
    const QString Code = QString::fromUtf16(Kind.Code);
    if (Code == u"Subject")
        return Kind.Match == TFrameKind::CodePrefix ? TSample{u"Subject History"_s,
                                                              1,
                                                              {u"101-102"_s, u"126-127"_s},
                                                              {u"1"_s, u"3"_s, u"2 4"_s, u""_s}}
                                                    : TSample{Code, 1, {u"101-102"_s, u"126-127"_s}, {u""_s}};
    if (Code == u"Test39" || Code == u"Psychology 1")
        return {Code, 1, Statements, Signs};
    if (Code == u"Who is better 1" || Code == u"Who is better 2")
        return {Code, 2, Pairs, TwoQualities};
    if (Code == u"Our class")
        return {Code, 2, Pairs, Scale};
    if (Code == u"MSD")
        return {Code, 2, Pairs, MSDAnswers};
    if (Code == u"OVRP")
        return {Code, 2, Pairs, OVRPAnswers};
    if (Code == u"Shtur6")
        return {Code, 1, Series, TypedNumbers};
    if (Code == u"Psychology 2") // number, question, then two letters with their sentences
        return {Code, 6, LetteredPairs, PairLetters};
    if (Code == u"Psychology3") // the question with its options, then their number
        return {Code, 2, Choices, TickedLetters};
    if (Code == u"Shtur1") // the question and five words
        return {Code, 6, Shtur1Items, Letters.mid(0, 5) << QString()};
    if (Code == u"Shtur2") // five words
        return {Code, 5, Shtur2Items, Letters.mid(0, 4) << QString()};
    if (Code == u"Shtur3") // the analogy and five words
        return {Code, 6, Shtur3Items, Letters.mid(0, 5) << QString()};
    if (Code == u"Shtur4") // five words
        return {Code, 5, Shtur4Items, Letters.mid(0, 5) << QString()};
    if (Code == u"Int") // six places for words
        return {Code, 6, IntItems, Letters + QStringList{QString()}};
    return {};
}

QString Text(const char16_t *Value)
{
    return Value ? QString::fromUtf16(Value) : QString();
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
        const TFrameLayout *Layout = Made->LayoutTable();
        QVERIFY(Layout);
        QStringList Declared;
        for (const TControlRow &Row : Layout->Controls)
            Declared << Text(Row.Name);
        QCOMPARE(FrameControlNames(Made.get()), Declared);
        Made.reset();

        TTestFrame *Frame = Frames->Make(Sample.Code, Sample.Items);
        QVERIFY(Frame);
        QCOMPARE(Frame->objectName(), Text(Layout->RootName));
        QCOMPARE(Frame->size(), Layout->Size);
        QCOMPARE(Layout->StringsPerItem, Sample.StringsPerItem);
        QCOMPARE(Frame->Artifact->Answers.size(), Sample.Items.size() / Sample.StringsPerItem);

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
        QCOMPARE(FrameTabOrder(Frame).mid(0, TabOrderOfTable(*Layout, QString()).size()),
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

        // Where a move puts the focus: into the control the table names, on
        // its selected button where it holds buttons and a shown one is
        // selected, else on its first shown button.
        const auto StartRow =
            std::find_if(Layout->Controls.begin(), Layout->Controls.end(),
                         [&](const TControlRow &Row) { return Text(Row.Name) == Text(Layout->AnswerStart); });
        QVERIFY2(StartRow != Layout->Controls.end() && StartRow->TabOrder >= 0,
                 "the layout names none of its tab stops as the answer start");
        const auto *Named = Frame->findChild<QWidget *>(Text(Layout->AnswerStart));
        for (const QString &Answer : Sample.Answers) {
            Frame->Artifact->Answers[0] = Answer;
            Frame->ShowTask(0);
            QWidget *Start = Frame->AnswerStart();
            QVERIFY(Start == Named || Named->isAncestorOf(Start));
            QVERIFY(Start->focusPolicy() != Qt::NoFocus);
            QList<QAbstractButton *> Shown;
            for (QAbstractButton *Button : Named->findChildren<QAbstractButton *>()) {
                if (Button->isVisibleTo(Named))
                    Shown << Button;
            }
            if (Shown.isEmpty())
                continue;
            const auto Selected = std::find_if(Shown.begin(), Shown.end(), [](const QAbstractButton *Button) {
                return Button->isChecked();
            });
            QCOMPARE(Start, Selected != Shown.end() ? *Selected : Shown.first());
        }
        QCOMPARE(Boxes->Messages, QStringList());
    }

    // Every label of the built frames: its length in characters and how it
    // opens, and that it fits its stored place in the fonts in use. A label
    // whose whole text is fixed is given with its length.
    void labelTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<bool>("fits");
        const QString Signs = u"На каждое утверждение нужно ответить"_s;
        const QString Hint1 = u"Ответь, пожалуйста, на вопросы, касающиеся твоих занятий здесь."_s;
        QTest::newRow("Test39 Label1") << u"Test39"_s << u"Label1"_s << 477 << Signs << true;
        QTest::newRow("Psychology 1 Label1") << u"Psychology 1"_s << u"Label1"_s << 254 << Signs << true;
        for (const QString &Code : {u"Who is better 1"_s, u"Who is better 2"_s}) {
            // The fixed text takes 409 pixels of its 407 in this face; the
            // label sizes itself and shows it whole on one line.
            QTest::addRow("%s Hint1", qPrintable(Code)) << Code << u"Hint1"_s << 63 << Hint1 << false;
            QTest::addRow("%s Hint2", qPrintable(Code))
                << Code << u"Hint2"_s << 117 << u"Отвечая на вопросы, учти главное условие"_s << true;
        }
        QTest::newRow("Our class Label1")
            << u"Our class"_s << u"Label1"_s << 123 << u"Укажите, какие из следующих высказываний"_s << true;
        const char *Points[] = {"+3", "+2", "+1", "0", "-1", "-2", "-3"};
        for (int i = 0; i < 7; ++i)
            QTest::addRow("Our class Label%d", i + 2) << u"Our class"_s << u"Label%1"_s.arg(i + 2) << -1
                                                      << QString::fromLatin1(Points[i]) + u" - "_s << true;
        QTest::newRow("MSD Hint1") << u"MSD"_s << u"Hint1"_s << 109 << u"Просим Вас обозначить"_s << true;
        QTest::newRow("MSD Hint2") << u"MSD"_s << u"Hint2"_s << 265 << QString() << true;
        QTest::newRow("MSD Label1") << u"MSD"_s << u"Label1"_s << 146 << QString() << true;
        QTest::newRow("OVRP Hint1") << u"OVRP"_s << u"Hint1"_s << 145 << u"Мысленно выберите предмет"_s
                                    << true;
        QTest::newRow("OVRP Hint2") << u"OVRP"_s << u"Hint2"_s << 548 << QString() << true;
        // The option-letter and typed-number frames: instruction and
        // worked-example lines, each on one line of its place.
        const struct
        {
            const char *Code;
            const char *Label;
            int Length;
            const char16_t *Opening;
        } Lines[] = {
            {"Shtur1", "Label1", 99, u"Задания состоят из предложений"},
            {"Shtur1", "Label2", 94, u""},
            {"Shtur1", "Label3", 76, u"Пример:"},
            {"Shtur1", "Label4", 70, u"а) "},
            {"Shtur1", "Label5", 62, u""},
            {"Shtur1", "Label6", 8, u"Задание:"},
            {"Shtur2", "Label1", 134, u"К предложеному слову надо"},
            {"Shtur2", "Label2", 32, u""},
            {"Shtur2", "Label3", 79, u"Пример:"},
            {"Shtur2", "Label4", 46, u""},
            {"Shtur2", "Label6", 6, u"Слово:"},
            {"Shtur3", "Label1", 88, u"Вам предлагаются три слова."},
            {"Shtur3", "Label2", 94, u""},
            {"Shtur3", "Label3", 28, u""},
            {"Shtur3", "Label4", 45, u"Пример:"},
            {"Shtur3", "Label5", 88, u"а) "},
            {"Shtur3", "Label7", 55, u""},
            {"Shtur3", "Label6", 8, u"Задание:"},
            {"Shtur4", "Label1", 111, u"Вам даны 5 слов."},
            {"Shtur4", "Label2", 36, u""},
            {"Shtur4", "Label3", 78, u"Пример:"},
            {"Shtur4", "Label4", 99, u""},
            {"Shtur4", "Label5", 83, u"Еще пример:"},
            {"Shtur4", "Label7", 99, u""},
            {"Int", "Label1", 137, u"В этом задании даются строчки"},
            {"Int", "Label2", 78, u""},
            {"Shtur6", "Label1", 66, u"Вам предложены ряды чисел"},
            {"Shtur6", "Label2", 134, u""},
            {"Shtur6", "Label3", 52, u"Пример:"},
            {"Shtur6", "Label4", 122, u""},
            {"Shtur6", "Label5", 72, u"Еще пример:"},
            {"Shtur6", "Label6", 8, u"Задание:"},
            {"Shtur6", "Label7", 105, u""},
            {"Shtur6", "Label8", 10, u"Ваш ответ:"},
        };
        for (const auto &Line : Lines)
            QTest::addRow("%s %s", Line.Code, Line.Label)
                << QString::fromLatin1(Line.Code) << QString::fromLatin1(Line.Label) << Line.Length
                << QString::fromUtf16(Line.Opening) << true;
        QTest::newRow("Psychology 2 Label1")
            << u"Psychology 2"_s << u"Label1"_s << 104 << u"В каждой паре предложений"_s << true;
        QTest::newRow("Psychology3 Label1")
            << u"Psychology3"_s << u"Label1"_s << 146 << u"Для каждого вопроса здесь приведены"_s << true;
        QTest::newRow("Psychology3 Label4") << u"Psychology3"_s << u"Label4"_s << 6 << u"Ответ:"_s << true;
        QTest::newRow("Subject Label4") << u"Subject"_s << u"Label4"_s << 6 << u"Ответ:"_s << true;
        QTest::newRow("Subject Label1") << u"Subject"_s << u"Label1"_s << -1 << QString() << true;
    }

    void labelTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        QFETCH(int, length);
        QFETCH(QString, opening);
        QFETCH(bool, fits);
        TTestFrame *Frame = Frames->Make(code, QStringList(12, u"1-1"_s));
        QVERIFY(Frame);
        const auto *Label = Frame->findChild<WordWrapLabel *>(label);
        QVERIFY(Label);
        const QString Caption = Label->Caption();
        if (length >= 0)
            QCOMPARE(Caption.size(), length);
        QVERIFY2(Caption.startsWith(opening), qPrintable(Caption));
        QVERIFY2(IsAnsiRepresentable(Caption), qPrintable(Caption));
        QVERIFY(!Caption.contains(u'\u00AB') && !Caption.contains(u'\u00BB'));
        QRect Place;
        for (const TControlRow &Row : Frame->LayoutTable()->Controls) {
            if (Text(Row.Name) == label)
                Place = Row.Place;
        }
        const QSize Needed = Label->TextSize(Place.width());
        const bool Fits = Needed.width() <= Place.width() && Needed.height() <= Place.height();
        // Shown whole in the height of its place, within the frame.
        QVERIFY(Label->TextSize(Label->width()).height() <= Place.height());
        QVERIFY(Frame->rect().contains(Label->geometry()));
        QVERIFY2(Fits == fits, qPrintable(u"needs %1 x %2 in %3 x %4"_s.arg(Needed.width())
                                              .arg(Needed.height())
                                              .arg(Place.width())
                                              .arg(Place.height())));
    }
};

QTEST_MAIN(TestFrameTable)
#include "tst_frametable.moc"
