#pragma once

#include "frames/LayoutTable.h"

#include <QWidget>

class TArtifact;
class TPerson;
class TTest;

// The base of every item frame. A frame shows one item of its test at a
// time, turns the choice on its controls into the item's answer text in
// Artifact, and restores the choice when the item is shown again. The
// testing window knows frames only through these four operations.
//
// A kind of frame is its row of the frame table (FrameFactory), its layout
// table with the kind's facts, handed to the constructor below, and its
// overrides of the four operations; the items it reads go through
// ItemCount and ItemString.
class TTestFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TTestFrame(QWidget *Owner = nullptr);

    TPerson *Person = nullptr;     // not owned
    TTest *Test = nullptr;         // not owned
    TArtifact *Artifact = nullptr; // owned by Person

    // Once, after Person and Test are set: sizes the artifact.
    virtual void Prepare();
    // Writes the controls' state as the answer text of the item.
    virtual void StoreAnswer(int TaskIndex);
    // Shows the item's texts and restores its stored answer.
    virtual void ShowTask(int TaskIndex);
    // Runs once the frame is visible after a change of test.
    virtual void AfterShow();

    // For the completion check: the first item whose answer goes into
    // answer slot Slot and has none yet; -1 when every such item has one or
    // no item answers into Slot. By default item Slot, while its answer text
    // is empty.
    virtual int FirstUnansweredItem(int Slot) const;

    // Makes Artifact the person's artifact for Test->Code (exact match),
    // creating it with Count slots (kept to 8 bits) or growing it to Count;
    // an artifact never shrinks.
    void EnsureArtifact(int Count);

    // The control that takes the focus when an item is shown: the layout's
    // answer start, and in a group of buttons the selected one, else
    // the first one shown, where Tab would enter the group. nullptr for a
    // kind without one.
    QWidget *AnswerStart() const;

    // The layout the frame was built from; nullptr for the bare base.
    const TFrameLayout *LayoutTable() const { return StoredLayout; }

    // How many consecutive strings of Test->Items make one item of this
    // kind, from the layout.
    int StringsPerItem() const;
    // The number of whole items in Test->Items; a last incomplete item is dropped.
    int ItemCount() const;
    // String k (from 0) of item TaskIndex.
    QString ItemString(int TaskIndex, int k) const;

protected:
    // Builds the frame's controls from its layout table.
    TTestFrame(QWidget *Owner, const TFrameLayout &Layout);

    // A control of the layout by its name.
    template <class T> T *Control(QStringView Name) const { return Controls.Get<T>(Name); }

private:
    const TFrameLayout *StoredLayout = nullptr;
    TLayoutControls Controls;
};
