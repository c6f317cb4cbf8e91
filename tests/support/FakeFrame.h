#pragma once

#include "frames/TestBaseFrame.h"

#include <QStringList>

// An item frame for any test code, one answer slot per item string, that
// records every call of the four operations in Log:
// "Prepare <code>", "Store <code> <index>", "Show <code> <index> hidden|shown"
// (whether the frame was hidden at the call) and "After <code>".
class FakeFrame : public TTestFrame
{
    Q_OBJECT

public:
    explicit FakeFrame(QWidget *Owner);

    // The testing window's frame maker: a FakeFrame for every code except
    // those in UnknownCodes.
    static TTestFrame *Make(const QString &Code, QWidget *Owner);

    static QStringList Log;
    static QStringList UnknownCodes;

    void Prepare() override;
    void StoreAnswer(int TaskIndex) override;
    void ShowTask(int TaskIndex) override;
    void AfterShow() override;
};
