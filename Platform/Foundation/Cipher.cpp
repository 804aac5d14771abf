/*
 * Encrypts and decrypts whole messages with OpenSSL. For the block and stream ciphers, create()
 * picks an algorithm by name, fetches it and keys a context, and run() then restarts that context
 * for each message. seal() and open() handle AES-256-GCM with a context of their own per call.
 * Fetched algorithms are shared by the process behind a mutex, but run() changes its object's
 * context without a lock, so one Cipher must not run on two threads at once. Failures clear
 * OpenSSL's error queue and return nothing.
 */
#include "Platform/Foundation/Cipher.h"

#include "Platform/Foundation/Logger.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>

namespace platform {

namespace {

// What the ciphers are fetched from, made once and never destroyed: fetched algorithms stay referenced
// until the process ends (a cache freed by a static destructor would leave them leaked), and nothing
// reaches them after OpenSSL's own clean-up at exit.
//
// Single DES, CAST5 and RC4 live in OpenSSL's legacy provider. It is loaded into a library context of
// its own, so those algorithms are reachable only through this class: TLS and everything else the
// process fetches from the default context never see them.
struct CipherLibrary {
    OSSL_LIB_CTX* legacyContext = nullptr;
    OSSL_PROVIDER* legacy = nullptr;
    // Empty when the legacy provider is loaded. Otherwise only the legacy ciphers are unavailable;
    // the rest come from the default context.
    std::string error;
    // Guards the cipher map; the other fields are written only by the constructor.
    std::mutex mutex;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, EVP_CIPHER*, std::less<>> ciphers;

    CipherLibrary()
    {
        legacyContext = OSSL_LIB_CTX_new();
        legacy = legacyContext ? OSSL_PROVIDER_load(legacyContext, "legacy") : nullptr;
        if (!legacyContext)
            error = "the OpenSSL library context for the legacy ciphers cannot be made";
        else if (!legacy)
            error = "the OpenSSL legacy provider (single DES) cannot be loaded: install it or set "
                    "OPENSSL_MODULES";
        if (!error.empty()) {
            // The queue belongs to the thread, so an entry left here could be mistaken for the
            // failure of a later, unrelated OpenSSL call.
            ERR_clear_error();
            PLATFORM_LOG_ERROR("%s", error.c_str());
        }
    }
};

CipherLibrary& library()
{
    static auto* const instance = new CipherLibrary();
    return *instance;
}

// The DES names are compared in full because triple DES, "DES-EDE3-CBC" for example, shares their
// prefix but comes from the default context.
bool isLegacyCipher(std::string_view name)
{
    return name == "DES-ECB" || name == "DES-CBC" || name.starts_with("CAST5") || name == "RC4";
}

// Only AES picks its name by key size: 32 bytes in CBC mode gives "AES-256-CBC", and a size other
// than 16, 24 or 32 gives nullptr. For the other algorithms the size is checked when create() sets
// the key length. RC4 ignores the mode.
const char* cipherName(Cipher::Algorithm algorithm, Cipher::Mode mode, std::size_t keySize)
{
    const bool ecb = mode == Cipher::Mode::ECB;
    switch (algorithm) {
    case Cipher::Algorithm::AES:
        if (keySize == 16)
            return ecb ? "AES-128-ECB" : "AES-128-CBC";
        if (keySize == 24)
            return ecb ? "AES-192-ECB" : "AES-192-CBC";
        if (keySize == 32)
            return ecb ? "AES-256-ECB" : "AES-256-CBC";
        return nullptr;
    case Cipher::Algorithm::DES:
        return ecb ? "DES-ECB" : "DES-CBC";
    case Cipher::Algorithm::TripleDES:
        return ecb ? "DES-EDE3-ECB" : "DES-EDE3-CBC";
    case Cipher::Algorithm::CAST5:
        return ecb ? "CAST5-ECB" : "CAST5-CBC";
    case Cipher::Algorithm::RC4:
        return "RC4";
    }
    return nullptr;
}

// Fetching a cipher is a provider look-up: each one is fetched once and kept for the process.
const EVP_CIPHER* fetchedCipher(const char* name)
{
    CipherLibrary& loaded = library();
    std::lock_guard lock(loaded.mutex);
    auto found = loaded.ciphers.find(std::string_view(name));
    if (found != loaded.ciphers.end())
        return found->second;
    const bool legacy = isLegacyCipher(name);
    if (legacy && !loaded.legacy)
        return nullptr;
    // A null library context means the process default one.
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(legacy ? loaded.legacyContext : nullptr, name, nullptr);
    // A failure is not remembered, so the next request for this name tries again.
    if (!cipher) {
        ERR_clear_error();
        return nullptr;
    }
    // The map keeps the reference and entries are not removed, so the returned pointer stays valid
    // after the lock is released.
    loaded.ciphers.emplace(name, cipher);
    return cipher;
}

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using ContextPointer = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

} // namespace

struct Cipher::Context {
    ContextPointer context;
    // A stream cipher is keyed afresh for every message, so its key is kept (and wiped at the end).
    Data streamKey;
    // Zero when the cipher takes no vector, as in ECB mode or RC4.
    std::size_t vectorSize = 0;
    std::size_t blockSize = 1;

