/*
 * Qt Test suite for the start window (Main) that ProgramFixture opens together with the testing
 * window (Test). It covers the window's fixed layout, its focus order, key handling, the exit
 * confirmation, panel centring, and how pressing Далее creates a respondent and hands it to Test.
 * Each slot gets fresh windows from init and has them closed again in cleanup. The scripted
 * dialogs (Boxes), the termination counter (Terminate) and the folders come from the fixture and
 * are read back after each action. Started() is the shared test for a successful start.
 */
#include "app/MainUnit.h"
#include "app/TestUnit.h"
#include "model/Commons.h"
#include "platform/widgets/HintHidePause.h"
#include "platform/widgets/LabeledEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Picture.h"
#include "platform/widgets/RadioGroup.h"
#include "support/FakeFrame.h"
#include "support/Keyboard.h"
#include "support/ProgramFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>

namespace {

// Category name the tests expect for the default level and quarter choices that endState checks;
// exit uses it to build a respondent and startCreatesTheRespondent compares the created position's
// name with it.
const QString StartCategory = QStringLiteral("Учащийся (Старшая школа) - 11 класс 4 четверть");
// Exact question text expected in Boxes->Questions when the window is left while a respondent
// exists.
const QString ExitQuestion = QStringLiteral("Сохранить Ваши ответы перед закрытием программы?");

// Returns the caption of the selected item, or an empty string when ItemIndex is negative, so a
// chooser with no selection is never indexed at -1.
QString ChosenItem(const RadioGroup *Chooser)
{
    return Chooser->ItemIndex() < 0 ? QString() : Chooser->Items().at(Chooser->ItemIndex());
}

} // namespace

// With no access specifier the fixture base is private, which still gives the slots Main, Test,
// Boxes, Terminate, Folders, Open, Close, NewPerson and TypeText.
class TestStartWindow : public QObject, ProgramFixture
{
    Q_OBJECT

    void ShowMain()
    {
        Main->show();
        // Focus and key checks need a real active window, so every test that reads focus or sends
        // keys shows Main through this helper first.
        QVERIFY(QTest::qWaitForWindowActive(Main));
    }

    bool Started() const
    {
        // A start counts only when Main holds a person, Test holds that same person, and control
        // has moved from Main to Test.
        return Main->Person && Test->Person == Main->Person && Test->isVisible() && !Main->isVisible();
    }

private slots:
    void init()
    {
        // Both windows are needed because a successful start moves from Main to Test.
        Open(Window::Start | Window::Testing);
        // Frames that Test builds during a start come from FakeFrame::Make, so starting does not
        // depend on the real test frames.
        Test->MakeFrame = FakeFrame::Make;
    }

    void cleanup() { Close(); }

