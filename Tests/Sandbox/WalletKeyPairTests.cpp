/*
 * Checks how the sandbox makes, stores and reads back its RSA key pairs, first for a single pair
 * and then for a server's whole home folder. OpenSSL serves as the independent judge: it parses
 * the stored PEM file, checks the private half and verifies signatures with the published half. A
 * pair can be made at once with ensure or at its first use with ensureWhenUsed, and both work on
 * the same file. The payment pair is held per process, not per server, so the tests that bind a
 * server to a home save that pair first and put it back at the end.
 */
#include "Sandbox/Backend/Keys/WalletKeyPair.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Testing/TestEnvironment.h"
#include "Sandbox/Backend/Keys/SandboxKeys.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/SandboxServer.h"

#include <gtest/gtest.h>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>

namespace {

TEST(SandboxWalletKeyPairTest, KeptInItsFolderAcrossStarts)
{
    platform::testing::TestEnvironment environment;
    const std::string folder = environment.home() + "/sandbox";
    std::string error;
    // The folder does not exist yet in the new home, so the first call has to create it as well as
    // the key file.
    auto first = sandbox::WalletKeyPair::ensure(folder, &error);
    ASSERT_TRUE(first) << error;
    auto again = sandbox::WalletKeyPair::ensure(folder, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(first->publicKeyBase64(), again->publicKeyBase64());
    auto attributes
        = platform::FileManager::attributesOfItem(folder + "/" + sandbox::WalletKeyPair::kFileName);
    ASSERT_TRUE(attributes);
    // The mask leaves just the permission bits: read and write for the owner, nothing for group or
    // others, as the file holds a private key.
    EXPECT_EQ(attributes->posixPermissions & 0777, 0600u);

    // A spoiled file is replaced by a new pair.
    ASSERT_TRUE(platform::FileManager::writeAtomically(
        folder + "/" + sandbox::WalletKeyPair::kFileName, std::string_view("junk"), 0600));
    auto fresh = sandbox::WalletKeyPair::ensure(folder, &error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_NE(fresh->publicKeyBase64(), first->publicKeyBase64());
}

using KeyHandle = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Returns an empty handle when the file cannot be read or holds no PEM private key, so callers
// must check it before use. The memory BIO reads the file's bytes in place without copying them;
// `pem` is declared before `bio` and so outlives it.
KeyHandle readPrivateKey(const std::string& path)
{
    auto pem = platform::FileManager::contentsAtPath(path);
    if (!pem)
        return KeyHandle(nullptr, &EVP_PKEY_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(pem->data(), static_cast<int>(pem->size())), &BIO_free);
    return KeyHandle(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
}

// The pair a new home makes, as its file holds it: a whole 2048-bit RSA key that the library's full
// check of the private half accepts, whose public half (what the client is given) verifies its signature.
TEST(SandboxWalletKeyPairTest, AMadePairIsAWholeKeyTheLibraryChecksAndItsPublicHalfVerifies)
{
    platform::testing::TestEnvironment environment;
    const std::string folder = environment.home() + "/sandbox";
    std::string error;
    auto keys = sandbox::WalletKeyPair::ensure(folder, &error);
    ASSERT_TRUE(keys) << error;
    KeyHandle stored = readPrivateKey(folder + "/" + sandbox::WalletKeyPair::kFileName);
    ASSERT_TRUE(stored);
    EXPECT_EQ(EVP_PKEY_get_base_id(stored.get()), EVP_PKEY_RSA);
    EXPECT_EQ(EVP_PKEY_get_bits(stored.get()), sandbox::WalletKeyPair::kKeyBits);
    // The checks run on a context made for the stored key, not on the key itself.
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> check(
        EVP_PKEY_CTX_new(stored.get(), nullptr), &EVP_PKEY_CTX_free);
    ASSERT_TRUE(check);
    // Compared with 1 and not just tested for non-zero, because these OpenSSL calls can also
    // report an error with a negative value, which would pass as true.
    EXPECT_EQ(EVP_PKEY_private_check(check.get()), 1);
    EXPECT_EQ(EVP_PKEY_pairwise_check(check.get()), 1);

    auto der = platform::DataEncoding::dataFromBase64(keys->publicKeyBase64());
    ASSERT_TRUE(der);
    // d2i_PUBKEY moves the pointer it is given past what it parsed, so it gets a copy and not the
    // buffer's own pointer.
    const unsigned char* cursor = der->data();
    KeyHandle publicHalf(d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size())), &EVP_PKEY_free);
    ASSERT_TRUE(publicHalf);
    auto signature = keys->signSHA1("patch 1");
    ASSERT_TRUE(signature);
    auto signatureBytes = platform::DataEncoding::dataFromBase64(*signature);
    ASSERT_TRUE(signatureBytes);
    // The signature covers "patch 1" only. The second text shows that verification really depends
    // on the message and does not accept everything.
    for (const char* text : { "patch 1", "patch 2" }) {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> verify(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        ASSERT_EQ(EVP_DigestVerifyInit(verify.get(), nullptr, EVP_sha1(), nullptr, publicHalf.get()), 1);
        const std::string_view message(text);
        // A mismatch gives 0 and other errors give a negative value, so expecting exactly 0 for
        // "patch 2" means the signature was examined and turned down.
        EXPECT_EQ(EVP_DigestVerify(verify.get(), signatureBytes->data(), signatureBytes->size(),
                      reinterpret_cast<const unsigned char*>(message.data()), message.size()),
            message == "patch 1" ? 1 : 0)
            << text;
    }
}

// A home kept from before holds a key of two primes: it is read and kept as it is.
TEST(SandboxWalletKeyPairTest, AKeptKeyOfTwoPrimesIsReadAsItIs)
{
    platform::testing::TestEnvironment environment;
    const std::string folder = environment.home() + "/sandbox";
    // The test writes the key file itself before ensure runs, so it has to create the folder too.
    ASSERT_TRUE(platform::FileManager::createDirectory(folder));
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> make(
        EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr), &EVP_PKEY_CTX_free);
    ASSERT_TRUE(make);
    ASSERT_EQ(EVP_PKEY_keygen_init(make.get()), 1);
    // Size and number of primes must be set after the keygen init and before the key is generated.
    ASSERT_EQ(EVP_PKEY_CTX_set_rsa_keygen_bits(make.get(), sandbox::WalletKeyPair::kKeyBits), 1);
    ASSERT_EQ(EVP_PKEY_CTX_set_rsa_keygen_primes(make.get(), 2), 1);
    EVP_PKEY* made = nullptr;
    ASSERT_EQ(EVP_PKEY_keygen(make.get(), &made), 1);
    KeyHandle old(made, &EVP_PKEY_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), &BIO_free);
    ASSERT_EQ(PEM_write_bio_PrivateKey(out.get(), old.get(), nullptr, nullptr, 0, nullptr, nullptr), 1);
    char* text = nullptr;
    // `text` points into the BIO's own buffer, which is not NUL-terminated and lives only as long
    // as `out`, hence the explicit length and no free.
    const long length = BIO_get_mem_data(out.get(), &text);
    ASSERT_TRUE(platform::FileManager::writeAtomically(
        folder + "/" + sandbox::WalletKeyPair::kFileName, std::string_view(text, length), 0600));
    // Starting from null makes i2d_PUBKEY allocate the buffer, which the test then owns. It is
    // copied into `expected` before being freed.
    unsigned char* publicDer = nullptr;
    const int publicLength = i2d_PUBKEY(old.get(), &publicDer);
    ASSERT_GT(publicLength, 0);
    const platform::Data expected(publicDer, publicDer + publicLength);
    OPENSSL_free(publicDer);

    std::string error;
    auto keys = sandbox::WalletKeyPair::ensure(folder, &error);
    ASSERT_TRUE(keys) << error;
    // Had ensure replaced the file with a new pair, the public halves would differ, so equality
    // shows that the old key was taken over.
    EXPECT_EQ(platform::DataEncoding::dataFromBase64(keys->publicKeyBase64()), expected);
}

TEST(SandboxWalletKeyPairTest, PrivateHalfOpensSignsAndEncryptsBlockWise)
{
    auto keys = sandbox::WalletKeyPair::generate();
    ASSERT_TRUE(keys);
    // The public half of a 2048-bit RSA key is 294 bytes of DER, and Base64 turns each 3 bytes
    // into 4 characters: 294 / 3 * 4 = 392.
    EXPECT_EQ(keys->publicKeyBase64().size(), 392u);
    EXPECT_FALSE(keys->decrypt({}));
    // A 256-byte block holds at most 245 bytes of data once PKCS #1 v1.5 padding has taken its 11.
    // So 246 bytes is the shortest input that needs a second block, giving 2 * 256 = 512 bytes.
    auto produced = keys->encryptWithPrivateKey(platform::Data(246, 'x'));
    ASSERT_TRUE(produced);
    EXPECT_EQ(produced->size(), 512u);
    auto signature = keys->signSHA1("text");
    ASSERT_TRUE(signature);
    // An RSA signature is as long as the modulus: 2048 / 8 = 256 bytes.
    EXPECT_EQ(platform::DataEncoding::dataFromBase64(*signature)->size(), 256u);
    EXPECT_FALSE(keys->decryptBase64("not base64"));
}

TEST(SandboxWalletKeyPairTest, APairKeptForItsUseIsMadeAndStoredOnlyThen)
{
    platform::testing::TestEnvironment environment;
    const std::string folder = environment.home() + "/waiting";
    const std::string file = folder + "/" + sandbox::WalletKeyPair::kFileName;
    // Returns an object without a key behind it yet; isMade tells the two states apart without
    // causing the key to be made.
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
    // A second object on the same folder stands for a later start. It must find the stored pair
    // and not generate one, which the equal public key and the unchanged file bytes show.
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
    // Binding a server to a home replaces the process-wide payment pair, so the present one is
    // kept here for the last line to restore.
    const auto before = sandbox::PaymentServer::keys();
    const std::string home = environment.home() + "/new";
    sandbox::SandboxServer::Options options;
    options.certificateFolder = home;
    sandbox::SandboxServer server(options);
    std::string error;
    ASSERT_TRUE(sandbox::SandboxKeys::keepIn(server, home, &error)) << error;
    // The argument needs a slash at both ends, since it is joined between the home path and the
    // file name: "/PaymentKey/" names the payment pair's file, "/" the wallet's.
    auto stored = [&home](const std::string& folder) {
        return platform::FileManager::fileExists(home + folder + sandbox::WalletKeyPair::kFileName);
    };
    EXPECT_FALSE(stored("/"));
    EXPECT_FALSE(stored("/PaymentKey/"));
    // Signing counts as a first use just as asking for the public key does.
    ASSERT_TRUE(server.walletKeys()->signSHA1("patch"));
    EXPECT_TRUE(stored("/"));
    EXPECT_FALSE(stored("/PaymentKey/")) << "one pair's use makes no other";
    EXPECT_FALSE(sandbox::PaymentServer::keys()->isMade());
    // Asking for the public key is what makes the payment pair, so its file can exist only after
    // this line.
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
    // Stands for one start of the sandbox on a folder. The server is gone when the lambda returns,
    // so the keys are handed back as copied strings. EXPECT is used because ASSERT cannot return
    // from a function with a result.
    auto start = [](const std::string& folder) {
        sandbox::SandboxServer::Options options;
        options.certificateFolder = folder;
        sandbox::SandboxServer server(options);
        std::string error;
        EXPECT_TRUE(sandbox::SandboxKeys::keepIn(server, folder, &error)) << error;
        // The login pair is read through its folder. Asking for each public key also makes sure
        // that all three files exist before their permissions are checked below.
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

    // A new server on the same folder must give the same three keys; any pair made anew would
    // differ, as each is generated at random.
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
