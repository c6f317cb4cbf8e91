/*
 * Sets up the built-in catalogue for a fixture's lifetime and builds custom categories from page
 * specs. NewCategory turns each page into a numbered group and each (code, count) pair into a test
 * of that many numbered item strings.
 */
#include "support/CatalogueFixture.h"

#include "model/Catalogue.h"
#include "model/Commons.h"

// BuildCatalogue runs before any test body and ReleaseCatalogue after, so each test starts from a
// fresh catalogue.
CatalogueFixture::CatalogueFixture()
{
    BuildCatalogue();
}

CatalogueFixture::~CatalogueFixture()
{
    ReleaseCatalogue();
}

TPosition *NewCategory(const QString &Name, const QList<PageTests> &Pages)
{
    TPosition *Position = TPosition::Create(Name, QString());
    // Pages are numbered from 1: with two pages they become Group1 and Group2, and a pair ("A", 3)
    // on a page gives items "A 1", "A 2", "A 3".
    for (qsizetype p = 0; p < Pages.size(); ++p) {
        const QString Number = QString::number(p + 1);
        TTestGroup *Group =
            TTestGroup::Create(QStringLiteral("Group") + Number, QStringLiteral("Страница ") + Number,
                               QStringLiteral("Подсказка\rстраницы ") + Number);
        Position->AddGroup(Group);
        for (const auto &[Code, Items] : Pages.at(p)) {
            QStringList Texts;
            for (int i = 0; i < Items; ++i)
                Texts.append(QStringLiteral("%1 %2").arg(Code).arg(i + 1));
            Group->AddTest(TTest::Create(Code, QStringLiteral("Тест ") + Code, QString(), Texts));
        }
    }
    return Position;
}
