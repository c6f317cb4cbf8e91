#include "support/CatalogueFixture.h"

#include "model/Catalogue.h"

CatalogueFixture::CatalogueFixture()
{
    BuildCatalogue();
}

CatalogueFixture::~CatalogueFixture()
{
    ReleaseCatalogue();
}
