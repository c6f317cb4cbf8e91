/*
 * Builds the basic-school categories for grades 8 and 9. Each category gets the shared subject
 * page, with one item per range of its grade's list, and then a psychology page of twelve tests.
 * BuildMiddleLearners creates the categories in a fixed order. Each category appends itself to
 * PositionList, so that order is FindPosition's search order.
 */
#include "model/MiddleLearner.h"

#include "model/CatalogueParts.h"
#include "model/Commons.h"

// There are eight ranges, so the grade 8 subject test has eight items; "251-254" and "255-259"
// stay two items.
const QStringList Grade8Ranges = {
    QStringLiteral("101-105"), QStringLiteral("126-132"), QStringLiteral("151-155"),
    QStringLiteral("176-180"), QStringLiteral("201-205"), QStringLiteral("226-230"),
    QStringLiteral("251-254"), QStringLiteral("255-259"),
};

const QStringList Grade9Ranges = {
    QStringLiteral("101-105"), QStringLiteral("126-132"), QStringLiteral("151-155"),
    QStringLiteral("176-180"), QStringLiteral("201-205"), QStringLiteral("226-230"),
    QStringLiteral("251-254"), QStringLiteral("255-259"), QStringLiteral("301-307"),
    QStringLiteral("326-330"), QStringLiteral("331-335"), QStringLiteral("551-555"),
    QStringLiteral("601-605"), QStringLiteral("651-659"), QStringLiteral("701-705"),
};

// Grade 9 in quarters 3 and 4 gets these ten ranges, against the fifteen in Grade9Ranges for
// quarters 1 and 2.
const QStringList Grade9LateRanges = {
    QStringLiteral("101-105"), QStringLiteral("151-155"), QStringLiteral("201-205"),
    QStringLiteral("251-255"), QStringLiteral("301-305"), QStringLiteral("351-355"),
    QStringLiteral("401-405"), QStringLiteral("551-555"), QStringLiteral("601-605"),
    QStringLiteral("651-655"),
};

void BuildMiddlePsychologyGroup(TPosition *Position)
{
    struct Entry
    {
        QString Code;
        QString Title;
        // This is a reference because the item lists are objects outside this function;
        // ToDynamicStringArray copies them into each test.
        const QStringList &Items;
    };
    // "Psychology 1" and "Psychology 2" have a blank before the digit and
    // "Psychology3" none; the quotation marks of "Наш класс" are both the
    // closing mark of the code page.
    const Entry Tests[] = {
        {QStringLiteral("OVRP"), QStringLiteral("ОВРП (mod)"), MiddleOVRPItems},
        {QStringLiteral("Test39"), QStringLiteral("Опросник - 39"), MiddleTest39Items},
        {QStringLiteral("MSD"), QStringLiteral("МСД"), MSDItems},
        {QStringLiteral("Psychology 1"), QStringLiteral("Вопросник для учеников. Часть 1"), Psychology1Items},
        {QStringLiteral("Psychology 2"), QStringLiteral("Вопросник для учеников. Часть 2"), Psychology2Items},
        {QStringLiteral("Psychology3"), QStringLiteral("Вопросник для учеников. Часть 3"), Psychology3Items},
        {QStringLiteral("Shtur1"), QStringLiteral("Тест \"ШТУР\". Часть 1"), Shtur1Items},
        {QStringLiteral("Shtur2"), QStringLiteral("Тест \"ШТУР\". Часть 2"), Shtur2Items},
        {QStringLiteral("Shtur3"), QStringLiteral("Тест \"ШТУР\". Часть 3"), Shtur3Items},
        {QStringLiteral("Shtur4"), QStringLiteral("Тест \"ШТУР\". Часть 4"), Shtur4Items},
        {QStringLiteral("Shtur6"), QStringLiteral("Тест \"ШТУР\". Часть 6"), Shtur6Items},
        {QStringLiteral("Our class"), QStringLiteral("Анкета \u201DНаш класс\u201D"), OurClassItems},
    };
    TTestGroup *Group =
        AddNewGroup(Position, QStringLiteral("Psychology"), QStringLiteral("Психолого-педагогические тесты"),
                    GroupHint(QStringLiteral("психологических ")));
    // Each call makes new tests, so every category has its own test objects, each with an empty
    // instruction and its own Frame.
    for (const Entry &Test : Tests)
        Group->AddTest(TTest::Create(Test.Code, Test.Title, QString(), Test.Items));
}

void BuildGrade8Position(int Quarter)
{
    BuildSubjectPosition(School::Basic, 8, Quarter, Grade8Ranges, BuildMiddlePsychologyGroup);
}

void BuildGrade9Position(int Quarter)
{
    BuildSubjectPosition(School::Basic, 9, Quarter, Grade9Ranges, BuildMiddlePsychologyGroup);
}

void BuildGrade9LatePosition(int Quarter)
{
    BuildSubjectPosition(School::Basic, 9, Quarter, Grade9LateRanges, BuildMiddlePsychologyGroup);
}

void BuildMiddleLearners()
{
    // This makes eight categories. Grade 8 comes in quarters 1 to 4, then grade 9 in quarters 1
    // and 2 with the full ranges and in quarters 3 and 4 with the late ones.
    for (int Quarter = 1; Quarter <= 4; ++Quarter)
        BuildGrade8Position(Quarter);
    BuildGrade9Position(1);
    BuildGrade9Position(2);
    BuildGrade9LatePosition(3);
    BuildGrade9LatePosition(4);
}
