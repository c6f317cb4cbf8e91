#pragma once

#include "mail/MailSettings.h"
#include "platform/smtp/HostLookup.h"
#include "platform/smtp/SmtpTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class SmtpClient;

// How a delivery ended; the program itself looks only at the result.
enum class DeliveryOutcome
{
    Sent,
    NoSettings,   // a setting is missing, or an address is not one
    NoAttachment, // the answers file cannot be read
    NoMessage,    // the message could not be composed
    Refused,      // the connection or the server failed; see Failure
};

struct DeliveryReport
{
    DeliveryOutcome Outcome = DeliveryOutcome::Sent;
    SmtpFailure Failure = SmtpFailure::None;
    QString Detail; // never holds a credential
};

// What a caller sets for what it cannot control otherwise.
struct DeliveryOptions
{
    SmtpTimeouts Waits; // connect 15 s, each reply 60 s, the whole delivery 2 minutes
    HostLookup Lookup;  // the server's addresses; empty: the system's resolver
    QDateTime Now;      // for the Date header; invalid: the current local time
    DeliveryReport *Report = nullptr;
};

namespace MailDelivery {

// Sends the answers file at AttachmentFile to the organiser: implicit TLS
// on the settings' port (465), the server's certificate verified, SASL
// authentication, a Windows-1251 subject and HTML part naming the
// respondent and the institution. True only when the server accepted the
// message; every failure, a missing setting or file included, is false and
// shows nothing. Blocks until the server answered or a wait ran out, for
// Options.Waits.DeliveryMs at most from the host lookup on.
bool SendResultsByMail(const MailSettings &Settings, const QString &Organization,
                       const QString &RespondentName, const QString &AttachmentFile,
                       const DeliveryOptions &Options = {});

// The message's bytes as SendResultsByMail sends them, with the id and the
// MIME boundary given; empty when an address cannot go into a header.
QByteArray ComposeResultsMessage(const MailSettings &Settings, const QString &Organization,
                                 const QString &RespondentName, const QString &FileName,
                                 const QByteArray &Content, const QDateTime &Date,
                                 const QByteArray &MessageId, const QByteArray &Boundary);

// Equips the client with its seven SASL mechanisms, registered in the order
// CRAM-MD5, SKEY, OTP, ANONYMOUS, EXTERNAL, LOGIN, PLAIN (so tried from
// PLAIN back to CRAM-MD5); the five that take them share the client's user
// name and password.
void AddSaslMechanisms(SmtpClient &Client);

// Chooses how header text outside ASCII is encoded: "B" in Windows-1251.
void MessageInitializeISO(char &VHeaderEncoding, QString &VCharSet);

// "ЛУМЕРА. Ответы учащегося из " and the institution as typed, its control
// characters (line breaks, tabs and the like) turned into blanks.
QString ResultsSubject(const QString &Organization);

// The one HTML line of the message; the two texts escaped for HTML.
QString ResultsHtml(const QString &Organization, const QString &RespondentName);

// Text for HTML: & < > " ' as character references, control characters as
// blanks, so that typed text cannot become markup.
QString EscapeHtml(const QString &Text);

} // namespace MailDelivery
