#include "KVCommonLibs/KVFoundation/Crypto/KVSymmetricCipher.h"

#include "Platform/Foundation/Logger.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

struct Providers {
    OSSL_PROVIDER* defaults = nullptr;
    OSSL_PROVIDER* legacy = nullptr;
    std::string error;

    Providers()
    {
        // The legacy provider holds single DES; loading it replaces the implicit default provider,
        // so that one is loaded too.
        defaults = OSSL_PROVIDER_load(nullptr, "default");
        legacy = OSSL_PROVIDER_load(nullptr, "legacy");
        if (!defaults)
            error = "the OpenSSL default provider cannot be loaded";
        else if (!legacy)
            error = "the OpenSSL legacy provider (single DES) cannot be loaded: install it or set OPENSSL_MODULES";
        if (!error.empty()) {
            ERR_clear_error();
            PLATFORM_LOG_ERROR("%s", error.c_str());
        }
    }
};

const Providers& providers()
{
    static Providers instance;
    return instance;
}

const char* cipherName(std::uint32_t algorithm, std::size_t keyLength, bool ecb)
{
    switch (algorithm) {
    case KVSymmetricCipher::AES128:
        if (keyLength == 16)
            return ecb ? "AES-128-ECB" : "AES-128-CBC";
        if (keyLength == 24)
            return ecb ? "AES-192-ECB" : "AES-192-CBC";
        if (keyLength == 32)
            return ecb ? "AES-256-ECB" : "AES-256-CBC";
        return nullptr;
    case KVSymmetricCipher::DES:
        return ecb ? "DES-ECB" : "DES-CBC";
    case KVSymmetricCipher::TripleDES:
        return ecb ? "DES-EDE3-ECB" : "DES-EDE3-CBC";
    case KVSymmetricCipher::CAST:
        return ecb ? "CAST5-ECB" : "CAST5-CBC";
    case KVSymmetricCipher::RC4:
        return "RC4";
    default:
        return nullptr;
    }
}

// Fetching a cipher is costly (a provider look-up), so each one is fetched once and kept.
const EVP_CIPHER* fetchedCipher(const char* name)
{
    static std::mutex mutex;
    static std::map<std::string, EVP_CIPHER*> ciphers;
    std::lock_guard lock(mutex);
    auto found = ciphers.find(name);
    if (found != ciphers.end())
        return found->second;
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, name, nullptr);
    if (cipher)
        ciphers.emplace(name, cipher);
    return cipher;
}
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

} // namespace

bool KVSymmetricCipher::providersReady(std::string* error)
{
    const auto& loaded = providers();
    if (error)
        *error = loaded.error;
    return loaded.error.empty();
}

std::optional<platform::Data> KVSymmetricCipher::run(bool encrypt, std::uint32_t algorithm, std::uint32_t options,
    const platform::Data& key, const platform::Data& initializationVector, const platform::Data& input)
{
    providers();
    const char* name = cipherName(algorithm, key.size(), (options & ECBMode) != 0);
    if (!name)
        return std::nullopt;
    const EVP_CIPHER* cipher = fetchedCipher(name);
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!cipher || !context) {
        ERR_clear_error();
        return std::nullopt;
    }
    if (EVP_CipherInit_ex2(context.get(), cipher, nullptr, nullptr, encrypt ? 1 : 0, nullptr) != 1
        || EVP_CIPHER_CTX_set_key_length(context.get(), static_cast<int>(key.size())) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    platform::Data vector = initializationVector;
    const int vectorLength = EVP_CIPHER_CTX_get_iv_length(context.get());
    if (vectorLength > 0)
        vector.resize(static_cast<std::size_t>(vectorLength), 0);
    if (EVP_CipherInit_ex2(context.get(), nullptr, key.data(), vectorLength > 0 ? vector.data() : nullptr,
            encrypt ? 1 : 0, nullptr) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    EVP_CIPHER_CTX_set_padding(context.get(), (options & PKCS7Padding) ? 1 : 0);

    // One buffer for the whole input and the final block.
    platform::Data output(input.size() + static_cast<std::size_t>(EVP_CIPHER_CTX_get_block_size(context.get())) + 1);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1
        || EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}
