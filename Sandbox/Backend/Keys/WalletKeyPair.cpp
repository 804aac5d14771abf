/*
 * Makes, stores and uses one RSA key pair, which is either supplied at construction or fetched at
 * first use. In the second case the methods that need the key go through key(), which calls
 * ensure() once to read the PEM file in the folder or to generate a pair and write it there.
 * setKey() then holds the private key and caches the public half as base64. Decryption and
 * private-key encryption share one block-by-block loop, while signing takes the whole text at
 * once. Operations on a pair that could not be obtained answer nullopt instead of throwing.
 */
#include "Sandbox/Backend/Keys/WalletKeyPair.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Value.h"
#include "Sandbox/SandboxServer.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace sandbox {

// Sole owner of the OpenSSL key, which it frees on destruction. Copying is deleted because two
// owners would free the same key twice; a key changes hands by moving the unique_ptr around this
// struct.
struct WalletKeyPair::Impl {
    explicit Impl(EVP_PKEY* key)
        : pkey(key)
    {
    }
    ~Impl() { EVP_PKEY_free(pkey); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    EVP_PKEY* pkey = nullptr;
};

namespace {

using WalletPKeyContext = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

// One generation, given up (nullptr) as soon as `found` is set.
EVP_PKEY* walletGenerateKeyUnless(const std::atomic<bool>& found)
{
    // The context is freed on every return path. The caller owns the key returned.
    WalletPKeyContext context(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr), &EVP_PKEY_CTX_free);
    EVP_PKEY* key = nullptr;
    // Three primes, which the library allows for this size (RFC 8017's multi-prime form): its search
    // for two 1024-bit primes under FIPS 186-4's construction takes some hundreds of milliseconds, which
    // a new home's first idle waits for; three of 683 bits take a fraction of that, for a modulus of the
    // same size that factoring methods treat alike. Only the private key's file spells the third prime.
    if (!context || EVP_PKEY_keygen_init(context.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), WalletKeyPair::kKeyBits) <= 0
        || EVP_PKEY_CTX_set_rsa_keygen_primes(context.get(), 3) <= 0)
        return nullptr;
    // The prime search reports its steps here; answering 0 ends it.
    EVP_PKEY_CTX_set_app_data(context.get(), const_cast<std::atomic<bool>*>(&found));
    // OpenSSL takes a plain function pointer here, so the lambda can capture nothing and reaches
    // the flag through the context's app data. The flag must therefore outlive the key generation.
    EVP_PKEY_CTX_set_cb(context.get(), [](EVP_PKEY_CTX* step) {
        return static_cast<const std::atomic<bool>*>(EVP_PKEY_CTX_get_app_data(step))->load() ? 0 : 1;
    });
    // A search stopped by the callback ends here just like a real failure, so nullptr does not
    // tell the two apart.
    if (EVP_PKEY_keygen(context.get(), &key) <= 0) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return key;
}

// A 2048-bit key takes some tens of milliseconds, more or less as the search for its primes
// happens to go, and a new home's launch waits for it (its patch check is signed with it). A few
// searches run at once and the first key found is kept, the others given up at their next step.
EVP_PKEY* walletGenerateKey()
{
    // Half the hardware threads, held between 1 and 4: 8 threads give 4 searches, 6 give 3, and 2
    // give 1. hardware_concurrency() may answer 0 when the count is unknown, which also gives 1.
    const unsigned searches = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
    std::atomic<bool> found { false };
    std::mutex mutex;
    EVP_PKEY* first = nullptr;
    auto search = [&] {
        EVP_PKEY* key = walletGenerateKeyUnless(found);
        // The lock makes testing and setting `first` one step, so two searches finishing together
        // cannot both win. The later key is freed below, where a nullptr from an abandoned search
        // is harmless too.
        std::lock_guard lock(mutex);
        if (key && !first) {
            first = key;
            found = true;
        } else {
            EVP_PKEY_free(key);
        }
    };
    std::vector<std::thread> others;
    // Starts at 1 because the calling thread runs one search itself. The copies of `search` still
    // refer to this function's locals, so every thread has to be joined before the return; after
    // that `first` can be read without the lock.
    for (unsigned i = 1; i < searches; ++i)
        others.emplace_back(search);
    search();
    for (auto& other : others)
        other.join();
    return first;
}

// Writes the key as unencrypted PEM: no cipher and no passphrase are passed, so only the file's
// permissions guard it.
std::optional<std::string> walletPrivatePEM(EVP_PKEY* key)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return std::nullopt;
    char* bytes = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &bytes);
    // The bytes belong to the BIO and vanish with it, hence the copy.
    return std::string(bytes, static_cast<std::size_t>(length));
}

