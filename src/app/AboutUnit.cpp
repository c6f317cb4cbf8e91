/*
 * Builds the borderless, white, always-on-top about window and hands control to the start window.
 * The constructor places the picture and every label at a fixed position and then calls FormCreate
 * before showing the window, so it first appears in its final layout. FormCreate fills in the
 * title and credit lines, moves three groups of labels up, shrinks the window, hides three labels
 * and loads the picture from a resource. A click on the picture or a key goes through SymbolClick,
 * which runs BeforeHandOver and then swaps this window for MainForm.
 */
#include "app/AboutUnit.h"

#include "app/InstallationTexts.h"
#include "app/MainUnit.h"
#include "model/Commons.h"
#include "platform/widgets/JpegImage.h"
#include "platform/widgets/Picture.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLabel>

// Starts null; MainForm's AboutClick checks it before showing the window again.
TAboutForm *AboutForm = nullptr;

namespace {

const QColor Maroon(128, 0, 0);
const QColor Olive(128, 128, 0);
const QColor Gray(128, 128, 128);
const QColor Teal(0, 128, 128);

// A label that sizes itself to its text, on the window's white.
QLabel *MakeLabel(QWidget *Owner, const QString &Name, QRect Place, const QString &Face, int Pixels,
                  const QColor &Colour, const QString &Text = QString())
{
    // The label is a Qt child of Owner, so Owner's destruction deletes it.
    auto *Label = new QLabel(Owner);
    Label->setObjectName(Name);
    Label->setTextFormat(Qt::PlainText);
    Label->setGeometry(Place);
    QFont Font(Face);
    Font.setPixelSize(Pixels);
    // Each text is drawn from its face alone: looking for faces to fill in
    // missing characters costs more than the rest of the window, and every
    // character here is in the faces the program uses.
    Font.setStyleStrategy(QFont::NoFontMerging);
    Label->setFont(Font);
    QPalette Colours = Label->palette();
    Colours.setColor(QPalette::WindowText, Colour);
    // The white Window colour is painted only by labels that turn on auto-fill, as StartLabel and
    // Label11 do.
    Colours.setColor(QPalette::Window, Qt::white);
    Label->setPalette(Colours);
    Label->setText(Text);
    // adjustSize replaces the width and height from Place with the text's own size, so only
    // Place's top-left corner lasts; Label5's 479x23, for example, becomes the size of its
    // caption.
    Label->adjustSize();
    return Label;
}

// The labels size themselves to their text, so each new caption needs a new adjustSize.
void SetCaption(QLabel *Label, const QString &Text)
{
    Label->setText(Text);
    Label->adjustSize();
}

// Copies only the font and text colour, not the background; the size is recomputed because the
// font changes the text's extent.
void TakeFont(QLabel *Label, const QLabel *From)
{
    Label->setFont(From->font());
    QPalette Colours = Label->palette();
    Colours.setColor(QPalette::WindowText, From->palette().color(QPalette::WindowText));
    Label->setPalette(Colours);
    Label->adjustSize();
}

// Lowers y by Pixels: Label5 at y 32 moved by 10 ends at y 22.
void MoveUp(QWidget *Control, int Pixels)
{
    Control->move(Control->x(), Control->y() - Pixels);
}

} // namespace

TAboutForm::TAboutForm(QWidget *Owner) : TForm(Owner)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    CentreWhenShown = true;
    // FormCreate later changes this to 843x363.
    resize(818, 388);
    QPalette Colours = palette();
    Colours.setColor(QPalette::Window, Qt::white);
    setPalette(Colours);
    setAutoFillBackground(true);
    QFont Font(QStringLiteral("Tahoma"));
    Font.setPixelSize(15);
    setFont(Font);

    const QString Times = QStringLiteral("Times New Roman");
    const QString Comic = QStringLiteral("Comic Sans MS");
    const QString Tahoma = QStringLiteral("Tahoma");

    Symbol = new Picture(this);
    Symbol->setObjectName(QStringLiteral("Symbol"));
    Symbol->setGeometry(16, 8, 250, 350);
    connect(Symbol, &Picture::Click, this, &TAboutForm::SymbolClick);

    Label2 = MakeLabel(this, QStringLiteral("Label2"), {285, 226, 130, 19}, Times, 16, Olive);
    Label3 = MakeLabel(this, QStringLiteral("Label3"), {285, 242, 222, 19}, Times, 16, Olive);
    Label4 = MakeLabel(this, QStringLiteral("Label4"), {285, 268, 265, 19}, Times, 16, Olive,
                       QStringLiteral("Разработчик программы: ") + Installation::Developer.toString());
    Label5 = MakeLabel(this, QStringLiteral("Label5"), {285, 32, 479, 23}, Comic, 16, Maroon);
    Label6 = MakeLabel(this, QStringLiteral("Label6"), {625, 355, 136, 18}, Comic, 13, Olive,
                       QStringLiteral("Версия от 06.05.2020"));
    StartLabel = MakeLabel(this, QStringLiteral("StartLabel"), {285, 341, 134, 18}, Tahoma, 15, Maroon,
                           QStringLiteral("Для начала работы"));
    StartLabel->setAutoFillBackground(true);
    StateLabel = MakeLabel(this, QStringLiteral("StateLabel"), {285, 170, 61, 23}, Comic, 16, Maroon,
                           Installation::Region.toString());
    Label8 = MakeLabel(this, QStringLiteral("Label8"), {285, 294, 262, 19}, Times, 16, Gray);
    Label9 = MakeLabel(this, QStringLiteral("Label9"), {285, 310, 280, 19}, Times, 16, Gray);
    Label10 = MakeLabel(this, QStringLiteral("Label10"), {444, 8, 177, 18}, Comic, 13, Teal,
                        Installation::ReviewMark.toString());
    Label11 = MakeLabel(this, QStringLiteral("Label11"), {285, 357, 177, 18}, Tahoma, 15, Maroon,
                        QStringLiteral("нажмите любую клавишу"));
    Label11->setAutoFillBackground(true);
    Label12 = MakeLabel(this, QStringLiteral("Label12"), {285, 55, 479, 23}, Comic, 16, Maroon);
    Label1 = MakeLabel(this, QStringLiteral("Label1"), {285, 78, 472, 23}, Comic, 16, Maroon);
    Label7 = MakeLabel(this, QStringLiteral("Label7"), {285, 101, 453, 23}, Comic, 16, Maroon);
    Label13 = MakeLabel(this, QStringLiteral("Label13"), {285, 124, 429, 23}, Comic, 16, Maroon);
    Label14 = MakeLabel(this, QStringLiteral("Label14"), {285, 147, 380, 23}, Comic, 16, Maroon);
    Label15 = MakeLabel(this, QStringLiteral("Label15"), {285, 210, 130, 19}, Times, 16, Olive,
                        QStringLiteral("Коллектив авторов"));
    // Hidden here only until FormCreate shows it again.
    Label15->hide();

    FormCreate();
    show();
}

