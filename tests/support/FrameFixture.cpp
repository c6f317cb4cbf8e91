/*
 * Gives tests real test frames on a visible host widget. The constructor sets the host's font and
 * size. Make builds a frame through the frame factory, wires in the fixture's person and the test,
 * prepares it, and waits until the host is on screen. The destructor deletes every frame the
 * fixture made.
 */
#include "support/FrameFixture.h"

#include "frames/FrameFactory.h"
#include "frames/TestBaseFrame.h"
#include "platform/widgets/Forms.h"

#include <QTest>

FrameFixture::FrameFixture()
{
    Host.setFont(FormFont(16));
    Host.resize(960, 660);
}

FrameFixture::~FrameFixture()
{
    // Frames hold a pointer to Person. Deleting them here, before the members are destroyed, means
    // no frame outlives it.
    qDeleteAll(Host.findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

TTestFrame *FrameFixture::Make(const QString &Code, const QStringList &Items, const QString &Instruction)
{
    // The code also serves as the test's title.
    return Make(TTest::Create(Code, Code, Instruction, Items));
}

TTestFrame *FrameFixture::Make(TTest *Test)
{
    TTestFrame *Frame = CreateTestFrame(Test->Code, &Host);
    // The factory returns null for a code it does not know.
    if (!Frame)
        return nullptr;
    Frame->move(14, 35);
    // Person and Test must be set before Prepare, which reads them.
    Frame->Person = &Person;
    Frame->Test = Test;
    Frame->Prepare();
    Frame->show();
    Host.show();
    // If the window is never exposed this returns null. The frame stays a child of Host and is
    // deleted by the destructor.
    if (!QTest::qWaitForWindowExposed(&Host))
        return nullptr;
    return Frame;
}