EVP_PKEY* walletReadPrivatePEM(const platform::Data& pem)
{
    // This BIO reads `pem` in place without copying it, so the data must outlive the BIO.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
    if (!bio)
        return nullptr;
    // A key that parses but is not RSA of exactly kKeyBits is refused below, as the block sizes
    // and the stored pair are meant for that size. ensure() treats the refusal like a missing
    // file.
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    if (key
        && (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA || EVP_PKEY_get_bits(key) != WalletKeyPair::kKeyBits)) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return key;
}

// Runs `step` over the input in pieces of `chunk` bytes and joins the outputs; `init` must be the
// matching initialiser. With a 2048-bit key a block is 256 bytes, and PKCS #1 padding takes at
// least 11, so encryption uses chunks of 245: 600 bytes go in as 245, 245 and 110 and come out as
// 768. Decryption takes those 768 back in chunks of 256. Empty input or one failing block yields
// nullopt, never a partial result.
std::optional<platform::Data> walletBlockWise(EVP_PKEY* key, const platform::Data& input, std::size_t chunk,
    int (*init)(EVP_PKEY_CTX*),
    int (*step)(EVP_PKEY_CTX*, unsigned char*, std::size_t*, const unsigned char*, std::size_t))
{
    if (input.empty())
        return std::nullopt;
    WalletPKeyContext context(EVP_PKEY_CTX_new(key, nullptr), &EVP_PKEY_CTX_free);
    if (!context || init(context.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0)
        return std::nullopt;
    const auto size = static_cast<std::size_t>(EVP_PKEY_get_size(key));
    platform::Data result;
    platform::Data buffer(size);
    for (std::size_t offset = 0; offset < input.size(); offset += chunk) {
        // In: the room in the buffer; out: the bytes written. It is reset for each block because a
        // decrypted block is shorter than the buffer.
        std::size_t produced = buffer.size();
        if (step(context.get(), buffer.data(), &produced, input.data() + offset,
                std::min(chunk, input.size() - offset))
            <= 0)
            return std::nullopt;
        result.insert(result.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(produced));
    }
    return result;
}

} // namespace

WalletKeyPair::WalletKeyPair(std::unique_ptr<Impl> impl)
{
    setKey(std::move(impl));
    // Uses up the once-flag, so that key() does not later call ensure() with the empty folder of a
    // pair built from a ready key.
    std::call_once(made_, [] {});
    isMade_ = true;
}

WalletKeyPair::WalletKeyPair(std::string folder)
    : folder_(std::move(folder))
{
}

// `impl` must not be null. Const because key() fills the pair in lazily from const methods; it
// runs only in the constructor or inside the call_once, so it needs no lock of its own.
void WalletKeyPair::setKey(std::unique_ptr<Impl> impl) const
{
    impl_ = std::move(impl);
    unsigned char* der = nullptr;
    // Given a null pointer, i2d_PUBKEY allocates the DER buffer itself, which is why it is
    // released with OPENSSL_free.
    const int length = i2d_PUBKEY(impl_->pkey, &der);
    if (length > 0) {
        publicKeyBase64_ = platform::DataEncoding::base64(platform::Data(der, der + length));
        OPENSSL_free(der);
    }
}

// Concurrent first callers wait until one of them has finished ensure(). When ensure() fails, the
// flag is still used up: this object answers nullptr from then on and does not try again.
const WalletKeyPair::Impl* WalletKeyPair::key() const
{
    std::call_once(made_, [this] {
        if (auto kept = ensure(folder_)) {
            setKey(std::move(kept->impl_));
            isMade_ = true;
        }
    });
    return impl_.get();
}

// Only reports; unlike the other accessors it does not cause the key to be read or made.
bool WalletKeyPair::isMade() const
{
    return isMade_;
}

// Empty when the key could not be obtained. The reference lives as long as this object.
const std::string& WalletKeyPair::publicKeyBase64() const
{
    (void)key();
    return publicKeyBase64_;
}

// Touches no file yet, so a folder that cannot be used shows up only at the first operation.
std::shared_ptr<const WalletKeyPair> WalletKeyPair::ensureWhenUsed(const std::string& folder)
{
    return std::shared_ptr<const WalletKeyPair>(new WalletKeyPair(folder));
}

WalletKeyPair::~WalletKeyPair() = default;

