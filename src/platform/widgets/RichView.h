#pragma once

#include <QTextEdit>

class QKeyEvent;

// Whether a text box should swallow this key rather than let it reach the
// window's default or cancel button: Escape always, Enter when read-only.
bool TextBoxKeepsKey(const QKeyEvent *Event, bool ReadOnly);

// The read-only rich-text view: like a read-only memo, it keeps Enter, so a
// respondent reading the question cannot pass the item by accident.
class RichView : public QTextEdit
{
    Q_OBJECT

public:
    explicit RichView(QWidget *Parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *Event) override;
};
