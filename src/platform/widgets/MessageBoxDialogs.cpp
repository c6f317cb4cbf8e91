#include "platform/widgets/MessageBoxDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// The system's texts break lines with a lone CR; a box shows LF.
QString ForDisplay(QString Text)
{
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text.replace(u'\r', u'\n');
    return Text;
}

// A Yes/No question has no cancel: only Yes or No answers it. Qt would take
// No for Escape and for the close box, and the save question answered No
// ends the program without the results file.
class QuestionBox final : public QMessageBox
{
public:
    QuestionBox(const QString &Title, const QString &Text)
        : QMessageBox(QMessageBox::Question, Title, Text, QMessageBox::Yes | QMessageBox::No,
                      QApplication::activeWindow())
    {
    }

protected:
    void keyPressEvent(QKeyEvent *Event) override
    {
        if (Event->matches(QKeySequence::Cancel)) {
            Event->accept();
            return;
        }
        QMessageBox::keyPressEvent(Event);
    }
    void closeEvent(QCloseEvent *Event) override { Event->ignore(); }
};

} // namespace

bool MessageBoxDialogs::AskYesNo(const QString &Title, const QString &Text)
{
    QuestionBox Box(Title, ForDisplay(Text));
    Box.setObjectName(QStringLiteral("QuestionBox"));
    return Box.exec() == QMessageBox::Yes;
}

void MessageBoxDialogs::ShowMessage(const QString &Title, const QString &Text)
{
    QMessageBox Box(QMessageBox::NoIcon, Title, ForDisplay(Text), QMessageBox::Ok,
                    QApplication::activeWindow());
    Box.setObjectName(QStringLiteral("NoticeBox"));
    Box.exec();
}
