#include "model/Catalogue.h"

#include "model/Commons.h"
#include "model/HistoryUnit.h"
#include "model/SeniorLearner.h"

void BuildCatalogue()
{
    ResetCatalogue();
    CreateHistorySubject();
    BuildSeniorLearners();
}

void ReleaseCatalogue()
{
    ResetCatalogue();
}