    // Checks the untouched window right after it is shown: caption, geometry, texts, hidden
    // controls and default selections.
    void endState()
    {
        ShowMain();
        QCOMPARE(Main->windowTitle(), QStringLiteral("Ввод данных для аккредитации"));
        QCOMPARE(Main->size(), QSize(348, 272));
        QCOMPARE(Main->FormPanel->geometry(), QRect(0, 2, 348, 267));
        QCOMPARE(Main->Label1->text(), QStringLiteral("Приветствуем Вас!"));
        QCOMPARE(Main->Label1->pos(), QPoint(116, 12));
        QCOMPARE(Main->TipImage->geometry(), QRect(13, 8, 17, 27));
        QCOMPARE(Main->Memo1->geometry(), QRect(16, 41, 313, 72));
        QCOMPARE(Main->Memo1->Lines(),
                 QStringList({QStringLiteral("Пожалуйста, укажите название вашего ВУЗА и"),
                              QStringLiteral("ответьте на вопросы, касающихся Ваших занятий."),
                              QStringLiteral("Если у Вас возникнут вопросы, наведите мышку"),
                              QStringLiteral("на лампочку, чтобы получить подсказку.")}));

        QCOMPARE(Main->CountGroupBox->geometry(), QRect(16, 115, 313, 47));
        QCOMPARE(Main->NameGroupBox->geometry(), QRect(16, 167, 313, 47));
        const struct
        {
            LabeledEdit *Edit;
            QRect Place;
            QString Label;
        } Fields[] = {
            {Main->VariantsCount, QRect(117, 16, 183, 24), QStringLiteral("Название ВУЗА: ")},
            {Main->LabeledEdit1, QRect(151, 14, 150, 24), QStringLiteral("Фамилия и инициалы:")},
        };
        for (const auto &Field : Fields) {
            QVERIFY(Field.Edit->isVisible());
            QCOMPARE(Field.Edit->geometry(), Field.Place);
            QVERIFY(Field.Edit->text().isEmpty());
            const QLabel *Label = Field.Edit->EditLabel();
            QCOMPARE(Label->text(), Field.Label);
            QVERIFY(Label->isVisible());
            QCOMPARE(Label->parentWidget(), Field.Edit->parentWidget());
            // The label sits 10 px left of its edit: for the institution field the label's right
            // edge must be at x = 107, since the edit starts at 117.
            QCOMPARE(Label->x() + Label->width() + 10, Field.Place.left());
            // The label is centred on the edit with integer division; a 16 px label on a 24 px
            // edit would sit at top + 4.
            QCOMPARE(Label->y(), Field.Place.top() + (Field.Place.height() - Label->height()) / 2);
        }

        QCOMPARE(Main->OKButton->text(), QStringLiteral("Далее"));
        QCOMPARE(Main->OKButton->geometry(), QRect(72, 224, 89, 25));
        QCOMPARE(Main->CancelButton->text(), QStringLiteral("Выход"));
        QCOMPARE(Main->CancelButton->geometry(), QRect(183, 224, 89, 25));

        // The level and quarter choosers and MakeButton are hidden, yet their default selections
        // still decide the category, which is why StartCategory holds the values checked below.
        QVERIFY(Main->LevelChooser->isHidden());
        QVERIFY(Main->QuarterChooser->isHidden());
        QVERIFY(Main->MakeButton->isHidden());
        QCOMPARE(ChosenItem(Main->LevelChooser), QStringLiteral("Старшая школа (11 класс)"));
        QCOMPARE(ChosenItem(Main->QuarterChooser), QStringLiteral("Четвертая четверть"));
        QCOMPARE(Main->Person, nullptr);
        QVERIFY(Main->OpenedFile.isEmpty());

        // Every control must exist under its object name because keys() finds its target control
        // through findChild by name.
        for (const char *Name :
             {"FormPanel", "Label1", "TipImage", "Memo1", "LevelChooser", "QuarterChooser", "CountGroupBox",
              "VariantsCount", "MakeButton", "OKButton", "CancelButton", "NameGroupBox", "LabeledEdit1"})
            QVERIFY2(Main->findChild<QWidget *>(QString::fromLatin1(Name)), Name);
    }

