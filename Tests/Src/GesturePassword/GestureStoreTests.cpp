/*
 * Checks how the gesture password and the fingerprint switch are kept on disk: records per user
 * name in encrypted files under KVPassDirectoryPath(), reached through two singleton managers.
 * Most tests write through a manager or plant an older file, then open the file themselves with
 * the password they expect and compare the JSON. The name current in Config picks the record, so
 * changing it in the middle of a test changes what the getters answer. A reset() of a manager
 * stands in for a new process: what is read after it has to come from the file.
 */
#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "KVCommonLibs/KVFoundation/RSA/KVRSAKeyPaths.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Device/Device.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Testing/PlatformTest.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"
#include "Src/GesturePassword/Model/GesturePasswordDataSourceManager.h"
#include "Src/GesturePassword/Model/GesturePasswordStore.h"
#include "Src/TouchID/Model/KVTouchIDManager.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// Both managers and Config outlive a single test, so each test starts with the managers reset and
// with 13800138000 as the current name. Tests that change the name rely on this to begin from the
// same record.
class GestureStoreTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        GesturePasswordDataSourceManager::sharedInstance().reset();
        KVTouchIDManager::sharedInstance().reset();
        Config::currentConfig().setUsername("13800138000");
    }
    void TearDown() override
    {
        // One test sets a vendor identifier on the shared device object; left in place it would
        // carry over into the next test.
        platform::device::Device::current().setIdentifierForVendor("");
        GesturePasswordDataSourceManager::sharedInstance().reset();
        KVTouchIDManager::sharedInstance().reset();
        PlatformTest::TearDown();
    }
    // The file's plain JSON under a password.
    static std::optional<Value> openFile(const std::string& name, const std::string& password)
    {
        // A missing file and a wrong password both come back as nullopt. A test that wants to show
        // that a password no longer opens the file must therefore know that the file exists.
        auto bytes = platform::FileManager::contentsAtPath(KVPassDirectoryPath() + "/" + name);
        if (!bytes)
            return std::nullopt;
        auto plain = CryptoUtil::decryptPBEData(*bytes, password, KVCryptoSettings::pbeSalt());
        if (!plain)
            return std::nullopt;
        return Value::fromJSON(*plain);
    }
    static GesturePasswordDataSourceManager& keeper()
    {
        return GesturePasswordDataSourceManager::sharedInstance();
    }
};

TEST_F(GestureStoreTest, TheFileHoldsOneEncryptedRecordPerNameWithTheDigest)
{
    // The pattern goes in raw together with its name and two flags; the record checked below must
    // hold only its digest.
    keeper().storeGesturePasswordDocuments({ "1236", "13800138000", "1", "1" });
    // This name has no record yet, so closeGesture() has to add one: an empty password, the start
    // lock "0" and the show flag "1".
    Config::currentConfig().setUsername("wallet.user@example.com");
    keeper().closeGesture();

    const std::string path = KVPassDirectoryPath() + "/KVPass.data";
    auto attributes = platform::FileManager::attributesOfItem(path);
    ASSERT_TRUE(attributes);
    // The mask leaves the nine permission bits; 0600 lets the owner read and write and gives group
    // and others nothing.
    EXPECT_EQ(attributes->posixPermissions & 0777, 0600u);
    auto raw = platform::FileManager::contentsAtPath(path);
    ASSERT_TRUE(raw);
    EXPECT_EQ(platform::stringFromData(*raw).find("1236"), std::string::npos);

    auto plain = openFile("KVPass.data", *GesturePasswordStore::gestureFileKey());
    ASSERT_TRUE(plain && plain->isArray());
    // The file is an array of dictionaries with one name each, in the order they were added: index
    // 0 is the stored pattern, index 1 the record made by closeGesture().
    ASSERT_EQ(plain->size(), 2u);
    const Value& first = (*plain)[0]["13800138000"];
    // The digest is the MD5 of the pattern followed by the device id, as 32 hex characters. The id
    // is part of the input, so a change of device id makes stored digests stop matching.
    EXPECT_EQ(first["password"].string(), MD5EncodedString("1236" + InsureValidate::keychainDevice()));
    EXPECT_EQ(first["password"].string().size(), 32u);
    EXPECT_EQ(first["isStartLock"].string(), "1");
    EXPECT_EQ(first["isShowGesture"].string(), "1");
    const Value& second = (*plain)[1]["wallet.user@example.com"];
    EXPECT_EQ(
        second, Value::dictionary({ { "password", "" }, { "isStartLock", "0" }, { "isShowGesture", "1" } }));

    // A new process reads the same records; names keep their own.
    keeper().reset();
    // The current name is still the second one, whose lock is "0"; the first name's lock shows
    // again only after the switch back.
    EXPECT_FALSE(keeper().getStartLock());
    Config::currentConfig().setUsername("13800138000");
    EXPECT_TRUE(keeper().getStartLock());
    EXPECT_TRUE(GesturePasswordDataSourceManager::patternMatches(*keeper().getGesturePassword(), "1236"));
    EXPECT_FALSE(GesturePasswordDataSourceManager::patternMatches(*keeper().getGesturePassword(), "1235"));
}

