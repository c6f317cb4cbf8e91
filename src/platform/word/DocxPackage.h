#pragma once

#include <QByteArray>

struct DocxStory;

// The document's story as the bytes of a .docx file: a zip package holding the
// WordprocessingML parts (document, styles, settings and their relations).
// With the checks off, the document asks not to mark spelling and grammar.
// Throws EWordError when the package cannot be built.
QByteArray DocxPackage(const DocxStory &Document, bool CheckSpelling, bool CheckGrammar);
