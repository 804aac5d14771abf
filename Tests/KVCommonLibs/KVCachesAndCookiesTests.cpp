/*
 * Exercises a disk cache, a memory cache and the lookup and clearing of cookies. The disk cache
 * keeps one file per key plus the table KVCache.plist, which holds when entries expire, and it
 * does its writing on a queue. Cache reads wait for that queue but direct looks at the folder do
 * not, so the tests ask the cache first and inspect files or the table afterwards. Time passes
 * only through advance(), and app events are imitated by posting their notifications.
 */
#include "KVCommonLibs/KVCommon/KVFileCache.h"
#include "KVCommonLibs/KVCommon/KVMemoryCache.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVCookiesManager.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Net/HTTPCookie.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/URL.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Application.h"

#include <gtest/gtest.h>

#include <thread>

using platform::FileManager;
using platform::Value;

namespace {

class KVFileCacheTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The closing slash is needed: fileOf and storedTable append names directly to this path.
        folder_ = platform::Home::caches() + "/KVCache/";
        cache_ = KVFileCache::create(folder_);
    }
    void TearDown() override
    {
        cache_.reset();
        PlatformTest::TearDown();
    }
    // Reads the table from disk, not from the cache's memory, and gives a null Value if the file
    // is absent or unreadable. It does not wait for queued writes, so call a reading method of the
    // cache first.
    Value storedTable() const
    {
        auto bytes = FileManager::contentsAtPath(folder_ + "KVCache.plist");
        if (!bytes)
            return Value();
        return platform::PropertyList::read(*bytes).value_or(Value());
    }
    bool fileOf(const std::string& key) const { return FileManager::fileExists(folder_ + key); }

    std::string folder_;
    std::shared_ptr<KVFileCache> cache_;
};

TEST_F(KVFileCacheTest, AgesDecideWhenAnEntryExpires)
{
    struct Case {
        const char* key;
        double age;
        bool cachedAtOnce;
        bool cachedAfterAnHour;
    };
    // -1 means no expiry and 0 means expired at once. 60 seconds run out within the hour that the
    // test lets pass, while the default age outlasts it.
    const Case cases[] = {
        { "never", -1, true, true },
        { "instant", 0, false, false },
        { "minute", 60, true, false },
        { "week", KVFileCache::kDefaultCacheAge, true, true },
    };
    for (const auto& c : cases)
        cache_->saveData(platform::dataFromString(c.key), c.key, c.age);
    cache_->saveData(platform::dataFromString("default"), "plain");
    for (const auto& c : cases) {
        EXPECT_EQ(cache_->hasCached(c.key), c.cachedAtOnce) << c.key;
        EXPECT_TRUE(fileOf(c.key)) << c.key << ": the file is there either way";
        // Reading goes by age, not by whether the file exists: "instant" still has its file but
        // gives no data.
        EXPECT_EQ(cache_->dataForKey(c.key).has_value(), c.cachedAtOnce) << c.key;
    }
    // An entry without expiry is stored as the number -1, one saved with the default age as a
    // date.
    EXPECT_EQ(storedTable()["never"], Value(-1));
    EXPECT_TRUE(storedTable()["plain"].isDate());
    EXPECT_EQ(cache_->dataForKey("week"), platform::dataFromString("week"));

    advance(3600);
    cache_->cleanDisk();
    for (const auto& c : cases) {
        // This check has to stay ahead of fileOf, because it waits for the queued clean and a bare
        // look at the folder does not.
        EXPECT_EQ(cache_->hasCached(c.key), c.cachedAfterAnHour) << c.key;
        EXPECT_EQ(fileOf(c.key), c.cachedAfterAnHour) << c.key << ": expired files go at the next clean";
        EXPECT_TRUE(storedTable().contains(c.key)) << c.key << ": entries stay in the table";
    }

    // Ten years exceed the default age too, so "week" loses its file and "never" alone is still
    // cached.
    advance(10.0 * 365 * 24 * 3600);
    bool completed = false;
    cache_->clearDiskWithCompletionBlock([&] { completed = true; });
    EXPECT_FALSE(completed) << "the completion runs later, on the main queue";
    // The block writes to a local variable by reference, so the test must let it run before
    // returning.
    ASSERT_TRUE(runMainUntil([&] { return completed; }));
    EXPECT_TRUE(cache_->hasCached("never"));
    EXPECT_FALSE(fileOf("week"));
}

