#pragma once

// Builds the built-in catalogue for its lifetime and releases it after, so
// that no catalogue state leaks between tests.
class CatalogueFixture
{
public:
    CatalogueFixture();
    ~CatalogueFixture();
    CatalogueFixture(const CatalogueFixture &) = delete;
    CatalogueFixture &operator=(const CatalogueFixture &) = delete;
};