    // The body runs before the members are destroyed, so the key is wiped while its memory is
    // still owned.
    ~Context() { Cipher::cleanse(streamKey.data(), streamKey.size()); }
};

bool Cipher::providersReady(std::string* error)
{
    // The first use loads the legacy provider. On success the caller's error text is set to empty.
    const auto& loaded = library();
    if (error)
        *error = loaded.error;
    return loaded.error.empty();
}

Cipher::Cipher(std::unique_ptr<Context> context)
    : context_(std::move(context))
{
}

Cipher::~Cipher() = default;

std::unique_ptr<Cipher> Cipher::create(Direction direction, Algorithm algorithm, Mode mode, bool padding,
    const std::uint8_t* key, std::size_t keySize)
{
    const char* name = cipherName(algorithm, mode, keySize);
    const EVP_CIPHER* cipher = name ? fetchedCipher(name) : nullptr;
    if (!cipher || keySize == 0)
        return nullptr;
    auto context = std::make_unique<Context>();
    context->context.reset(EVP_CIPHER_CTX_new());
    EVP_CIPHER_CTX* ctx = context->context.get();
    const int encrypt = direction == Direction::Encrypt ? 1 : 0;
    // The order matters: the key length can be set only once the cipher is chosen, and must be set
    // before the key is read. A size the algorithm does not accept, such as 7 bytes for DES, fails
    // here and gives nullptr.
    if (!ctx || EVP_CipherInit_ex2(ctx, cipher, nullptr, nullptr, encrypt, nullptr) != 1
        || EVP_CIPHER_CTX_set_key_length(ctx, static_cast<int>(keySize)) != 1
        || EVP_CipherInit_ex2(ctx, nullptr, key, nullptr, encrypt, nullptr) != 1) {
        ERR_clear_error();
        return nullptr;
    }
    // With padding off, a block cipher's input must be a whole number of blocks, or run() returns
    // nullopt at the final step.
    EVP_CIPHER_CTX_set_padding(ctx, padding ? 1 : 0);
    // OpenSSL reports these lengths as int; the lower bounds keep a negative error value from
    // turning into a huge size.
    context->vectorSize = static_cast<std::size_t>(std::max(0, EVP_CIPHER_CTX_get_iv_length(ctx)));
    context->blockSize = static_cast<std::size_t>(std::max(1, EVP_CIPHER_CTX_get_block_size(ctx)));
    // RC4's state moves on with each byte, so run() needs the key again to restart the stream from
    // its beginning.
    if (algorithm == Algorithm::RC4)
        context->streamKey.assign(key, key + keySize);
    return std::unique_ptr<Cipher>(new Cipher(std::move(context)));
}

std::size_t Cipher::vectorSize() const
{
    return context_->vectorSize;
}

std::size_t Cipher::blockSize() const
{
    return context_->blockSize;
}

std::optional<Data> Cipher::run(
    const std::uint8_t* vector, std::size_t vectorSize, const std::uint8_t* input, std::size_t inputSize)
{
    EVP_CIPHER_CTX* ctx = context_->context.get();
    // Starting over keeps the key schedule: only the vector (and the stream's key) is set again.
    std::uint8_t fullVector[EVP_MAX_IV_LENGTH] = {};
    const std::uint8_t* vectorToUse = nullptr;
    if (context_->vectorSize > 0) {
        // A shorter vector is filled up with zeros and a longer one is cut: 8 bytes given to
        // AES-CBC are followed by 8 zero bytes. Without a vector all bytes are zero.
        if (vector && vectorSize > 0)
            std::memcpy(
                fullVector, vector, std::min({ vectorSize, context_->vectorSize, sizeof fullVector }));
        vectorToUse = fullVector;
    }
    const std::uint8_t* keyToUse = context_->streamKey.empty() ? nullptr : context_->streamKey.data();
    // The null cipher and the -1 keep the algorithm and direction chosen in create().
    if (EVP_CipherInit_ex2(ctx, nullptr, keyToUse, vectorToUse, -1, nullptr) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    // One buffer for the whole input and the final block.
    Data output(inputSize + context_->blockSize);
    int written = 0;
    int last = 0;
    // Encrypting 20 bytes with padded AES writes 16 here and 16 in the final step, 32 in all,
    // which fits the 36 bytes reserved. The final step starts where the update stopped, and the
    // resize below trims the rest.
    if (EVP_CipherUpdate(ctx, output.data(), &written, input, static_cast<int>(inputSize)) != 1
        || EVP_CipherFinal_ex(ctx, output.data() + written, &last) != 1) {
        ERR_clear_error();
        // A failed decryption may already have written plain text, so the buffer is wiped before
        // it is released.
        cleanse(output.data(), output.size());
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

std::optional<Data> Cipher::run(Direction direction, Algorithm algorithm, Mode mode, bool padding,
    const Data& key, const Data& vector, const Data& input)
{
    // The key is set up again on each call; for many messages under one key, keep a Cipher from
    // create() and call its run().
    auto cipher = create(direction, algorithm, mode, padding, key.data(), key.size());
    if (!cipher)
        return std::nullopt;
    return cipher->run(vector, input);
}

// The result is the encrypted text, as long as the plain text, followed by the tag. The key must
// point to 32 bytes and the nonce to kGCMNonceSize bytes, as no length is passed. The nonce is not
// part of the result, so the caller must keep it for open(), and must not use it twice with the
// same key.
std::optional<Data> Cipher::seal(
    const std::uint8_t* key, const std::uint8_t* nonce, const Data& associated, const Data& plain)
{
    const EVP_CIPHER* cipher = fetchedCipher("AES-256-GCM");
    ContextPointer context(EVP_CIPHER_CTX_new());
    if (!cipher || !context)
        return std::nullopt;
    EVP_CIPHER_CTX* ctx = context.get();
    Data out(plain.size() + kGCMTagSize);
    int written = 0;
    int finalWritten = 0;
    // The nonce length has to be set before the nonce is given. Associated data goes in before the
    // text, with a null output because it is authenticated but not encrypted. The text update then
    // overwrites its count in written, so it does not shift the output. The tag exists only after
    // the final step.
    bool ok = EVP_EncryptInit_ex2(ctx, cipher, nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kGCMNonceSize), nullptr) == 1
        && EVP_EncryptInit_ex2(ctx, nullptr, key, nonce, nullptr) == 1
        && (associated.empty()
            || EVP_EncryptUpdate(
                   ctx, nullptr, &written, associated.data(), static_cast<int>(associated.size()))
                == 1)
        && EVP_EncryptUpdate(ctx, out.data(), &written, plain.data(), static_cast<int>(plain.size())) == 1
        && EVP_EncryptFinal_ex(ctx, out.data() + written, &finalWritten) == 1
        && EVP_CIPHER_CTX_ctrl(
               ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGCMTagSize), out.data() + plain.size())
            == 1;
    if (!ok) {
        ERR_clear_error();
        return std::nullopt;
    }
    return out;
}

std::optional<Data> Cipher::open(const std::uint8_t* key, const std::uint8_t* nonce, const Data& associated,
    const std::uint8_t* sealed, std::size_t sealedSize)
{
    // Input shorter than a tag cannot be valid. Input of exactly the tag size is an empty message,
    // whose tag is still checked.
    if (sealedSize < kGCMTagSize)
        return std::nullopt;
    const EVP_CIPHER* cipher = fetchedCipher("AES-256-GCM");
    ContextPointer context(EVP_CIPHER_CTX_new());
    if (!cipher || !context)
        return std::nullopt;
    EVP_CIPHER_CTX* ctx = context.get();
    const std::size_t cipherSize = sealedSize - kGCMTagSize;
    std::uint8_t tag[kGCMTagSize];
    // Copied because the OpenSSL control call below takes a non-const pointer.
    std::memcpy(tag, sealed + cipherSize, kGCMTagSize);
    Data plain(cipherSize);
    int written = 0;
    int finalWritten = 0;
    // Mirrors seal(), except that the expected tag must be set before the final step, which
    // compares it. Key, nonce, associated data and sealed bytes must all match those of seal(), or
    // that step fails.
    bool ok = EVP_DecryptInit_ex2(ctx, cipher, nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kGCMNonceSize), nullptr) == 1
        && EVP_DecryptInit_ex2(ctx, nullptr, key, nonce, nullptr) == 1
        && (associated.empty()
            || EVP_DecryptUpdate(
                   ctx, nullptr, &written, associated.data(), static_cast<int>(associated.size()))
                == 1)
        && EVP_DecryptUpdate(ctx, plain.data(), &written, sealed, static_cast<int>(cipherSize)) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGCMTagSize), tag) == 1
        && EVP_DecryptFinal_ex(ctx, plain.data() + written, &finalWritten) == 1;
    if (!ok) {
        ERR_clear_error();
        // The update writes plain text before the tag is checked, so it is wiped when the check
        // fails.
        cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

void Cipher::cleanse(void* bytes, std::size_t size)
{
    // Unlike a plain memset on memory about to be freed, this wipe is not removed by the
    // optimizer. The guard lets callers pass empty buffers.
    if (bytes && size > 0)
        OPENSSL_cleanse(bytes, size);
}

} // namespace platform