TEST_F(GestureStoreTest, ChangesKeepWhatTheyDoNotTouch)
{
    keeper().storeGesturePasswordDocuments({ "1478", "", "1", "1" });
    // Held as a copy, because the following calls change the record and the digest is compared
    // with its earlier state.
    const std::string digest = *keeper().getGesturePassword();
    keeper().updataIsShowGesture("0");
    EXPECT_EQ(*keeper().getGesturePassword(), digest);
    EXPECT_FALSE(keeper().getShowGesture());
    // A new pattern replaces the digest alone: the lock stays on and the show flag keeps the "0"
    // set just before.
    keeper().updateGesturePassword("9632");
    EXPECT_EQ(*keeper().getGesturePassword(), GesturePasswordDataSourceManager::digestOfPattern("9632"));
    EXPECT_TRUE(keeper().getStartLock());
    EXPECT_FALSE(keeper().getShowGesture());
    // An empty pattern is ignored, so the digest of 9632 is still there afterwards. Emptying the
    // password takes deleteGestureData().
    keeper().updateGesturePassword("");
    EXPECT_EQ(*keeper().getGesturePassword(), GesturePasswordDataSourceManager::digestOfPattern("9632"));
    // Deleting empties the password but keeps the record, so the lock flag stays on and the name
    // still counts as having data.
    keeper().deleteGestureData();
    EXPECT_EQ(*keeper().getGesturePassword(), "");
    EXPECT_TRUE(keeper().getStartLock());
    EXPECT_TRUE(keeper().isExistCurrentGestureData());
}

TEST_F(GestureStoreTest, ANameWithoutARecordReadsAsNothing)
{
    // No record gives nullopt for the password, which differs from the empty string of a record
    // without a pattern. Callers have to test the optional before they dereference it.
    EXPECT_FALSE(keeper().isExistCurrentGestureData());
    EXPECT_FALSE(keeper().getGesturePassword());
    EXPECT_FALSE(keeper().getStartLock());
    EXPECT_FALSE(keeper().getShowGesture());
    // Closing creates the missing record, and this turns the show flag from false to true: an
    // absent record reads as false, while the new one holds "1".
    keeper().closeGesture();
    EXPECT_TRUE(keeper().isExistCurrentGestureData());
    EXPECT_EQ(*keeper().getGesturePassword(), "");
    EXPECT_FALSE(keeper().getStartLock());
    EXPECT_TRUE(keeper().getShowGesture());
}

