#pragma once

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <span>

// A frame's stored layout as data: one row per control, in declaration
// order, built by BuildLayout. Every control is named after its row, so
// tests find it with findChild.

enum class TControlKind
{
    Label,         // word-wrapped, keeps its place and size
    AutoLabel,     // word-wrapped, sized to its caption
    ReadOnlyMemo,  // the caption is its text
    GroupBox,      // titled with the caption; holds the rows that name it as parent
    WordWrapRadio, // a radio button whose caption wraps
    RadioItems,    // a radio group: one button per option, in Columns columns
    CheckList,     // Columns columns of entries 16 pixels high; the options are its entries
    MaskedEdit,    // the caption is its edit mask
};

// The one font rule: a control shows its parent's font (the frame's own, or
// the testing window's where the frame has none), except the controls the
// layout sets in 13-pixel Tahoma.
enum class TControlFont
{
    Inherited,
    Tahoma13,
};

struct TControlRow
{
    TControlKind Kind;
    const char16_t *Name;
    const char16_t *Parent; // nullptr: the frame itself
    QRect Place;
    const char16_t *Caption;
    TControlFont Font;
    int TabOrder; // within the parent; -1: no tab stop
    int Columns = 0;
    std::span<const char16_t *const> Options = {};
};

// A kind of frame's layout, and the facts of the kind that its frame base
// needs.
struct TFrameLayout
{
    const char16_t *RootName;
    QSize Size;
    int FontPixels; // the frame's own character height; 0: none of its own
    std::span<const TControlRow> Controls;
    int StringsPerItem; // consecutive strings of the test's items that make one item
    // The control where an item's answer begins (the first that the
    // respondent answers with); moving to an item puts the focus there.
    const char16_t *AnswerStart;
};

// The controls of one built layout, by name.
class TLayoutControls
{
public:
    void Add(const QString &Name, QWidget *Control) { Controls.insert(Name, Control); }

    // The control of that row and class; fails hard when the layout has no
    // such row, which is a fault of the frame's code.
    template <class T> T *Get(QStringView Name) const
    {
        T *Found = qobject_cast<T *>(Controls.value(Name.toString()));
        if (!Found)
            qFatal("no control %s of that kind in the layout", qPrintable(Name.toString()));
        return Found;
    }

private:
    QHash<QString, QWidget *> Controls;
};

// A frame's own font: the windows' face at the character height the layout
// gives, as wide as the face the stored places were made for, so that the
// texts keep to them.
QFont OwnFont(int PixelSize);

// Names and sizes Frame, gives it its own font, then makes the rows'
// controls in order, each at its place in its parent, and chains the tab
// stops of every parent by their tab order.
TLayoutControls BuildLayout(QWidget *Frame, const TFrameLayout &Layout);
