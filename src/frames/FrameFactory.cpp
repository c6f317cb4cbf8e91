#include "frames/FrameFactory.h"

#include "frames/Test39.h"
#include "frames/TestBaseFrame.h"
#include "frames/TestMSD.h"
#include "frames/TestOVRP.h"
#include "frames/TestOurClass.h"
#include "frames/TestPsychology1.h"
#include "frames/TestSubject.h"
#include "frames/TestWhoIsBetter1.h"
#include "frames/TestWhoIsBetter2.h"

namespace {

using FrameMaker = TTestFrame *(*)(QWidget *Owner);

template <class Frame> TTestFrame *Make(QWidget *Owner)
{
    return new Frame(Owner);
}

struct FrameRow
{
    const char16_t *Code;
    FrameMaker Maker; // nullptr: the kind is not available in this build
};

// In the order in which codes are compared; the first match decides.
const FrameRow FrameTable[] = {
    {u"Subject", Make<TSubjectFrame>},
    {u"Int", nullptr},
    {u"Who is better 1", Make<TWhoIsBetter1Frame>},
    {u"Who is better 2", Make<TWhoIsBetter2Frame>},
    {u"OVRP", Make<TOVRPFrame>},
    {u"Test39", Make<TTest39Frame>},
    {u"MSD", Make<TMSDFrame>},
    {u"Psychology 1", Make<TPsychology1Frame>},
    {u"Psychology 2", nullptr},
    {u"Psychology3", nullptr},
    {u"Shtur1", nullptr},
    {u"Shtur2", nullptr},
    {u"Shtur3", nullptr},
    {u"Shtur4", nullptr},
    {u"Shtur6", nullptr},
    {u"Our class", Make<TOurClassFrame>},
};

// Any other code that begins with this selects the subject frame.
const FrameMaker SubjectPrefixMaker = Make<TSubjectFrame>;

} // namespace

TTestFrame *CreateTestFrame(const QString &Code, QWidget *Owner)
{
    FrameMaker Maker = nullptr;
    bool Matched = false;
    for (const FrameRow &Row : FrameTable) {
        if (Code == QStringView(Row.Code)) {
            Maker = Row.Maker;
            Matched = true;
            break;
        }
    }
    if (!Matched && Code.startsWith(QStringLiteral("Subject")))
        Maker = SubjectPrefixMaker;
    if (!Maker)
        return nullptr;
    TTestFrame *Frame = Maker(Owner);
    Frame->hide();
    return Frame;
}
