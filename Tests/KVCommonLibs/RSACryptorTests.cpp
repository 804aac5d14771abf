#include "KVCommonLibs/KVFoundation/RSA/KVRSACryptor.h"
#include "KVCommonLibs/KVFoundation/RSA/KVRSAKeyPaths.h"
#include "KVCommonLibs/KVFoundation/RSA/RSAWrapper.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using platform::Data;
using platform::FileManager;

// One generated 2048-bit pair for the whole suite (generation is slow); each test has a fresh home, so
// the pair's files are written again from its Base64 texts.
struct RSATestPair {
    std::string privateBase64;
    std::string publicBase64; // PKCS #1 public key
};

const RSATestPair& rsaTestPair()
{
    static const RSATestPair pair = [] {
        RSATestPair made;
        EXPECT_TRUE(KVRSACryptor::generateKeyPairWithKeySize(2048, "suite"));
        made.privateBase64 = KVRSACryptor::base64OfKeyFile("suite.priv").value_or("");
        made.publicBase64 = KVRSACryptor::base64OfKeyFile("suite.pub").value_or("");
        return made;
    }();
    return pair;
}

std::vector<std::string> rsaFileLines(const std::string& path)
{
    auto contents = FileManager::contentsAtPath(path);
    std::vector<std::string> lines;
    std::istringstream stream(contents ? platform::stringFromData(*contents) : std::string());
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

unsigned rsaMode(const std::string& path)
{
    auto attributes = FileManager::attributesOfItem(path);
    return attributes ? (attributes->posixPermissions & 0777) : 0;
}

class RSACryptorTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        pair_ = &rsaTestPair();
        ASSERT_FALSE(pair_->privateBase64.empty());
        privateKey_ = KVRSACryptor::privateKeyWithBase64(pair_->privateBase64);
        publicKey_ = KVRSACryptor::publicKeyWithBase64(pair_->publicBase64);
        ASSERT_TRUE(privateKey_ && publicKey_);
    }
    const RSATestPair* pair_ = nullptr;
    std::shared_ptr<const KVRSAKey> privateKey_;
    std::shared_ptr<const KVRSAKey> publicKey_;
};

TEST_F(RSACryptorTest, GeneratedPairIsWrittenOwnerOnlyAndReadsBack)
{
    ASSERT_TRUE(KVRSACryptor::generateKeyPairWithKeySize(1024, "pair"));
    const std::string folder = KVRSAKeyDirectoryPath();
    EXPECT_EQ(folder, platform::Home::documents() + "/.openssl_rsa");
    EXPECT_EQ(rsaMode(folder), 0700u);
    EXPECT_EQ(rsaMode(folder + "/pair.priv"), 0600u);
    EXPECT_EQ(rsaMode(folder + "/pair.pub"), 0600u);
    EXPECT_EQ(rsaFileLines(folder + "/pair.priv").front(), "-----BEGIN RSA PRIVATE KEY-----");
    EXPECT_EQ(rsaFileLines(folder + "/pair.pub").front(), "-----BEGIN RSA PUBLIC KEY-----");

    auto privateKey = KVRSACryptor::privateKeyWithContentsOfFile("pair.priv");
    auto publicKey = KVRSACryptor::publicKeyWithContentsOfFile("pair.pub");
    ASSERT_TRUE(privateKey && publicKey);
    EXPECT_TRUE(privateKey->isPrivate());
    EXPECT_FALSE(publicKey->isPrivate());
    EXPECT_EQ(publicKey->bits(), 1024);
    auto cipher = KVRSACryptor::encryptWithPublicKey(*publicKey, 1, platform::dataFromString("secret"));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(
        KVRSACryptor::decryptWithPrivateKey(*privateKey, 1, *cipher), platform::dataFromString("secret"));

    // A missing file, a file that does not parse, and names that leave the key folder give no key.
    EXPECT_FALSE(KVRSACryptor::publicKeyWithContentsOfFile("missing.pub"));
    ASSERT_TRUE(FileManager::writeAtomically(folder + "/junk.pub",
        std::string_view("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n")));
    EXPECT_FALSE(KVRSACryptor::publicKeyWithContentsOfFile("junk.pub"));
    EXPECT_FALSE(KVRSACryptor::privateKeyWithContentsOfFile("pair.pub"));
    EXPECT_FALSE(KVRSACryptor::publicKeyWithContentsOfFile("../Documents/.openssl_rsa/pair.pub"));
    EXPECT_EQ(KVRSACryptor::keyFilePath(".."), "");
    EXPECT_FALSE(KVRSACryptor::generateKeyPairWithKeySize(1024, "../escape"));
}

