#include "Sandbox/Backend/Keys/WalletKeyPair.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Testing/TestEnvironment.h"
#include "Sandbox/Backend/Keys/SandboxKeys.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/SandboxServer.h"

#include <gtest/gtest.h>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

namespace {

using TestNumber = std::unique_ptr<BIGNUM, decltype(&BN_free)>;
using TestKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

TestNumber testPrime(int bits, unsigned long modulus = 0, unsigned long remainder = 0)
{
    TestNumber prime(BN_new(), &BN_free);
    TestNumber add(modulus ? BN_new() : nullptr, &BN_free);
    TestNumber rem(modulus ? BN_new() : nullptr, &BN_free);
    if (modulus) {
        BN_set_word(add.get(), modulus);
        BN_set_word(rem.get(), remainder);
    }
    EXPECT_EQ(BN_generate_prime_ex(prime.get(), bits, 0, add.get(), rem.get(), nullptr), 1);
    return prime;
}

// The first prime above `start`.
TestNumber testNextPrime(const BIGNUM* start)
{
    TestNumber next(BN_dup(start), &BN_free);
    std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> numbers(BN_CTX_new(), &BN_CTX_free);
    BN_add_word(next.get(), BN_is_odd(next.get()) ? 2 : 1);
    while (BN_check_prime(next.get(), numbers.get(), nullptr) != 1)
        BN_add_word(next.get(), 2);
    return next;
}

platform::Data testBytes(const BIGNUM* number)
{
    platform::Data bytes(static_cast<std::size_t>(BN_num_bytes(number)));
    BN_bn2bin(number, bytes.data());
    return bytes;
}

TestKey testPublicKey(const sandbox::WalletKeyPair& keys)
{
    const auto der = platform::DataEncoding::dataFromBase64(keys.publicKeyBase64());
    const unsigned char* bytes = der ? der->data() : nullptr;
    return TestKey(
        der ? d2i_PUBKEY(nullptr, &bytes, static_cast<long>(der->size())) : nullptr, &EVP_PKEY_free);
}

// Whether the pair's SHA-1 signature of a text verifies with its public half.
bool testSignatureVerifies(const sandbox::WalletKeyPair& keys)
{
    const std::string text = "patch check";
    const auto signature = keys.signSHA1(text);
    const auto signatureBytes = signature ? platform::DataEncoding::dataFromBase64(*signature) : std::nullopt;
    TestKey publicKey = testPublicKey(keys);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    return signatureBytes && publicKey
        && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, publicKey.get()) == 1
        && EVP_DigestVerify(context.get(), signatureBytes->data(), signatureBytes->size(),
               reinterpret_cast<const unsigned char*>(text.data()), text.size())
        == 1;
}

int testBits(const EVP_PKEY* key, const char* name)
{
    BIGNUM* number = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &number) != 1)
        return -1;
    const int bits = BN_num_bits(number);
    BN_free(number);
    return bits;
}

TEST(SandboxWalletKeyPairTest, AMadePairIsAWholeRSAKeyOfItsSize)
{
    platform::testing::TestEnvironment environment;
    std::vector<std::string> publicKeys;
    for (const char* name : { "/one", "/two" }) {
        const std::string folder = environment.home() + name;
        auto keys = sandbox::WalletKeyPair::ensure(folder);
        ASSERT_TRUE(keys) << name;
        EXPECT_TRUE(testSignatureVerifies(*keys)) << name;
        publicKeys.push_back(keys->publicKeyBase64());

        // The stored private key, read by OpenSSL: its primes, exponents and CRT values all check.
        const auto pem
            = platform::FileManager::contentsAtPath(folder + "/" + sandbox::WalletKeyPair::kFileName);
        ASSERT_TRUE(pem) << name;
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(
            BIO_new_mem_buf(pem->data(), static_cast<int>(pem->size())), &BIO_free);
        TestKey key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
        ASSERT_TRUE(key) << name;
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> check(
            EVP_PKEY_CTX_new(key.get(), nullptr), &EVP_PKEY_CTX_free);
        EXPECT_EQ(EVP_PKEY_check(check.get()), 1) << name;
        EXPECT_EQ(EVP_PKEY_get_bits(key.get()), 2048) << name;
        EXPECT_EQ(testBits(key.get(), OSSL_PKEY_PARAM_RSA_FACTOR1), 1024) << name;
        EXPECT_EQ(testBits(key.get(), OSSL_PKEY_PARAM_RSA_FACTOR2), 1024) << name;
        EXPECT_GT(testBits(key.get(), OSSL_PKEY_PARAM_RSA_D), 1024) << name;
        BIGNUM* e = nullptr;
        ASSERT_EQ(EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_RSA_E, &e), 1);
        EXPECT_EQ(BN_get_word(e), 65537u) << name;
        BN_free(e);
    }
    EXPECT_NE(publicKeys[0], publicKeys[1]);
}

