#include "frames/TestPsychology1.h"

#include "frames/FrameControls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/RadioGroup.h"

TPsychology1Frame::TPsychology1Frame(QWidget *Owner)
    : TSignFrame(
          Owner, QRect(16, 72, 905, 112), QRect(16, 202, 273, 47), QRect(16, 16, 905, 32),
          QStringLiteral("На каждое утверждение нужно ответить: <<+>>, если Вы с ним согласны, <<->>, "
                         "если Вы с ним не согласны и считаете наоборот, или <<0>>, если Вы не уверены "
                         "в ответе или Вам это безразлично. Отвечайте так, как думаете на самом деле, "
                         "не советуясь с соседями."))
{
    setObjectName(QStringLiteral("Psychology1Frame"));
    resize(932, 570);
    setFont(OwnFont(13));
    Answer->setFont(FormFont(13));
}
