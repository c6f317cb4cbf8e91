/*
 * Builds the respondent for the crash test, either the example person or one inflated with many
 * artifact answers.
 */
#include "support/CrashFixture.h"

#include "support/PersonFixture.h"

std::unique_ptr<TPerson> CrashPerson(bool Large)
{
    if (!Large)
        return ExamplePerson();
    ArtifactAnswers Artifacts;
    // Twenty tests, Test0 to Test19, each with 255 copies of the same answer string, are what make
    // this respondent large.
    for (int Test = 0; Test < 20; ++Test)
        Artifacts.append(
            {QStringLiteral("Test%1").arg(Test), QStringList(255, QStringLiteral("1 2 3 4 5 6 7 8 9"))});
    return MakePerson(SeniorPosition, Artifacts);
}
