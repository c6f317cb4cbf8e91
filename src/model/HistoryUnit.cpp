/*
 * Joins the two included item tables into one bank and registers it as the History subject.
 */
#include "model/HistoryUnit.h"

#include "model/Commons.h"

const QStringList HistoryBank = {
#include "model/HistoryBankA.inc"
#include "model/HistoryBankB.inc"
};

void CreateHistorySubject()
{
    TSubject::Create(QStringLiteral("History"), QStringLiteral("История"), HistoryBank, 0,
                     QStringLiteral("l3w2t06"));
}
