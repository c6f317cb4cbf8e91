#pragma once

#include "platform/word/WordProcessor.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The document model of the .docx backend: formats, paragraphs, tables and
// sections, as the backend builds them and the package writer writes them.

struct DocxCharFormat
{
    QString Font = QStringLiteral("Times New Roman");
    double Size = 12;
    bool Bold = false;
    bool Italic = false;
    bool StrikeThrough = false;
    bool Underline = false;

    bool operator==(const DocxCharFormat &) const = default;
};

struct DocxRun
{
    enum class Kind
    {
        Text,
        PageBreak,
        ColumnBreak,
    };
    Kind What = Kind::Text;
    QString Text;
    DocxCharFormat Format;
};

struct DocxParagraph
{
    QList<DocxRun> Runs;
    int Alignment = WordCode::AlignLeft;
    double SpaceBefore = 0;
    double SpaceAfter = 0;
    DocxCharFormat Mark;  // the paragraph mark's format: an empty line's height
    int EndsSection = -1; // index of the section this paragraph closes; -1: none

    bool IsEmpty() const { return Runs.isEmpty(); }
};

struct DocxCell
{
    QStringList Paragraphs = {QString()};
    int Span = 1; // grid columns covered
    int Alignment = WordCode::AlignLeft;
    DocxCharFormat Format;
};

struct DocxTable
{
    QList<QList<DocxCell>> Rows;
    QList<double> ColumnWidths; // grid columns, points
    double LeftIndent = 0;
    // Line style of top, left, bottom, right, inner horizontal, inner
    // vertical (border codes -1 to -6).
    std::array<int, 6> Borders = {};
};

struct DocxColumn
{
    double Width = 0;
    double SpaceAfter = 0;
};

struct DocxSection
{
    // A4 with the margins of a new Russian-locale document.
    double PageWidth = 595.3;
    double PageHeight = 841.9;
    double TopMargin = 56.7;
    double BottomMargin = 56.7;
    double LeftMargin = 85.05;
    double RightMargin = 42.55;
    QList<DocxColumn> Columns; // empty: one column over the text width
    bool EvenlySpaced = true;

    double TextWidth() const { return PageWidth - LeftMargin - RightMargin; }
};

struct DocxBlock
{
    // A paragraph, or the table of that index when Table >= 0.
    DocxParagraph Paragraph;
    int Table = -1;
};

// A document's story: paragraphs and tables, cut into sections.
struct DocxStory
{
    QList<DocxBlock> Blocks; // never empty; the last is a paragraph
    std::vector<DocxTable> Tables;
    QList<DocxSection> Sections; // never empty; the last holds the end
};