TEST_F(KVFileCacheTest, ARemovedKeyKeepsItsEntryUntilTheNextSave)
{
    cache_->saveData(platform::dataFromString("a"), "a");
    cache_->removeDataForKey("a");
    // The entry's age has not run out, so this shows that hasCached needs the file as well as the
    // entry.
    EXPECT_FALSE(cache_->hasCached("a"));
    EXPECT_FALSE(fileOf("a"));
    EXPECT_TRUE(storedTable().contains("a"));
    cache_->saveData(platform::dataFromString("b"), "b");
    EXPECT_TRUE(cache_->hasCached("b"));
    EXPECT_TRUE(storedTable().contains("a")) << "the rewrite keeps the entry as it is in memory";
}

TEST_F(KVFileCacheTest, AnotherCacheOnTheSameFolderReadsTheTable)
{
    cache_->saveData(platform::dataFromString("x"), "kept", -1);
    EXPECT_TRUE(cache_->hasCached("kept"));
    // The second cache has none of the first one's memory, so it can know "kept" only from the
    // table on disk. The hasCached call above makes sure that table has been written.
    auto again = KVFileCache::create(folder_);
    EXPECT_TRUE(again->hasCached("kept"));
    EXPECT_EQ(again->dataForKey("kept"), platform::dataFromString("x"));

    // The file of "kept" is still in the folder, but without a readable entry it does not count as
    // cached.
    ASSERT_TRUE(FileManager::writeAtomically(folder_ + "KVCache.plist", std::string_view("not a plist")));
    auto spoiled = KVFileCache::create(folder_);
    EXPECT_FALSE(spoiled->hasCached("kept")) << "an unreadable table is an empty one";
}

TEST_F(KVFileCacheTest, UnsafeKeysAreRefusedAndTouchNothing)
{
    // From the cache folder, "../outside/file" leads to exactly this file, so a key used unchecked
    // would overwrite or delete it.
    ASSERT_TRUE(FileManager::createDirectory(platform::Home::caches() + "/outside"));
    ASSERT_TRUE(
        FileManager::writeAtomically(platform::Home::caches() + "/outside/file", std::string_view("keep")));
    cache_->saveData(platform::dataFromString("in"), "inside", -1);
    // Covers the empty key, the two folder names, separators, the table's own file name, a blank
    // and non-ASCII characters. Each is tried with saving, removing, reading and asking for a
    // path.
    for (const std::string key :
        { "", ".", "..", "../outside/file", "a/b", "/etc/x", "KVCache.plist", "a b", "名字" }) {
        EXPECT_FALSE(KVFileCache::isSafeKey(key)) << key;
        cache_->saveData(platform::dataFromString("evil"), key);
        cache_->removeDataForKey(key);
        EXPECT_FALSE(cache_->hasCached(key)) << key;
        EXPECT_FALSE(cache_->dataForKey(key)) << key;
        EXPECT_EQ(cache_->cachePathForKey(key), "") << key;
    }
    EXPECT_EQ(FileManager::contentsAtPath(platform::Home::caches() + "/outside/file"),
        platform::dataFromString("keep"));
    EXPECT_TRUE(cache_->hasCached("inside"));
    EXPECT_TRUE(storedTable().isDictionary());
    // The single entry is "inside", so the refused saves left nothing in the table either.
    EXPECT_EQ(storedTable().size(), 1u);
    // Dots are allowed within a key; it is just the exact names "." and ".." that stand for
    // folders.
    for (const std::string key : { "a", "A.b-c_9", "...", ".hidden" })
        EXPECT_TRUE(KVFileCache::isSafeKey(key)) << key;
}

TEST_F(KVFileCacheTest, ReadsWaitForTheWritesQueuedBeforeThem)
{
    // From another thread too: the save is queued, the read runs after it on the same queue.
    std::optional<platform::Data> seen;
    std::thread other([&] {
        // A full mebibyte makes the write slow enough that a read which did not wait would be
        // likely to come too early.
        cache_->saveData(platform::Data(1 << 20, 7), "big");
        seen = cache_->dataForKey("big");
    });
    // Joining first also makes it valid to read seen here, as the other thread wrote it.
    other.join();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->size(), 1u << 20);
}

TEST_F(KVFileCacheTest, ClearDiskEmptiesFolderAndTable)
{
    cache_->saveData(platform::Data(100, 1), "one");
    cache_->saveData(platform::Data(50, 2), "two");
    EXPECT_EQ(cache_->cacheCount(), 3u); // two items and the table
    // A lower bound, since the table's own bytes count on top of the 100 and 50.
    EXPECT_GE(cache_->cacheSize(), 150u);
    EXPECT_EQ(cache_->cachePathForKey("one"), folder_ + "one");
    cache_->clearDisk();
    // Zero means that the table file went too, as it was one of the three counted before.
    EXPECT_EQ(cache_->cacheCount(), 0u);
    EXPECT_EQ(cache_->cacheSize(), 0u);
    EXPECT_FALSE(cache_->hasCached("one"));
    EXPECT_TRUE(FileManager::isDirectory(folder_));
    cache_->saveData(std::nullopt, "none");
    EXPECT_EQ(cache_->cacheCount(), 0u) << "absent bytes save nothing";
}

