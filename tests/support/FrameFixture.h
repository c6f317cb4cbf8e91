#pragma once

#include "model/Commons.h"

#include <QStringList>
#include <QWidget>

class TTestFrame;

// Frames made by test code on a shown host in the testing window's font,
// for a respondent without a category. The tests made for them stay in the
// catalogue's store until ResetCatalogue.
class FrameFixture
{
public:
    FrameFixture();
    ~FrameFixture();
    FrameFixture(const FrameFixture &) = delete;
    FrameFixture &operator=(const FrameFixture &) = delete;

    // The frame for Code, prepared for a new test of these items, shown.
    TTestFrame *Make(const QString &Code, const QStringList &Items, const QString &Instruction = QString());
    // The frame for an existing test, prepared and shown.
    TTestFrame *Make(TTest *Test);

    QWidget Host;
    TPerson Person{QString()};
};
