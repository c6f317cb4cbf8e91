#pragma once

#include <QString>

#include <span>

class QWidget;
class TTestFrame;
struct QMetaObject;

// One row of the frame table: which frame a test code gets. What a frame
// needs to know of its own kind comes with its layout (LayoutTable.h).
struct TFrameKind
{
    enum TMatch
    {
        WholeCode, // the test code equals Code
        CodePrefix // the test code begins with Code
    };

    const char16_t *Code;
    TMatch Match;
    TTestFrame *(*Maker)(QWidget *Owner); // makes the kind's frame
    const QMetaObject *Class;             // the class Maker makes
};

// The frame table, in the order in which codes are compared.
std::span<const TFrameKind> FrameKinds();

// The first row that matches Code, or nullptr.
const TFrameKind *FindFrameKind(const QString &Code);

// The item frame for a test code, made hidden with the given owner and
// parent, or nullptr when no frame kind is known for the code. Codes are
// compared exactly and case-sensitively in a fixed order; a code that begins
// with "Subject" selects the subject frame.
TTestFrame *CreateTestFrame(const QString &Code, QWidget *Owner);