TEST_F(GestureStoreTest, AnOlderRawPatternMatchesAndBecomesItsDigest)
{
    // The raw field says whether a stored text counts as a bare pattern. Four or nine digits do;
    // the ten-digit text, the one with a letter and the empty one do not.
    struct Case {
        const char* stored;
        bool raw;
    };
    const Case cases[] = { { "123456789", true }, { "1236", true }, { "1234567890", false },
        { "12a4", false }, { "", false } };
    for (const auto& c : cases)
        EXPECT_EQ(GesturePasswordDataSourceManager::isRawPattern(c.stored), c.raw) << c.stored;

    // An older version's file (under the device id): the bare pattern.
    ASSERT_TRUE(kvPassWriteEncryptedJSON(Value::array({ Value::dictionary({ { "13800138000",
                                             Value::dictionary({ { "password", "123456789" },
                                                 { "isStartLock", "1" }, { "isShowGesture", "0" } }) } }) }),
        "KVPass.data", InsureValidate::keychainDevice(), "Gesture-data"));
    // Matching has to accept the older form too, and only as a whole: all nine digits match, the
    // first eight do not.
    const std::string stored = *keeper().getGesturePassword();
    EXPECT_TRUE(GesturePasswordDataSourceManager::patternMatches(stored, "123456789"));
    EXPECT_FALSE(GesturePasswordDataSourceManager::patternMatches(stored, "12345678"));
    // Handing the stored pattern back to updateGesturePassword() leaves its digest in the record,
    // while the show flag "0" from the older file is kept.
    keeper().updateGesturePassword(stored);
    EXPECT_EQ(*keeper().getGesturePassword(), GesturePasswordDataSourceManager::digestOfPattern("123456789"));
    EXPECT_FALSE(keeper().getShowGesture());
}

TEST_F(GestureStoreTest, AFileUnderTheVendorIdentifierIsReadOnceAndRewritten)
{
    const std::string keychain = InsureValidate::keychainDevice();
    platform::device::Device::current().setIdentifierForVendor("0F1E2D3C-OLDER-VENDOR");
    // With equal ids the file would open under the keychain id at once, and the vendor identifier
    // would not be tried at all.
    ASSERT_NE(keychain, platform::device::Device::current().identifierForVendor());
    const Value records = Value::array({ Value::dictionary({ { "13800138000",
        Value::dictionary(
            { { "password", "ABC" }, { "isStartLock", "1" }, { "isShowGesture", "1" } }) } }) });
    // The file is encrypted here by hand, with the vendor identifier as the password and the same
    // salt that openFile() uses.
    auto cipher = CryptoUtil::encryptPBEData(
        platform::dataFromString(records.toJSON(true)), "0F1E2D3C-OLDER-VENDOR", KVCryptoSettings::pbeSalt());
    // The file is written directly and not through the store, so the directory has to be made
    // first.
    ASSERT_TRUE(platform::FileManager::createDirectory(KVPassDirectoryPath()));
    ASSERT_TRUE(platform::FileManager::writeAtomically(KVPassDirectoryPath() + "/KVPass.data", *cipher));
    // The file was just written, so an empty answer here means that the keychain id does not open
    // it.
    ASSERT_FALSE(openFile("KVPass.data", keychain));

    // One read does two things: it returns the records unchanged and leaves the file encrypted
    // under gestureFileKey(). The password text "ABC" passes through as it is.
    auto read = GesturePasswordStore().readGestureDataFromFile();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, records);
    EXPECT_EQ(openFile("KVPass.data", *GesturePasswordStore::gestureFileKey()), records);

    // A file that opens under neither reads as nothing.
    ASSERT_TRUE(
        platform::FileManager::writeAtomically(KVPassDirectoryPath() + "/KVPass.data", std::string("junk")));
    EXPECT_FALSE(GesturePasswordStore().readGestureDataFromFile());
}

