// The word processor of Windows, "Word.Application", driven through its
// automation interface by name. Built on Windows only.

#include "platform/word/WordProcessor.h"

#include <QAxObject>
#include <QDir>
#include <QVariant>

#include <memory>
#include <vector>

namespace {

// The text of the last failure that the automation objects reported.
struct Reports
{
    // Empty means no failure since the last clear; Automation clears it before each operation and
    // reads it right after.
    QString Last;

    // Routes the object's exception signal into Last; the application object and every object
    // handed out by Automation::Sub are watched this way, so a failure in any of them reaches the
    // next Check.
    void Watch(QAxObject *Object)
    {
        // The connection's context is Object itself, so the connection ends when Object is
        // deleted; the lambda keeps a pointer to this Reports, which therefore has to outlive
        // every watched object.
        QObject::connect(Object, &QAxObject::exception, Object,
                         [this](int, const QString &Source, const QString &Description, const QString &) {
                             // Prefers the description and falls back to the source name when no
                             // description came with the failure.
                             Last = Description.isEmpty() ? Source : Description;
                         });
    }
};

using Owned = std::unique_ptr<QAxObject>;

// Turns failures of dynamic calls into exceptions: each operation clears the last report, performs
// the call, then throws EWordError with the report if one arrived during it.
class Automation
{
public:
    explicit Automation(Reports &Errors) : Errors(Errors) {}

    // A sub-object by name, released by the caller.
    Owned Sub(QAxObject *From, const char *Name, const QVariant &A = QVariant(),
              const QVariant &B = QVariant(), const QVariant &C = QVariant())
    {
        // Cleared first so that a report left by an earlier call is not blamed on this one.
        Errors.Last.clear();
        Owned Result(From->querySubObject(Name, A, B, C));
        Check(Name);
        // A null result with no report still throws, so callers never receive an empty Owned.
        if (!Result)
            throw EWordError(QStringLiteral("Word: нет объекта ") + QString::fromLatin1(Name));
        // Detached from From, so its lifetime follows the returned pointer alone; chained
        // temporaries such as Sub(Sub(...).get(), ...) are deleted at the end of the full
        // expression.
        Result->setParent(nullptr);
        // Watched so that failures of later calls on this sub-object also reach Errors.
        Errors.Watch(Result.get());
        return Result;
    }

    QVariant Call(QAxObject *On, const char *Name, const QVariant &A = QVariant(),
                  const QVariant &B = QVariant(), const QVariant &C = QVariant())
    {
        Errors.Last.clear();
        const QVariant Result = On->dynamicCall(Name, A, B, C);
        Check(Name);
        return Result;
    }

    // A dynamic call with a property name and one value writes that property.
    void Set(QAxObject *On, const char *Property, const QVariant &Value)
    {
        Errors.Last.clear();
        On->dynamicCall(Property, Value);
        Check(Property);
    }

    // A dynamic call with only the property name reads it; the caller converts the returned
    // QVariant.
    QVariant Get(QAxObject *On, const char *Property)
    {
        Errors.Last.clear();
        const QVariant Value = On->dynamicCall(Property);
        Check(Property);
        return Value;
    }

private:
    // Name does not appear in the thrown text; only the reported failure does.
    void Check(const char *Name)
    {
        if (!Errors.Last.isEmpty())
            throw EWordError(Errors.Last);
        (void)Name;
    }

    Reports &Errors;
};

// A table kept alive by its owned wrapper; each setter fetches the sub-objects it needs anew and
// releases them when the statement or method ends.
class AxTable final : public WordTable
{
public:
    AxTable(Automation &Com, Owned Table) : Com(Com), Table(std::move(Table)) {}

    void SetRowsLeftIndent(double Points) override
    {
        Com.Set(Com.Sub(Table.get(), "Rows").get(), "LeftIndent", Points);
    }

    void SetColumnWidth(int Column, double Points) override
    {
        const Owned Columns = Com.Sub(Table.get(), "Columns");
        Com.Set(Com.Sub(Columns.get(), "Item(int)", Column).get(), "Width", Points);
    }

