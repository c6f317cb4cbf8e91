/*
 * Tests the about window shown at start. Any key but Tab, or a left click on the picture, must
 * hide it and show the start window; other input must leave it open. The tests also check its
 * size, position, label texts, fonts and colours, the application icon, and the embedded JPEG
 * picture, including how the decoder rejects damaged input. Before each row the fixture opens both
 * windows, and after each row no message may have been shown.
 */
#include "app/AboutUnit.h"
#include "app/InstallationTexts.h"
#include "app/MainUnit.h"
#include "model/Commons.h"
#include "platform/core/Ansi.h"
#include "platform/widgets/FontSubstitutes.h"
#include "platform/widgets/JpegImage.h"
#include "platform/widgets/Picture.h"
#include "support/ProgramFixture.h"

#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

// An unreadable resource gives empty bytes, which the first check of the corrupt-JPEG data
// rejects.
QByteArray ResourceBytes(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    return File.readAll();
}

// The offset of the first JPEG marker 0xFF Code, or -1.
qsizetype MarkerAt(const QByteArray &Jpeg, unsigned char Code)
{
    // Code is appended after 0xFF; for 0xC0, say, this finds the pair FF C0 and returns the index
    // of its 0xFF.
    return Jpeg.indexOf(QByteArray("\xFF") + static_cast<char>(Code));
}

// One press and release of Key with Modifiers already held, as the window
// system delivers them to the window.
void PressKey(QWindow *Window, int Key, Qt::KeyboardModifiers Modifiers, const QString &Text = QString())
{
    // sendEvent delivers the event at once, so the window has handled it before the next check
    // without running the event loop.
    QKeyEvent Press(QEvent::KeyPress, Key, Modifiers, Text);
    QCoreApplication::sendEvent(Window, &Press);
    QKeyEvent Release(QEvent::KeyRelease, Key, Modifiers, Text);
    QCoreApplication::sendEvent(Window, &Release);
}

const QColor Maroon(128, 0, 0);
const QColor Olive(128, 128, 0);
const QColor Teal(0, 128, 128);

} // namespace

// Uses ProgramFixture's About, Main, Boxes, Open and Close in every row.
class TestAboutWindow : public QObject, ProgramFixture
{
    Q_OBJECT

    bool LeftForStart() const { return !About->isVisible() && Main->isVisible(); }
    // The state every row starts in: the about window visible and the start window still hidden.
    bool StayedOpen() const { return About->isVisible() && !Main->isVisible(); }

private slots:
    // Installed once, before any window is made, so that the family checks in labels() can accept
    // a substitute.
    void initTestCase() { InstallFontSubstitutes(); }

    void init()
    {
        // Both windows are opened for every row, so the key and click rows can see the switch from
        // one window to the other.
        Open(Window::About | Window::Start);
        QVERIFY(QTest::qWaitForWindowExposed(About));
        QVERIFY(StayedOpen());
    }

    void cleanup()
    {
        // Checked before Close, while the fixture's recorded boxes still exist.
        QCOMPARE(Boxes->Messages, QStringList());
        Close();
    }

