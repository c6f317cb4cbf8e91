#pragma once

#include <QObject>

// For as long as it lives, every hint of the application stays on screen for
// the given time before it is hidden, unless its widget sets a duration of
// its own. Needs the application object.
class HintHidePause : public QObject
{
    Q_OBJECT

public:
    explicit HintHidePause(int Milliseconds);
    ~HintHidePause() override;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    int Pause;
};
