#include "frames/TestBaseFrame.h"

#include "model/Commons.h"

TTestFrame::TTestFrame(QWidget *Owner) : QWidget(Owner)
{
    setObjectName(QStringLiteral("TestFrame"));
    setGeometry(0, 0, 320, 240);
    setFocusPolicy(Qt::TabFocus);
}

void TTestFrame::Prepare() {}

void TTestFrame::StoreAnswer(int) {}

void TTestFrame::ShowTask(int) {}

void TTestFrame::AfterShow() {}

void TTestFrame::EnsureArtifact(int Count)
{
    Artifact = nullptr;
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
    if (Artifact->Answers.size() >= Count)
        return;
    Artifact->Answers.resize(Count);
    Artifact->Variants.resize(Count, 0);
}
