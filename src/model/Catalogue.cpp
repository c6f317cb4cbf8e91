#include "model/Catalogue.h"

#include "model/Commons.h"
#include "model/HistoryUnit.h"
#include "model/MiddleLearner.h"
#include "model/PrimaryLearner.h"
#include "model/SeniorLearner.h"

void BuildCatalogue()
{
    ResetCatalogue();
    CreateHistorySubject();
    BuildSeniorLearners();
    BuildMiddleLearners();
    BuildPrimaryPosition();
}

void ReleaseCatalogue()
{
    // The item tables are constants that last until the process ends: what
    // is left to release is the catalogue's objects, all at once.
    ResetCatalogue();
}
