/*
 * Gives the error its text as both QString and standard message, and anchors the interfaces'
 * destructors.
 */
#include "platform/word/WordProcessor.h"

EWordError::EWordError(const QString &Text) : std::runtime_error(Text.toStdString()), Text(Text) {}

WordTable::~WordTable() = default;
WordDocument::~WordDocument() = default;
WordApplication::~WordApplication() = default;
