#include "Sandbox/Backend/Keys/WalletKeyPair.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Value.h"
#include "Sandbox/SandboxServer.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace sandbox {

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
using WalletNumber = std::unique_ptr<BIGNUM, decltype(&BN_clear_free)>;
using WalletNumbers = std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)>;

constexpr unsigned long kWalletPublicExponent = 65537;

WalletNumber walletNumber()
{
    return WalletNumber(BN_secure_new(), &BN_clear_free);
}

// The key of two primes, as FIPS 186-4 asks of a pair for the modulus's size (public exponent 65537):
// a modulus of exactly kKeyBits, primes that differ in their top hundred bits, each with p - 1 prime to
// the exponent (so that it has an inverse modulo the least common multiple of p - 1 and q - 1: the
// private exponent, which must be above half the modulus's size). Null, and `why`, when the pair does not
// make such a key.
EVP_PKEY* walletKeyFromPrimes(const BIGNUM* p, const BIGNUM* q, std::string* why)
{
    auto refuse = [why](const char* reason) -> EVP_PKEY* {
        if (why)
            *why = reason;
        return nullptr;
    };
    WalletNumbers numbers(BN_CTX_secure_new(), &BN_CTX_free);
    WalletNumber e = walletNumber(), n = walletNumber(), difference = walletNumber(), pLess = walletNumber(),
                 qLess = walletNumber(), divisor = walletNumber(), multiple = walletNumber(),
                 d = walletNumber(), dP = walletNumber(), dQ = walletNumber(), qInverse = walletNumber();
    if (!numbers || !e || !n || !difference || !pLess || !qLess || !divisor || !multiple || !d || !dP || !dQ
        || !qInverse || !BN_set_word(e.get(), kWalletPublicExponent))
        return refuse("out of memory");
    constexpr int half = WalletKeyPair::kKeyBits / 2;
    if (BN_num_bits(p) != half || BN_num_bits(q) != half || !BN_mul(n.get(), p, q, numbers.get())
        || BN_num_bits(n.get()) != WalletKeyPair::kKeyBits)
        return refuse("the primes do not make a modulus of the key's size");
    if (!BN_sub(difference.get(), p, q))
        return refuse("out of memory");
    if (BN_num_bits(difference.get()) <= half - 100)
        return refuse("the primes are too close");
    if (!BN_sub(pLess.get(), p, BN_value_one()) || !BN_sub(qLess.get(), q, BN_value_one()))
        return refuse("out of memory");
    if (!BN_gcd(divisor.get(), pLess.get(), qLess.get(), numbers.get())
        || !BN_mul(multiple.get(), pLess.get(), qLess.get(), numbers.get())
        || !BN_div(multiple.get(), nullptr, multiple.get(), divisor.get(), numbers.get())
        || !BN_mod_inverse(d.get(), e.get(), multiple.get(), numbers.get()))
        return refuse("the public exponent divides p - 1 or q - 1");
    if (BN_num_bits(d.get()) <= half)
        return refuse("the private exponent is too small");
    if (!BN_mod(dP.get(), d.get(), pLess.get(), numbers.get())
        || !BN_mod(dQ.get(), d.get(), qLess.get(), numbers.get())
        || !BN_mod_inverse(qInverse.get(), q, p, numbers.get()))
        return refuse("no CRT values");

    std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> builder(
        OSSL_PARAM_BLD_new(), &OSSL_PARAM_BLD_free);
    if (!builder || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get())
        || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get())
        || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_D, d.get())
        || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_FACTOR1, p)
        || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_FACTOR2, q)
        || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_EXPONENT1, dP.get())
        || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_EXPONENT2, dQ.get())
        || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_COEFFICIENT1, qInverse.get()))
        return refuse("out of memory");
    std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> parameters(
        OSSL_PARAM_BLD_to_param(builder.get()), &OSSL_PARAM_free);
    WalletPKeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), &EVP_PKEY_CTX_free);
    EVP_PKEY* key = nullptr;
    if (!parameters || !context || EVP_PKEY_fromdata_init(context.get()) <= 0
        || EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_KEYPAIR, parameters.get()) <= 0) {
        EVP_PKEY_free(key);
        return refuse("the key does not take the values");
    }
    return key;
}

