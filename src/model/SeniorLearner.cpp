/*
 * Builds the eight senior-school categories. Grade 10 in each of four quarters and grade 11 in
 * quarters 1 and 2 go through BuildSubjectPosition with the grade's range list and
 * BuildSeniorPsychologyGroup. Grade 11 in quarters 3 and 4 gets only the psychology page.
 */
#include "model/SeniorLearner.h"

#include "model/CatalogueParts.h"
#include "model/Commons.h"

// One range string per subject item; Grade10Ranges and Grade11Ranges differ only in their twelfth
// entry.
const QStringList Grade10Ranges = {
    QStringLiteral("101-105"), QStringLiteral("126-132"), QStringLiteral("151-155"),
    QStringLiteral("176-180"), QStringLiteral("201-205"), QStringLiteral("226-230"),
    QStringLiteral("251-259"), QStringLiteral("276-283"), QStringLiteral("276-283"),
    QStringLiteral("576-580"), QStringLiteral("601-605"), QStringLiteral("651-659"),
};

const QStringList Grade11Ranges = {
    QStringLiteral("101-105"), QStringLiteral("126-132"), QStringLiteral("151-155"),
    QStringLiteral("176-180"), QStringLiteral("201-205"), QStringLiteral("226-230"),
    QStringLiteral("251-259"), QStringLiteral("276-283"), QStringLiteral("276-283"),
    QStringLiteral("576-580"), QStringLiteral("601-605"), QStringLiteral("626-630"),
};

void BuildSeniorPsychologyGroup(TPosition *Position)
{
    // The one hint of the catalogue that names no kind of test and speaks of
    // the circles without "в каждой группе".
    TTestGroup *Group =
        AddNewGroup(Position, QStringLiteral("Psychology"), QStringLiteral("Психолого-педагогические тесты"),
                    GroupHint(QString(), false));
    // OVRP is added before Test39, and each test takes its own instruction text.
    Group->AddTest(TTest::Create(QStringLiteral("OVRP"), QStringLiteral("ПО/ЛР"), SeniorOVRPInstruction,
                                 SeniorOVRPItems));
    Group->AddTest(TTest::Create(QStringLiteral("Test39"), QStringLiteral("Тест-103"),
                                 SeniorTest39Instruction, SeniorTest39Items));
}

void BuildGrade10Position(int Quarter)
{
    // BuildSeniorPsychologyGroup is handed over as the builder of the psychology page, so every
    // grade 10 quarter gets the same two tests.
    BuildSubjectPosition(School::Senior, 10, Quarter, Grade10Ranges, BuildSeniorPsychologyGroup);
}

void BuildGrade11Position(int Quarter)
{
    BuildSubjectPosition(School::Senior, 11, Quarter, Grade11Ranges, BuildSeniorPsychologyGroup);
}

void BuildGrade11LatePosition(int Quarter)
{
    // Late grade 11 quarters have no subject page: CreateGradePosition makes the bare category and
    // only the psychology page is appended.
    BuildSeniorPsychologyGroup(CreateGradePosition(School::Senior, 11, Quarter));
}

void BuildSeniorLearners()
{
    // Grade 10 for quarters 1 to 4, then grade 11 early and late, gives the eight categories in
    // this order.
    for (int Quarter = 1; Quarter <= 4; ++Quarter)
        BuildGrade10Position(Quarter);
    BuildGrade11Position(1);
    BuildGrade11Position(2);
    BuildGrade11LatePosition(3);
    BuildGrade11LatePosition(4);
}