TEST(SandboxWalletKeyPairTest, APairIsMadeOnlyOfPrimesThatSuitEachOther)
{
    TestNumber p = testPrime(1024);
    TestNumber q = testPrime(1024);
    TestNumber next = testNextPrime(p.get());
    TestNumber oneAboveMultiple = testPrime(1024, 65537, 1);
    TestNumber shortP = testPrime(1023);
    TestNumber shortQ = testPrime(1023);
    TestNumber longP = testPrime(1025);
    // Just above 2^1023 and 2^1023 + 2^1000: of half the size each, far enough apart, and their product
    // one bit short.
    TestNumber power(BN_new(), &BN_free);
    BN_set_bit(power.get(), 1023);
    TestNumber lowP = testNextPrime(power.get());
    BN_set_bit(power.get(), 1000);
    TestNumber lowQ = testNextPrime(power.get());
    struct Case {
        const char* name;
        const BIGNUM* p;
        const BIGNUM* q;
        bool makesAKey;
    };
    const Case cases[] = {
        { "two primes of half the size", p.get(), q.get(), true },
        { "the same two the other way round", q.get(), p.get(), true },
        { "one prime twice", p.get(), p.get(), false },
        { "neighbouring primes", p.get(), next.get(), false },
        { "65537 divides p - 1", oneAboveMultiple.get(), q.get(), false },
        { "65537 divides q - 1", p.get(), oneAboveMultiple.get(), false },
        { "primes short of half the size", shortP.get(), shortQ.get(), false },
        { "primes of half the size whose product is short", lowP.get(), lowQ.get(), false },
        { "one prime short", shortP.get(), q.get(), false },
        { "a longer and a shorter prime of the modulus's size", longP.get(), shortQ.get(), false },
    };
    for (const Case& test : cases) {
        std::string error;
        auto keys = sandbox::WalletKeyPair::fromPrimes(testBytes(test.p), testBytes(test.q), &error);
        EXPECT_EQ(keys != nullptr, test.makesAKey) << test.name << ": " << error;
        if (!keys)
            continue;
        EXPECT_EQ(keys->publicKeyBase64().size(), 392u) << test.name;
        EXPECT_TRUE(testSignatureVerifies(*keys)) << test.name;
    }
}

TEST(SandboxWalletKeyPairTest, KeptInItsFolderAcrossStarts)
{
    platform::testing::TestEnvironment environment;
    const std::string folder = environment.home() + "/sandbox";
    std::string error;
    auto first = sandbox::WalletKeyPair::ensure(folder, &error);
    ASSERT_TRUE(first) << error;
    auto again = sandbox::WalletKeyPair::ensure(folder, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(first->publicKeyBase64(), again->publicKeyBase64());
    auto attributes
        = platform::FileManager::attributesOfItem(folder + "/" + sandbox::WalletKeyPair::kFileName);
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->posixPermissions & 0777, 0600u);

    // A spoiled file is replaced by a new pair.
    ASSERT_TRUE(platform::FileManager::writeAtomically(
        folder + "/" + sandbox::WalletKeyPair::kFileName, std::string_view("junk"), 0600));
    auto fresh = sandbox::WalletKeyPair::ensure(folder, &error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_NE(fresh->publicKeyBase64(), first->publicKeyBase64());
}

TEST(SandboxWalletKeyPairTest, PrivateHalfOpensSignsAndEncryptsBlockWise)
{
    auto keys = sandbox::WalletKeyPair::generate();
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->publicKeyBase64().size(), 392u);
    EXPECT_FALSE(keys->decrypt({}));
    auto produced = keys->encryptWithPrivateKey(platform::Data(246, 'x'));
    ASSERT_TRUE(produced);
    EXPECT_EQ(produced->size(), 512u);
    auto signature = keys->signSHA1("text");
    ASSERT_TRUE(signature);
    EXPECT_EQ(platform::DataEncoding::dataFromBase64(*signature)->size(), 256u);
    EXPECT_FALSE(keys->decryptBase64("not base64"));
}

