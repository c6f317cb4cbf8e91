#pragma once

#include "model/Commons.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

// Per artifact: its code and its answer texts, one per slot ("" unanswered).
using ArtifactAnswers = QList<std::pair<QString, QStringList>>;

// A respondent of the category PositionName (created when no category
// matches; ResetCatalogue releases it) holding the given artifacts.
std::unique_ptr<TPerson> MakePerson(const QString &PositionName, const ArtifactAnswers &Artifacts);

// The start window's category.
extern const QString SeniorPosition;

// The respondent of the backup example: "3а" and "0" for the first two items
// of "OVRP", nothing yet for "Test39".
std::unique_ptr<TPerson> ExamplePerson();
