// lumera-mail-setup: asks for the installation's four mail settings and
// stores them: server, account and the organiser's address in the INI
// file, the password (read without echo) in the credential store.

#include "mail/MailSettingsStore.h"
#include "platform/console/ConsoleInput.h"
#include "platform/smtp/SmtpClient.h"

#include <QCoreApplication>

#include <optional>

namespace {

// Echoed answers are trimmed, but the password, read without echo, is kept exactly as typed. An
// empty optional, for input that ended, is passed on unchanged.
std::optional<QString> Ask(const QString &Prompt, bool Echo)
{
    WriteConsoleText(Prompt);
    std::optional<QString> Answer = ReadConsoleLine(Echo);
    if (Answer && Echo)
        *Answer = Answer->trimmed();
    return Answer;
}

// Checks the UTF-8 bytes of the text with the SMTP client's address check.
bool IsAddress(const QString &Text)
{
    return IsSmtpAddress(Text.toUtf8());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    // Told before anything is asked; the write checks again.
    QString Unusable;
    // Checked first, so the user is not asked for settings that could not be saved; Unusable
    // receives the reason.
    if (!CanWriteMailSettingsFile(&Unusable)) {
        WriteConsoleText(QStringLiteral("Не удалось сохранить настройки: ") + Unusable + u'\n');
        return 1;
    }
    WriteConsoleText(QStringLiteral("Настройка отправки результатов по электронной почте.\n"
                                    "Сервер должен принимать SMTP с TLS (порт 465).\n"));
    MailSettings Settings;
    const std::optional<QString> Server = Ask(QStringLiteral("Почтовый сервер: "), true);
    // Each question is asked only when the previous one got an answer, so a single ended input
    // leaves all later answers empty and the one check below covers them all.
    const std::optional<QString> Account =
        Server ? Ask(QStringLiteral("Учётная запись отправителя (адрес): "), true) : std::nullopt;
    const std::optional<QString> Password =
        Account ? Ask(QStringLiteral("Пароль учётной записи: "), false) : std::nullopt;
    const std::optional<QString> Organiser =
        Password ? Ask(QStringLiteral("Адрес организатора тестирования: "), true) : std::nullopt;
    if (!Organiser) {
        WriteConsoleText(QStringLiteral("Ввод прерван, настройки не изменены.\n"));
        return 1;
    }
    Settings.Server = *Server;
    Settings.Account = *Account;
    Settings.Password = *Password;
    Settings.Organiser = *Organiser;
    // Server and password must be non-empty; the two addresses are judged by IsAddress instead.
    if (Settings.Server.isEmpty() || Settings.Password.isEmpty()) {
        WriteConsoleText(QStringLiteral("Сервер и пароль обязательны, настройки не изменены.\n"));
        return 1;
    }
    if (!IsAddress(Settings.Account) || !IsAddress(Settings.Organiser)) {
        WriteConsoleText(QStringLiteral("Это не адрес электронной почты, настройки не изменены.\n"));
        return 1;
    }
    QString Error;
    // Nothing counts as saved until this write succeeds; every failure path exits with 1, and only
    // success exits with 0.
    if (!WriteMailSettings(Settings, &Error)) {
        WriteConsoleText(QStringLiteral("Не удалось сохранить настройки: ") + Error + u'\n');
        return 1;
    }
    WriteConsoleText(QStringLiteral("Настройки сохранены в ") + MailSettingsFile() +
                     QStringLiteral(", пароль — в хранилище учётных данных системы.\n"));
    return 0;
}
