/*
 * Gives a group of radio buttons marks, either Cyrillic letters or numbers, and translates between
 * the checked button and the mark stored as an answer.
 */
#include "frames/OptionButtons.h"

#include "platform/widgets/RadioButton.h"

QString OptionLetter(int Index)
{
    // а is 0xE0 in Windows-1251 and U+0430 in Unicode; the order is the same.
    return QString(QChar(0x0430 + Index + (Index >= 9 ? 1 : 0)));
}

TOptionButtons::TOptionButtons(const QList<RadioButton *> &Group, TMarks Kind) : Buttons(Group)
{
    // The marks are fixed once, from the button count given at construction.
    for (int i = 0; i < Count(); ++i)
        Marks << (Kind == TMarks::Letters ? OptionLetter(i) : QString::number(i + 1));
}

void TOptionButtons::SetText(int Index, const QString &Text)
{
    Buttons.at(Index)->setText(Marks.at(Index) + QStringLiteral(") ") + Text);
}

void TOptionButtons::SetShown(int Index, bool Shown)
{
    Buttons.at(Index)->setVisible(Shown);
}

int TOptionButtons::CheckedIndex() const
{
    for (int i = 0; i < Count(); ++i) {
        if (Buttons.at(i)->isChecked())
            return i;
    }
    return -1;
}

QString TOptionButtons::CheckedMark() const
{
    const int Checked = CheckedIndex();
    return Checked < 0 ? QString() : Marks.at(Checked);
}

void TOptionButtons::SetCheckedIndex(int Index)
{
    for (RadioButton *Button : std::as_const(Buttons))
        Button->SetChecked(false);
    if (Index >= 0 && Index < Count())
        Buttons.at(Index)->SetChecked(true);
}

void TOptionButtons::SelectMark(const QString &Stored)
{
    // indexOf gives -1 for a mark that is not found, which SetCheckedIndex treats as "none".
    SetCheckedIndex(static_cast<int>(Marks.indexOf(Stored)));
}
