#pragma once

#include <QByteArrayView>

class QTextDocument;

// Reads the RTF subset of the program's rich-text items into a document:
// paragraphs and line breaks, bold, italic, underline, fonts from the font
// table, sizes, \'xx escapes in the document's ANSI code page (Windows-1251
// unless \ansicpg says otherwise) and \u escapes. Pictures, tables and the
// rest are skipped. Returns false, leaving the document empty, when the
// bytes are not RTF.
bool LoadRtf(QTextDocument *Document, QByteArrayView Rtf);
