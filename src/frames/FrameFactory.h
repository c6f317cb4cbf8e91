#pragma once

#include <QString>

class QWidget;
class TTestFrame;

// The item frame for a test code, made hidden with the given owner and
// parent, or nullptr when no frame kind is known for the code. Codes are
// compared exactly and case-sensitively in a fixed order; a code that begins
// with "Subject" selects the subject frame.
TTestFrame *CreateTestFrame(const QString &Code, QWidget *Owner);
