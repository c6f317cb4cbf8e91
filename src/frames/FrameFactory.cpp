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

template <class Frame> TTestFrame *Make(QWidget *Owner)
{
    return new Frame(Owner);
}

template <class Frame>
constexpr TFrameKind Kind(const char16_t *Code, int StringsPerItem, const char16_t *AnswerStart,
                          TFrameKind::TMatch Match = TFrameKind::WholeCode)
{
    return {Code, Match, Make<Frame>, &Frame::staticMetaObject, StringsPerItem, AnswerStart};
}

constexpr TFrameKind NotBuilt(const char16_t *Code, int StringsPerItem)
{
    return {Code, TFrameKind::WholeCode, nullptr, nullptr, StringsPerItem, nullptr};
}

// In the order in which codes are compared; the first match decides.
const TFrameKind FrameTable[] = {
    Kind<TSubjectFrame>(u"Subject", 1, u"AnswersCheckListBox"),
    Kind<TIntFrame>(u"Int", 6, u"GroupBox1"),
    Kind<TWhoIsBetter1Frame>(u"Who is better 1", 2, u"GroupBox1"),
    Kind<TWhoIsBetter2Frame>(u"Who is better 2", 2, u"GroupBox1"),
    Kind<TOVRPFrame>(u"OVRP", 2, u"GroupBox1"),
    Kind<TTest39Frame>(u"Test39", 1, u"Answer"),
    Kind<TMSDFrame>(u"MSD", 2, u"GroupBox1"),
    Kind<TPsychology1Frame>(u"Psychology 1", 1, u"Answer"),
    Kind<TPsychology2Frame>(u"Psychology 2", 6, u"GroupBox1"),
    Kind<TPsychology3Frame>(u"Psychology3", 2, u"AnswersCheckListBox"),
    Kind<TShtur1Frame>(u"Shtur1", 6, u"GroupBox1"),
    Kind<TShtur2Frame>(u"Shtur2", 5, u"GroupBox1"),
    Kind<TShtur3Frame>(u"Shtur3", 6, u"GroupBox1"),
    Kind<TShtur4Frame>(u"Shtur4", 5, u"GroupBox1"),
    Kind<TShtur6Frame>(u"Shtur6", 1, u"Answer"),
    Kind<TOurClassFrame>(u"Our class", 2, u"Answer"),
    Kind<TSubjectFrame>(u"Subject", 1, u"AnswersCheckListBox", TFrameKind::CodePrefix),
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
        if (Row.Match == TFrameKind::WholeCode ? Code == RowCode : Code.startsWith(RowCode))
            return &Row;
    }
    return nullptr;
}

const TFrameKind *FrameKindOf(const QMetaObject *Class)
{
    for (const TFrameKind &Row : FrameTable) {
        if (Row.Class == Class)
            return &Row;
    }
    return nullptr;
}

TTestFrame *CreateTestFrame(const QString &Code, QWidget *Owner)
{
    const TFrameKind *Row = FindFrameKind(Code);
    if (!Row || !Row->Maker)
        return nullptr;
    TTestFrame *Frame = Row->Maker(Owner);
    Frame->hide();
    return Frame;
}
