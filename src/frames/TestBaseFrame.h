#pragma once

#include <QWidget>

class TArtifact;
class TPerson;
class TTest;

// The base of every item frame. A frame shows one item of its test at a
// time, turns the choice on its controls into the item's answer text in
// Artifact, and restores the choice when the item is shown again. The
// testing window knows frames only through these four operations.
class TTestFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TTestFrame(QWidget *Owner = nullptr);

    TPerson *Person = nullptr; // not owned
    TTest *Test = nullptr;     // not owned
    TArtifact *Artifact = nullptr; // owned by Person

    // Once, after Person and Test are set: sizes the artifact.
    virtual void Prepare();
    // Writes the controls' state as the answer text of the item.
    virtual void StoreAnswer(int TaskIndex);
    // Shows the item's texts and restores its stored answer.
    virtual void ShowTask(int TaskIndex);
    // Runs once the frame is visible after a change of test.
    virtual void AfterShow();

    // Makes Artifact the person's artifact for Test->Code (exact match),
    // creating it with Count slots (kept to 8 bits) or growing it to Count;
    // an artifact never shrinks.
    void EnsureArtifact(int Count);
};
