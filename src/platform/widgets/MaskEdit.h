#pragma once

#include <QLineEdit>

// A one-line edit with an edit mask of optional digit positions: every
// position holds one decimal digit or the blank character, so the text is
// always exactly as long as the mask has positions. Typing a digit fills the
// position at the cursor; deleting leaves a blank in place; any other
// character, a character beyond the last position and pasting are refused.
// A click past the last position puts the cursor on the first blank one (the
// last one when none is blank), where a typed digit lands. Without a mask it
// is a plain edit.
class MaskEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MaskEdit(QWidget *Parent = nullptr);

    // Masks such as "!999;1; ": a run of "9" (one optional digit each), with
    // "!" in front when short texts stand right-aligned, then the
    // save-literals flag and the blank character. Other mask characters are
    // not supported. The text becomes all blanks.
    void SetEditMask(const QString &Mask);
    QString EditMask() const { return Mask; }

    // Puts Text into the positions: a shorter text is padded with blanks in
    // front ("!") or behind, a longer one is cut, and a character other than
    // a digit becomes a blank. Use this rather than setText().
    void SetText(const QString &Text);

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void inputMethodEvent(QInputMethodEvent *Event) override;

private:
    static bool IsDigit(QChar Character) { return Character >= u'0' && Character <= u'9'; }
    void BlankSelection();
    void KeepCursorOnAPosition();
    void Show(const QString &Text, int Cursor);

    QString Mask;
    int Positions = 0;
    bool RightAligned = false;
    QChar Blank = u' ';
};
