#pragma once

#include <QWidget>

// A label with word wrap: plain text drawn from the top-left corner in the
// window-text colour, lines broken at words and at CR, LF or CR LF, on the
// parent's background. A fixed label keeps its place and size and clips what
// does not fit. With AutoSize it keeps its place and takes the size of its text
// whenever the text or font changes, breaking lines at words only where they
// would run past the parent's right edge: a one-line text stays on one line in
// a face a little wider than the one its place was measured in.
class WordWrapLabel : public QWidget
{
    Q_OBJECT

public:
    explicit WordWrapLabel(QWidget *Parent = nullptr);

    QString Caption() const { return Text; }
    void SetCaption(const QString &Caption);

    bool AutoSize() const { return Auto; }
    void SetAutoSize(bool AutoSize);

    // The size the text takes when wrapped at the given width.
    QSize TextSize(int Width) const;

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;

private:
    void AdjustBounds();

    QString Text;
    QString Shown;
    bool Auto = false;
};
