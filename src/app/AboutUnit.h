#pragma once

#include "platform/widgets/Forms.h"

#include <functional>

class Picture;
class QLabel;

// The about window: a borderless, white window on top of the others with
// the picture, the title lines, the credits and the prompt to press any key.
// It is created first, visible at once; MakeAppIcon makes AppIcon the
// application's icon. Any key but Tab and Shift+Tab, or a click on the
// picture, hides it and shows the start window.
class TAboutForm final : public TForm
{
    Q_OBJECT

public:
    explicit TAboutForm(QWidget *Owner = nullptr);

    Picture *Symbol;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6;
    QLabel *StartLabel;
    QLabel *StateLabel;
    QLabel *Label8;
    QLabel *Label9;
    QLabel *Label10;
    QLabel *Label11;
    QLabel *Label12;
    QLabel *Label1;
    QLabel *Label7;
    QLabel *Label13;
    QLabel *Label14;
    QLabel *Label15;

    // Makes AppIcon from the icon resource (again into the same object for
    // another about window) and the application's icon. Reading the icon
    // costs more than anything else the window needs, so the program does
    // it once the window has been painted, before the windows that take it.
    void MakeAppIcon();
    // Hides this window and shows the start window (MainForm) in front.
    void SymbolClick();
    // Called first by SymbolClick: makes sure the start window exists.
    std::function<void()> BeforeHandOver;
    // Does what SymbolClick does, whatever the key.
    void FormKeyDown(QKeyEvent *Key) override;

private:
    void FormCreate();
};

extern TAboutForm *AboutForm;
