#pragma once

#include <QImage>
#include <QWidget>

// A picture control: draws its own copy of an image unscaled from its
// top-left corner (transparent parts show the parent) and reports a click,
// a left-button press and release both on the control.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *Parent = nullptr);

    void SetPicture(const QImage &Image);
    const QImage &Picture() const { return Image; }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    QImage Image;
    bool Pressed = false;
};
