#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class RadioButton;

// The letter of option Index (from 0): "а" to "и", then "к" onwards, as
// Windows-1251 counts them with "й" left out; at most 31 options ("я").
QString OptionLetter(int Index);

// The radio buttons of one group box, one per option of the item on show.
// Each button has a mark, the text that stands for it in an answer ("а",
// "б", ... or "1", "2", ...), and shows its mark, ")" and a blank before
// the option's text. At most one button is checked: selecting one
// deselects the others of its group box.
class TOptionButtons
{
public:
    enum class TMarks
    {
        Letters, // "а", "б", "в", ...
        Numbers, // "1", "2", "3", ...
    };

    TOptionButtons() = default;
    TOptionButtons(const QList<RadioButton *> &Group, TMarks Kind);

    int Count() const { return static_cast<int>(Buttons.size()); }
    RadioButton *Button(int Index) const { return Buttons.at(Index); }
    QString Mark(int Index) const { return Marks.at(Index); }

    // The button's caption becomes its prefix ("а) ") followed by Text.
    void SetText(int Index, const QString &Text);
    void SetShown(int Index, bool Shown);

    // The first checked button in button order, hidden ones included; -1
    // for none.
    int CheckedIndex() const;
    // The mark of the checked button; "" for none.
    QString CheckedMark() const;
    // Deselects every button, hidden ones included, then selects Index;
    // -1 (or any index outside the buttons) leaves none selected.
    void SetCheckedIndex(int Index);
    // Selects the button whose mark equals Stored as a whole text, and none
    // when no mark does (the empty text included).
    void SelectMark(const QString &Stored);

private:
    QList<RadioButton *> Buttons;
    QStringList Marks;
};
