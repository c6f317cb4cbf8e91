#pragma once

#include <QImage>
#include <QWidget>

// A picture control: draws its own copy of an image unscaled from its
// top-left corner (transparent parts show the parent), shows its hint on
// hover, and reports a click: a left-button press and release both on it.
class Picture : public QWidget
{
    Q_OBJECT

public:
    explicit Picture(QWidget *Parent = nullptr);

    // Keeps a copy in the format it is drawn in (opaque or premultiplied).
    void SetPicture(const QImage &Image);
    const QImage &Image() const { return Shown; }

    // Loads an image file or resource, in the format its suffix names, with
    // every pixel of the colour Transparent drawn see-through. A missing or
    // unreadable image leaves the picture empty; it is not an error.
    void LoadPicture(const QString &Path, const QColor &Transparent);

    // Hints break their lines at CR, CR LF or LF.
    QString Hint() const { return HintText; }
    void SetHint(const QString &Hint);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    QImage Shown;
    QString HintText;
    bool Pressed = false;
};