void TAboutForm::FormCreate()
{
    SetCaption(Label5, QStringLiteral("Автоматизированная диагностика"));
    SetCaption(Label12, QStringLiteral("и экспресс-консультирование обучающихся"));
    SetCaption(Label1, QStringLiteral("по социальным и профессионально-образовательным"));
    SetCaption(Label7, QStringLiteral("компетенциям в соответствии с требованиями"));
    SetCaption(Label13, QStringLiteral("образовательных стандартов"));
    SetCaption(Label14, QStringLiteral("(ФГОС высшего образования)"));

    Label15->show();
    SetCaption(Label2, Installation::TeamHead.toString());
    SetCaption(Label3, Installation::Coordinator.toString());
    SetCaption(Label8,
               QStringLiteral("Материалы диагностики проэкспертированы в учреждениях, подведомственных"));
    SetCaption(Label9, Installation::SupervisingBodies.toString());
    // Label8 and Label9 were made grey; after their captions are set they take Label4's 16-pixel
    // Times New Roman in olive, and adjustSize measures the caption in that font.
    TakeFont(Label8, Label4);
    TakeFont(Label9, Label4);

    // Title lines move up 10: Label5 goes from 32 to 22 and Label14 from 147 to 137.
    for (QWidget *Title : {Label5, Label12, Label1, Label7, Label13, Label14})
        MoveUp(Title, 10);
    // Credits move up 35: Label15 goes from 210 to 175 and Label4 from 268 to 233.
    for (QWidget *Credit : {Label15, Label2, Label3, Label4, Label8, Label9})
        MoveUp(Credit, 35);
    // Prompts move up 30: StartLabel goes from 341 to 311 and Label11 from 357 to 327, ending at
    // 345, inside the new height.
    for (QWidget *Prompt : {StartLabel, Label11, Label6})
        MoveUp(Prompt, 30);

    // 818+15+10 gives a width of 843, and 388-25 gives a height of 363.
    resize(width() + 15 + 10, height() - 25);

    StateLabel->hide();
    Label6->hide();
    Label10->hide();

    // The picture is loaded last, so if the resource or the decoding fails, only the picture is
    // missing and the rest of the layout is already in place.
    QFile Resource(QStringLiteral(":/symbol.jpg"));
    if (!Resource.open(QIODevice::ReadOnly)) {
        ShowMessage(Resource.errorString());
        return;
    }
    JpegImage Picture;
    if (!Picture.LoadFromBytes(Resource.readAll())) {
        ShowMessage(Picture.ErrorText);
        return;
    }
    Symbol->SetPicture(Picture.Image);
}

void TAboutForm::MakeAppIcon()
{
    // Never released: the global keeps it reachable until exit. Another
    // about window refills the same object.
    if (!AppIcon)
        AppIcon = new QIcon;
    *AppIcon = QIcon(QStringLiteral(":/icon.ico"));
    // Becomes the icon of every window that sets none of its own; MainForm's FormCreate also
    // copies AppIcon when it exists by then.
    QApplication::setWindowIcon(*AppIcon);
}

void TAboutForm::SymbolClick()
{
    // BeforeHandOver runs before MainForm is checked, so it can create MainForm; if MainForm is
    // still null, the about window stays visible.
    if (BeforeHandOver)
        BeforeHandOver();
    if (!MainForm)
        return;
    hide();
    // Newly shown, it comes up in front of the other windows.
    MainForm->show();
    MainForm->activateWindow();
}

void TAboutForm::FormKeyDown(QKeyEvent *)
{
    // The key itself is ignored; the handover is the same as for a click on the picture.
    SymbolClick();
}
