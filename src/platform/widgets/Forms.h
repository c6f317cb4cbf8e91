#pragma once

#include <QFont>
#include <QWidget>

class QCloseEvent;
class QKeyEvent;
class QPushButton;
class QRect;
class QString;

// The window base that the program's windows derive from. It hands the window's
// events to the handlers of the same names (each does nothing unless the window
// has one) and keeps the default and cancel button rules, so that a window's
// own unit holds only its layout and its handlers.
class TForm : public QWidget
{
    Q_OBJECT

public:
    explicit TForm(QWidget *Parent = nullptr);

protected:
    // Enter, pressed where no control takes it for itself, presses Button
    // when it is shown and enabled; Button is drawn as the default. A
    // focused button takes Enter for itself when it has autoDefault set.
    void SetDefaultButton(QPushButton *Button);
    // Escape, pressed where no control takes it for itself, presses Button
    // when it is shown and enabled.
    void SetCancelButton(QPushButton *Button);
    // Each show from the program (not the window system's restore) centres
    // the window on its whole screen.
    bool CentreWhenShown = false;
    // Restored from maximised, the window is never larger than its
    // screen's available area: its client area is Client where that area
    // has room for it and the frame, else as much as it has, and it stands
    // centred there.
    void KeepRestoredOnScreen(const QSize &Client);

    // The close box, Alt+F4 or close(): Action arrives accepted, and the
    // window stays open when the handler ignores it.
    virtual void FormClose(QCloseEvent &Action);
    // Shown or hidden by the program, not by minimising or restoring.
    virtual void FormShow();
    virtual void FormHide();
    // Every change of the window's size.
    virtual void FormResize();
    // A key that no control took for itself, nor the default or cancel
    // button; never Tab or Shift+Tab, which move the focus.
    virtual void FormKeyDown(QKeyEvent *Key);

    void closeEvent(QCloseEvent *Event) final;
    void showEvent(QShowEvent *Event) final;
    void hideEvent(QHideEvent *Event) final;
    void resizeEvent(QResizeEvent *Event) final;
    void keyPressEvent(QKeyEvent *Event) final;
    void changeEvent(QEvent *Event) final;

private:
    void FitOnScreen();

    QPushButton *Default = nullptr;
    QPushButton *Cancel = nullptr;
    QSize RestoredClient;
};

// A push button named Name at its place that, while focused, takes Enter
// for itself rather than leave it to the window's default button.
QPushButton *NewFormButton(QWidget *Parent, const QString &Name, const QString &Text, const QRect &Place);

// Moves a window so that its client area stands in the middle of the
// available area of its screen.
void CentreOnScreen(QWidget *Window);

// The windows' font: Tahoma at the given character height in pixels, or,
// where Tahoma is not installed, a sans-serif face of similar width, so that
// texts laid out for Tahoma still fit their places.
QFont FormFont(int PixelSize);
