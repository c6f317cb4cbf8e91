#pragma once

#include <QPlainTextEdit>

// A multi-line edit that keeps Enter and Escape for itself, read-only or
// not, so neither reaches the window's default or cancel button: Enter
// breaks the line (read-only: does nothing) and Escape does nothing. Tab moves the focus on. It wraps long
// lines and shows no scroll bars.
class Memo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit Memo(QWidget *Parent = nullptr);

    QStringList Lines() const;
    void SetLines(const QStringList &Lines);

protected:
    void keyPressEvent(QKeyEvent *Event) override;
};
