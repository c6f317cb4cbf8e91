/*
 * Holds the pieces that graded categories share: their names, their page hints and their subject
 * page. BuildSubjectPosition ties these pieces together. It creates the category, which registers
 * itself, appends the subject page, and then hands the same category to the school's psychology
 * builder.
 */
#include "model/CatalogueParts.h"

#include "model/Commons.h"

QString CategoryName(School Kind, int Grade, int Quarter)
{
    // Basic, 8, 3 gives "Учащийся (Основная школа) - 8 класс 3 четверть": the first arg fills %1
    // with the grade, the second fills %2 with the quarter.
    const QString Pattern = Kind == School::Senior
                                ? QStringLiteral("Учащийся (Старшая школа) - %1 класс %2 четверть")
                                : QStringLiteral("Учащийся (Основная школа) - %1 класс %2 четверть");
    return Pattern.arg(Grade).arg(Quarter);
}

QString CategoryAltName(int Grade, int Quarter)
{
    return QStringLiteral("Учащийся (Основная школа) - %1 класс, %2 четверть").arg(Grade).arg(Quarter);
}

QString GroupHint(const QString &Naming, bool InEachGroup)
{
    // A lone CR breaks a line and two CRs break a paragraph. Naming is glued straight to "тестов",
    // so it must bring its own trailing blank.
    return QStringLiteral("Здесь Вы можете ответить на вопросы ") + Naming + QStringLiteral("тестов.\r\r") +
           QStringLiteral("Чтобы ответить на вопрос, нажмите на один из пустых кружков") +
           (InEachGroup ? QStringLiteral(" в каждой группе.") : QStringLiteral(".")) +
           QStringLiteral("\r\rКнопка \"Далее\" вызывает переход к следующему вопросу.\r\r"
                          "Вы также можете в любой момент нажать кнопку \"Выход\",\r"
                          "чтобы зафиксировать введенные ответы.");
}

TTestGroup *AddNewGroup(TPosition *Position, const QString &Name, const QString &Caption, const QString &Hint)
{
    TTestGroup *Group = TTestGroup::Create(Name, Caption, Hint);
    Position->AddGroup(Group);
    return Group;
}

void AddSubjectGroup(TPosition *Position, const QStringList &Ranges)
{
    TTestGroup *Group = AddNewGroup(Position, QStringLiteral("Subjects"), QStringLiteral("Предметные тесты"),
                                    GroupHint(QStringLiteral("предметных ")));
    Group->AddTest(
        TTest::Create(QStringLiteral("Subject History"), QStringLiteral("История"), QString(), Ranges));
}

TPosition *CreateGradePosition(School Kind, int Grade, int Quarter)
{
    return TPosition::Create(CategoryName(Kind, Grade, Quarter), CategoryAltName(Grade, Quarter));
}

void BuildSubjectPosition(School Kind, int Grade, int Quarter, const QStringList &Ranges,
                          PsychologyGroupBuilder Psychology)
{
    TPosition *Position = CreateGradePosition(Kind, Grade, Quarter);
    // The subject page has to be appended first, making it the category's first page and the
    // psychology page its second.
    AddSubjectGroup(Position, Ranges);
    Psychology(Position);
}