TEST_F(RSACryptorTest, BlocksFollowTheChunkSizes)
{
    struct Case {
        std::size_t plainBytes;
        std::size_t cipherBytes;
    } cases[] = { { 1, 256 }, { 245, 256 }, { 246, 512 }, { 300, 512 }, { 490, 512 }, { 491, 768 } };
    for (const auto& c : cases) {
        Data plain(c.plainBytes);
        for (std::size_t i = 0; i < plain.size(); ++i)
            plain[i] = static_cast<std::uint8_t>(i * 7 + 1);
        auto cipher = KVRSACryptor::encryptWithPublicKey(*publicKey_, 1, plain);
        ASSERT_TRUE(cipher) << c.plainBytes;
        EXPECT_EQ(cipher->size(), c.cipherBytes) << c.plainBytes;
        EXPECT_EQ(KVRSACryptor::decryptWithPrivateKey(*privateKey_, 1, *cipher), plain) << c.plainBytes;

        auto signedForm = KVRSACryptor::encryptWithPrivateKey(*privateKey_, 1, plain);
        ASSERT_TRUE(signedForm) << c.plainBytes;
        EXPECT_EQ(signedForm->size(), c.cipherBytes) << c.plainBytes;
        EXPECT_EQ(KVRSACryptor::decryptWithPublicKey(*publicKey_, 1, *signedForm), plain) << c.plainBytes;
    }
    // Without padding a chunk is a whole block (below the modulus).
    Data block(256, 0x01);
    auto raw = KVRSACryptor::encryptWithPublicKey(*publicKey_, KVRSACryptor::kNoPadding, block);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->size(), 256u);
    EXPECT_EQ(KVRSACryptor::decryptWithPrivateKey(*privateKey_, KVRSACryptor::kNoPadding, *raw), block);

    for (auto* run : { &KVRSACryptor::encryptWithPublicKey, &KVRSACryptor::decryptWithPublicKey })
        EXPECT_FALSE(run(*publicKey_, 1, Data {}));
    EXPECT_FALSE(KVRSACryptor::decryptWithPrivateKey(*privateKey_, 1, Data {}));
    // A public key cannot do the private half's work.
    EXPECT_FALSE(KVRSACryptor::decryptWithPrivateKey(*publicKey_, 1, *raw));
}

TEST_F(RSACryptorTest, OneFailingBlockMakesTheWholeResultNothing)
{
    const Data plain(300, 0x41);
    auto cipher = KVRSACryptor::encryptWithPublicKey(*publicKey_, 1, plain);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 512u);

    Data secondSpoiled = *cipher;
    secondSpoiled[300] ^= 0xFF;
    EXPECT_FALSE(KVRSACryptor::decryptWithPrivateKey(*privateKey_, 1, secondSpoiled));
    Data truncated(cipher->begin(), cipher->begin() + 400);
    EXPECT_FALSE(KVRSACryptor::decryptWithPrivateKey(*privateKey_, 1, truncated));

    auto signedForm = KVRSACryptor::encryptWithPrivateKey(*privateKey_, 1, plain);
    ASSERT_TRUE(signedForm);
    Data firstSpoiled = *signedForm;
    firstSpoiled[10] ^= 0x01;
    EXPECT_FALSE(KVRSACryptor::decryptWithPublicKey(*publicKey_, 1, firstSpoiled));

    // Another key's private half opens none of the blocks.
    ASSERT_TRUE(KVRSACryptor::generateKeyPairWithKeySize(2048, "other"));
    auto otherPrivate = KVRSACryptor::privateKeyWithContentsOfFile("other.priv");
    ASSERT_TRUE(otherPrivate);
    EXPECT_FALSE(KVRSACryptor::decryptWithPrivateKey(*otherPrivate, 1, *cipher));
}

TEST_F(RSACryptorTest, KeyFilesBreakTheirTextEvery64Characters)
{
    // 392 characters, as a 2048-bit SubjectPublicKeyInfo, given with line breaks of its own.
    std::string key;
    for (int i = 0; i < 392; ++i)
        key.push_back("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[i % 64]);
    std::string withBreaks = key.substr(0, 100) + "\r\n" + key.substr(100, 200) + "\n" + key.substr(300);
    ASSERT_TRUE(KVRSACryptor::savePublicKeyBase64(withBreaks, "layout.pub"));
    auto lines = rsaFileLines(KVRSAKeyDirectoryPath() + "/layout.pub");
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines.front(), "-----BEGIN PUBLIC KEY-----");
    EXPECT_EQ(lines.back(), "-----END PUBLIC KEY-----");
    std::string joined;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), i + 2 < lines.size() ? 64u : 8u) << i;
        joined += lines[i];
    }
    EXPECT_EQ(joined, key);
    EXPECT_EQ(KVRSACryptor::base64OfKeyFile("layout.pub"), key);
    EXPECT_EQ(rsaMode(KVRSAKeyDirectoryPath() + "/layout.pub"), 0600u);
    EXPECT_FALSE(KVRSACryptor::savePublicKeyBase64("", "empty.pub"));

    ASSERT_TRUE(KVRSACryptor::savePrivateKeyBase64(pair_->privateBase64, "copy.priv"));
    EXPECT_EQ(
        rsaFileLines(KVRSAKeyDirectoryPath() + "/copy.priv").front(), "-----BEGIN RSA PRIVATE KEY-----");
    EXPECT_TRUE(KVRSACryptor::privateKeyWithContentsOfFile("copy.priv"));
}

