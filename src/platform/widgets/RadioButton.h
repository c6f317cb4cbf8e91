#pragma once

#include <QRadioButton>

// A radio button that a click anywhere on it selects; code can deselect it even
// when it is the selected one among its siblings, and with WordWrap its caption
// wraps within its width, centred vertically beside the indicator. Selecting or
// deselecting from code never raises clicked().
class RadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit RadioButton(QWidget *Parent = nullptr);
    RadioButton(const QString &Caption, QWidget *Parent);

    // Selecting deselects the siblings; deselecting leaves none selected.
    void SetChecked(bool Checked);

    bool WordWrap() const { return Wrap; }
    void SetWordWrap(bool WordWrap);

protected:
    bool hitButton(const QPoint &Pos) const override;
    void paintEvent(QPaintEvent *Event) override;

private:
    bool Wrap = false;
};
