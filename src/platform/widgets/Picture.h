#pragma once

#include <QLabel>

// A picture control: draws its image unscaled from its top-left corner and
// shows its hint on hover. Hints break their lines at CR, CR LF or LF.
class Picture : public QLabel
{
    Q_OBJECT

public:
    explicit Picture(QWidget *Parent = nullptr);

    // Loads an image file or resource with every pixel of the colour
    // Transparent drawn see-through. A missing or unreadable image leaves
    // the picture empty; it is not an error.
    void LoadPicture(const QString &Path, const QColor &Transparent);

    QString Hint() const { return HintText; }
    void SetHint(const QString &Hint);

private:
    QString HintText;
};
