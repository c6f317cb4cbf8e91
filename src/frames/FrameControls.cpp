/*
 * Helpers that each create one widget under Parent, name it, place it at the given rectangle and
 * set the few kind-specific properties it needs, then return it for the caller to keep. OwnFont
 * hands the pixel height straight to FormFont. The widgets are parented at construction, so Parent
 * owns and deletes them and the caller keeps only a plain pointer.
 */
#include "frames/FrameControls.h"

#include "platform/widgets/Forms.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioButton.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/WordWrapLabel.h"

#include <QGroupBox>

QFont OwnFont(int PixelSize)
{
    return FormFont(PixelSize);
}

WordWrapLabel *NewLabel(QWidget *Parent, const QString &Name, const QString &Caption, const QRect &Place,
                        bool AutoSize)
{
    auto *Label = new WordWrapLabel(Parent);
    Label->setObjectName(Name);
    Label->setGeometry(Place);
    Label->SetCaption(Caption);
    // Auto-size is switched on only after the geometry and caption are set, so the measuring
    // starts from the final caption and place.
    Label->SetAutoSize(AutoSize);
    return Label;
}

Memo *NewQuestion(QWidget *Parent, const QString &Name, const QRect &Place)
{
    auto *Question = new Memo(Parent);
    Question->setObjectName(Name);
    Question->setGeometry(Place);
    Question->setReadOnly(true);
    // The memo starts with the fixed text "Question" until a frame writes an item's question into
    // it.
    Question->setPlainText(QStringLiteral("Question"));
    return Question;
}

QGroupBox *NewGroupBox(QWidget *Parent, const QString &Name, const QString &Caption, const QRect &Place)
{
    auto *Box = new QGroupBox(Caption, Parent);
    Box->setObjectName(Name);
    Box->setGeometry(Place);
    return Box;
}

RadioButton *NewRadioButton(QWidget *Parent, const QString &Name, const QString &Caption, const QRect &Place)
{
    auto *Button = new RadioButton(Caption, Parent);
    Button->setObjectName(Name);
    Button->setGeometry(Place);
    Button->SetWordWrap(true);
    return Button;
}

RadioGroup *NewRadioGroup(QWidget *Parent, const QString &Name, const QString &Caption, const QRect &Place,
                          int Columns, const QStringList &Items)
{
    auto *Group = new RadioGroup(Parent);
    Group->setObjectName(Name);
    Group->setTitle(Caption);
    Group->setGeometry(Place);
    Group->SetColumns(Columns);
    Group->SetItems(Items);
    return Group;
}
