// The mail module: the program loads it when the closing sends, so that the
// network, TLS and credential-store libraries stay out of every start.

#include "mail/MailDelivery.h"
#include "mail/MailSettingsStore.h"
#include "mail/ResultsMail.h"

namespace {

// The installation's way: e-mail to the organiser with the stored settings.
class StoredSettingsMail final : public TResultsMail
{
public:
    bool Send(const QString &Organization, const QString &RespondentName,
              const QString &AttachmentFile) override
    {
        return MailDelivery::SendResultsByMail(ReadMailSettings(), Organization, RespondentName,
                                               AttachmentFile);
    }
    QString Organiser() const override { return OrganiserAddress(); }
};

} // namespace

// Named by ResultsMailEntryName.
extern "C" Q_DECL_EXPORT TResultsMail *LumeraResultsMail()
{
    static StoredSettingsMail Mail;
    return &Mail;
}
