#include "mail/MailDelivery.h"

#include "platform/core/Ansi.h"
#include "platform/mime/MimeMessage.h"
#include "platform/smtp/SmtpClient.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace MailDelivery {

namespace {

bool Report(const DeliveryOptions &Options, DeliveryOutcome Outcome, SmtpFailure Failure,
            const QString &Detail)
{
    if (Options.Report)
        *Options.Report = {Outcome, Failure, Detail};
    return Outcome == DeliveryOutcome::Sent;
}

QByteArray RandomHex(int Bytes)
{
    QByteArray Result;
    while (Result.size() < Bytes) {
        const quint32 Value = QRandomGenerator::system()->generate();
        Result.append(reinterpret_cast<const char *>(&Value), sizeof Value);
    }
    Result.truncate(Bytes);
    return Result.toHex();
}

} // namespace

QByteArray ComposeResultsMessage(const MailSettings &Settings, const QString &Organization,
                                 const QString &RespondentName, const QString &FileName,
                                 const QByteArray &Content, const QDateTime &Date,
                                 const QByteArray &MessageId, const QByteArray &Boundary)
{
    MimeMessage Message;
    QString CharSet = QStringLiteral("UTF-8");
    MessageInitializeISO(Message.HeaderEncoding, CharSet);
    Message.HeaderCharset = CharSet.toLatin1();
    Message.From = Settings.Account.toLatin1();
    Message.To = Settings.Organiser.toLatin1();
    Message.Subject = ToAnsi(ResultsSubject(Organization));
    Message.Date = Date;
    Message.MessageId = MessageId;
    Message.Boundary = Boundary;

    MimePart Text;
    Text.ContentType = "text/html; charset=Windows-1251";
    Text.Transfer = "8bit";
    Text.Body = ToAnsi(ResultsHtml(Organization, RespondentName));
    Message.Parts.append(Text);

    MimePart Attachment;
    Attachment.ContentType = "application/octet-stream; " + MimeParameter("name", FileName);
    Attachment.Disposition = "attachment; " + MimeParameter("filename", FileName);
    Attachment.Transfer = "base64";
    Attachment.Body = Content;
    Message.Parts.append(Attachment);
    return ComposeMime(Message);
}

bool SendResultsByMail(const MailSettings &Settings, const QString &Organization,
                       const QString &RespondentName, const QString &AttachmentFile,
                       const DeliveryOptions &Options)
{
    const QByteArray Sender = Settings.Account.trimmed().toUtf8();
    const QByteArray Recipient = Settings.Organiser.trimmed().toUtf8();
    if (!Settings.IsComplete() || !IsSmtpAddress(Sender) || !IsSmtpAddress(Recipient))
        return Report(Options, DeliveryOutcome::NoSettings, SmtpFailure::Settings, QString());

    // The file is read before any connection: a missing file fails the
    // delivery without troubling the server.
    if (AttachmentFile.isEmpty())
        return Report(Options, DeliveryOutcome::NoAttachment, SmtpFailure::None, QString());
    QFile File(AttachmentFile);
    if (!File.open(QIODevice::ReadOnly))
        return Report(Options, DeliveryOutcome::NoAttachment, SmtpFailure::None, File.errorString());
    const QByteArray Content = File.readAll();
    if (File.error() != QFileDevice::NoError)
        return Report(Options, DeliveryOutcome::NoAttachment, SmtpFailure::None, File.errorString());
    File.close();

    MailSettings Trimmed = Settings;
    Trimmed.Account = QString::fromLatin1(Sender);
    Trimmed.Organiser = QString::fromLatin1(Recipient);
    const QDateTime Date = Options.Now.isValid() ? Options.Now : QDateTime::currentDateTime();
    const QByteArray Bytes = ComposeResultsMessage(
        Trimmed, Organization, RespondentName, QFileInfo(AttachmentFile).fileName(), Content, Date,
        RandomHex(16) + Sender.mid(Sender.lastIndexOf('@')), "=_Lumera_" + RandomHex(12));
    if (Bytes.isEmpty())
        return Report(Options, DeliveryOutcome::NoMessage, SmtpFailure::None, QString());

    SmtpClient Client;
    Client.HeloName = "dom";
    Client.Host = Settings.Server.trimmed();
    Client.Port = static_cast<quint16>(Settings.Port);
    Client.CaFile = Settings.CaFile;
    Client.Username = Sender;
    Client.Password = Settings.Password.toUtf8();
    Client.Waits = Options.Waits;
    Client.Lookup = Options.Lookup;
    AddSaslMechanisms(Client);

    bool Sent = false;
    if (Client.Connect() && Client.Connected())
        Sent = Client.Send(Sender, Recipient, Bytes);
    const SmtpFailure Failure = Client.Failure();
    const QString Detail = Client.Error();
    Client.Disconnect();
    return Report(Options, Sent ? DeliveryOutcome::Sent : DeliveryOutcome::Refused, Failure, Detail);
}

void AddSaslMechanisms(SmtpClient &Client)
{
    const auto Provider = std::make_shared<const UserPassProvider>(Client.Username, Client.Password);
    Client.SaslMechanisms.push_back(MakeSaslCramMd5(Provider));
    Client.SaslMechanisms.push_back(MakeSaslSKey(Provider));
    Client.SaslMechanisms.push_back(MakeSaslOtp(Provider));
    Client.SaslMechanisms.push_back(MakeSaslAnonymous());
    Client.SaslMechanisms.push_back(MakeSaslExternal());
    Client.SaslMechanisms.push_back(MakeSaslLogin(Provider));
    Client.SaslMechanisms.push_back(MakeSaslPlain(Provider));
}

void MessageInitializeISO(char &VHeaderEncoding, QString &VCharSet)
{
    VHeaderEncoding = 'B';
    VCharSet = QStringLiteral("Windows-1251");
}

QString ResultsSubject(const QString &Organization)
{
    // A line break pasted into the institution would reach every mail
    // client as a break inside the decoded subject.
    QString Institution = Organization;
    for (QChar &C : Institution) {
        if (C.category() == QChar::Other_Control)
            C = u' ';
    }
    return QStringLiteral("ЛУМЕРА. Ответы учащегося из ") + Institution;
}

QString ResultsHtml(const QString &Organization, const QString &RespondentName)
{
    const QString Respondent = EscapeHtml(RespondentName);
    return QStringLiteral(
               "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html><head><meta "
               "http-equiv=\"content-type\" content=\"text/html; charset=Windows-1251\"><title>"
               "Ответы учащегося ") +
           Respondent + QStringLiteral(" </title></head>") +
           QStringLiteral("<body bgcolor=\"#ffffff\">Ответы учащегося ") + Respondent +
           QStringLiteral(" из ") + EscapeHtml(Organization) + QStringLiteral(" во вложении</body></html>");
}

QString EscapeHtml(const QString &Text)
{
    QString Result;
    Result.reserve(Text.size());
    for (QChar C : Text) {
        switch (C.unicode()) {
        case u'&':
            Result += QStringLiteral("&amp;");
            break;
        case u'<':
            Result += QStringLiteral("&lt;");
            break;
        case u'>':
            Result += QStringLiteral("&gt;");
            break;
        case u'"':
            Result += QStringLiteral("&quot;");
            break;
        case u'\'':
            Result += QStringLiteral("&#39;");
            break;
        default:
            Result += C.unicode() < 0x20 || C.unicode() == 0x7F ? QChar(u' ') : C;
        }
    }
    return Result;
}

} // namespace MailDelivery
