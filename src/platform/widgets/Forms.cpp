/*
 * Base window that routes Qt's window events to overridable handlers and keeps the default and
 * cancel key rules, with helpers for buttons, centring and the font. showEvent and hideEvent skip
 * spontaneous events, so FormShow and FormHide run only for shows and hides by the program.
 * changeEvent fits the window on screen after it leaves the maximised or full-screen state, using
 * the size given to KeepRestoredOnScreen. keyPressEvent tries focus keys first, then the default
 * or cancel button, then FormKeyDown.
 */
#include "platform/widgets/Forms.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

TForm::TForm(QWidget *Parent) : QWidget(Parent) {}

void TForm::SetDefaultButton(QPushButton *Button)
{
    Default = Button;
    // setDefault only draws the button as the default; keyPressEvent is what presses it on Enter.
    Button->setDefault(true);
}

void TForm::SetCancelButton(QPushButton *Button)
{
    Cancel = Button;
}

void TForm::KeepRestoredOnScreen(const QSize &Client)
{
    RestoredClient = Client;
}

void TForm::FormClose(QCloseEvent &) {}

void TForm::FormShow() {}

void TForm::FormHide() {}

void TForm::FormResize() {}

void TForm::FormKeyDown(QKeyEvent *Key)
{
    // Ignored so that the key goes on to the parent, as it would for a plain QWidget.
    Key->ignore();
}

void TForm::closeEvent(QCloseEvent *Event)
{
    // QWidget's handler is not called; whether the close goes ahead depends only on what FormClose
    // leaves the event as.
    FormClose(*Event);
}

void TForm::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    // A spontaneous show is the window system restoring the window, which neither centres the
    // window nor calls FormShow.
    if (Event->spontaneous())
        return;
    if (CentreWhenShown) {
        if (const QScreen *Display = screen()) {
            const QRect Area = Display->geometry();
            move(Area.x() + (Area.width() - width()) / 2, Area.y() + (Area.height() - height()) / 2);
        }
    }
    FormShow();
}

void TForm::hideEvent(QHideEvent *Event)
{
    QWidget::hideEvent(Event);
    if (!Event->spontaneous())
        FormHide();
}

void TForm::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    FormResize();
}

void TForm::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() != QEvent::WindowStateChange || !RestoredClient.isValid())
        return;
    constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
    const Qt::WindowStates Before = static_cast<QWindowStateChangeEvent *>(Event)->oldState();
    // Runs only when the window leaves maximised or full screen for the normal state. Maximised to
    // normal refits the window; maximised to minimised does not.
    if ((Before & Enlarged) && !(windowState() & (Enlarged | Qt::WindowMinimized)))
        FitOnScreen();
}

void TForm::FitOnScreen()
{
    const QScreen *Display = screen();
    if (!Display)
        return;
    const QRect Area = Display->availableGeometry();
    // The frame as the window system draws it; none where it draws none.
    const QSize Frame = frameGeometry().size() - size();
    // Available area 1920x1040, frame 16x39 and Client 2000x900 give 1904x900. The whole window is
    // then 1920x939, placed at x + 0 and y + 50.
    const QSize Client = RestoredClient.boundedTo(Area.size() - Frame);
    resize(Client);
    const QSize Whole = Client + Frame;
    move(Area.x() + (Area.width() - Whole.width()) / 2, Area.y() + (Area.height() - Whole.height()) / 2);
}

void TForm::keyPressEvent(QKeyEvent *Event)
{
    // Tab and Shift+Tab reach here only when no control could take the focus.
    const bool FocusKey = (Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab) &&
                          !(Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (FocusKey) {
        QWidget::keyPressEvent(Event);
        return;
    }
    QPushButton *Button = nullptr;
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)
        Button = Default;
    else if (Event->key() == Qt::Key_Escape)
        Button = Cancel;
    // A missing, hidden or disabled button lets the key fall through to FormKeyDown.
    if (Button && Button->isVisible() && Button->isEnabled()) {
        Button->click();
        return;
    }
    FormKeyDown(Event);
}

QPushButton *NewFormButton(QWidget *Parent, const QString &Name, const QString &Text, const QRect &Place)
{
    auto *Button = new QPushButton(Text, Parent);
    Button->setObjectName(Name);
    Button->setGeometry(Place);
    // With autoDefault on, a focused button takes Enter itself, before the key reaches
    // keyPressEvent.
    Button->setAutoDefault(true);
    return Button;
}

void CentreOnScreen(QWidget *Window)
{
    const QRect Area = Window->screen()->availableGeometry();
    Window->move(Area.center() - QPoint(Window->width() / 2, Window->height() / 2));
}

QFont FormFont(int PixelSize)
{
    QFont Font;
    Font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    Font.setPixelSize(PixelSize);
    return Font;
}
