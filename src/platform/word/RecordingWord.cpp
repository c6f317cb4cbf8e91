/*
 * Implements the recording word processor: each operation builds one line in the automation
 * interface's terms and passes it to Record, which either appends it to Log or throws when FailOn
 * matches. Documents and tables are small recording objects that keep a reference to the recorder
 * and log through the same Record, so their lines fall into Log in call order, interleaved with
 * the application's own. They are named by creation count (Document1, Table1) and owned by the
 * recorder's vectors. SectionsCount and SelectionEnd answer from the recorder's shared state:
 * SectionBreaks and the size of Log.
 */
#include "platform/word/RecordingWord.h"

#include <QFile>

namespace {

// Writes a boolean the way the interface spells it.
QString Flag(bool On)
{
    return On ? QStringLiteral("True") : QStringLiteral("False");
}

// Cell("Table1", 2, 3) gives "Table1.Cell(2, 3)". It is the prefix of every cell operation and
// both ends of a merge.
QString Cell(const QString &Table, int Row, int Column)
{
    return QStringLiteral("%1.Cell(%2, %3)").arg(Table).arg(Row).arg(Column);
}

class RecordingDocument final : public WordDocument
{
public:
    RecordingDocument(RecordingWord &Word, QString Name) : Word(Word), Name(std::move(Name)) {}

    int SectionsCount() override
    {
        // Only next-page section breaks raise SectionBreaks, so two of them give 3, while page and
        // column breaks leave the count alone.
        const int Count = Word.SectionBreaks + 1;
        Word.Record(QStringLiteral("%1.Sections.Count -> %2").arg(Name).arg(Count));
        return Count;
    }

    void SelectSection(int Section) override
    {
        // Records any Section number as given and changes no state.
        Word.Record(QStringLiteral("%1.Sections.Item(%2).Range.Select").arg(Name).arg(Section));
    }

private:
    RecordingWord &Word;
    QString Name;
};

class RecordingTable final : public WordTable
{
public:
    RecordingTable(RecordingWord &Word, QString Name) : Word(Word), Name(std::move(Name)) {}

    void SetRowsLeftIndent(double Points) override
    {
        // The two-argument arg fills %1 and %2 in one pass, so a '%' inside Name cannot be
        // substituted again.
        Word.Record(QStringLiteral("%1.Rows.LeftIndent = %2").arg(Name, RecordingWord::Number(Points)));
    }

    void SetColumnWidth(int Column, double Points) override
    {
        Word.Record(QStringLiteral("%1.Columns.Item(%2).Width = %3")
                        .arg(Name)
                        .arg(Column)
                        .arg(RecordingWord::Number(Points)));
    }

    void SetCellText(int Row, int Column, const QString &Text) override
    {
        Word.Record(Cell(Name, Row, Column) + QStringLiteral(".Range.Text = ") + RecordingWord::Quoted(Text));
    }

    void SetCellAlignment(int Row, int Column, int Alignment) override
    {
        Word.Record(Cell(Name, Row, Column) +
                    QStringLiteral(".Range.ParagraphFormat.Alignment = %1").arg(Alignment));
    }

    void MergeCells(int Row, int Column, int ToRow, int ToColumn) override
    {
        // MergeCells(1, 3, 1, 6) on Table1 records "Table1.Cell(1, 3).Merge(Table1.Cell(1, 6))".
        Word.Record(Cell(Name, Row, Column) + QStringLiteral(".Merge(") + Cell(Name, ToRow, ToColumn) + u')');
    }

    void SetBorderLineStyle(int Border, int LineStyle) override
    {
        Word.Record(
            QStringLiteral("%1.Borders.Item(%2).LineStyle = %3").arg(Name).arg(Border).arg(LineStyle));
    }

private:
    RecordingWord &Word;
    QString Name;
};

} // namespace

RecordingWord::RecordingWord() = default;
RecordingWord::~RecordingWord() = default;

void RecordingWord::Record(const QString &Line)
{
    // The check comes before the append, so a failed operation leaves no line while earlier lines
    // stay. An empty FailOn is skipped explicitly, because every line starts with the empty
    // string.
    if (!FailOn.isEmpty() && Line.startsWith(FailOn))
        throw EWordError(FailText);
    Log << Line;
}

QString RecordingWord::Quoted(const QString &Text)
{
    // Backslash is escaped along with the quote so every escape reads one way back: a"b followed
    // by CR becomes "a\"b\r". Other characters, non-ASCII included, pass unchanged.
    QString Result = QStringLiteral("\"");
    for (const QChar C : Text) {
        if (C == u'\r')
            Result += QStringLiteral("\\r");
        else if (C == u'\n')
            Result += QStringLiteral("\\n");
        else if (C == u'\\' || C == u'"')
            Result += u'\\' + QString(C);
        else
            Result += C;
    }
    return Result + u'"';
}

QString RecordingWord::Number(double Value)
{
    // Ten significant digits in 'g' form drop trailing zeros: 72 gives "72" and 12.5 gives "12.5".
    return QString::number(Value, 'g', 10);
}

