#include "model/SeniorLearner.h"

#include "model/Commons.h"

const QStringList Grade10Ranges = {
    QStringLiteral("101-105"), QStringLiteral("126-132"), QStringLiteral("151-155"),
    QStringLiteral("176-180"), QStringLiteral("201-205"), QStringLiteral("226-230"),
    QStringLiteral("251-259"), QStringLiteral("276-283"), QStringLiteral("276-283"),
    QStringLiteral("576-580"), QStringLiteral("601-605"), QStringLiteral("651-659"),
};

const QStringList Grade11Ranges = {
    QStringLiteral("101-105"), QStringLiteral("126-132"), QStringLiteral("151-155"),
    QStringLiteral("176-180"), QStringLiteral("201-205"), QStringLiteral("226-230"),
    QStringLiteral("251-259"), QStringLiteral("276-283"), QStringLiteral("276-283"),
    QStringLiteral("576-580"), QStringLiteral("601-605"), QStringLiteral("626-630"),
};

namespace {

QString SeniorName(int Grade, int Quarter)
{
    return QStringLiteral("Учащийся (Старшая школа) - %1 класс %2 четверть").arg(Grade).arg(Quarter);
}

// The second name of a senior category says "Основная школа", with a comma.
QString SeniorAltName(int Grade, int Quarter)
{
    return QStringLiteral("Учащийся (Основная школа) - %1 класс, %2 четверть").arg(Grade).arg(Quarter);
}

TPosition *CreateSeniorPosition(int Grade, int Quarter)
{
    return TPosition::Create(SeniorName(Grade, Quarter), SeniorAltName(Grade, Quarter));
}

} // namespace

void AddSubjectGroup(TPosition *Position, const QStringList &Ranges)
{
    TTestGroup *Group = TTestGroup::Create(
        QStringLiteral("Subjects"), QStringLiteral("Предметные тесты"),
        QStringLiteral("Здесь Вы можете ответить на вопросы предметных тестов.\r\r"
                       "Чтобы ответить на вопрос, нажмите на один из пустых кружков в каждой группе.\r\r"
                       "Кнопка \"Далее\" вызывает переход к следующему вопросу.\r\r"
                       "Вы также можете в любой момент нажать кнопку \"Выход\",\r"
                       "чтобы зафиксировать введенные ответы."));
    Position->AddGroup(Group);
    Group->AddTest(TTest::Create(QStringLiteral("Subject History"), QStringLiteral("История"),
                                 QString(), Ranges));
}

void BuildSeniorPsychologyGroup(TPosition *Position)
{
    TTestGroup *Group = TTestGroup::Create(
        QStringLiteral("Psychology"), QStringLiteral("Психолого-педагогические тесты"),
        QStringLiteral("Здесь Вы можете ответить на вопросы тестов.\r\r"
                       "Чтобы ответить на вопрос, нажмите на один из пустых кружков.\r\r"
                       "Кнопка \"Далее\" вызывает переход к следующему вопросу.\r\r"
                       "Вы также можете в любой момент нажать кнопку \"Выход\",\r"
                       "чтобы зафиксировать введенные ответы."));
    Position->AddGroup(Group);
    Group->AddTest(TTest::Create(QStringLiteral("OVRP"), QStringLiteral("ПО/ЛР"),
                                 SeniorOVRPInstruction, SeniorOVRPItems));
    Group->AddTest(TTest::Create(QStringLiteral("Test39"), QStringLiteral("Тест-103"),
                                 SeniorTest39Instruction, SeniorTest39Items));
}

void BuildGrade10Position(int Quarter)
{
    TPosition *Position = CreateSeniorPosition(10, Quarter);
    AddSubjectGroup(Position, Grade10Ranges);
    BuildSeniorPsychologyGroup(Position);
}

void BuildGrade11Position(int Quarter)
{
    TPosition *Position = CreateSeniorPosition(11, Quarter);
    AddSubjectGroup(Position, Grade11Ranges);
    BuildSeniorPsychologyGroup(Position);
}

void BuildGrade11LatePosition(int Quarter)
{
    BuildSeniorPsychologyGroup(CreateSeniorPosition(11, Quarter));
}

void BuildSeniorLearners()
{
    for (int Quarter = 1; Quarter <= 4; ++Quarter)
        BuildGrade10Position(Quarter);
    BuildGrade11Position(1);
    BuildGrade11Position(2);
    BuildGrade11LatePosition(3);
    BuildGrade11LatePosition(4);
}
