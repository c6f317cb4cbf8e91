/*
 * A test double for item frames. Make stands in as the frame factory, and each override calls the
 * base operation and then appends a line to the shared static Log. Log and UnknownCodes are shared
 * by every FakeFrame, so a test must clear them between runs.
 */
#include "support/FakeFrame.h"

#include "model/Commons.h"

QStringList FakeFrame::Log;
QStringList FakeFrame::UnknownCodes;

FakeFrame::FakeFrame(QWidget *Owner) : TTestFrame(Owner)
{
    setObjectName(QStringLiteral("FakeFrame"));
    resize(900, 500);
}

TTestFrame *FakeFrame::Make(const QString &Code, QWidget *Owner)
{
    // A listed code yields no frame, which lets a test act out a code the factory does not know.
    if (UnknownCodes.contains(Code))
        return nullptr;
    auto *Frame = new FakeFrame(Owner);
    // Frames start hidden, so the first Show entry records whether the caller showed the frame
    // before ShowTask.
    Frame->hide();
    return Frame;
}

void FakeFrame::Prepare()
{
    Log.append(QStringLiteral("Prepare ") + Test->Code);
    // The test's item count is passed to EnsureArtifact, giving one answer slot per item.
    EnsureArtifact(static_cast<int>(Test->Items.size()));
}

void FakeFrame::StoreAnswer(int TaskIndex)
{
    // The base call runs first, so the log line is written only after the answer has been stored.
    TTestFrame::StoreAnswer(TaskIndex);
    Log.append(QStringLiteral("Store %1 %2").arg(Test->Code).arg(TaskIndex));
}

void FakeFrame::ShowTask(int TaskIndex)
{
    TTestFrame::ShowTask(TaskIndex);
    // The hidden state is read after TTestFrame::ShowTask has returned.
    Log.append(QStringLiteral("Show %1 %2 %3")
                   .arg(Test->Code)
                   .arg(TaskIndex)
                   .arg(isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown")));
}

void FakeFrame::AfterShow()
{
    TTestFrame::AfterShow();
    Log.append(QStringLiteral("After ") + Test->Code);
}
