/*
 * Base of every item frame. The layout constructor builds the controls and keeps the layout for
 * later queries. Subclasses override Prepare, ShowTask and StoreAnswer. They use EnsureArtifact,
 * ItemCount and ItemString to reach the person's answers and the test's strings.
 */
#include "frames/TestBaseFrame.h"

#include "model/Commons.h"

#include <QAbstractButton>

TTestFrame::TTestFrame(QWidget *Owner) : QWidget(Owner)
{
    setObjectName(QStringLiteral("TestFrame"));
    // For layout frames, BuildLayout's resize replaces this default size.
    setGeometry(0, 0, 320, 240);
    // A box of controls that draws no focus of its own: Tab goes to its
    // controls, never to the frame.
    setFocusPolicy(Qt::NoFocus);
}

TTestFrame::TTestFrame(QWidget *Owner, const TFrameLayout &Layout) : TTestFrame(Owner)
{
    // Only the pointer is kept, so the layout must outlive the frame; StringsPerItem and
    // AnswerStart read it.
    StoredLayout = &Layout;
    Controls = BuildLayout(this, Layout);
}

void TTestFrame::Prepare() {}

void TTestFrame::StoreAnswer(int) {}

void TTestFrame::ShowTask(int) {}

void TTestFrame::AfterShow() {}

int TTestFrame::FirstUnansweredItem(int Slot) const
{
    // By default an item counts as unanswered only while its answer text is empty.
    return Artifact->Answers.at(Slot).isEmpty() ? Slot : -1;
}

void TTestFrame::EnsureArtifact(int Count)
{
    Artifact = nullptr;
    // The first artifact whose code matches the test's is reused.
    for (TArtifact *Candidate : std::as_const(Person->Artifacts)) {
        if (Candidate->Code == Test->Code) {
            Artifact = Candidate;
            break;
        }
    }
    if (!Artifact) {
        Artifact = new TArtifact(Test->Code, static_cast<std::uint8_t>(Count));
        Person->AddArtifact(Artifact);
        return;
    }
    // Existing artifacts are grown but never shrunk; new Variants slots start at 0.
    if (Artifact->Answers.size() >= Count)
        return;
    Artifact->Answers.resize(Count);
    Artifact->Variants.resize(Count, 0);
}

QWidget *TTestFrame::AnswerStart() const
{
    if (!StoredLayout || !StoredLayout->AnswerStart)
        return nullptr;
    auto *Start = Controls.Get<QWidget>(StoredLayout->AnswerStart);
    QWidget *First = nullptr;
    // Walks the focus chain once round, stopping on the return to Start.
    for (QWidget *Each = Start->nextInFocusChain(); Each != Start; Each = Each->nextInFocusChain()) {
        auto *Button = qobject_cast<QAbstractButton *>(Each);
        // Only buttons inside Start and visible relative to it are considered.
        if (!Button || !Start->isAncestorOf(Button) || !Button->isVisibleTo(Start))
            continue;
        if (Button->isChecked())
            return Button;
        if (!First)
            First = Button;
    }
    // The checked button wins. Otherwise the first visible button is used, and Start itself only
    // when it holds no such button.
    return First ? First : Start;
}

int TTestFrame::StringsPerItem() const
{
    Q_ASSERT_X(StoredLayout, "StringsPerItem", "the frame was built without its layout");
    return StoredLayout ? StoredLayout->StringsPerItem : 1;
}

int TTestFrame::ItemCount() const
{
    // Integer division drops a trailing partial item: seven strings at two per item give three
    // items.
    return static_cast<int>(Test->Items.size() / StringsPerItem());
}

QString TTestFrame::ItemString(int TaskIndex, int k) const
{
    // For example, item 2 at three strings per item with k 1 reads string 7.
    return Test->Items.at(TaskIndex * StringsPerItem() + k);
}
