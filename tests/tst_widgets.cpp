/*
 * Drives the platform's widgets with real key events and shown windows, then checks the text,
 * geometry, images and handler calls that result. The checks cover a masked three-digit edit, a
 * labelled edit whose label follows it, a memo that keeps Enter and Escape, window default and
 * cancel buttons, a picture whose white becomes transparent, and labels that break lines at CR.
 * RecordingForm is a small TForm whose overridden handlers append to its Log, so the tests read
 * the order of events from that list. Tests that send keys to a window first wait for it to be
 * exposed or active.
 */
#include "platform/widgets/Forms.h"
#include "platform/widgets/LabeledEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Picture.h"
#include "platform/widgets/WordWrapLabel.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A window with an edit, a default and a cancel button, whose handlers
// record what reaches them.
class RecordingForm final : public TForm
{
public:
    RecordingForm()
    {
        Edit = new QLineEdit(this);
        Edit->setGeometry(10, 10, 170, 24);
        // formButtons finds these buttons with findChild by the names "Default" and "Cancel" given
        // here.
        Default = NewFormButton(this, QStringLiteral("Default"), QStringLiteral("OK"), QRect(10, 40, 80, 25));
        Cancel =
            NewFormButton(this, QStringLiteral("Cancel"), QStringLiteral("Cancel"), QRect(100, 40, 80, 25));
        // These make Enter and Escape press the two buttons when no control takes the key, as
        // formButtons checks.
        SetDefaultButton(Default);
        SetCancelButton(Cancel);
        // Each click is logged by the button's name, so a test can tell which button a key
        // pressed.
        connect(Default, &QPushButton::clicked, this, [this] { Log << QStringLiteral("Default"); });
        connect(Cancel, &QPushButton::clicked, this, [this] { Log << QStringLiteral("Cancel"); });
        resize(190, 75);
    }

