#pragma once

#include <QStringList>

class TPosition;

// History number ranges of the basic-school subject test, one per item.
extern const QStringList Grade8Ranges;     // 8 items
extern const QStringList Grade9Ranges;     // 15 items, quarters 1 and 2
extern const QStringList Grade9LateRanges; // 10 items, quarters 3 and 4

// Item tables of the basic-school psychology tests, in their fixed order;
// the brackets list the consecutive strings of one item.
extern const QStringList MiddleOVRPItems;   // 20 x [phrase а, phrase б]
extern const QStringList MiddleTest39Items; // 39 statements
extern const QStringList MSDItems;          // 36 x [statement а, statement б], 12 statements
extern const QStringList Psychology1Items;  // 8 statements
extern const QStringList Psychology2Items;  // 13 x [number, question, letter, option, letter, option]
extern const QStringList Psychology3Items;  // 11 x [question and option lines (CR LF), option count]
extern const QStringList Shtur1Items;       // 10 x [sentence with a gap, five words]
extern const QStringList Shtur2Items;       // 10 x [a word, four words]
extern const QStringList Shtur3Items;       // 13 x [analogy, five options]
extern const QStringList Shtur4Items;       // 10 x [five words]
extern const QStringList Shtur6Items;       // 7 number series
extern const QStringList OurClassItems;     // 16 x [quality of the class, its opposite]

// The basic-school categories for a quarter (1 to 4): the subject page with
// the grade's range list, then the psychology page.
void BuildGrade8Position(int Quarter);
void BuildGrade9Position(int Quarter);     // quarters 1 and 2
void BuildGrade9LatePosition(int Quarter); // quarters 3 and 4

// Appends the basic-school psychology page with its twelve tests, none of
// which has an instruction.
void BuildMiddlePsychologyGroup(TPosition *Position);

// Builds the eight basic-school categories in their catalogue order.
void BuildMiddleLearners();