    void focusAndTabOrder()
    {
        ShowMain();
        // Focus starts in the memo; each Tab then moves to the next control, skipping the hidden
        // choosers and MakeButton, and wraps back to the memo after five steps.
        QCOMPARE(QApplication::focusWidget(), Main->Memo1);
        const QList<QWidget *> Order = {Main->VariantsCount, Main->OKButton, Main->CancelButton,
                                        Main->LabeledEdit1, Main->Memo1};
        for (QWidget *Next : Order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Next);
        }
    }

    // Enter in either edit or on Далее starts testing, both Return and keypad Enter being covered.
    // Enter on Выход and Escape anywhere except the memo request termination once. Enter in the
    // memo adds a fifth line to its four, and Escape there does nothing.
    void keys_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("terminated");
        QTest::addColumn<int>("memoLines");
        QTest::newRow("Enter in the institution field")
            << "VariantsCount" << int(Qt::Key_Return) << true << 0 << 4;
        QTest::newRow("Enter in the name field") << "LabeledEdit1" << int(Qt::Key_Enter) << true << 0 << 4;
        QTest::newRow("Enter on Далее") << "OKButton" << int(Qt::Key_Return) << true << 0 << 4;
        QTest::newRow("Enter on Выход") << "CancelButton" << int(Qt::Key_Return) << false << 1 << 4;
        QTest::newRow("Enter in the memo") << "Memo1" << int(Qt::Key_Return) << false << 0 << 5;
        QTest::newRow("Escape in the institution field")
            << "VariantsCount" << int(Qt::Key_Escape) << false << 1 << 4;
        QTest::newRow("Escape in the name field") << "LabeledEdit1" << int(Qt::Key_Escape) << false << 1 << 4;
        QTest::newRow("Escape on Далее") << "OKButton" << int(Qt::Key_Escape) << false << 1 << 4;
        QTest::newRow("Escape in the memo") << "Memo1" << int(Qt::Key_Escape) << false << 0 << 4;
    }

    void keys()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(bool, started);
        QFETCH(int, terminated);
        QFETCH(int, memoLines);
        ShowMain();
        // The row names the control by object name, which endState confirms exists.
        auto *Control = Main->findChild<QWidget *>(control);
        Control->setFocus();
        QTest::keyClick(Control, Qt::Key(key));
        QCOMPARE(Started(), started);
        QCOMPARE(Terminate->Requests, terminated);
        // No respondent has been selected here, so no key route may ask a question.
        QVERIFY(Boxes->Questions.isEmpty());
        QCOMPARE(Main->Memo1->Lines().size(), memoLines);
    }

    // Leaves the window by the Выход button, the close box or Escape, with or without a selected
    // respondent. Only runs with a respondent ask the save question, and Boxes answers it with the
    // row's answer.
    void exit_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("respondent");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Выход") << "button" << false << false;
        QTest::newRow("close box") << "close" << false << false;
        QTest::newRow("Выход with a respondent, Yes") << "button" << true << true;
        QTest::newRow("Выход with a respondent, No") << "button" << true << false;
        QTest::newRow("close box with a respondent, Yes") << "close" << true << true;
        QTest::newRow("Escape with a respondent, No") << "escape" << true << false;
    }

    void exit()
    {
        QFETCH(QString, route);
        QFETCH(bool, respondent);
        QFETCH(bool, answer);
        if (respondent)
            Main->SelectPerson(NewPerson(StartCategory));
        // The scripted reply is consumed by the exit question; runs without a respondent never
        // read it.
        Boxes->Answers = {answer};
        ShowMain();

        if (route == u"button")
            QTest::mouseClick(Main->CancelButton, Qt::LeftButton);
        else if (route == u"close")
            Main->close();
        else
            QTest::keyClick(Main->LabeledEdit1, Qt::Key_Escape);

        QCOMPARE(Boxes->Questions, respondent ? QStringList(ExitQuestion) : QStringList());
        if (respondent)
            QCOMPARE(Boxes->Titles.first(), ApplicationTitle());
        // Yes saves the respondent's answers; nothing else writes a file.
        QCOMPARE(QFile::exists(Folders->Assessment() + QStringLiteral("/Child 1.xml")), respondent && answer);
        // Every route, including the close box, must request termination exactly once.
        QCOMPARE(Terminate->Requests, 1);
        // Only the close route hides Main; after the button and Escape routes it is still visible.
        QCOMPARE(Main->isVisible(), route != u"close");
        QVERIFY(!Test->isVisible());
    }

    // The 348x267 panel is centred with integer division: in 600x500 it goes to ((600-348)/2,
    // (500-267)/2) = (126, 116), the 116.5 dropping to 116. In 300x250 it goes to (-24, -8),
    // because -17/2 truncates to -8 rather than rounding down to -9.
    void panelCentred_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("panel");
        QTest::newRow("larger") << QSize(600, 500) << QPoint(126, 116);
        QTest::newRow("smaller, truncated toward zero") << QSize(300, 250) << QPoint(-24, -8);
    }

    void panelCentred()
    {
        QFETCH(QSize, client);
        QFETCH(QPoint, panel);
        ShowMain();
        Main->resize(client);
        // The window system may apply the resize later, so the size is polled before the panel
        // position is read.
        QTRY_COMPARE(Main->size(), client);
        QCOMPARE(Main->FormPanel->pos(), panel);
    }

    void startCreatesTheRespondent_data()
    {
        QTest::addColumn<QString>("institution");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty fields") << QString() << QString();
        QTest::newRow("typed texts") << QStringLiteral("Школа №5") << QStringLiteral("Иванов И.И.");
    }

    // Both the empty and the filled fields start testing, and the typed texts stay in their edits
    // afterwards. The new respondent gets two artifacts and Test shows one test group.
    void startCreatesTheRespondent()
    {
        QFETCH(QString, institution);
        QFETCH(QString, name);
        ShowMain();
        TypeText(Main->VariantsCount, institution);
        TypeText(Main->LabeledEdit1, name);
        QTest::mouseClick(Main->OKButton, Qt::LeftButton);

        QVERIFY(Started());
        QCOMPARE(Main->Person->Position->Name, StartCategory);
        QCOMPARE(Main->Person->Artifacts.size(), 2);
        QCOMPARE(Test->TestGroupsControl->count(), 1);
        QCOMPARE(Test->windowTitle(), QStringLiteral("Индивидуальное тестирование"));
        QCOMPARE(Main->VariantsCount->text(), institution);
        QCOMPARE(Main->LabeledEdit1->text(), name);
        QCOMPARE(Terminate->Requests, 0);
    }

    // SelectPerson alone gives the person to both windows and has Test build one frame per
    // artifact (two here), but it shows neither window.
    void selectPersonBuildsWithoutShowing()
    {
        TPerson *Chosen = NewPerson(StartCategory);
        Main->SelectPerson(Chosen);
        QCOMPARE(Main->Person, Chosen);
        QCOMPARE(Test->Person, Chosen);
        QCOMPARE(Test->Frames.size(), 2);
        QVERIFY(!Test->isVisible());
        QVERIFY(!Main->isVisible());
    }

    void hintKeepsItsLineBreaks()
    {
        // The HintHidePause object stays alive for the rest of this test.
        const HintHidePause Hints(50000);
        ShowMain();
        // The hint separates its lines with carriage returns, and a double carriage return leaves
        // an empty line between the two paragraphs.
        QCOMPARE(Main->TipImage->Hint(),
                 QStringLiteral("Укажите название вашей школы,\rгруппу тестирования и условный код (или "
                                "инициалы)\r\rОтвечая на вопросы, не волнуйтесь, не торопитесь,\rно и не "
                                "задумывайтесь слишком долго."));
        // A ToolTip help event is sent straight to the lamp image, so the hint appears without
        // real mouse movement.
        QHelpEvent Hover(QEvent::ToolTip, QPoint(4, 4), Main->TipImage->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(Main->TipImage, &Hover);
        QTRY_VERIFY(QToolTip::isVisible());
        // The tooltip text has five newline-separated lines, the third being the empty line from
        // the double carriage return.
        QCOMPARE(QToolTip::text().split(u'\n').size(), 5);
        QCOMPARE(QToolTip::text().split(u'\n').at(2), QString());
        // Hidden explicitly so the tooltip does not stay on screen into later tests.
        QToolTip::hideText();
    }
};

// QTEST_MAIN builds the application object and runs the private slots; the moc include is needed
// because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestStartWindow)
#include "tst_startwindow.moc"
