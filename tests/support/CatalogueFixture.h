#pragma once

#include <QList>
#include <QString>

#include <utility>

class TPosition;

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

// The tests of one page of a category of our own: code and item count.
using PageTests = QList<std::pair<QString, int>>;

// A category of our own, in the catalogue until it is released. Page n
// (from 1) is captioned "Страница n" with the hint "Подсказка\rстраницы n";
// a test is titled "Тест <code>" and item k's text is "<code> <k>".
TPosition *NewCategory(const QString &Name, const QList<PageTests> &Pages);