TEST_F(RSACryptorTest, WrapperEncryptsTextsAndTheKeyFileFollowsTheKey)
{
    struct Case {
        std::size_t bytes;
        std::size_t base64Length;
    } cases[] = { { 245, 344 }, { 246, 684 } };
    for (const auto& c : cases) {
        auto text = RSAWrapper::encryptForData(std::string(c.bytes, 'p'), pair_->publicBase64, "wrapper.pub");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->size(), c.base64Length);
        EXPECT_EQ(text->find('\n'), std::string::npos);
        auto cipher = platform::DataEncoding::dataFromBase64(*text);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(KVRSACryptor::decryptWithPrivateKey(*privateKey_, 1, *cipher), Data(c.bytes, 'p'));
    }
    EXPECT_FALSE(RSAWrapper::encryptForData("", pair_->publicBase64, "wrapper.pub"));
    EXPECT_EQ(KVRSACryptor::base64OfKeyFile("wrapper.pub"), pair_->publicBase64);

    // Another key is written over the file, so its owner (not the old key's) opens the text.
    ASSERT_TRUE(KVRSACryptor::generateKeyPairWithKeySize(2048, "next"));
    const std::string nextPublic = *KVRSACryptor::base64OfKeyFile("next.pub");
    auto nextPrivate = KVRSACryptor::privateKeyWithContentsOfFile("next.priv");
    auto text = RSAWrapper::encryptForData("密码 123", nextPublic, "wrapper.pub");
    ASSERT_TRUE(text && nextPrivate);
    EXPECT_EQ(KVRSACryptor::base64OfKeyFile("wrapper.pub"), nextPublic);
    auto cipher = *platform::DataEncoding::dataFromBase64(*text);
    EXPECT_EQ(
        KVRSACryptor::decryptWithPrivateKey(*nextPrivate, 1, cipher), platform::dataFromString("密码 123"));
    EXPECT_FALSE(KVRSACryptor::decryptWithPrivateKey(*privateKey_, 1, cipher));

    // An unusable key gives nothing, writes no file and leaves a good one as it is.
    EXPECT_FALSE(RSAWrapper::encryptForData("x", "not a key", "broken.pub"));
    EXPECT_FALSE(FileManager::fileExists(KVRSAKeyDirectoryPath() + "/broken.pub"));
    EXPECT_FALSE(RSAWrapper::encryptForData("x", "AAAA", "wrapper.pub"));
    EXPECT_FALSE(RSAWrapper::decryptForData(*text, "wrapper.pub", ""));
    EXPECT_EQ(KVRSACryptor::base64OfKeyFile("wrapper.pub"), nextPublic);
}

TEST_F(RSACryptorTest, WrapperOpensPrivateKeyDataWithTheBackupKey)
{
    const Data plain = platform::dataFromString(std::string(260, 'c'));
    auto produced = KVRSACryptor::encryptWithPrivateKey(*privateKey_, 1, plain);
    ASSERT_TRUE(produced);
    const std::string text = platform::DataEncoding::base64(*produced);
    EXPECT_EQ(RSAWrapper::decryptForData(text, "backup.pub", pair_->publicBase64), plain);
    EXPECT_EQ(KVRSACryptor::base64OfKeyFile("backup.pub"), pair_->publicBase64);
    EXPECT_FALSE(RSAWrapper::decryptForData("%%%", "backup.pub", pair_->publicBase64));
    EXPECT_FALSE(RSAWrapper::decryptForData(text.substr(0, 340) + "AAAA", "backup.pub", pair_->publicBase64));
    // Without a signature, or with a broken one, nothing is valid.
    EXPECT_FALSE(RSAWrapper::verifyRSASign("text", "", pair_->publicBase64, "backup.pub"));
    EXPECT_FALSE(RSAWrapper::verifyRSASign("text", text, pair_->publicBase64, "backup.pub"));
}

TEST(RSAKeyPathsTest, PassFolderIsNamedButNotMade)
{
    platform::testing::TestEnvironment environment;
    EXPECT_EQ(KVPassDirectoryPath(), platform::Home::documents() + "/KVPass");
    EXPECT_FALSE(FileManager::fileExists(KVPassDirectoryPath()));
    // A key folder made wider by someone else is tightened again.
    ASSERT_TRUE(FileManager::createDirectory(platform::Home::documents() + "/.openssl_rsa", true, 0755));
    EXPECT_EQ(rsaMode(KVRSAKeyDirectoryPath()), 0700u);
}

} // namespace
