#pragma once

#include <QStringList>

// The History question bank: 254 triples of question number, question text
// with its numbered options (lines joined by a lone CR), and option count.
extern const QStringList HistoryBank;

// Makes the one History bank of the catalogue ("History", "История").
void CreateHistorySubject();