WordDocument *RecordingWord::DocumentsAdd()
{
    // The name comes from the count before the push, so the first is Document1. Record runs before
    // push_back, so a failing call adds no document and the numbering stays put.
    const QString Name = QStringLiteral("Document%1").arg(Documents.size() + 1);
    Record(QStringLiteral("Documents.Add -> ") + Name);
    Documents.push_back(std::make_unique<RecordingDocument>(*this, Name));
    return Documents.back().get();
}

void RecordingWord::SetCheckSpellingAsYouType(bool Check)
{
    Record(QStringLiteral("Options.CheckSpellingAsYouType = ") + Flag(Check));
}

void RecordingWord::SetCheckGrammarAsYouType(bool Check)
{
    Record(QStringLiteral("Options.CheckGrammarAsYouType = ") + Flag(Check));
}

void RecordingWord::SetLeftMargin(double Points)
{
    Record(QStringLiteral("Selection.PageSetup.LeftMargin = ") + Number(Points));
}

void RecordingWord::SetTextColumnsCount(int Count)
{
    Record(QStringLiteral("Selection.PageSetup.TextColumns.SetCount(%1)").arg(Count));
}

void RecordingWord::AddTextColumn(double Width, double Spacing, bool EvenlySpaced)
{
    Record(QStringLiteral("Selection.PageSetup.TextColumns.Add(%1, %2, %3)")
               .arg(Number(Width), Number(Spacing), Flag(EvenlySpaced)));
}

void RecordingWord::InsertBreak(int Type)
{
    Record(QStringLiteral("Selection.InsertBreak(%1)").arg(Type));
    // Counted only after Record succeeds, so a failed break does not raise Sections.Count.
    if (Type == WordCode::SectionBreakNextPage)
        ++SectionBreaks;
}

void RecordingWord::SetFontName(const QString &Name)
{
    Record(QStringLiteral("Selection.Font.Name = ") + Quoted(Name));
}

void RecordingWord::SetFontBold(bool On)
{
    Record(QStringLiteral("Selection.Font.Bold = ") + Flag(On));
}

void RecordingWord::SetFontItalic(bool On)
{
    Record(QStringLiteral("Selection.Font.Italic = ") + Flag(On));
}

void RecordingWord::SetFontStrikeThrough(bool On)
{
    Record(QStringLiteral("Selection.Font.StrikeThrough = ") + Flag(On));
}

void RecordingWord::SetFontUnderline(bool On)
{
    Record(QStringLiteral("Selection.Font.Underline = ") + Flag(On));
}

void RecordingWord::SetFontSize(double Points)
{
    Record(QStringLiteral("Selection.Font.Size = ") + Number(Points));
}

void RecordingWord::SetSpaceBefore(double Points)
{
    Record(QStringLiteral("Selection.ParagraphFormat.SpaceBefore = ") + Number(Points));
}

void RecordingWord::SetSpaceAfter(double Points)
{
    Record(QStringLiteral("Selection.ParagraphFormat.SpaceAfter = ") + Number(Points));
}

void RecordingWord::SetAlignment(int Alignment)
{
    Record(QStringLiteral("Selection.ParagraphFormat.Alignment = %1").arg(Alignment));
}

void RecordingWord::TypeText(const QString &Text)
{
    Record(QStringLiteral("Selection.TypeText(%1)").arg(Quoted(Text)));
}

void RecordingWord::TypeParagraph()
{
    Record(QStringLiteral("Selection.TypeParagraph"));
}

void RecordingWord::InsertFile(const QString &Path)
{
    // The file is opened before anything is recorded. When it cannot be opened, the bare line is
    // still logged and the call throws "Cannot open" with the path. When it can, the whole file is
    // read and each byte becomes one Latin-1 character.
    const QString Line = QStringLiteral("Selection.InsertFile(%1)").arg(Quoted(Path));
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) {
        Record(Line);
        throw EWordError(QStringLiteral("Cannot open ") + Path);
    }
    Record(Line + QStringLiteral(" <- ") + Quoted(QString::fromLatin1(File.readAll())));
}

WordTable *RecordingWord::AddTable(int Rows, int Columns)
{
    // Tables are numbered across all documents, since one vector holds them all.
    const QString Name = QStringLiteral("Table%1").arg(Tables.size() + 1);
    Record(QStringLiteral("ActiveDocument.Tables.Add(Selection.Range, %1, %2) -> %3")
               .arg(Rows)
               .arg(Columns)
               .arg(Name));
    Tables.push_back(std::make_unique<RecordingTable>(*this, Name));
    return Tables.back().get();
}

void RecordingWord::MoveEnd(int Unit)
{
    Record(QStringLiteral("Selection.MoveEnd(%1)").arg(Unit));
}

int RecordingWord::SelectionEnd()
{
    // The position is the number of lines before this one: with 5 lines logged it returns 5 and
    // records "Selection.End -> 5".
    const int Position = static_cast<int>(Log.size());
    Record(QStringLiteral("Selection.End -> %1").arg(Position));
    return Position;
}

void RecordingWord::SetSelectionStart(int Position)
{
    // Only recorded; it does not change what SelectionEnd returns later.
    Record(QStringLiteral("Selection.Start = %1").arg(Position));
}

void RecordingWord::SetVisible(bool Visible)
{
    Record(QStringLiteral("Visible = ") + Flag(Visible));
}
