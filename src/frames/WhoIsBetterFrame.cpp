#include "frames/WhoIsBetterFrame.h"

#include "frames/FrameControls.h"
#include "model/Commons.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/WordWrapLabel.h"

#include <QGroupBox>

TWhoIsBetterFrame::TWhoIsBetterFrame(QWidget *Owner) : TTestFrame(Owner)
{
    resize(932, 450);
    setFont(OwnFont(13));
    Hint1 = NewLabel(this, QStringLiteral("Hint1"),
                     QStringLiteral("Ответь, пожалуйста, на вопросы, касающиеся твоих занятий здесь."),
                     QRect(16, 16, 407, 16), true);
    Hint1->setFont(FormFont(13));
    Hint2 = NewLabel(this, QStringLiteral("Hint2"),
                     QStringLiteral("Отвечая на вопросы, учти главное условие: из двух ответов надо "
                                    "обязательно выбрать один, даже если это трудно."),
                     QRect(16, 44, 744, 16), true);
    Hint2->setFont(FormFont(13));
    GroupBox1 = NewGroupBox(this, QStringLiteral("GroupBox1"), QStringLiteral(" Варианты ответа: "),
                            QRect(16, 96, 897, 249));
    GroupBox1->setFont(FormFont(13));
    Answer1 = NewRadioButton(GroupBox1, QStringLiteral("Answer1"), QStringLiteral("Answer1"),
                             QRect(16, 16, 865, 112));
    Answer2 = NewRadioButton(GroupBox1, QStringLiteral("Answer2"), QStringLiteral("Answer2"),
                             QRect(16, 128, 865, 112));
}

void TWhoIsBetterFrame::Prepare()
{
    EnsureArtifact(static_cast<int>(Test->Items.size() / 2));
}

void TWhoIsBetterFrame::StoreAnswer(int TaskIndex)
{
    TTestFrame::StoreAnswer(TaskIndex);
    QString Text;
    if (Answer1->isChecked())
        Text = QStringLiteral("1");
    else if (Answer2->isChecked())
        Text = QStringLiteral("2");
    Artifact->Answers[TaskIndex] = Text;
}

void TWhoIsBetterFrame::ShowTask(int TaskIndex)
{
    TTestFrame::ShowTask(TaskIndex);
    Answer1->setText(QStringLiteral("1) ") + Test->Items.at(2 * TaskIndex));
    Answer2->setText(QStringLiteral("2) ") + Test->Items.at(2 * TaskIndex + 1));
    Answer1->SetChecked(false);
    Answer2->SetChecked(false);
    const QString &Stored = Artifact->Answers.at(TaskIndex);
    if (Stored == u"1")
        Answer1->SetChecked(true);
    else if (Stored == u"2")
        Answer2->SetChecked(true);
}
