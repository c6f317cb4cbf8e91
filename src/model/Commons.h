#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QIcon;
class TTestFrame;

// A growable list of texts: the type of a test's item texts.
using TDynamicStringArray = QStringList;

// Copies a list of texts into a test's own item array.
TDynamicStringArray ToDynamicStringArray(const QStringList &Items);

// One test: its code selects the item frame and keys the answers.
class TTest
{
public:
    static TTest *Create(const QString &Code, const QString &Title, const QString &Instruction,
                         const QStringList &Items);

    QString Code;
    QString Title;
    TDynamicStringArray Items;
    QString Instruction;
    TTestFrame *Frame = nullptr; // set by the testing window; not owned
};

// One page of tests.
class TTestGroup
{
public:
    static TTestGroup *Create(const QString &Name, const QString &Caption, const QString &Hint);
    void AddTest(TTest *Test);

    QString Name;
    QString Caption;
    QString Hint;
    QList<TTest *> Tests;
};

// One respondent category; appends itself to PositionList when created.
class TPosition
{
public:
    static TPosition *Create(const QString &Name, const QString &AltName);
    void AddGroup(TTestGroup *Group);

    QString Name;
    QString AltName;
    QList<TTestGroup *> Groups;
};

// One respondent's answers to one test. Answers and Variants always have
// the same length, the number of item slots.
class TArtifact
{
public:
    TArtifact(const QString &Code, std::uint8_t Count);

    QString Code;
    QList<std::int32_t> Variants;
    QStringList Answers;
};

// One respondent; owns its artifacts.
class TPerson
{
public:
    // Position is FindPosition(PositionName); none when nothing matches.
    explicit TPerson(const QString &PositionName);
    ~TPerson();
    TPerson(const TPerson &) = delete;
    TPerson &operator=(const TPerson &) = delete;

    // Takes ownership; returns the artifact's 0-based index.
    int AddArtifact(TArtifact *Artifact);

    TPosition *Position = nullptr;
    QList<TArtifact *> Artifacts;
};

// One subject-knowledge question bank; appends itself to SubjectList.
class TSubject
{
public:
    // Items are read as triples (number, text, option count); a trailing
    // incomplete triple is ignored and the count keeps its low 8 bits.
    static TSubject *Create(const QString &Name, const QString &Title, const QStringList &Items,
                            std::uint8_t SingleAnswer, const QString &BankCode);

    QString Name;
    QString Title;
    std::uint8_t SingleAnswer = 0;
    QList<std::int32_t> Numbers;
    QStringList Texts;
    QList<std::uint8_t> ChoiceCounts;
    QString BankCode;
};

// Registries in creation order: the search order of the lookups.
extern QList<TPosition *> PositionList;
extern QList<TSubject *> SubjectList;

// The application icon shared by the windows; empty until the about window
// sets it.
extern QIcon *AppIcon;

// The first category whose name begins with Text or with which Text begins,
// comparing Windows-1251 bytes exactly; nullptr for the empty text or none.
TPosition *FindPosition(const QString &Text);

// The first bank whose name equals Text exactly; nullptr if none.
TSubject *FindSubject(const QString &Text);

// The title of every box of the system: the program file's name without its
// folder, cut at its first ".", every letter after the first in lower case.
QString ApplicationTitle(const QString &ProgramFile);
QString ApplicationTitle();

// A modal Yes/No question with the application's title; true for Yes.
bool AskYesNo(const QString &Question);

// A modal notice with an OK button and the application's title.
void ShowMessage(const QString &Text);

// Empties the registries and releases every catalogue object made so far
// (categories, pages, tests, banks). Run before the catalogue is built and
// once more at exit.
void ResetCatalogue();
