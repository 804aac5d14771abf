/*
 * Checks the keychain through its public calls and through the two files it keeps in its folder, a
 * store and a key. Items are found by service and account together, and each result carries a
 * status that tests as true on success, with a message and data beside it. Most tests use the
 * shared standard keychain, whose place depends on the home root. Some go behind its back,
 * changing or deleting the files between calls to see how the next read or write copes.
 */
#include "Platform/Foundation/Keychain.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Testing/PlatformTest.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform {
namespace {

class KeychainTest : public testing::PlatformTest {
protected:
    Keychain& keychain() { return Keychain::standard(); }
    // Built anew on each call rather than kept, because the standard keychain's place changes with
    // the home root.
    std::string storePath() { return keychain().folder() + "/" + Keychain::kStoreFileName; }
    std::string keyPath() { return keychain().folder() + "/" + Keychain::kKeyFileName; }
    // A failed read gives empty bytes, so a caller that needs real content has to check the size.
    Data storeBytes()
    {
        auto bytes = FileManager::contentsAtPath(storePath());
        return bytes ? *bytes : Data();
    }
    // Works on raw bytes, so zeros in the data do not end the search. An empty needle counts as
    // found in any data that is not empty.
    static bool contains(const Data& haystack, std::string_view needle)
    {
        return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
    }
    // The mask drops the file type and keeps the permission bits. A failed stat gives 0xFFFF,
    // which no masked mode can equal, so a missing file fails the comparison.
    static unsigned modeOf(const std::string& path)
    {
        struct stat info { };
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0xFFFF;
    }
};

TEST_F(KeychainTest, AddReadUpdateAndRemoveAnItem)
{
    ASSERT_TRUE(keychain().add("SERVICE_DeviceId", "KVDeviceId", dataFromString("first")));
    auto read = keychain().read("SERVICE_DeviceId", "KVDeviceId");
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(stringFromData(read.data), "first");

    // add never overwrites: the second value is turned away and "first" stays until update
    // replaces it.
    auto duplicate = keychain().add("SERVICE_DeviceId", "KVDeviceId", dataFromString("second"));
    EXPECT_EQ(duplicate.status, Keychain::kDuplicateItem);
    EXPECT_EQ(stringFromData(keychain().read("SERVICE_DeviceId", "KVDeviceId").data), "first");

    ASSERT_TRUE(keychain().update("SERVICE_DeviceId", "KVDeviceId", dataFromString("second")));
    EXPECT_EQ(stringFromData(keychain().read("SERVICE_DeviceId", "KVDeviceId").data), "second");

    ASSERT_TRUE(keychain().remove("SERVICE_DeviceId", "KVDeviceId"));
    auto gone = keychain().read("SERVICE_DeviceId", "KVDeviceId");
    EXPECT_EQ(gone.status, Keychain::kItemNotFound);
    EXPECT_TRUE(gone.data.empty());
    EXPECT_EQ(keychain().remove("SERVICE_DeviceId", "KVDeviceId").status, Keychain::kItemNotFound);
}

TEST_F(KeychainTest, StatusCodesAreThePlatformsOwn)
{
    // The numbers are written out so that a changed constant fails here, even though tests using
    // the names would still pass.
    EXPECT_EQ(Keychain::kSuccess, 0);
    EXPECT_EQ(Keychain::kItemNotFound, -25300);
    EXPECT_EQ(Keychain::kDuplicateItem, -25299);
    EXPECT_EQ(keychain().read("none", "none").status, -25300);
    EXPECT_EQ(keychain().update("none", "none", Data { 1 }).status, -25300);
    // An empty service or account is a parameter error, not a failed search: the read below gives
    // kParam and not kItemNotFound.
    EXPECT_EQ(keychain().add("", "account", Data { 1 }).status, Keychain::kParam);
    EXPECT_EQ(keychain().read("service", "").status, Keychain::kParam);
}

TEST_F(KeychainTest, AddOrUpdateWorksEitherWayAndKeepsItemsApart)
{
    // The first two calls add and the third updates, taking "a" from 1 to 3. The same account
    // under "b" keeps its own value.
    ASSERT_TRUE(keychain().addOrUpdate("a", "user", dataFromString("1")));
    ASSERT_TRUE(keychain().addOrUpdate("b", "user", dataFromString("2")));
    ASSERT_TRUE(keychain().addOrUpdate("a", "user", dataFromString("3")));
    EXPECT_EQ(stringFromData(keychain().read("a", "user").data), "3");
    EXPECT_EQ(stringFromData(keychain().read("b", "user").data), "2");
}

TEST_F(KeychainTest, RemoveAllTakesOnlyThatService)
{
    ASSERT_TRUE(keychain().add("svc", "one", Data { 1 }));
    ASSERT_TRUE(keychain().add("svc", "two", Data { 2 }));
    ASSERT_TRUE(keychain().add("other", "one", Data { 3 }));
    ASSERT_TRUE(keychain().removeAll("svc"));
    EXPECT_EQ(keychain().read("svc", "one").status, Keychain::kItemNotFound);
    EXPECT_EQ(keychain().read("svc", "two").status, Keychain::kItemNotFound);
    EXPECT_EQ(keychain().read("other", "one").data, Data { 3 });
    // With nothing left to remove, the call reports that instead of succeeding.
    EXPECT_EQ(keychain().removeAll("svc").status, Keychain::kItemNotFound);
}

TEST_F(KeychainTest, BinarySecretsSurviveANewInstance)
{
    // Zeros at both ends and in the middle would cut the secret short wherever it was handled as a
    // C string.
    Data secret { 0, 1, 2, 0, 255, 0 };
    ASSERT_TRUE(keychain().add("bin", "acct", secret));
    // A second instance on the same folder has to get the item from the files, so add must have
    // written it by the time it returned.
    Keychain again(keychain().folder());
    EXPECT_EQ(again.read("bin", "acct").data, secret);
}

TEST_F(KeychainTest, TheFileHoldsNoClearTextAndTheKeyIsOwnerOnly)
{
    const std::string secret = "correct horse battery staple";
    ASSERT_TRUE(keychain().add("PaymentService", "alice@example.com", dataFromString(secret)));

    Data bytes = storeBytes();
    // Guards the searches below: if the store could not be read, the bytes would be empty and
    // every "does not contain" would pass for nothing.
    ASSERT_GT(bytes.size(), secret.size());
    EXPECT_FALSE(contains(bytes, secret));
    EXPECT_FALSE(contains(bytes, "horse"));
    EXPECT_FALSE(contains(bytes, "PaymentService"));
    EXPECT_FALSE(contains(bytes, "alice@example.com"));
    EXPECT_EQ(modeOf(keyPath()), 0600u);
    EXPECT_EQ(modeOf(storePath()), 0600u);
    EXPECT_EQ(modeOf(keychain().folder()), 0700u);
    EXPECT_EQ(keychain().folder(), Home::library() + "/Keychain");

    // The same secret written again is sealed afresh: no two writes look alike.
    ASSERT_TRUE(keychain().update("PaymentService", "alice@example.com", dataFromString(secret)));
    EXPECT_NE(storeBytes(), bytes);
}

TEST_F(KeychainTest, DamagedStoresReadAsEmptyWithAnErrorAndRecoverOnWrite)
{
    ASSERT_TRUE(keychain().add("svc", "acct", dataFromString("value")));
    // Each damage is applied to this good copy, so the damages do not add up from round to round.
    const Data good = storeBytes();

    // apply takes its bytes by value, so it can change and return them without touching the
    // caller's copy.
    struct Damage {
        const char* what;
        std::function<Data(Data)> apply;
    };
    const std::vector<Damage> damages {
        { "one flipped byte in the middle",
            [](Data d) {
                d[d.size() / 2] ^= 0x01;
                return d;
            } },
        { "one flipped byte in the tag",
            [](Data d) {
                d.back() ^= 0x80;
                return d;
            } },
        { "cut short",
            [](Data d) {
                d.resize(10);
                return d;
            } },
        { "empty", [](Data) { return Data(); } },
        { "garbage",
            [](Data d) {
                std::fill(d.begin(), d.end(), 0x41);
                return d;
            } },
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // The same keychain has already written this store, so the read below must look at the
        // file again and not answer from memory.
        ASSERT_TRUE(FileManager::writeAtomically(storePath(), damage.apply(good), 0600));
        auto read = keychain().read("svc", "acct");
        // Even an empty file counts as damage. The status differs from kItemNotFound, so a caller
        // can tell an unreadable store from a missing item.
        EXPECT_EQ(read.status, Keychain::kAuthFailed);
        EXPECT_FALSE(read.message.empty());
        EXPECT_TRUE(read.data.empty());
    }

    // A write sets the unreadable store aside and starts again.
    ASSERT_TRUE(keychain().addOrUpdate("svc", "acct", dataFromString("fresh")));
    EXPECT_EQ(stringFromData(keychain().read("svc", "acct").data), "fresh");
    EXPECT_TRUE(FileManager::fileExists(storePath() + ".damaged"));
}

TEST_F(KeychainTest, ALostKeyMakesTheStoreUnreadable)
{
    ASSERT_TRUE(keychain().add("svc", "acct", dataFromString("value")));
    ASSERT_TRUE(FileManager::removeItem(keyPath()));
    EXPECT_EQ(keychain().read("svc", "acct").status, Keychain::kAuthFailed);

    // This is the same service and account as before, yet it is no duplicate: what cannot be read
    // does not count as present. A key file exists again afterwards.
    ASSERT_TRUE(keychain().add("svc", "acct", dataFromString("again")));
    EXPECT_EQ(stringFromData(keychain().read("svc", "acct").data), "again");
    EXPECT_EQ(modeOf(keyPath()), 0600u);
}

TEST_F(KeychainTest, TheStandardKeychainFollowsTheHomeFolder)
{
    ASSERT_TRUE(keychain().add("svc", "acct", dataFromString("in first home")));
    // The same keychain() call now looks under a root where nothing was added, so the item is
    // merely not found. Going back finds it unchanged: switching roots neither moves nor erases
    // anything.
    Home::setRoot(home() + "/other");
    EXPECT_EQ(keychain().read("svc", "acct").status, Keychain::kItemNotFound);
    Home::setRoot(home());
    EXPECT_EQ(stringFromData(keychain().read("svc", "acct").data), "in first home");
}

} // namespace
} // namespace platform
