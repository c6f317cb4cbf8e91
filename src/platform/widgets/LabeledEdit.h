#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

// A one-line edit with a caption label of its own that stands to its left,
// LabelSpacing pixels from the edit, vertically centred on it. The label is
// a sibling in the edit's parent; it follows the edit's place, size and
// visibility, and sizes itself to its text in the parent's font.
class LabeledEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Parent must be set: the label lives in it.
    explicit LabeledEdit(QWidget *Parent);
    ~LabeledEdit() override;

    QLabel *EditLabel() const { return Label; }
    void SetLabelText(const QString &Text);
    int LabelSpacing() const { return Spacing; }
    void SetLabelSpacing(int Pixels);

    void setVisible(bool Visible) override;

protected:
    void moveEvent(QMoveEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    void PlaceLabel();

    QPointer<QLabel> Label;
    int Spacing = 3;
};