// The device id is handed to web pages ("getIMEI"): the gesture file has a random key of its own, kept
// in the keychain, and a file of the version that used the device id is read once and rewritten.
TEST_F(GestureStoreTest, TheFileHasARandomKeyOfItsOwnAndTheDeviceIdFormIsRewritten)
{
    const std::string deviceId = InsureValidate::keychainDevice();
    const Value records = Value::array({ Value::dictionary({ { "13800138000",
        Value::dictionary({ { "password", "D1" }, { "isStartLock", "1" }, { "isShowGesture", "1" } }) } }) });
    // The file starts out under the device id, and the check that follows proves this before the
    // read moves it to the new key.
    ASSERT_TRUE(kvPassWriteEncryptedJSON(records, "KVPass.data", deviceId, "Gesture-data"));
    ASSERT_EQ(openFile("KVPass.data", deviceId), records) << "the older form";

    auto read = GesturePasswordStore().readGestureDataFromFile();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, records);
    // The key is fetched after the read and must already open the rewritten file.
    const auto key = GesturePasswordStore::gestureFileKey();
    ASSERT_TRUE(key);
    EXPECT_EQ(key->size(), 64u);
    EXPECT_NE(*key, deviceId);
    EXPECT_FALSE(openFile("KVPass.data", deviceId)) << "the device id no longer opens the file";
    EXPECT_EQ(openFile("KVPass.data", *key), records);
    // The keychain item holds the key's own text. The fingerprint key uses the same service name
    // under another account, so the two accounts must stay different.
    auto kept = platform::Keychain::standard().read(
        GesturePasswordStore::kKeyService, GesturePasswordStore::kKeyAccount);
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(platform::stringFromData(kept.data), *key);

    // The key stays the same for later writes and reads.
    keeper().reset();
    // A write after the reset has to use the kept key again. With a new key for each process, the
    // file of the last run could no longer be opened.
    keeper().storeGesturePasswordDocuments({ "1478", "13800138000", "1", "1" });
    EXPECT_EQ(GesturePasswordStore::gestureFileKey(), key);
    EXPECT_TRUE(openFile("KVPass.data", *key));
    EXPECT_FALSE(openFile("KVPass.data", deviceId));
    keeper().reset();
    EXPECT_TRUE(GesturePasswordDataSourceManager::patternMatches(*keeper().getGesturePassword(), "1478"));
}

// isOpenedTouchID() answers 0 for no record, 1 for on and 2 for off, so a name that has stored no
// choice can be told from one that switched it off.
TEST_F(GestureStoreTest, TheFingerprintSwitchHasThreeStatesPerName)
{
    auto& manager = KVTouchIDManager::sharedInstance();
    EXPECT_EQ(manager.isOpenedTouchID(), 0);
    // The first field is left empty, and the record still lands under the current name, as the
    // file contents below show.
    ASSERT_TRUE(manager.updateTouchIDOpenData(TouchIDOpenDataDTO { {}, true }));
    EXPECT_EQ(manager.isOpenedTouchID(), 1);
    Config::currentConfig().setUsername("other.name@example.com");
    EXPECT_EQ(manager.isOpenedTouchID(), 0);
    ASSERT_TRUE(manager.updateTouchIDOpenData(TouchIDOpenDataDTO { {}, false }));
    EXPECT_EQ(manager.isOpenedTouchID(), 2);
    // Without data the update reports failure, and the file still holds just the two records
    // written before.
    EXPECT_FALSE(manager.updateTouchIDOpenData(std::nullopt));

    const auto key = KVTouchIDManager::touchFileKey();
    ASSERT_TRUE(key);
    // Unlike the gesture file's array, this file is one dictionary keyed by name, with the state
    // as the text "yes" or "no".
    auto plain = openFile("KVTouch.data", *key);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain,
        Value::dictionary({ { "13800138000", Value::dictionary({ { "isopen", "yes" } }) },
            { "other.name@example.com", Value::dictionary({ { "isopen", "no" } }) } }));
    // Any other value reads as no record.
    ASSERT_TRUE(manager.writeTouchIDData(
        Value::dictionary({ { "other.name@example.com", Value::dictionary({ { "isopen", "maybe" } }) } })));
    // The reset comes before the question, so the answer has to come from the file just written.
    manager.reset();
    EXPECT_EQ(manager.isOpenedTouchID(), 0);
}

