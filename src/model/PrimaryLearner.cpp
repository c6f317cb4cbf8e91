/*
 * Builds the one primary-school category, whose caption and title are the same name, and gives it
 * two pages: one holding the "Int" odd-word test and one holding the two "Who is better" tests.
 * Each page takes its hint from GroupHint with its ordinal word. Each test is created with an
 * empty third argument, where the senior tests pass their instruction.
 */
#include "model/PrimaryLearner.h"

#include "model/CatalogueParts.h"
#include "model/Commons.h"

void BuildPrimaryPosition()
{
    const QString Name = QStringLiteral("Учащийся (Начальная школа)");
    TPosition *Position = TPosition::Create(Name, Name);

    // The middle letter of "ИHТ" is the Latin H, in the caption and the title alike.
    const QString IntTitle = QStringLiteral("Анкета \"ИHТ\"");
    // The group and its single test share the key "Int" and the title IntTitle.
    TTestGroup *Int =
        AddNewGroup(Position, QStringLiteral("Int"), IntTitle, GroupHint(QStringLiteral("первой группы ")));
    Int->AddTest(TTest::Create(QStringLiteral("Int"), IntTitle, QString(), IntItems));

    TTestGroup *WhoIsBetter =
        AddNewGroup(Position, QStringLiteral("Who is better"), QStringLiteral("Кто лучше"),
                    GroupHint(QStringLiteral("второй группы ")));
    WhoIsBetter->AddTest(TTest::Create(QStringLiteral("Who is better 1"),
                                       QStringLiteral("Какой учитель лучше?"), QString(), WhoIsBetter1Items));
    WhoIsBetter->AddTest(TTest::Create(QStringLiteral("Who is better 2"),
                                       QStringLiteral("Какие ученики нравятся учителям?"), QString(),
                                       WhoIsBetter2Items));
}
