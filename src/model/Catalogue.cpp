#include "model/Catalogue.h"

#include "model/Commons.h"
#include "model/SeniorLearner.h"

void BuildCatalogue()
{
    ResetCatalogue();
    BuildSeniorLearners();
}

void ReleaseCatalogue()
{
    ResetCatalogue();
}