    QLineEdit *Edit;
    QPushButton *Default;
    QPushButton *Cancel;
    QStringList Log;
    // When true, FormClose ignores the close event and the window stays open.
    bool KeepOpen = false;

protected:
    void FormClose(QCloseEvent &Action) override
    {
        Log << QStringLiteral("Close");
        if (KeepOpen)
            Action.ignore();
    }
    void FormShow() override { Log << QStringLiteral("Show"); }
    void FormHide() override { Log << QStringLiteral("Hide"); }
    // Logs the key as text, such as "Return", "Esc" or "F5", which is how formButtons tells that a
    // key reached the window's own handler.
    void FormKeyDown(QKeyEvent *Key) override { Log << QKeySequence(Key->key()).toString(); }
};

} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    void maskEdit_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("keys"); // '<' Backspace, '>' Delete, '^' paste, others typed
        QTest::addColumn<QString>("text");
        // With the mask "!999;1; " the edit has three digit places shown as blanks; the rows show
        // that shorter stored text is right-aligned, so "12" becomes " 12".
        QTest::newRow("short text right-aligned") << "12" << 0 << false << ""
                                                  << " 12";
        QTest::newRow("one digit") << "5" << 0 << false << ""
                                   << "  5";
        QTest::newRow("empty text is blanks") << "" << 0 << false << ""
                                              << "   ";
        QTest::newRow("inner blank kept") << "1 2" << 0 << false << ""
                                          << "1 2";
        QTest::newRow("longer text cut") << "1234" << 0 << false << ""
                                         << "123";
        // A letter is not a digit, so its place turns blank while the digits keep their places.
        QTest::newRow("letter stored becomes blank") << "1a2" << 0 << false << ""
                                                     << "1 2";
        QTest::newRow("typed where typed") << "" << 0 << false << "12"
                                           << "12 ";
        QTest::newRow("typed over stored") << " 12" << 0 << false << "9"
                                           << "912";
        // 'x' and '-' are refused without moving the cursor, so "1x-2" leaves "12 ".
        QTest::newRow("letters and signs refused") << "" << 0 << false << "1x-2"
                                                   << "12 ";
        QTest::newRow("fourth character refused") << "" << 0 << false << "1234"
                                                  << "123";
        // Backspace at position 3 of " 12" blanks the '2' in place, giving " 1 " instead of
        // shifting the text.
        QTest::newRow("backspace leaves a blank") << " 12" << 3 << false << "<"
                                                  << " 1 ";
        QTest::newRow("delete leaves a blank") << "123" << 1 << false << ">"
                                               << "1 3";
        // Typing over a full selection blanks every place, then puts 7 in the first.
        QTest::newRow("typing over a selection") << "123" << 0 << true << "7"
                                                 << "7  ";
        QTest::newRow("paste refused") << "" << 0 << false << "^"
                                       << "   ";
    }

    void maskEdit()
    {
        QFETCH(QString, stored);
        QFETCH(int, cursor);
        QFETCH(bool, selectAll);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        // The clipboard holds digits in every row, so the paste row shows that even digits are
        // refused when pasted.
        QGuiApplication::clipboard()->setText(QStringLiteral("45"));
        MaskEdit Edit;
        Edit.SetEditMask(QStringLiteral("!999;1; "));
        // A new edit with this mask shows three blanks.
        QCOMPARE(Edit.text(), QStringLiteral("   "));
        Edit.SetText(stored);
        Edit.setCursorPosition(cursor);
        if (selectAll)
            Edit.selectAll();
        for (QChar Key : keys) {
            if (Key == u'<')
                QTest::keyClick(&Edit, Qt::Key_Backspace);
            else if (Key == u'>')
                QTest::keyClick(&Edit, Qt::Key_Delete);
            else if (Key == u'^')
                QTest::keyClick(&Edit, Qt::Key_V, Qt::ControlModifier);
            else
                QTest::keyClick(&Edit, Key.toLatin1());
        }
        QCOMPARE(Edit.text(), text);
    }

    void maskEditLeavesEnterToTheWindow()
    {
        MaskEdit Edit;
        Edit.SetEditMask(QStringLiteral("!999;1; "));
        // The event carries "\r" as text, as a real Enter would.
        QKeyEvent Enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(&Edit, &Enter);
        // The edit leaves Enter unaccepted, so it passes to the window for its default button, and
        // the text stays blank.
        QVERIFY(!Enter.isAccepted());
        QCOMPARE(Edit.text(), QStringLiteral("   "));
    }

    void labelFollowsItsEdit()
    {
        QWidget Parent;
        Parent.resize(300, 100);
        auto *Edit = new LabeledEdit(&Parent);
        Edit->SetLabelSpacing(10);
        Edit->SetLabelText(QStringLiteral("Имя:"));
        // The label's right edge sits LabelSpacing to the left of the edit: 150 - 10 = 140 here,
        // 170 - 10 = 160 after the move, and it is centred on the edit's 24-pixel height.
        Edit->setGeometry(150, 20, 80, 24);
        Parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Parent));
        QLabel *Label = Edit->EditLabel();
        // The label belongs to the edit's parent, not to the edit.
        QCOMPARE(Label->parentWidget(), &Parent);
        QCOMPARE(Label->x() + Label->width(), 140);
        QCOMPARE(Label->y(), 20 + (24 - Label->height()) / 2);

        Edit->move(170, 50);
        QCOMPARE(Label->x() + Label->width(), 160);
        QCOMPARE(Label->y(), 50 + (24 - Label->height()) / 2);
        const int Narrow = Label->width();
        Edit->SetLabelText(QStringLiteral("Фамилия и инициалы:"));
        QVERIFY(Label->width() > Narrow);
        // A wider label grows to the left and keeps its right edge at 160.
        QCOMPARE(Label->x() + Label->width(), 160);

        Edit->hide();
        QVERIFY(Label->isHidden());
        Edit->show();
        QVERIFY(Label->isVisible());
        delete Edit;
        // Deleting the edit deletes its label too, so the parent has no labels left.
        QVERIFY(Parent.findChildren<QLabel *>().isEmpty());
    }

    void memoKeepsEnterAndEscape_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("lines");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 3;
        // Enter adds a third line; Escape is accepted as well but adds nothing, so it does not
        // reach a window.
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 2;
    }

    void memoKeepsEnterAndEscape()
    {
        QFETCH(int, key);
        QFETCH(int, lines);
        Memo Text;
        Text.SetLines({QStringLiteral("первая"), QStringLiteral("вторая")});
        QKeyEvent Press(QEvent::KeyPress, key, Qt::NoModifier,
                        key == Qt::Key_Return ? QStringLiteral("\r") : QStringLiteral("\x1b"));
        QApplication::sendEvent(&Text, &Press);
        QVERIFY(Press.isAccepted());
        QCOMPARE(Text.Lines().size(), lines);
    }

    void formButtons_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("unusable"); // a button hidden or disabled
        QTest::addColumn<QString>("log");      // what the handlers saw
        QTest::newRow("Enter in the edit") << "Edit" << int(Qt::Key_Return) << ""
                                           << "Default";
        QTest::newRow("keypad Enter in the edit") << "Edit" << int(Qt::Key_Enter) << ""
                                                  << "Default";
        QTest::newRow("Escape in the edit") << "Edit" << int(Qt::Key_Escape) << ""
                                            << "Cancel";
        QTest::newRow("Enter on the cancel button") << "Cancel" << int(Qt::Key_Return) << ""
                                                    << "Cancel";
        QTest::newRow("Escape on the default button") << "Default" << int(Qt::Key_Escape) << ""
                                                      << "Cancel";
        // With the default button disabled, Enter reaches FormKeyDown and is logged as "Return"; a
        // hidden Cancel likewise lets Escape through as "Esc".
        QTest::newRow("Enter, default disabled") << "Edit" << int(Qt::Key_Return) << "disabled Default"
                                                 << "Return";
        QTest::newRow("Escape, cancel hidden") << "Edit" << int(Qt::Key_Escape) << "hidden Cancel"
                                               << "Esc";
        QTest::newRow("a key the window has") << "Default" << int(Qt::Key_F5) << ""
                                              << "F5";
        // The edit takes the typed letter, so nothing is logged.
        QTest::newRow("a key the edit takes") << "Edit" << int(Qt::Key_A) << ""
                                              << "";
    }

    // Enter and Escape press the window's buttons where no control takes
    // them; what the window gets besides goes to its key handler.
    void formButtons()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, unusable);
        QFETCH(QString, log);
        RecordingForm Form;
        Form.show();
        // Key focus needs the window to be active.
        QVERIFY(QTest::qWaitForWindowActive(&Form));
        if (unusable == u"disabled Default")
            Form.Default->setEnabled(false);
        else if (unusable == u"hidden Cancel")
            Form.Cancel->hide();
        QWidget *Focus =
            focus == u"Edit" ? static_cast<QWidget *>(Form.Edit) : Form.findChild<QWidget *>(focus);
        Focus->setFocus();
        // Clearing the log drops the "Show" logged when the window appeared, so only the key's
        // effect is compared.
        Form.Log.clear();
        QTest::keyClick(Focus, Qt::Key(key));
        QCOMPARE(Form.Log.join(u' '), log);
    }

    void formEvents()
    {
        RecordingForm Form;
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        Form.hide();
        QCOMPARE(Form.Log, QStringList({QStringLiteral("Show"), QStringLiteral("Hide")}));

        Form.show();
        Form.KeepOpen = true;
        Form.Log.clear();
        // An ignored close returns false and still logs "Close".
        QVERIFY(!Form.close());
        QVERIFY(Form.isVisible());
        Form.KeepOpen = false;
        QVERIFY(Form.close());
        // The second close logs "Close" and then "Hide" as the window goes.
        QCOMPARE(Form.Log,
                 QStringList({QStringLiteral("Close"), QStringLiteral("Close"), QStringLiteral("Hide")}));
    }

    void pictureDrawsWhiteTransparent()
    {
        QTemporaryDir Folder;
        // Format_RGB32 has no alpha, so any transparency in Shown comes from LoadPicture's
        // handling of white.
        QImage Image(4, 4, QImage::Format_RGB32);
        Image.fill(Qt::white);
        Image.setPixelColor(1, 2, Qt::yellow);
        const QString Path = Folder.filePath(QStringLiteral("lamp.png"));
        QVERIFY(Image.save(Path));
        Picture Lamp;
        Lamp.LoadPicture(Path, Qt::white);
        const QImage Shown = Lamp.Image();
        QCOMPARE(Shown.size(), QSize(4, 4));
        // Pixel (0, 0) was white and is now fully transparent, while the yellow pixel at (1, 2)
        // stays as it was.
        QCOMPARE(Shown.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(Shown.pixelColor(1, 2), QColor(Qt::yellow));
        QCOMPARE(Shown.format(), QImage::Format_ARGB32_Premultiplied);
        // grab renders the widget, so the yellow pixel must also come out where the picture is
        // drawn.
        const QImage Drawn = Lamp.grab().toImage();
        QCOMPARE(Drawn.pixelColor(1, 2), QColor(Qt::yellow));
    }

    void missingPictureShowsNothing()
    {
        Picture Lamp;
        // A resource path that does not exist leaves Image null.
        Lamp.LoadPicture(QStringLiteral(":/no-such-picture.png"), Qt::white);
        QVERIFY(Lamp.Image().isNull());
    }

    void hintBreaksLinesAtCr()
    {
        Picture Lamp;
        Lamp.SetHint(QStringLiteral("один\rдва\r\nтри\r\rчетыре"));
        QCOMPARE(Lamp.Hint(), QStringLiteral("один\rдва\r\nтри\r\rчетыре"));
        // Hint keeps the text as given; in the tooltip every CR and every CR LF becomes one LF, so
        // "\r\r" gives an empty line.
        QCOMPARE(Lamp.toolTip(), QStringLiteral("один\nдва\nтри\n\nчетыре"));
    }

    void labelBreaksLines_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("CR") << "Первая строка\rвторая";
        QTest::newRow("CR LF") << "Первая строка\r\nвторая";
        QTest::newRow("LF") << "Первая строка\nвторая";
    }

    void labelBreaksLines()
    {
        QFETCH(QString, caption);
        WordWrapLabel Label;
        Label.setGeometry(0, 0, 600, 100);
        Label.SetCaption(caption);
        QCOMPARE(Label.Caption(), caption);
        WordWrapLabel OneLine;
        OneLine.SetCaption(QStringLiteral("Первая строка вторая"));
        // Two wrapped lines must be more than one and a half times as tall as the single line, and
        // narrower, since each holds only part of the words.
        const QSize Two = Label.TextSize(600);
        QVERIFY(Two.height() > OneLine.TextSize(600).height() * 3 / 2);
        QVERIFY(Two.width() < OneLine.TextSize(600).width());
        // Setting the caption does not resize the label without auto-size.
        QCOMPARE(Label.geometry(), QRect(0, 0, 600, 100));
    }

    void labelAutoSize()
    {
        QWidget Parent;
        Parent.resize(400, 300);
        auto *Label = new WordWrapLabel(&Parent);
        Label->setGeometry(16, 10, 100, 16);
        Label->SetAutoSize(true);
        Label->SetCaption(QStringLiteral("Строка чуть шире места, отведенного ей"));
        const int Line = Label->height();
        // Auto-size widens the label past 100 to fit the caption on one line but keeps its
        // position.
        QCOMPARE(Label->pos(), QPoint(16, 10));
        QVERIFY(Label->width() > 100);
        QVERIFY(Line < 2 * Label->fontMetrics().height());
        Label->SetCaption(QStringLiteral("Длинный текст, который не помещается в одну строку до правого края "
                                         "родителя и поэтому переносится по словам на следующие строки."));
        // A caption too long for the parent wraps at the parent's right edge of 400 and grows to
        // at least two lines.
        QVERIFY(Label->x() + Label->width() <= 400);
        QVERIFY(Label->height() >= 2 * Line);
    }
};

// QTEST_MAIN makes a QApplication, which widgets, the clipboard and shown windows need.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