// The fingerprint file, like the gesture file, has a random key of its own (not the gesture file's),
// and a file of the version that used the device id is read once and rewritten under it.
TEST_F(GestureStoreTest, TheFingerprintFileHasARandomKeyOfItsOwnAndTheDeviceIdFormIsRewritten)
{
    const std::string deviceId = InsureValidate::keychainDevice();
    const Value older = Value::dictionary({ { "13800138000", Value::dictionary({ { "isopen", "yes" } }) } });
    ASSERT_TRUE(kvPassWriteEncryptedJSON(older, "KVTouch.data", deviceId, "Touch-data"));

    auto& manager = KVTouchIDManager::sharedInstance();
    // The switch has to be read before the checks below, because reading is what moves the file to
    // its new key.
    EXPECT_EQ(manager.isOpenedTouchID(), 1) << "the older form still reads";
    const auto key = KVTouchIDManager::touchFileKey();
    ASSERT_TRUE(key);
    EXPECT_EQ(key->size(), 64u);
    EXPECT_NE(*key, deviceId);
    EXPECT_NE(key, GesturePasswordStore::gestureFileKey());
    EXPECT_FALSE(openFile("KVTouch.data", deviceId)) << "the device id no longer opens the file";
    EXPECT_EQ(openFile("KVTouch.data", *key), older);
    auto kept = platform::Keychain::standard().read(
        GesturePasswordStore::kKeyService, KVTouchIDManager::kKeyAccount);
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(platform::stringFromData(kept.data), *key);

    // Later writes keep the same key; a new process reads them back.
    ASSERT_TRUE(manager.updateTouchIDOpenData(TouchIDOpenDataDTO { {}, false }));
    EXPECT_EQ(KVTouchIDManager::touchFileKey(), key);
    EXPECT_FALSE(openFile("KVTouch.data", deviceId));
    manager.reset();
    EXPECT_EQ(manager.isOpenedTouchID(), 2);

    // A file that opens under neither reads as no record.
    ASSERT_TRUE(
        platform::FileManager::writeAtomically(KVPassDirectoryPath() + "/KVTouch.data", std::string("junk")));
    manager.reset();
    EXPECT_FALSE(manager.readTouchIDFromfile());
    EXPECT_EQ(manager.isOpenedTouchID(), 0);
}

} // namespace

// A fresh home has neither file: that is the normal state of first use, so nothing is logged as an
// error or warning while both are read, and both read as nothing.
TEST_F(GestureStoreTest, MissingFilesOnFirstUseAreNotLoggedAsFaults)
{
    // The sink is attached just around the two reads, so messages from the fixture's setup are not
    // judged.
    auto log = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(log);
    const auto gesture = GesturePasswordStore().readGestureDataFromFile();
    const auto touch = KVTouchIDManager::sharedInstance().readTouchIDFromfile();
    platform::Logger::removeSink(log);
    EXPECT_FALSE(gesture);
    EXPECT_FALSE(touch);
    bool sawRead = false;
    for (const auto& message : log->messages()) {
        // Without this the test would also pass if the reads logged nothing or the sink received
        // nothing.
        sawRead = sawRead || message.message.find("data-file") != std::string::npos;
        // The flags are bits, so one mask covers both levels: a message that carries either bit
        // gives a value other than 0.
        EXPECT_EQ(message.flag
                & (static_cast<unsigned>(platform::LogFlag::Error)
                    | static_cast<unsigned>(platform::LogFlag::Warning)),
            0u)
            << message.message;
    }
    EXPECT_TRUE(sawRead) << "the reads still leave a debug line";
}
