/*
 * Wraps the libcrypto calls the SMTP code needs: message digests by OpenSSL name, HMAC-MD5 for
 * CRAM-MD5, and the wiping of secret buffers. A digest is fetched from OpenSSL's default library
 * context first. Only when that fails is it fetched from a private context that has the legacy
 * provider loaded, which is where MD4 comes from. Each failure path clears OpenSSL's error queue
 * and reports failure through an empty result.
 */
#include "platform/smtp/Digest.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/provider.h>

#include <memory>

namespace {

// Deleter for digests from EVP_MD_fetch, which hands the caller a reference that must be freed.
struct MdFree
{
    void operator()(EVP_MD *Md) const { EVP_MD_free(Md); }
};
struct MdContextFree
{
    void operator()(EVP_MD_CTX *Context) const { EVP_MD_CTX_free(Context); }
};

// MD4 lives in OpenSSL's legacy provider. It is loaded into a library
// context of our own so that the process keeps OpenSSL's defaults.
OSSL_LIB_CTX *LegacyContext()
{
    // A static local is built once, even under concurrent first calls, and it is never freed. If a
    // provider does not load, later fetches from this context simply find nothing.
    static OSSL_LIB_CTX *const Context = [] {
        OSSL_LIB_CTX *Made = OSSL_LIB_CTX_new();
        if (Made) {
            OSSL_PROVIDER_load(Made, "legacy");
            OSSL_PROVIDER_load(Made, "default");
        }
        // Drops errors queued by provider loading so they do not show up in later error reports on
        // this thread.
        ERR_clear_error();
        return Made;
    }();
    return Context;
}

std::unique_ptr<EVP_MD, MdFree> FetchDigest(const char *Algorithm)
{
    // The default context is tried first; only on a miss, such as "MD4" where the defaults lack
    // it, is the legacy context tried.
    std::unique_ptr<EVP_MD, MdFree> Md(EVP_MD_fetch(nullptr, Algorithm, nullptr));
    if (!Md && LegacyContext())
        Md.reset(EVP_MD_fetch(LegacyContext(), Algorithm, nullptr));
    ERR_clear_error();
    return Md;
}

} // namespace

std::optional<QByteArray> DigestOf(const char *Algorithm, QByteArrayView Data)
{
    const auto Md = FetchDigest(Algorithm);
    if (!Md)
        return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, MdContextFree> Context(EVP_MD_CTX_new());
    // Sized for the largest digest, then cut to the real length: 16 bytes for MD5, 20 for SHA1.
    QByteArray Result(EVP_MAX_MD_SIZE, '\0');
    unsigned int Length = 0;
    if (!Context || !EVP_DigestInit_ex(Context.get(), Md.get(), nullptr) ||
        !EVP_DigestUpdate(Context.get(), Data.data(), static_cast<size_t>(Data.size())) ||
        !EVP_DigestFinal_ex(Context.get(), reinterpret_cast<unsigned char *>(Result.data()), &Length)) {
        ERR_clear_error();
        return std::nullopt;
    }
    Result.truncate(static_cast<qsizetype>(Length));
    return Result;
}

QByteArray HmacMd5(QByteArrayView Key, QByteArrayView Data)
{
    QByteArray Result(EVP_MAX_MD_SIZE, '\0');
    unsigned int Length = 0;
    // HMAC returns null on failure, so an empty QByteArray is the failure signal callers test with
    // isEmpty.
    if (!HMAC(EVP_md5(), Key.data(), static_cast<int>(Key.size()),
              reinterpret_cast<const unsigned char *>(Data.data()), static_cast<size_t>(Data.size()),
              reinterpret_cast<unsigned char *>(Result.data()), &Length)) {
        ERR_clear_error();
        return {};
    }
    Result.truncate(static_cast<qsizetype>(Length));
    return Result;
}

void WipeSecret(QByteArray &Secret)
{
    // A shared buffer still belongs to its other holders.
    if (!Secret.isEmpty() && Secret.isDetached())
        OPENSSL_cleanse(Secret.data(), static_cast<size_t>(Secret.size()));
    Secret.clear();
}