TEST(SandboxWalletKeyPairTest, APairKeptForItsUseIsMadeAndStoredOnlyThen)
{
    platform::testing::TestEnvironment environment;
    const std::string folder = environment.home() + "/waiting";
    const std::string file = folder + "/" + sandbox::WalletKeyPair::kFileName;
    auto waiting = sandbox::WalletKeyPair::ensureWhenUsed(folder);
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->isMade());
    EXPECT_FALSE(platform::FileManager::fileExists(file)) << "nothing is made before the first use";

    // The first use makes the pair and stores it owner-only; the private half works on it.
    const std::string publicKey = waiting->publicKeyBase64();
    EXPECT_EQ(publicKey.size(), 392u);
    EXPECT_TRUE(waiting->isMade());
    auto attributes = platform::FileManager::attributesOfItem(file);
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->posixPermissions & 0777, 0600u);
    auto signature = waiting->signSHA1("text");
    ASSERT_TRUE(signature);

    // Read back, by either road, as the same pair; the stored file is not made again.
    const auto stored = platform::FileManager::contentsAtPath(file);
    auto again = sandbox::WalletKeyPair::ensureWhenUsed(folder);
    EXPECT_FALSE(again->isMade()) << "a stored pair is read at its first use too";
    EXPECT_EQ(again->publicKeyBase64(), publicKey);
    EXPECT_TRUE(again->isMade());
    EXPECT_EQ(platform::FileManager::contentsAtPath(file), stored);
    EXPECT_EQ(again->signSHA1("text"), signature) << "PKCS #1 v1.5 signatures are deterministic";
    EXPECT_EQ(sandbox::WalletKeyPair::ensure(folder)->publicKeyBase64(), publicKey);
}

TEST(SandboxKeysTest, ANewHomeMakesEachPairAtItsFirstUse)
{
    platform::testing::TestEnvironment environment;
    const auto before = sandbox::PaymentServer::keys();
    const std::string home = environment.home() + "/new";
    sandbox::SandboxServer::Options options;
    options.certificateFolder = home;
    sandbox::SandboxServer server(options);
    std::string error;
    ASSERT_TRUE(sandbox::SandboxKeys::keepIn(server, home, &error)) << error;
    auto stored = [&home](const std::string& folder) {
        return platform::FileManager::fileExists(home + folder + sandbox::WalletKeyPair::kFileName);
    };
    EXPECT_FALSE(stored("/"));
    EXPECT_FALSE(stored("/PaymentKey/"));
    ASSERT_TRUE(server.walletKeys()->signSHA1("patch"));
    EXPECT_TRUE(stored("/"));
    EXPECT_FALSE(stored("/PaymentKey/")) << "one pair's use makes no other";
    EXPECT_FALSE(sandbox::PaymentServer::keys()->isMade());
    EXPECT_EQ(sandbox::PaymentServer::publicKeyBase64().size(), 392u);
    EXPECT_TRUE(stored("/PaymentKey/"));
    sandbox::PaymentServer::setKeys(before);
}

TEST(SandboxKeysTest, AHomeKeepsItsThreePairsAcrossRestartsAndAnotherHomeGetsItsOwn)
{
    platform::testing::TestEnvironment environment;
    // The payment server's pair is the process's; this test puts back the one it found.
    const auto before = sandbox::PaymentServer::keys();
    struct Pairs {
        std::string wallet, login, payment;
    };
    auto start = [](const std::string& folder) {
        sandbox::SandboxServer::Options options;
        options.certificateFolder = folder;
        sandbox::SandboxServer server(options);
        std::string error;
        EXPECT_TRUE(sandbox::SandboxKeys::keepIn(server, folder, &error)) << error;
        auto login = sandbox::WalletKeyPair::ensure(folder + "/" + sandbox::SandboxKeys::kLoginKeyFolder);
        auto wallet = server.walletKeys();
        return Pairs { wallet ? wallet->publicKeyBase64() : "", login ? login->publicKeyBase64() : "",
            sandbox::PaymentServer::publicKeyBase64() };
    };
    const std::string home = environment.home() + "/first";
    const Pairs first = start(home);
    ASSERT_EQ(first.payment.size(), 392u);
    EXPECT_NE(first.wallet, first.payment);
    EXPECT_NE(first.login, first.payment);
    for (const char* file : { "/", "/LoginKey/", "/PaymentKey/" }) {
        auto attributes
            = platform::FileManager::attributesOfItem(home + file + sandbox::WalletKeyPair::kFileName);
        ASSERT_TRUE(attributes) << file;
        EXPECT_EQ(attributes->posixPermissions & 0777, 0600u) << file;
    }

    const Pairs again = start(home);
    EXPECT_EQ(again.wallet, first.wallet);
    EXPECT_EQ(again.login, first.login);
    EXPECT_EQ(again.payment, first.payment);

    const Pairs other = start(environment.home() + "/second");
    EXPECT_NE(other.wallet, first.wallet);
    EXPECT_NE(other.login, first.login);
    EXPECT_NE(other.payment, first.payment);
    sandbox::PaymentServer::setKeys(before);
}

} // namespace