// The primes of one generation: several searchers look for primes at once, each prime found is kept
// until two suit each other, and the others are given up at their next step. A new home's launch
// waits for the key (its patch check is signed with it): OpenSSL's own generation for this size looks
// for its two primes one after the other, under the extra steps of FIPS 186-4's construction, and takes
// from some tens to some hundreds of milliseconds as the search happens to go, even with a few raced.
// A single 1024-bit prime is a few tens of milliseconds, so the key waits for the quickest two.
class WalletPrimeSearch {
public:
    EVP_PKEY* run()
    {
        const unsigned searchers = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
        std::vector<std::thread> others;
        for (unsigned i = 1; i < searchers; ++i)
            others.emplace_back([this] { search(); });
        search();
        for (auto& other : others)
            other.join();
        return key_;
    }

private:
    void search()
    {
        WalletNumbers numbers(BN_CTX_secure_new(), &BN_CTX_free);
        std::unique_ptr<BN_GENCB, decltype(&BN_GENCB_free)> steps(BN_GENCB_new(), &BN_GENCB_free);
        if (!numbers || !steps)
            return;
        // The search reports its steps here; answering 0 ends it.
        BN_GENCB_set(
            steps.get(),
            [](int, int, BN_GENCB* step) {
                return static_cast<const std::atomic<bool>*>(BN_GENCB_get_arg(step))->load() ? 0 : 1;
            },
            &done_);
        while (!done_) {
            WalletNumber prime = walletNumber();
            if (!prime
                || !BN_generate_prime_ex2(prime.get(), WalletKeyPair::kKeyBits / 2, 0, nullptr, nullptr,
                    steps.get(), numbers.get()))
                return;
            offer(std::move(prime));
        }
    }

    void offer(WalletNumber prime)
    {
        std::lock_guard lock(mutex_);
        if (done_)
            return;
        for (const WalletNumber& other : primes_) {
            if (EVP_PKEY* key = walletKeyFromPrimes(other.get(), prime.get(), nullptr)) {
                key_ = key;
                done_ = true;
                return;
            }
        }
        // A prime that suits none found so far may suit a later one.
        primes_.push_back(std::move(prime));
    }

    std::atomic<bool> done_ { false };
    std::mutex mutex_;
    std::vector<WalletNumber> primes_;
    EVP_PKEY* key_ = nullptr;
};

EVP_PKEY* walletGenerateKey()
{
    return WalletPrimeSearch().run();
}

std::optional<std::string> walletPrivatePEM(EVP_PKEY* key)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return std::nullopt;
    char* bytes = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &bytes);
    return std::string(bytes, static_cast<std::size_t>(length));
}

EVP_PKEY* walletReadPrivatePEM(const platform::Data& pem)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
    if (!bio)
        return nullptr;
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    if (key
        && (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA || EVP_PKEY_get_bits(key) != WalletKeyPair::kKeyBits)) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return key;
}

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
    std::call_once(made_, [] {});
    isMade_ = true;
}

WalletKeyPair::WalletKeyPair(std::string folder)
    : folder_(std::move(folder))
{
}

void WalletKeyPair::setKey(std::unique_ptr<Impl> impl) const
{
    impl_ = std::move(impl);
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(impl_->pkey, &der);
    if (length > 0) {
        publicKeyBase64_ = platform::DataEncoding::base64(platform::Data(der, der + length));
        OPENSSL_free(der);
    }
}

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

bool WalletKeyPair::isMade() const
{
    return isMade_;
}

const std::string& WalletKeyPair::publicKeyBase64() const
{
    (void)key();
    return publicKeyBase64_;
}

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

std::shared_ptr<const WalletKeyPair> WalletKeyPair::fromPrimes(
    const platform::Data& p, const platform::Data& q, std::string* error)
{
    WalletNumber first = walletNumber(), second = walletNumber();
    if (!first || !second || !BN_bin2bn(p.data(), static_cast<int>(p.size()), first.get())
        || !BN_bin2bn(q.data(), static_cast<int>(q.size()), second.get())) {
        if (error)
            *error = "out of memory";
        return nullptr;
    }
    EVP_PKEY* key = walletKeyFromPrimes(first.get(), second.get(), error);
    if (!key)
        return nullptr;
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
    auto made = generate(error);
    if (!made)
        return nullptr;
    auto pem = walletPrivatePEM(made->impl_->pkey);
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

void WalletKeyPair::installEchoOperation(
    std::shared_ptr<const WalletKeyPair> keys, SandboxServer& server, HostRole role, const std::string& path)
{
    server.handle(
        role, "", path, [keys](const SandboxRequest& request) { return echoReply(*keys, request); });
}

} // namespace sandbox
