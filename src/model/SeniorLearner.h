#pragma once

#include <QString>
#include <QStringList>

class TPosition;

// Item tables of the senior-school tests, in their fixed order.
extern const QStringList Grade10Ranges;
extern const QStringList Grade11Ranges;
extern const QStringList SeniorOVRPItems;   // 36 pairs: phrase а, phrase б
extern const QStringList SeniorTest39Items; // 103 statements
extern const QString SeniorOVRPInstruction;
extern const QString SeniorTest39Instruction;

// The senior categories for a quarter (1 to 4).
void BuildGrade10Position(int Quarter);
void BuildGrade11Position(int Quarter);
void BuildGrade11LatePosition(int Quarter);

// Appends the senior psychology page with "OVRP" and "Test39".
void BuildSeniorPsychologyGroup(TPosition *Position);

// Builds the eight senior categories in their catalogue order.
void BuildSeniorLearners();
