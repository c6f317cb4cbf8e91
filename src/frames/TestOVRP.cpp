#include "frames/TestOVRP.h"

#include "model/Commons.h"
#include "platform/widgets/WordWrapLabel.h"

namespace {

TPhraseStrengthFrame::TLayout OVRPLayout()
{
    TPhraseStrengthFrame::TLayout Layout;
    Layout.Hint1 = QRect(16, 16, 905, 57);
    Layout.Hint1Text =
        QStringLiteral("Мысленно выберите учебный предмет, который для Вас сейчас важнее всех "
                       "остальных: русский язык, литература, математика, история или иностранный "
                       "язык.");
    Layout.Hint2 = QRect(16, 72, 905, 106);
    Layout.Hint2Text = QStringLiteral(
        "Представьте себе, как обычно проходят уроки выбранного Вами предмета. В каждой паре фраз, "
        "обозначенных буквами а) и б), отметьте ту, которая лучше отражает Ваше состояние на большинстве "
        "этих уроков, даже если обе фразы кажутся Вам не вполне точными. Затем оцените, насколько Вы "
        "предпочитаете выбранную фразу: 1 балл - предпочтение незначительное, 2 балла - предпочтение "
        "значительное, 3 балла - предпочтение категорическое. Если в какой-либо паре выбрать фразу "
        "невозможно, то в виде исключения поставьте отметку «0».");
    Layout.GroupBox1 = QRect(16, 256, 897, 249);
    Layout.Answer1 = QRect(16, 18, 865, 112);
    Layout.Answer2 = QRect(16, 126, 865, 112);
    Layout.Confidence = QRect(16, 525, 465, 47);
    Layout.Strengths = {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")};
    return Layout;
}

} // namespace

TOVRPFrame::TOVRPFrame(QWidget *Owner) : TPhraseStrengthFrame(Owner, OVRPLayout())
{
    setObjectName(QStringLiteral("OVRPFrame"));
    resize(932, 599);
}

void TOVRPFrame::Prepare()
{
    TPhraseStrengthFrame::Prepare();
    if (Test->Instruction.isEmpty())
        return;
    // The instruction spreads over both labels' room, down to Hint2's bottom.
    Hint1->SetCaption(Test->Instruction);
    Hint1->resize(Hint1->width(), (Hint2->y() - Hint1->y()) + Hint2->height() + Hint1->height());
    Hint2->hide();
}
