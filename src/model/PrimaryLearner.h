#pragma once

#include <QStringList>

// Item tables of the primary-school tests, in their fixed order.
extern const QStringList IntItems;          // 20 x [six words, the unused places empty]
extern const QStringList WhoIsBetter1Items; // 4 x [quality 1, quality 2] of a teacher
extern const QStringList WhoIsBetter2Items; // 4 x [quality 1, quality 2] of pupils

// Builds the one primary-school category, "Учащийся (Начальная школа)", with
// its two pages; it has no grade, quarter or subject page.
void BuildPrimaryPosition();
