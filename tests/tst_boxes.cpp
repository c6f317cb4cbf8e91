// The boxes on screen: the real message boxes of the dialog seam, driven
// from inside their own modal loop with keys and the close box.

#include "platform/widgets/MessageBoxDialogs.h"
#include "platform/widgets/ToolkitTranslation.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Texts as the program passes them: lines break with \r, which the box is expected to show as \n.
const QString Title = u"Lumera"_s;
const QString SaveQuestion = u"Вы ответили на все вопросы!\rСохранить Ваши ответы?"_s;
const QString ExitQuestion = u"Сохранить Ваши ответы перед закрытием программы?"_s;
const QString Notice = u"Необходимо ответить на все вопросы!\rВы не ответили на вопрос №2 теста \"Т\""_s;

// Sorted so the comparison does not depend on the order in which the platform lays out the
// buttons; the expected lists are written in sorted order.
QStringList ButtonTexts(const QMessageBox *Box)
{
    QStringList Texts;
    for (const QAbstractButton *Button : Box->buttons())
        Texts << Button->text();
    Texts.sort();
    return Texts;
}

// What the respondent does to a box: a key to the focused control, or the
// close box as the window system sends it.
void Act(QMessageBox *Box, const QString &How)
{
    // The close request goes through the window handle, as the window system sends it, not through
    // a key or a click.
    if (How == u"close box") {
        Box->windowHandle()->close();
    } else if (How == u"Escape") {
        // Keys go to whatever widget has focus in the active box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (How == u"Enter") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (How == u"Tab, Space") {
        // Tab moves focus to the next button and Space presses it; the rows expect that to be Нет,
        // answering false.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    // Lets the key or close event take effect before the caller checks whether the box is still
    // visible.
    QCoreApplication::processEvents();
}

} // namespace

class TestBoxes : public QObject
{
    Q_OBJECT

    MessageBoxDialogs Boxes;
    // The toolkit catalogue is loaded once for the whole test case and released at its end.
    std::unique_ptr<ToolkitTranslation> Russian;

    // Runs Drive inside the modal loop of the box that Show opens; a box
    // that Drive leaves open is closed so that no failure blocks the run.
    void WhileShown(const std::function<void()> &Show, const std::function<void(QMessageBox *)> &Drive)
    {
        bool Reached = false;
        // The zero timer is queued before Show, so it fires inside the box's own modal loop while
        // Show is still blocked.
        QTimer::singleShot(0, this, [&] {
            // QPointer turns null if the box is deleted while Drive runs, so the checks after it
            // do not touch a freed box.
            QPointer<QMessageBox> Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            Reached = Box;
            // Waiting for activation makes sure keys and focus reach this box before Drive acts.
            if (Box && QTest::qWaitForWindowActive(Box))
                Drive(Box);
            if (Box && Box->isVisible())
                Box->done(-1);
        });
        Show();
        QVERIFY2(Reached, "no modal box was shown");
    }

private slots:
    void initTestCase() { Russian = std::make_unique<ToolkitTranslation>(); }
    void cleanupTestCase() { Russian.reset(); }

    // The tests run in the C locale: the catalogue is chosen by name.
    void captionsAreRussian_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("icon");
        QTest::newRow("save question") << true << SaveQuestion << QStringList{u"&Да"_s, u"&Нет"_s};
        QTest::newRow("exit question") << true << ExitQuestion << QStringList{u"&Да"_s, u"&Нет"_s};
        QTest::newRow("notice") << false << Notice << QStringList{u"OK"_s};
    }

    void captionsAreRussian()
    {
        QFETCH(bool, question);
        QFETCH(QString, text);
        QFETCH(QStringList, buttons);
        QCOMPARE(QLocale::system().name(), u"C"_s);
        QVERIFY2(Russian->Installed(), "qtbase_ru.qm not found (Debian: qt6-translations-l10n)");
        WhileShown([&] { question ? void(Boxes.AskYesNo(Title, text)) : Boxes.ShowMessage(Title, text); },
                   [&](QMessageBox *Box) {
                       QCOMPARE(ButtonTexts(Box), buttons);
                       QCOMPARE(Box->windowTitle(), Title);
                       // The box must show each \r of the text as a line break, that is the text
                       // with \n in its place.
                       QCOMPARE(Box->text(), QString(text).replace(u'\r', u'\n'));
                       QCOMPARE(Box->icon(), question ? QMessageBox::Question : QMessageBox::NoIcon);
                   });
    }

    void contextMenuIsRussian()
    {
        QLineEdit Edit;
        // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
        std::unique_ptr<QMenu> Menu(Edit.createStandardContextMenu());
        QStringList Texts;
        for (const QAction *Action : Menu->actions()) {
            if (!Action->isSeparator())
                Texts << Action->text().section(u'\t', 0, 0);
        }
        // Unlike the buttons, the menu's own order is compared.
        QCOMPARE(Texts, (QStringList{u"&Отменить действие"_s, u"&Повторить действие"_s, u"&Вырезать"_s,
                                     u"&Копировать"_s, u"В&ставить"_s, u"Удалить"_s, u"Выделить всё"_s}));
    }

    // A question is answered only by one of its buttons; what was tried
    // before must leave it on screen, unanswered.
    void onlyYesOrNoAnswersAQuestion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tried");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("result");
        for (const QString &Text : {SaveQuestion, ExitQuestion}) {
            const char *Box = Text == SaveQuestion ? "save question" : "exit question";
            QTest::addRow("%s: Escape, then Enter", Box) << Text << u"Escape"_s << u"Enter"_s << true;
            QTest::addRow("%s: close box, then Enter", Box) << Text << u"close box"_s << u"Enter"_s << true;
            QTest::addRow("%s: Escape, then Нет", Box) << Text << u"Escape"_s << u"Tab, Space"_s << false;
            QTest::addRow("%s: close box, then Нет", Box)
                << Text << u"close box"_s << u"Tab, Space"_s << false;
        }
    }

    void onlyYesOrNoAnswersAQuestion()
    {
        QFETCH(QString, text);
        QFETCH(QString, tried);
        QFETCH(QString, answer);
        QFETCH(bool, result);
        // Starts opposite to the expected answer, so a box that returns without setting it fails
        // the comparison.
        bool Answer = !result;
        bool Closed = false;
        WhileShown([&] { Answer = Boxes.AskYesNo(Title, text); },
                   [&](QMessageBox *Box) {
                       Act(Box, tried);
                       QVERIFY(Box->isVisible());
                       // No button counts as clicked after the tried action, so the question is
                       // still unanswered.
                       QVERIFY(!Box->clickedButton());
                       Act(Box, answer);
                       Closed = !Box->isVisible();
                   });
        // A failed check inside the lambda returns only from the lambda, so the failure is caught
        // here before the results are read.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(Closed);
        QCOMPARE(Answer, result);
    }

    void anyWayClosesANotice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << u"Escape"_s;
        QTest::newRow("close box") << u"close box"_s;
        QTest::newRow("Enter") << u"Enter"_s;
    }

    void anyWayClosesANotice()
    {
        QFETCH(QString, how);
        bool Closed = false;
        WhileShown([&] { Boxes.ShowMessage(Title, Notice); },
                   [&](QMessageBox *Box) {
                       Act(Box, how);
                       Closed = !Box->isVisible();
                   });
        QVERIFY(Closed);
    }
};

QTEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
