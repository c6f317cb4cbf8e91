#pragma once

#include <QString>
#include <QStringList>

class TPosition;
class TTestGroup;

// What the three school units of the catalogue build alike: the category
// names, the page hints, the subject page and the graded category.

// The school of a graded category; it names the category.
enum class School
{
    Senior,
    Basic,
};

// "Учащийся (<school>) - <grade> класс <quarter> четверть": the lookup key
// and the name written to the results file.
QString CategoryName(School Kind, int Grade, int Quarter);

// The second name, which nothing reads: it says "Основная школа" and has a
// comma after "класс" for both schools.
QString CategoryAltName(int Grade, int Quarter);

// The hint of a page: "Здесь Вы можете ответить на вопросы " Naming
// "тестов.", the paragraph on the empty circles (ending " в каждой группе."
// when InEachGroup, "." otherwise), the paragraphs on "Далее" and "Выход".
// Naming ends with a blank unless it is empty.
QString GroupHint(const QString &Naming, bool InEachGroup = true);

// Creates a page and appends it to the category; returns the page.
TTestGroup *AddNewGroup(TPosition *Position, const QString &Name, const QString &Caption,
                        const QString &Hint);

// Appends the subject page: one "Subject History" test, no instruction, one
// item per range of the list.
void AddSubjectGroup(TPosition *Position, const QStringList &Ranges);

// Appends a school's psychology page to a category.
using PsychologyGroupBuilder = void (*)(TPosition *Position);

// Creates the category of a grade and quarter; it is now the last entry of
// PositionList.
TPosition *CreateGradePosition(School Kind, int Grade, int Quarter);

// A graded category with two pages: the subject page with Ranges, then the
// page that Psychology appends.
void BuildSubjectPosition(School Kind, int Grade, int Quarter, const QStringList &Ranges,
                          PsychologyGroupBuilder Psychology);
