#pragma once

#include <QByteArray>
#include <QString>

class TPerson;

// The exact bytes of an answers file (the results file and the backup file
// share them): UTF-8 without a byte-order mark, TAB indentation, CR CR LF
// between the lines inside the root and CR LF after the declaration and after
// the root's end tag; every element with a start and an end tag.
//
// Every text is taken as Windows-1251, so a character the code page cannot
// hold is written as "?". In texts and attribute values the five characters
// " & ' < > become numeric character references; LF is written as CR LF, TAB
// and CR stay, every other control character is left out. Organization and
// Name are written as given: cleaning them is the caller's business. An empty
// answer text is an unanswered slot and gets no element; "variant" is written
// only above 0.
QByteArray ResultsDocument(const TPerson &Person, const QString &Organization, const QString &Name);
