#include "Platform/Foundation/Digest.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <utility>

namespace platform {

namespace {

// Fetching an algorithm is a provider look-up: each one is fetched once and kept for the process, never
// freed (the pointers stay reachable to the end, so leak checks count nothing).
const EVP_MD* fetched(Digest::Algorithm algorithm)
{
    static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    static EVP_MD* const sha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    switch (algorithm) {
    case Digest::Algorithm::MD5:
        return md5;
    case Digest::Algorithm::SHA1:
        return sha1;
    case Digest::Algorithm::SHA256:
        return sha256;
    }
    return nullptr;
}

} // namespace

struct Digest::Context {
    EVP_MD_CTX* context = nullptr;
    bool started = false;
    ~Context() { EVP_MD_CTX_free(context); }
};

Data Digest::hash(Algorithm algorithm, const void* bytes, std::size_t size)
{
    const EVP_MD* md = fetched(algorithm);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int written = 0;
    if (!md || EVP_Digest(bytes, size, out, &written, md, nullptr) != 1) {
        ERR_clear_error();
        return {};
    }
    return Data(out, out + written);
}

Data Digest::hmac(Algorithm algorithm, std::string_view key, std::string_view message)
{
    const EVP_MD* md = fetched(algorithm);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int written = 0;
    // An empty key is legal for HMAC, but the library wants a pointer that is not null.
    static const char noKey = 0;
    if (!md
        || !HMAC(md, key.empty() ? &noKey : key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &written)) {
        ERR_clear_error();
        return {};
    }
    return Data(out, out + written);
}

Digest::Digest(Algorithm algorithm)
    : algorithm_(algorithm)
    , context_(std::make_unique<Context>())
{
    context_->context = EVP_MD_CTX_new();
}

Digest::~Digest() = default;
Digest::Digest(Digest&&) noexcept = default;
Digest& Digest::operator=(Digest&&) noexcept = default;

void Digest::update(const void* bytes, std::size_t size)
{
    if (!context_->context)
        return;
    if (!context_->started) {
        const EVP_MD* md = fetched(algorithm_);
        context_->started = md && EVP_DigestInit_ex2(context_->context, md, nullptr) == 1;
        if (!context_->started) {
            ERR_clear_error();
            return;
        }
    }
    if (EVP_DigestUpdate(context_->context, bytes, size) != 1)
        ERR_clear_error();
}

bool Digest::finish(std::uint8_t* out)
{
    if (!context_->started)
        update(nullptr, 0);
    if (!context_->started)
        return false;
    context_->started = false;
    unsigned int written = 0;
    if (EVP_DigestFinal_ex(context_->context, out, &written) != 1 || written != length(algorithm_)) {
        ERR_clear_error();
        return false;
    }
    return true;
}

Data Digest::finish()
{
    Data out(length(algorithm_));
    if (!finish(out.data()))
        return {};
    return out;
}

bool Digest::iterate(std::string_view first, std::string_view second, int rounds, std::uint8_t* out)
{
    update(first);
    update(second);
    if (!finish(out))
        return false;
    // Each round digests the previous digest in place: no buffer grows or moves.
    const std::size_t size = length(algorithm_);
    for (int i = 1; i < rounds; ++i) {
        update(out, size);
        if (!finish(out))
            return false;
    }
    return true;
}

} // namespace platform
