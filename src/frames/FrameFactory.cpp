/*
 * Maps a test code to the frame class that shows its items. Each table row carries the code, how
 * it is compared, a function that constructs the frame and the class's meta-object. FindFrameKind
 * scans the rows in order and returns the first match. CreateTestFrame uses that row's maker and
 * hands back the new frame hidden.
 */
#include "frames/FrameFactory.h"

#include "frames/Test39.h"
#include "frames/TestBaseFrame.h"
#include "frames/TestInt.h"
#include "frames/TestMSD.h"
#include "frames/TestOVRP.h"
#include "frames/TestOurClass.h"
#include "frames/TestPsychology1.h"
#include "frames/TestPsychology2.h"
#include "frames/TestPsychology3.h"
#include "frames/TestShtur1.h"
#include "frames/TestShtur2.h"
#include "frames/TestShtur3.h"
#include "frames/TestShtur4.h"
#include "frames/TestShtur6.h"
#include "frames/TestSubject.h"
#include "frames/TestWhoIsBetter1.h"
#include "frames/TestWhoIsBetter2.h"

namespace {

// One instantiation per frame class yields a plain function pointer, which is what the Maker field
// holds.
template <class Frame> TTestFrame *Make(QWidget *Owner)
{
    return new Frame(Owner);
}

// Matching defaults to the whole code; only the final "Subject" row asks for a prefix.
template <class Frame>
constexpr TFrameKind Kind(const char16_t *Code, TFrameKind::TMatch Match = TFrameKind::WholeCode)
{
    return {Code, Match, Make<Frame>, &Frame::staticMetaObject};
}

// In the order in which codes are compared; the first match decides.
const TFrameKind FrameTable[] = {
    Kind<TSubjectFrame>(u"Subject"),
    Kind<TIntFrame>(u"Int"),
    Kind<TWhoIsBetter1Frame>(u"Who is better 1"),
    Kind<TWhoIsBetter2Frame>(u"Who is better 2"),
    Kind<TOVRPFrame>(u"OVRP"),
    Kind<TTest39Frame>(u"Test39"),
    Kind<TMSDFrame>(u"MSD"),
    Kind<TPsychology1Frame>(u"Psychology 1"),
    Kind<TPsychology2Frame>(u"Psychology 2"),
    Kind<TPsychology3Frame>(u"Psychology3"),
    Kind<TShtur1Frame>(u"Shtur1"),
    Kind<TShtur2Frame>(u"Shtur2"),
    Kind<TShtur3Frame>(u"Shtur3"),
    Kind<TShtur4Frame>(u"Shtur4"),
    Kind<TShtur6Frame>(u"Shtur6"),
    Kind<TOurClassFrame>(u"Our class"),
    Kind<TSubjectFrame>(u"Subject", TFrameKind::CodePrefix),
};

} // namespace

std::span<const TFrameKind> FrameKinds()
{
    return FrameTable;
}

const TFrameKind *FindFrameKind(const QString &Code)
{
    for (const TFrameKind &Row : FrameTable) {
        const QStringView RowCode(Row.Code);
        // Both comparisons are case-sensitive. "Subject" matches the first row exactly, while
        // "Subject 2" fails every whole-code row and is caught only by the final prefix row.
        if (Row.Match == TFrameKind::WholeCode ? Code == RowCode : Code.startsWith(RowCode))
            return &Row;
    }
    return nullptr;
}

TTestFrame *CreateTestFrame(const QString &Code, QWidget *Owner)
{
    const TFrameKind *Row = FindFrameKind(Code);
    if (!Row)
        return nullptr;
    // Every row is built by Kind, so Maker is never null once a row is found.
    TTestFrame *Frame = Row->Maker(Owner);
    // The frame stays hidden until its owner decides to show it.
    Frame->hide();
    return Frame;
}
