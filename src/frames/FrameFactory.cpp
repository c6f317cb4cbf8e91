#include "frames/FrameFactory.h"

#include "frames/TestBaseFrame.h"
#include "frames/TestSubject.h"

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
    {u"Who is better 1", nullptr},
    {u"Who is better 2", nullptr},
    {u"OVRP", nullptr},
    {u"Test39", nullptr},
    {u"MSD", nullptr},
    {u"Psychology 1", nullptr},
    {u"Psychology 2", nullptr},
    {u"Psychology3", nullptr},
    {u"Shtur1", nullptr},
    {u"Shtur2", nullptr},
    {u"Shtur3", nullptr},
    {u"Shtur4", nullptr},
    {u"Shtur6", nullptr},
    {u"Our class", nullptr},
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