    void anyKeyLeaves_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("latin letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << QStringLiteral("a");
        // A non-Latin letter is given as its Unicode code point.
        QTest::newRow("cyrillic letter") << 0x042F /* Я */ << Qt::KeyboardModifiers() << QStringLiteral("Я");
        QTest::newRow("digit") << int(Qt::Key_7) << Qt::KeyboardModifiers() << QStringLiteral("7");
        QTest::newRow("enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << QString();
        // Keypad Enter comes with the keypad modifier and a key code of its own.
        QTest::newRow("keypad enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << QString();
        QTest::newRow("escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << QString();
        QTest::newRow("space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << QStringLiteral(" ");
        QTest::newRow("F1") << int(Qt::Key_F1) << Qt::KeyboardModifiers() << QString();
        QTest::newRow("F12") << int(Qt::Key_F12) << Qt::KeyboardModifiers() << QString();
        QTest::newRow("left arrow") << int(Qt::Key_Left) << Qt::KeyboardModifiers() << QString();
        QTest::newRow("down arrow") << int(Qt::Key_Down) << Qt::KeyboardModifiers() << QString();
        // A modifier key pressed alone carries its own modifier flag, as the window system reports
        // it.
        QTest::newRow("shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                     << QString();
        QTest::newRow("ctrl alone") << int(Qt::Key_Control) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                    << QString();
        QTest::newRow("alt alone") << int(Qt::Key_Alt) << Qt::KeyboardModifiers(Qt::AltModifier) << QString();
        // Ctrl+Tab must leave even though plain Tab does not.
        QTest::newRow("ctrl+tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                  << QString();
        QTest::newRow("ctrl+letter") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                     << QString();
    }

    void anyKeyLeaves()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        PressKey(About->windowHandle(), key, modifiers, text);
        QVERIFY(LeftForStart());
        // Nothing brings the about window back.
        PressKey(Main->windowHandle(), Qt::Key_A, {}, QStringLiteral("a"));
        QVERIFY(LeftForStart());
    }

    void tabDoesNotLeave_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers();
        QTest::newRow("shift+tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier);
        // Shift+Tab may arrive as Backtab or as Tab with Shift held, and both must keep the window
        // open.
        QTest::newRow("shift+tab as tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }

    void tabDoesNotLeave()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        PressKey(About->windowHandle(), key, modifiers, QStringLiteral("\t"));
        QVERIFY(StayedOpen());
    }

    void withoutStartWindowStays()
    {
        // With MainForm cleared there is no start window to hand over to, so neither a key nor a
        // click on the picture may hide the about window.
        MainForm = nullptr;
        PressKey(About->windowHandle(), Qt::Key_Space, {}, QStringLiteral(" "));
        // The picture's centre: 16 + 250 / 2 = 141 and 8 + 350 / 2 = 183, from the Symbol geometry
        // checked in window().
        QTest::mouseClick(About->windowHandle(), Qt::LeftButton, {}, QPoint(141, 183));
        QVERIFY(StayedOpen());
    }

    void clickOnPictureLeaves_data()
    {
        QTest::addColumn<QPoint>("place"); // in the window
        QTest::newRow("centre") << QPoint(141, 183);
        QTest::newRow("top-left corner") << QPoint(16, 8);
        // The picture spans x 16..265 and y 8..357 (origin 16, 8, size 250×350), so these corners
        // are its edge pixels.
        QTest::newRow("bottom-right corner") << QPoint(265, 357);
    }

    void clickOnPictureLeaves()
    {
        QFETCH(QPoint, place);
        QTest::mouseClick(About->windowHandle(), Qt::LeftButton, {}, place);
        QVERIFY(LeftForStart());
    }

    void clickElsewhereDoesNothing_data()
    {
        QTest::addColumn<QPoint>("place"); // in the window
        QTest::addColumn<int>("button");
        // Just outside the picture: x 8 is left of its first column at 16, and y 360 is below its
        // last row at 357.
        QTest::newRow("left of the picture") << QPoint(8, 180) << int(Qt::LeftButton);
        QTest::newRow("below the picture") << QPoint(140, 360) << int(Qt::LeftButton);
        QTest::newRow("title line") << QPoint(300, 30) << int(Qt::LeftButton);
        QTest::newRow("credit line") << QPoint(300, 240) << int(Qt::LeftButton);
        QTest::newRow("prompt") << QPoint(300, 335) << int(Qt::LeftButton);
        QTest::newRow("right margin") << QPoint(835, 10) << int(Qt::LeftButton);
        // The hidden Label10 at (444, 8) covers this point.
        QTest::newRow("where a hidden label lies") << QPoint(460, 12) << int(Qt::LeftButton);
        // Only the left button leaves, even on the picture.
        QTest::newRow("right button on the picture") << QPoint(141, 183) << int(Qt::RightButton);
        QTest::newRow("middle button on the picture") << QPoint(141, 183) << int(Qt::MiddleButton);
    }

    void clickElsewhereDoesNothing()
    {
        QFETCH(QPoint, place);
        QFETCH(int, button);
        QTest::mouseClick(About->windowHandle(), Qt::MouseButton(button), {}, place);
        QVERIFY(StayedOpen());
    }

    void pressOnPictureReleasedElsewhereDoesNothing()
    {
        // Pressed on the picture but released at x 500, outside it, so no click reaches the
        // picture.
        QTest::mousePress(About->windowHandle(), Qt::LeftButton, {}, QPoint(141, 183));
        QTest::mouseRelease(About->windowHandle(), Qt::LeftButton, {}, QPoint(500, 183));
        QVERIFY(StayedOpen());
    }

    void window()
    {
        QCOMPARE(About->size(), QSize(843, 363));
        QVERIFY(About->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(About->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(About->autoFillBackground());
        QCOMPARE(About->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(About->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(About->font().pixelSize(), 15);
        const QRect Screen = About->screen()->geometry();
        // Centred on its screen with integer halving; on a 1920×1080 screen at the origin this
        // gives (1077 / 2, 717 / 2) = (538, 358).
        QCOMPARE(About->pos(),
                 QPoint(Screen.x() + (Screen.width() - 843) / 2, Screen.y() + (Screen.height() - 363) / 2));
        QCOMPARE(About->Symbol->geometry(), QRect(16, 8, 250, 350));
        QCOMPARE(About->Symbol->Image().size(), QSize(250, 350));
        QVERIFY(About->Symbol->isVisible());
    }

    void labels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("shown");
        const QString Comic = QStringLiteral("Comic Sans MS");
        const QString Times = QStringLiteral("Times New Roman");
        const QString Tahoma = QStringLiteral("Tahoma");
        // Each row is named after the label's object name, which labels() passes to findChild.
        auto Row = [](const char *Name, QPoint Place, const QString &Text, const QString &Face, int Pixels,
                      const QColor &Colour, bool Shown) {
            QTest::newRow(Name) << QString::fromLatin1(Name) << Place << Text << Face << Pixels << Colour
                                << Shown;
        };
        Row("Label5", {285, 22}, QStringLiteral("Автоматизированная диагностика"), Comic, 16, Maroon, true);
        Row("Label12", {285, 45}, QStringLiteral("и экспресс-консультирование обучающихся"), Comic, 16,
            Maroon, true);
        Row("Label1", {285, 68}, QStringLiteral("по социальным и профессионально-образовательным"), Comic, 16,
            Maroon, true);
        Row("Label7", {285, 91}, QStringLiteral("компетенциям в соответствии с требованиями"), Comic, 16,
            Maroon, true);
        Row("Label13", {285, 114}, QStringLiteral("образовательных стандартов"), Comic, 16, Maroon, true);
        Row("Label14", {285, 137}, QStringLiteral("(ФГОС высшего образования)"), Comic, 16, Maroon, true);
        Row("Label15", {285, 175}, QStringLiteral("Коллектив авторов"), Times, 16, Olive, true);
        Row("Label2", {285, 191}, Installation::TeamHead.toString(), Times, 16, Olive, true);
        Row("Label3", {285, 207}, Installation::Coordinator.toString(), Times, 16, Olive, true);
        Row("Label4", {285, 233},
            QStringLiteral("Разработчик программы: ") + Installation::Developer.toString(), Times, 16, Olive,
            true);
        Row("Label8", {285, 259},
            QStringLiteral("Материалы диагностики проэкспертированы в учреждениях, подведомственных"), Times,
            16, Olive, true);
        Row("Label9", {285, 275}, Installation::SupervisingBodies.toString(), Times, 16, Olive, true);
        Row("StartLabel", {285, 311}, QStringLiteral("Для начала работы"), Tahoma, 15, Maroon, true);
        Row("Label11", {285, 327}, QStringLiteral("нажмите любую клавишу"), Tahoma, 15, Maroon, true);
        // These last three labels exist but are hidden; their places and texts are still checked.
        Row("Label6", {625, 325}, QStringLiteral("Версия от 06.05.2020"), Comic, 13, Olive, false);
        Row("Label10", {444, 8}, Installation::ReviewMark.toString(), Comic, 13, Teal, false);
        Row("StateLabel", {285, 170}, Installation::Region.toString(), Comic, 16, Maroon, false);
    }

    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, text);
        QFETCH(QString, face);
        QFETCH(int, pixels);
        QFETCH(QColor, colour);
        QFETCH(bool, shown);
        const auto *Label = About->findChild<QLabel *>(name);
        QVERIFY(Label);
        QCOMPARE(Label->pos(), place);
        QCOMPARE(Label->text(), text);
        // An empty expected text would let the size and glyph checks below pass with nothing to
        // test.
        QVERIFY(!text.isEmpty());
        QVERIFY(IsAnsiRepresentable(text));
        QCOMPARE(Label->font().family(), face);
        QCOMPARE(Label->font().pixelSize(), pixels);
        QVERIFY(!Label->font().bold() && !Label->font().italic());
        QCOMPARE(Label->palette().color(QPalette::WindowText), colour);
        QCOMPARE(Label->isVisible(), shown);
        // Sized to its text, which the window shows in full.
        const QFontMetrics Metrics(Label->font());
        // Width and height must hold one line of the text in the label's own font.
        QVERIFY(Label->width() >= Metrics.horizontalAdvance(text));
        QVERIFY(Label->height() >= Metrics.height());
        // Only the shown labels must lie inside the window.
        if (shown)
            QVERIFY(QRect(QPoint(0, 0), About->size()).contains(Label->geometry()));
        // The face draws every character itself: none is left to fallbacks.
        QCOMPARE(Label->font().styleStrategy() & QFont::NoFontMerging, QFont::NoFontMerging);
        // With merging off, inFontUcs4 on the label's own metrics decides whether the face has
        // each character; a failure names the character in hex.
        for (const char32_t Character : text.toUcs4())
            QVERIFY2(Metrics.inFontUcs4(Character), qPrintable(QString::number(Character, 16)));
        // The face itself or the stand-in chosen for it draws the text.
        const QString Drawn = QFontInfo(Label->font()).family();
        // QFontInfo gives the family actually matched, and the substitute list is compared without
        // case.
        QVERIFY2(Drawn == face || QFont::substitutes(face).contains(Drawn, Qt::CaseInsensitive),
                 qPrintable(Drawn));
    }

    void promptFillsItsBackground()
    {
        // Only the two prompt lines fill their background; a title line such as Label5 stays
        // transparent.
        QVERIFY(About->StartLabel->autoFillBackground());
        QVERIFY(About->Label11->autoFillBackground());
        QVERIFY(!About->Label5->autoFillBackground());
        // White, the same as the window background checked in window().
        QCOMPARE(About->Label11->palette().color(QPalette::Window), QColor(Qt::white));
    }

    void appIcon()
    {
        QVERIFY(AppIcon);
        QCOMPARE(AppIcon->availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
        // Equal cache keys show that the application icon is the data of AppIcon itself.
        QCOMPARE(QApplication::windowIcon().cacheKey(), AppIcon->cacheKey());
        for (int Size : {16, 32, 48}) {
            const QImage Image = AppIcon->pixmap(Size).toImage();
            QCOMPARE(Image.size(), QSize(Size, Size));
            QCOMPARE(Image.pixelColor(0, 0).alpha(), 0); // the round globe leaves the corners clear
            // The centre pixel, for example (24, 24) at 48 pixels, must be fully opaque.
            QCOMPARE(Image.pixelColor(Size / 2, Size / 2).alpha(), 255);
        }
    }

    void secondAboutWindowKeepsOneIcon()
    {
        // A second window's MakeAppIcon must reuse the icon: the pointer and the application icon
        // stay as they were.
        QIcon *First = AppIcon;
        TAboutForm Second;
        Second.MakeAppIcon();
        QCOMPARE(AppIcon, First);
        QCOMPARE(QApplication::windowIcon().cacheKey(), AppIcon->cacheKey());
    }

    void symbolResourceIsBaselineJfif()
    {
        const QByteArray Bytes = ResourceBytes(QStringLiteral(":/symbol.jpg"));
        // A JPEG start-of-image marker followed by an APP0 marker, which is how JFIF files begin.
        QVERIFY(Bytes.startsWith("\xFF\xD8\xFF\xE0"));
        // After the APP0 marker and its two-byte length at 4..5, bytes 6..10 hold "JFIF" with its
        // terminating zero.
        QCOMPARE(Bytes.mid(6, 5), QByteArray("JFIF", 5));
        QVERIFY(MarkerAt(Bytes, 0xC0) > 0);  // baseline frame
        QCOMPARE(MarkerAt(Bytes, 0xC2), -1); // no progressive frame
        JpegImage Jpeg;
        QVERIFY2(Jpeg.LoadFromBytes(Bytes), qPrintable(Jpeg.ErrorText));
        QCOMPARE(Jpeg.Image.size(), QSize(250, 350));
        // Three components: a colour picture, not greyscale.
        QCOMPARE(Jpeg.Components, 3);
        QVERIFY(Jpeg.ErrorText.isEmpty());
        // A globe on a stand against white: white corners, colour in the middle.
        for (QPoint Corner : {QPoint(0, 0), QPoint(249, 0), QPoint(0, 349), QPoint(249, 349)}) {
            const QColor Pixel = Jpeg.Image.pixelColor(Corner);
            QVERIFY(Pixel.red() > 245 && Pixel.green() > 245 && Pixel.blue() > 245);
        }
        QVERIFY(Jpeg.Image.pixelColor(125, 140) != QColor(Qt::white));
    }

    void symbolIsDrawnAsDecoded()
    {
        JpegImage Jpeg;
        QVERIFY(Jpeg.LoadFromBytes(ResourceBytes(QStringLiteral(":/symbol.jpg"))));
        // Opaque 32-bit pixels: the painter draws them without converting.
        QCOMPARE(Jpeg.Image.format(), QImage::Format_RGB32);
        QCOMPARE(About->Symbol->Image().format(), QImage::Format_RGB32);
        QCOMPARE(About->Symbol->Image(), Jpeg.Image);
        // grab() renders the widget as it is shown, and the conversion lines up the formats so
        // that only the pixels are compared.
        const QImage Drawn = About->Symbol->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(Drawn, Jpeg.Image);
    }

    void corruptJpegFailsCleanly_data()
    {
        const QByteArray Good = ResourceBytes(QStringLiteral(":/symbol.jpg"));
        QVERIFY(!Good.isEmpty());
        // Frame is the offset of the frame header's 0xFF and Scan that of the start-of-scan
        // marker; the damaged rows below are cut or patched at these offsets.
        const qsizetype Frame = MarkerAt(Good, 0xC0);
        const qsizetype Scan = MarkerAt(Good, 0xDA);
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a picture") << QByteArray("GIF89a, or rather just text");
        QTest::newRow("start marker only") << QByteArray("\xFF\xD8");
        // Everything before the scan: tables and frame header, but no picture data.
        QTest::newRow("header only") << Good.left(Scan);
        QTest::newRow("cut in half") << Good.left(Good.size() / 2);
        // A proper end marker after a cut-off scan, so the decoder meets missing data rather than
        // a missing end.
        QTest::newRow("scan ended early") << Good.left(Scan + 400) + QByteArray("\xFF\xD9");
        QByteArray Huge = Good;
        // In the frame header, +2..3 is the length, +4 the precision, +5..6 the height and +7..8
        // the width, so setting the high bytes makes both dimensions huge.
        Huge[Frame + 5] = '\xFF'; // height 65 000-odd
        Huge[Frame + 7] = '\xFF'; // width 65 000-odd
        QTest::newRow("huge size") << Huge;
        QByteArray NoComponents = Good;
        // Frame + 9 is the component count; zero leaves no channel to decode.
        NoComponents[Frame + 9] = '\0';
        QTest::newRow("no components") << NoComponents;
        QByteArray NoTable = Good;
        // Each component entry is an id, a sampling byte and a table number, so Frame + 12 selects
        // the first component's table.
        NoTable[Frame + 12] = '\x03'; // the first component's quantisation table
        QTest::newRow("undefined quantisation table") << NoTable;
    }

    void corruptJpegFailsCleanly()
    {
        QFETCH(QByteArray, bytes);
        JpegImage Jpeg;
        // A leftover count of 7 shows that a failed load resets Components to zero.
        Jpeg.Components = 7;
        QVERIFY(!Jpeg.LoadFromBytes(bytes));
        QVERIFY(Jpeg.Image.isNull());
        QCOMPARE(Jpeg.Components, 0);
        QVERIFY(!Jpeg.ErrorText.isEmpty());
        // The same object decodes a good picture afterwards.
        QVERIFY(Jpeg.LoadFromBytes(ResourceBytes(QStringLiteral(":/symbol.jpg"))));
        QCOMPARE(Jpeg.Image.size(), QSize(250, 350));
        QVERIFY(Jpeg.ErrorText.isEmpty());
    }

    void bulbResource()
    {
        QImage Bulb(QStringLiteral(":/bulb.png"));
        QCOMPARE(Bulb.size(), QSize(16, 26));
        QVERIFY(Bulb.hasAlphaChannel());
        QCOMPARE(Bulb.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(Bulb.pixelColor(0, 25).alpha(), 0);
        const QColor Glass = Bulb.pixelColor(11, 9);
        QCOMPARE(Glass.alpha(), 255);
        // The glass must be bright and warm: high red, fairly high green and low blue; a failure
        // prints its colour.
        QVERIFY2(Glass.red() > 200 && Glass.green() > 150 && Glass.blue() < 120, qPrintable(Glass.name()));
    }
};

// QTEST_MAIN creates the application and runs the slots above. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
