#include "platform/smtp/SystemTrust.h"

#include <openssl/err.h>
#include <openssl/x509.h>

// OpenSSL's own default paths are the system's store on Linux and the BSDs.
bool AddSystemTrust(X509_STORE *Store)
{
    const bool Loaded = X509_STORE_set_default_paths(Store) == 1;
    ERR_clear_error();
    return Loaded;
}
