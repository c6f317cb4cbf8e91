/*
 * Builds respondents for tests. The category is created when none by that name exists, and each
 * code becomes an artifact whose slot count is its list's length, holding those answer texts.
 */
#include "support/PersonFixture.h"

const QString SeniorPosition = QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть");

std::unique_ptr<TPerson> MakePerson(const QString &PositionName, const ArtifactAnswers &Artifacts)
{
    if (!FindPosition(PositionName))
        TPosition::Create(PositionName, QString());
    auto Person = std::make_unique<TPerson>(PositionName);
    for (const auto &[Code, Texts] : Artifacts) {
        auto *Artifact = new TArtifact(Code, static_cast<std::uint8_t>(Texts.size()));
        Artifact->Answers = Texts;
        Person->AddArtifact(Artifact);
    }
    return Person;
}

std::unique_ptr<TPerson> ExamplePerson()
{
    // Thirty-six empty slots, of which only the first two are filled; Test39 gets thirty empty
    // ones.
    QStringList Ovrp(36);
    Ovrp[0] = QStringLiteral("3а");
    Ovrp[1] = QStringLiteral("0");
    return MakePerson(SeniorPosition,
                      {{QStringLiteral("OVRP"), Ovrp}, {QStringLiteral("Test39"), QStringList(30)}});
}
