#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// The generator of variant sets and answer blanks: TMainForm's
// MakeButtonClick, StartWord, TempRtfFileName, WordSetFont and WordTypeLine
// are defined in this unit.

// A failure of the generator's own, with its text for the user.
class EGeneratorError : public std::runtime_error
{
public:
    explicit EGeneratorError(const QString &Text);
    QString Text;
};

// The RTF bytes of a bank text with doubled paragraph marks removed: a
// "\par" goes when, past the blanks and control characters after it, the
// next text is another "\par" followed by a backslash or a blank (a final
// "\par" has nothing after it and does not count).
QByteArray RemoveDoubledParagraphMarks(QByteArray Rtf);

// The bank number drawn for a range text "low-high" as the subject test
// draws it; throws EGeneratorError when the text is not two decimal
// numbers joined by "-".
int DrawVariantNumber(const QString &Range);
