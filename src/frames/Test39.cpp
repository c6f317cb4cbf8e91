#include "frames/Test39.h"

#include "model/Commons.h"
#include "platform/widgets/WordWrapLabel.h"

TTest39Frame::TTest39Frame(QWidget *Owner)
    : TSignFrame(Owner, QRect(16, 184, 905, 112), QRect(16, 346, 273, 47), QRect(16, 16, 905, 153),
                 QStringLiteral("На каждое утверждение нужно ответить одним из трех знаков: <<+>>, если Вы с "
                                "ним согласны, <<->>, если Вы с ним не согласны, или <<0>>, если Вы не "
                                "можете сказать ни того, ни другого. Не раздумывайте над ответом долго: "
                                "самым верным обычно оказывается тот ответ, который пришел в голову первым. "
                                "Здесь нет и не может быть правильных или неправильных ответов. Отвечайте "
                                "как можно правдивее: так, как Вы на самом деле думаете и поступаете, а не "
                                "так, как, по-Вашему, было бы правильно."))
{
    setObjectName(QStringLiteral("Test39Frame"));
    resize(932, 570);
}

void TTest39Frame::Prepare()
{
    TSignFrame::Prepare();
    if (!Test->Instruction.isEmpty())
        Label1->SetCaption(Test->Instruction);
}