    void SetCellText(int Row, int Column, const QString &Text) override
    {
        const Owned Cell = Com.Sub(Table.get(), "Cell(int, int)", Row, Column);
        Com.Set(Com.Sub(Cell.get(), "Range").get(), "Text", Text);
    }

    void SetCellAlignment(int Row, int Column, int Alignment) override
    {
        const Owned Cell = Com.Sub(Table.get(), "Cell(int, int)", Row, Column);
        const Owned Range = Com.Sub(Cell.get(), "Range");
        Com.Set(Com.Sub(Range.get(), "ParagraphFormat").get(), "Alignment", Alignment);
    }

    void MergeCells(int Row, int Column, int ToRow, int ToColumn) override
    {
        const Owned Cell = Com.Sub(Table.get(), "Cell(int, int)", Row, Column);
        const Owned Other = Com.Sub(Table.get(), "Cell(int, int)", ToRow, ToColumn);
        // The second cell travels as a dispatch variant; both cell objects are released when the
        // method returns.
        Com.Call(Cell.get(), "Merge(IDispatch*)", Other->asVariant());
    }

    void SetBorderLineStyle(int Border, int LineStyle) override
    {
        const Owned Borders = Com.Sub(Table.get(), "Borders");
        Com.Set(Com.Sub(Borders.get(), "Item(int)", Border).get(), "LineStyle", LineStyle);
    }

private:
    Automation &Com;
    Owned Table;
};

class AxDocument final : public WordDocument
{
public:
    AxDocument(Automation &Com, Owned Document) : Com(Com), Document(std::move(Document)) {}

    int SectionsCount() override
    {
        // A fresh Sections collection is fetched for each count.
        return Com.Get(Com.Sub(Document.get(), "Sections").get(), "Count").toInt();
    }

    void SelectSection(int Section) override
    {
        const Owned Sections = Com.Sub(Document.get(), "Sections");
        const Owned Item = Com.Sub(Sections.get(), "Item(int)", Section);
        // Selecting the section's Range moves Word's selection there, and the application-level
        // setters act on that selection.
        Com.Call(Com.Sub(Item.get(), "Range").get(), "Select()");
    }

private:
    Automation &Com;
    Owned Document;
};

class AxWord final : public WordApplication
{
public:
    // Errors is declared before Com, so Com binds to a Reports already built; the control is
    // watched before it starts, so a failure while starting is captured.
    AxWord() : Com(Errors)
    {
        Errors.Watch(&Word);
        // Throws with the captured report if there is one, otherwise with a general text.
        if (!Word.setControl(QStringLiteral("Word.Application")) || Word.isNull())
            throw EWordError(Errors.Last.isEmpty() ? QStringLiteral("Не удалось запустить Word.Application")
                                                   : Errors.Last);
    }

    WordDocument *DocumentsAdd() override
    {
        const Owned Collection = Com.Sub(&Word, "Documents");
        // The wrapper stays owned here, so the returned pointer stays valid for as long as this
        // object lives.
        Documents.push_back(std::make_unique<AxDocument>(Com, Com.Sub(Collection.get(), "Add()")));
        return Documents.back().get();
    }

    void SetCheckSpellingAsYouType(bool Check) override
    {
        Com.Set(Com.Sub(&Word, "Options").get(), "CheckSpellingAsYouType", Check);
    }

    void SetCheckGrammarAsYouType(bool Check) override
    {
        Com.Set(Com.Sub(&Word, "Options").get(), "CheckGrammarAsYouType", Check);
    }

    void SetLeftMargin(double Points) override { Com.Set(PageSetup().get(), "LeftMargin", Points); }

    void SetTextColumnsCount(int Count) override
    {
        Com.Call(Com.Sub(PageSetup().get(), "TextColumns").get(), "SetCount(int)", Count);
    }