std::shared_ptr<const WalletKeyPair> WalletKeyPair::generate(std::string* error)
{
    EVP_PKEY* key = walletGenerateKey();
    if (!key) {
        if (error)
            *error = "the wallet key pair could not be generated";
        return nullptr;
    }
    return std::shared_ptr<const WalletKeyPair>(new WalletKeyPair(std::make_unique<Impl>(key)));
}

std::shared_ptr<const WalletKeyPair> WalletKeyPair::ensure(const std::string& folder, std::string* error)
{
    using platform::FileManager;
    const std::string path = folder + "/" + kFileName;
    if (auto pem = FileManager::contentsAtPath(path)) {
        if (EVP_PKEY* key = walletReadPrivatePEM(*pem))
            return std::shared_ptr<const WalletKeyPair>(new WalletKeyPair(std::make_unique<Impl>(key)));
    }
    // Reached when the file is missing, unreadable or refused; the new pair is then written to the
    // same path.
    auto made = generate(error);
    if (!made)
        return nullptr;
    auto pem = walletPrivatePEM(made->impl_->pkey);
    // The pair is returned only once it is stored. Otherwise the next run would make a different
    // one, and whatever was tied to this public key would no longer match.
    if (!pem || !FileManager::createDirectory(folder, true, 0700)
        || !FileManager::writeAtomically(path, *pem, 0600)) {
        if (error)
            *error = "the wallet key pair could not be stored in " + folder;
        return nullptr;
    }
    return made;
}

std::optional<platform::Data> WalletKeyPair::decrypt(const platform::Data& cipher) const
{
    const Impl* impl = key();
    if (!impl)
        return std::nullopt;
    return walletBlockWise(impl->pkey, cipher, static_cast<std::size_t>(EVP_PKEY_get_size(impl->pkey)),
        &EVP_PKEY_decrypt_init, &EVP_PKEY_decrypt);
}

std::optional<std::string> WalletKeyPair::decryptBase64(std::string_view base64Cipher) const
{
    auto cipher = platform::DataEncoding::dataFromBase64(base64Cipher);
    if (!cipher)
        return std::nullopt;
    auto plain = decrypt(*cipher);
    if (!plain)
        return std::nullopt;
    return platform::stringFromData(*plain);
}

// The public key opens the result, so this proves origin and hides nothing.
std::optional<platform::Data> WalletKeyPair::encryptWithPrivateKey(const platform::Data& plain) const
{
    const Impl* impl = key();
    if (!impl)
        return std::nullopt;
    // Signing without a digest is the raw private-key operation with PKCS #1 block type 1.
    return walletBlockWise(impl->pkey, plain, static_cast<std::size_t>(EVP_PKEY_get_size(impl->pkey)) - 11,
        &EVP_PKEY_sign_init, &EVP_PKEY_sign);
}

std::optional<std::string> WalletKeyPair::signSHA1(std::string_view text) const
{
    const Impl* impl = key();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!impl || !context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, impl->pkey) <= 0)
        return std::nullopt;
    std::size_t length = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // The first call, without a buffer, only asks for the greatest signature length; the second
    // signs and sets the actual length, to which the buffer is then cut.
    if (EVP_DigestSign(context.get(), nullptr, &length, bytes, text.size()) <= 0)
        return std::nullopt;
    platform::Data signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length, bytes, text.size()) <= 0)
        return std::nullopt;
    signature.resize(length);
    return platform::DataEncoding::base64(signature);
}

namespace {

// The data opened with the private key, signed and sealed again with it, for tests of the client's keys.
SandboxReply echoReply(const WalletKeyPair& keys, const SandboxRequest& request)
{
    auto plain = keys.decryptBase64(request.field("data"));
    if (!plain)
        return SandboxReply::json(
            platform::Value::dictionary({ { "error", "the data does not open" } }), 400);
    auto signature = keys.signSHA1(*plain);
    auto privateData = keys.encryptWithPrivateKey(platform::dataFromString(*plain));
    return SandboxReply::json(
        platform::Value::dictionary({ { "plain", *plain }, { "signature", signature.value_or("") },
            { "privateData", privateData ? platform::DataEncoding::base64(*privateData) : std::string() } }));
}

} // namespace

// The handler holds its own share of `keys`, which keeps the pair alive as long as the handler
// exists. A pair from ensureWhenUsed() may be read or made during the first request.
void WalletKeyPair::installEchoOperation(
    std::shared_ptr<const WalletKeyPair> keys, SandboxServer& server, HostRole role, const std::string& path)
{
    server.handle(
        role, "", path, [keys](const SandboxRequest& request) { return echoReply(*keys, request); });
}

} // namespace sandbox