TEST_F(KVFileCacheTest, TheAppsTerminationCleansExpiredFiles)
{
    cache_->saveData(platform::dataFromString("x"), "soon", 10);
    advance(11); // before the queue may have written: the age counts from the call
    EXPECT_FALSE(cache_->hasCached("soon"));
    // Passing its age does not delete a file; that takes a clean, which the notification below
    // sets off.
    EXPECT_TRUE(fileOf("soon"));
    platform::NotificationCenter::defaultCenter().post(platform::ui::ApplicationWillTerminateNotification);
    EXPECT_FALSE(cache_->hasCached("soon")); // waits for the queued clean-up
    EXPECT_FALSE(fileOf("soon"));
}

TEST(KVMemoryCacheTest, StoresUntilAMemoryWarning)
{
    auto cache = KVMemoryCache::create("test");
    auto value = std::make_shared<std::string>("v");
    cache->saveObject(value, "k");
    // A null object and an empty key are both ignored without an error, as the checks below show.
    cache->saveObject(nullptr, "none");
    cache->saveObject(value, "");
    EXPECT_TRUE(cache->hasCached("k"));
    EXPECT_FALSE(cache->hasCached("none"));
    EXPECT_FALSE(cache->hasCached(""));
    // Compares pointers, so the cache must hand back the very object saved and not an equal copy.
    EXPECT_EQ(cache->objectForKey<std::string>("k"), value);
    cache->saveObject(std::make_shared<std::string>("w"), "other");
    cache->removeObjectForKey("other");
    EXPECT_FALSE(cache->objectForKey("other"));

    platform::NotificationCenter::defaultCenter().post(
        platform::ui::ApplicationDidReceiveMemoryWarningNotification);
    EXPECT_FALSE(cache->hasCached("k"));
    // Just the local pointer is left. This also shows that the save under the empty key kept no
    // reference.
    EXPECT_EQ(value.use_count(), 1) << "the cache let go of the object";
    EXPECT_EQ(&KVMemoryCache::sharedInstance(), &KVMemoryCache::sharedInstance());
}

// The cookie storage is one shared object, so it is emptied before a test, to start from nothing,
// and after it, to leave nothing for others.
class KVCookiesManagerTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        storage().deleteAllCookies();
    }
    void TearDown() override
    {
        storage().deleteAllCookies();
        PlatformTest::TearDown();
    }
    static platform::net::HTTPCookieStorage& storage() { return platform::net::HTTPCookieStorage::shared(); }
};

TEST_F(KVCookiesManagerTest, FindsTheFirstCookieOfAName)
{
    // The two cookies share a name but differ in domain, so both are stored side by side.
    storage().setCookie(platform::net::HTTPCookie("JSESSIONID", "first", "a.example"));
    storage().setCookie(platform::net::HTTPCookie("JSESSIONID", "second", "b.example"));
    storage().setCookie(platform::net::HTTPCookie("other", "o", "a.example"));
    auto found = KVCookiesManager::cookieWithName(std::string("JSESSIONID"));
    ASSERT_TRUE(found);
    // The storage decides the order, so the expected value is read from it and not written out as
    // "first".
    EXPECT_EQ(found->value(), storage().cookies().front().value());
    EXPECT_FALSE(KVCookiesManager::cookieWithName(std::string("jsessionid"))) << "names match exactly";
    EXPECT_FALSE(KVCookiesManager::cookieWithName(std::string("")));
    EXPECT_FALSE(KVCookiesManager::cookieWithName(std::nullopt));
}

TEST_F(KVCookiesManagerTest, ClearAppCookiesEmptiesTheSharedStoreWebCookiesToo)
{
    storage().setCookie(platform::net::HTTPCookie("JSESSIONID", "s", "127.0.0.1"));
    // What a web page's reply leaves behind.
    storage().setCookiesFromHeaders({ "page=1; Path=/", "track=2; Path=/h5" },
        *platform::net::URL::parse("https://h5.example/h5/index.html"));
    // One cookie set directly and two from the headers. Without this check, the emptiness after
    // clearing would prove little.
    ASSERT_EQ(storage().cookies().size(), 3u);
    KVCookiesManager::clearAppCookies();
    EXPECT_TRUE(storage().cookies().empty());
    EXPECT_FALSE(KVCookiesManager::cookieWithName(std::string("page")));
}

} // namespace