    void AddTextColumn(double Width, double Spacing, bool EvenlySpaced) override
    {
        const Owned Columns = Com.Sub(PageSetup().get(), "TextColumns");
        // Add goes through Sub because it returns the new column object; that object is released
        // at once, and a missing one throws.
        Com.Sub(Columns.get(), "Add(QVariant, QVariant, QVariant)", Width, Spacing, EvenlySpaced);
    }

    void InsertBreak(int Type) override { Com.Call(Selection().get(), "InsertBreak(QVariant)", Type); }

    void SetFontName(const QString &Name) override { Com.Set(Font().get(), "Name", Name); }
    void SetFontBold(bool On) override { Com.Set(Font().get(), "Bold", On); }
    void SetFontItalic(bool On) override { Com.Set(Font().get(), "Italic", On); }
    void SetFontStrikeThrough(bool On) override { Com.Set(Font().get(), "StrikeThrough", On); }
    void SetFontUnderline(bool On) override { Com.Set(Font().get(), "Underline", On); }
    void SetFontSize(double Points) override { Com.Set(Font().get(), "Size", Points); }

    void SetSpaceBefore(double Points) override { Com.Set(ParagraphFormat().get(), "SpaceBefore", Points); }
    void SetSpaceAfter(double Points) override { Com.Set(ParagraphFormat().get(), "SpaceAfter", Points); }
    void SetAlignment(int Alignment) override { Com.Set(ParagraphFormat().get(), "Alignment", Alignment); }

    void TypeText(const QString &Text) override
    {
        Com.Call(Selection().get(), "TypeText(const QString&)", Text);
    }
    void TypeParagraph() override { Com.Call(Selection().get(), "TypeParagraph()"); }

    void InsertFile(const QString &Path) override
    {
        // Word receives the path with the platform's separators.
        Com.Call(Selection().get(), "InsertFile(const QString&)", QDir::toNativeSeparators(Path));
    }

    WordTable *AddTable(int Rows, int Columns) override
    {
        // The table goes into the active document, at the range of the current selection.
        const Owned Document = Com.Sub(&Word, "ActiveDocument");
        const Owned Tables = Com.Sub(Document.get(), "Tables");
        const Owned Range = Com.Sub(Selection().get(), "Range");
        TableObjects.push_back(std::make_unique<AxTable>(
            Com, Com.Sub(Tables.get(), "Add(IDispatch*, int, int)", Range->asVariant(), Rows, Columns)));
        // Owned like the documents; the returned pointer lives as long as this object.
        return TableObjects.back().get();
    }

    void MoveEnd(int Unit) override { Com.Call(Selection().get(), "MoveEnd(QVariant)", Unit); }
    // The selection's end as a character position.
    int SelectionEnd() override { return Com.Get(Selection().get(), "End").toInt(); }
    void SetSelectionStart(int Position) override { Com.Set(Selection().get(), "Start", Position); }

    void SetVisible(bool Visible) override { Com.Set(&Word, "Visible", Visible); }

private:
    // Each helper queries Selection afresh, so a setting applies to whatever is selected at the
    // time of the call, after any earlier SelectSection, MoveEnd or SetSelectionStart.
    Owned Selection() { return Com.Sub(&Word, "Selection"); }
    Owned PageSetup() { return Com.Sub(Selection().get(), "PageSetup"); }
    Owned Font() { return Com.Sub(Selection().get(), "Font"); }
    Owned ParagraphFormat() { return Com.Sub(Selection().get(), "ParagraphFormat"); }

    // Declared first so it is destroyed last, after every object whose exception signal it
    // watches.
    Reports Errors;
    QAxObject Word;
    Automation Com;
    // Released before the application object.
    std::vector<std::unique_ptr<AxDocument>> Documents;
    // Also released before Word, since members are destroyed in reverse order of declaration.
    std::vector<std::unique_ptr<AxTable>> TableObjects;
};

} // namespace

// Throws EWordError when Word.Application cannot be started.
std::unique_ptr<WordApplication> StartWordApplication()
{
    return std::make_unique<AxWord>();
}
