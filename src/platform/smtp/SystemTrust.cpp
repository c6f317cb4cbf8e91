#include "platform/smtp/SystemTrust.h"

// wincrypt.h defines names that OpenSSL's headers undefine again, so it
// comes first.
#ifdef _WIN32
#include <wincrypt.h>
#include <windows.h>
#endif

#include <openssl/err.h>
#include <openssl/x509.h>

// OpenSSL's own default paths are the system's store on Linux and the BSDs;
// Windows keeps its authorities in the certificate store, read here.
bool AddSystemTrust(X509_STORE *Store)
{
#ifdef _WIN32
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
#else
    const bool Loaded = X509_STORE_set_default_paths(Store) == 1;
    ERR_clear_error();
    return Loaded;
#endif
}
