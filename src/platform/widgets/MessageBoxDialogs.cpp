/*
 * Shows each message in a modal QMessageBox parented to the active window, after normalising its
 * line breaks to LF. The object names let the boxes be found by name.
 */
#include "platform/widgets/MessageBoxDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// The system's texts break lines with a lone CR; a box shows LF.
QString ForDisplay(QString Text)
{
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text.replace(u'\r', u'\n');
    return Text;
}

} // namespace

bool MessageBoxDialogs::AskYesNo(const QString &Title, const QString &Text)
{
    QMessageBox Box(QMessageBox::Question, Title, ForDisplay(Text), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    Box.setObjectName(QStringLiteral("QuestionBox"));
    // Any result other than Yes, including a box that was closed, counts as No.
    return Box.exec() == QMessageBox::Yes;
}

void MessageBoxDialogs::ShowMessage(const QString &Title, const QString &Text)
{
    QMessageBox Box(QMessageBox::NoIcon, Title, ForDisplay(Text), QMessageBox::Ok,
                    QApplication::activeWindow());
    Box.setObjectName(QStringLiteral("NoticeBox"));
    Box.exec();
}
