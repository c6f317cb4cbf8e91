#include "platform/smtp/SystemTrust.h"

// wincrypt.h defines names that OpenSSL's headers undefine again, so it
// comes first.
#include <wincrypt.h>
#include <windows.h>

#include <openssl/err.h>
#include <openssl/x509.h>

// Windows keeps its authorities in the certificate store, read here.
bool AddSystemTrust(X509_STORE *Store)
{
    HCERTSTORE System = CertOpenSystemStoreW(0, L"ROOT");
    if (!System)
        return false;
    int Added = 0;
    PCCERT_CONTEXT Context = nullptr;
    while ((Context = CertEnumCertificatesInStore(System, Context)) != nullptr) {
        const unsigned char *Bytes = Context->pbCertEncoded;
        X509 *Certificate = d2i_X509(nullptr, &Bytes, static_cast<long>(Context->cbCertEncoded));
        if (Certificate) {
            if (X509_STORE_add_cert(Store, Certificate) == 1)
                ++Added;
            X509_free(Certificate);
        }
    }
    CertCloseStore(System, 0);
    ERR_clear_error();
    return Added > 0;
}
