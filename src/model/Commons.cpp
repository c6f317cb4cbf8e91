/*
 * Holds the catalogue's object model and registries. Each Create makes an object owned by a
 * per-type store and returns a raw pointer that categories, pages and registries share. Categories
 * and banks also append themselves to PositionList and SubjectList, which the lookups search in
 * creation order. ResetCatalogue empties registries and stores, after which every pointer handed
 * out is gone. Respondents and their artifacts lie outside the stores, and each TPerson deletes
 * its own artifacts.
 */
#include "model/Commons.h"

#include "platform/core/Ansi.h"
#include "platform/core/Dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

QList<TPosition *> PositionList;
QList<TSubject *> SubjectList;
QIcon *AppIcon = nullptr;

namespace {

// The catalogue lives for the whole run; this store only makes its release
// at exit explicit, so that no object is left unreachable.
template <class T> std::vector<std::unique_ptr<T>> &Store()
{
    // There is one store per type, made on first use. Objects keep their addresses when the vector
    // grows, since only the unique_ptrs move.
    static std::vector<std::unique_ptr<T>> Objects;
    return Objects;
}

template <class T> T *Keep(std::unique_ptr<T> Object)
{
    T *Raw = Object.get();
    Store<T>().push_back(std::move(Object));
    return Raw;
}

} // namespace

TDynamicStringArray ToDynamicStringArray(const QStringList &Items)
{
    TDynamicStringArray Copy;
    Copy.reserve(Items.size());
    for (const QString &Item : Items)
        Copy.append(Item);
    return Copy;
}

TTest *TTest::Create(const QString &Code, const QString &Title, const QString &Instruction,
                     const QStringList &Items)
{
    auto Test = std::make_unique<TTest>();
    Test->Code = Code;
    Test->Title = Title;
    Test->Instruction = Instruction;
    Test->Items = ToDynamicStringArray(Items);
    return Keep(std::move(Test));
}

TTestGroup *TTestGroup::Create(const QString &Name, const QString &Caption, const QString &Hint)
{
    auto Group = std::make_unique<TTestGroup>();
    Group->Name = Name;
    Group->Caption = Caption;
    Group->Hint = Hint;
    return Keep(std::move(Group));
}

void TTestGroup::AddTest(TTest *Test)
{
    Tests.append(Test);
}

TPosition *TPosition::Create(const QString &Name, const QString &AltName)
{
    auto Position = std::make_unique<TPosition>();
    Position->Name = Name;
    Position->AltName = AltName;
    TPosition *Raw = Keep(std::move(Position));
    PositionList.append(Raw);
    return Raw;
}

void TPosition::AddGroup(TTestGroup *Group)
{
    Groups.append(Group);
}

// A Count of 5 gives five zero variants and five empty answers, so the two lists keep the same
// length.
TArtifact::TArtifact(const QString &Code, std::uint8_t Count) : Code(Code), Variants(Count, 0)
{
    Answers.resize(Count);
}

TPerson::TPerson(const QString &PositionName) : Position(FindPosition(PositionName)) {}

TPerson::~TPerson()
{
    qDeleteAll(Artifacts);
}

int TPerson::AddArtifact(TArtifact *Artifact)
{
    Artifacts.append(Artifact);
    return static_cast<int>(Artifacts.size() - 1);
}

TSubject *TSubject::Create(const QString &Name, const QString &Title, const QStringList &Items,
                           std::uint8_t SingleAnswer, const QString &BankCode)
{
    auto Subject = std::make_unique<TSubject>();
    // Only whole triples are read: 7 items give 2 triples and the seventh is dropped. A count of
    // 300 keeps its low byte, 44, and a text that is no number reads as 0.
    const qsizetype Count = Items.size() / 3;
    Subject->Numbers.reserve(Count);
    Subject->Texts.reserve(Count);
    Subject->ChoiceCounts.reserve(Count);
    for (qsizetype k = 0; k < Count; ++k) {
        Subject->Numbers.append(Items.at(3 * k).toInt());
        Subject->Texts.append(Items.at(3 * k + 1));
        Subject->ChoiceCounts.append(static_cast<std::uint8_t>(Items.at(3 * k + 2).toInt() & 0xFF));
    }
    Subject->Name = Name;
    Subject->Title = Title;
    Subject->SingleAnswer = SingleAnswer;
    Subject->BankCode = BankCode;
    TSubject *Raw = Keep(std::move(Subject));
    SubjectList.append(Raw);
    return Raw;
}

TPosition *FindPosition(const QString &Text)
{
    // The empty text is a prefix of every name and would match the first category, so it matches
    // none. Empty names are skipped for the same reason.
    if (Text.isEmpty())
        return nullptr;
    const QByteArray Wanted = ToAnsi(Text);
    for (TPosition *Position : std::as_const(PositionList)) {
        if (Position->Name.isEmpty())
            continue;
        const QByteArray Name = ToAnsi(Position->Name);
        // The prefix test runs both ways. A stored name that continues past the wanted text
        // matches, and so does a wanted text that continues past a whole stored name.
        if (Name.startsWith(Wanted) || Wanted.startsWith(Name))
            return Position;
    }
    return nullptr;
}

TSubject *FindSubject(const QString &Text)
{
    for (TSubject *Subject : std::as_const(SubjectList)) {
        if (Subject->Name == Text)
            return Subject;
    }
    return nullptr;
}

QString ApplicationTitle(const QString &ProgramFile)
{
    QString Name = ProgramFile;
    // Either separator counts. With none, the index is -1 and mid(0) keeps the whole name.
    // "C:\Apps\LUMERA.EXE" gives "LUMERA", and then "Lumera".
    const qsizetype Slash = std::max(Name.lastIndexOf(u'/'), Name.lastIndexOf(u'\\'));
    Name = Name.mid(Slash + 1);
    const qsizetype Dot = Name.indexOf(u'.');
    if (Dot >= 0)
        Name.truncate(Dot);
    if (Name.size() > 1)
        Name = Name.left(1) + Name.mid(1).toLower();
    return Name;
}

QString ApplicationTitle()
{
    const QString File = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return ApplicationTitle(File);
}

bool AskYesNo(const QString &Question)
{
    return Dialogs().AskYesNo(ApplicationTitle(), Question);
}

void ShowMessage(const QString &Text)
{
    Dialogs().ShowMessage(ApplicationTitle(), Text);
}

void ResetCatalogue()
{
    // The registries are emptied before the stores, so they never hold pointers to freed objects.
    PositionList.clear();
    SubjectList.clear();
    Store<TTest>().clear();
    Store<TTestGroup>().clear();
    Store<TPosition>().clear();
    Store<TSubject>().clear();
}
