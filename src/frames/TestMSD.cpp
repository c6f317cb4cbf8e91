#include "frames/TestMSD.h"

#include "frames/FrameControls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/RadioGroup.h"

#include <QGroupBox>

namespace {

TPhraseStrengthFrame::TLayout MSDLayout()
{
    TPhraseStrengthFrame::TLayout Layout;
    Layout.Hint1 = QRect(16, 16, 905, 25);
    Layout.Hint1Text =
        QStringLiteral("Просим Вас обозначить свое отношение к суждениям, попарно связанным между "
                       "собой, которые предлагаются Вам ниже.");
    Layout.Hint2 = QRect(16, 47, 905, 41);
    Layout.Hint2Text =
        QStringLiteral("Прочитайте оба суждения каждой пары и выберите то из них, с которым Вы согласны "
                       "больше. Затем оцените, насколько Вы предпочитаете выбранное суждение: 1 балл - "
                       "предпочтение незначительное, 2 балла - предпочтение значительное, 3 балла - "
                       "предпочтение категорическое.");
    Layout.GroupBox1 = QRect(16, 152, 897, 249);
    Layout.Answer1 = QRect(16, 26, 865, 112);
    Layout.Answer2 = QRect(16, 134, 865, 112);
    Layout.Confidence = QRect(16, 437, 353, 44);
    Layout.Strengths = {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")};
    return Layout;
}

} // namespace

TMSDFrame::TMSDFrame(QWidget *Owner) : TPhraseStrengthFrame(Owner, MSDLayout())
{
    setObjectName(QStringLiteral("MSDFrame"));
    resize(932, 531);
    setFont(OwnFont(13));
    GroupBox1->setFont(FormFont(13));
    Confidence->setFont(FormFont(13));
    Label1 = NewLabel(this, QStringLiteral("Label1"),
                      QStringLiteral("Оцените каждую пару, даже если входящие в нее суждения уже встречались "
                                     "Вам в других сочетаниях. В каждой паре можно выбрать только одно "
                                     "суждение."),
                      QRect(16, 94, 905, 41));
}
