#include "StaticCacheTestSupport.h"

#include <gtest/gtest.h>

namespace statictest {
namespace {

using platform::Value;

class KVH5CacheDataHelperTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        KVH5CacheDataHelper::sharedInstance().reload();
    }
    void TearDown() override
    {
        KVH5CacheDataHelper::sharedInstance().reload();
        PlatformTest::TearDown();
    }
    static void writeIndex(const Value& records)
    {
        ASSERT_TRUE(KVCacheFileManager::saveFileWithData(
            platform::dataFromString(records.toJSON()), "resourceInfo.json", KVCacheFileManager::rootPath()));
    }
    static void addFile(const std::string& sourceId, const std::string& name, const std::string& content)
    {
        ASSERT_TRUE(KVCacheFileManager::saveFileWithData(
            platform::dataFromString(content), name, KVCacheFileManager::rootPath() + "/" + sourceId));
    }
    static Value record(const std::string& sourceId, std::vector<Value> urls, const char* forceFlag = nullptr)
    {
        Value list = Value::array();
        for (auto& url : urls)
            list.append(Value::dictionary({ { "resourceUrl", url } }));
        Value result = Value::dictionary({ { "sourceId", sourceId }, { "maxversion", "1" },
            { "urlList", list }, { "localVersion", "1" } });
        if (forceFlag)
            result.set("sourceForceFlag", forceFlag);
        return result;
    }
};

TEST_F(KVH5CacheDataHelperTest, WithoutAnIndexThereIsNoMap)
{
    auto& helper = KVH5CacheDataHelper::sharedInstance();
    EXPECT_TRUE(helper.sourceInfoArray().empty());
    EXPECT_TRUE(helper.maxVersionArray().empty());
    EXPECT_FALSE(helper.sourceURLDic());
    helper.updateStaticResList();
    EXPECT_FALSE(helper.sourceURLDic()) << "an empty index keeps the previous (absent) map";

    // Broken index files read as empty arrays.
    ASSERT_TRUE(KVCacheFileManager::saveFileWithData(platform::dataFromString("{\"not\":\"a list\"}"),
        "resourceInfo.json", KVCacheFileManager::rootPath()));
    ASSERT_TRUE(
        KVCacheFileManager::saveFileWithData(platform::dataFromString("[1, \"x\", {\"sourceId\":\"a\"}]"),
            "max_versionList.json", KVCacheFileManager::rootPath()));
    helper.reload();
    EXPECT_TRUE(helper.sourceInfoArray().empty());
    ASSERT_EQ(helper.maxVersionArray().size(), 1u) << "records only from objects";
}

TEST_F(KVH5CacheDataHelperTest, TheMapFollowsTheIndexItsFlagsAndItsFolders)
{
    addFile("home", "index.html", "home page");
    addFile("home", "app.js", "js");
    addFile("promo", "promo.html", "promo");
    addFile("late", "index.html", "late page");
    writeIndex(Value::array({
        record("home", { "https://m/home.html", "", Value(), "https://m/shared.html" }),
        record("promo", { "https://m/promo.html" }, "1"),
        record("nofolder", { "https://m/nofolder.html" }),
        record("late", { "https://m/shared.html" }),
        record("../evil", { "https://m/evil.html" }),
    }));
    auto& helper = KVH5CacheDataHelper::sharedInstance();
    helper.reload();
    auto map = helper.sourceURLDic();
    ASSERT_TRUE(map);

    EXPECT_EQ((*map)["https://m/home.html"], Value("home"));
    EXPECT_EQ((*map)["home"], Value::array({ "app.js", "index.html" }));
    EXPECT_FALSE(map->contains("")) << "empty and null addresses are skipped";
    EXPECT_FALSE(map->contains("https://m/promo.html")) << "a forced package maps nothing";
    EXPECT_FALSE(map->contains("promo"));
    EXPECT_EQ((*map)["https://m/nofolder.html"], Value("nofolder"));
    EXPECT_FALSE(map->contains("nofolder")) << "no folder, no file list";
    EXPECT_EQ((*map)["https://m/shared.html"], Value("late")) << "the later package wins";
    EXPECT_FALSE(map->contains("https://m/evil.html")) << "an unsafe identifier maps nothing";

    // Served: only listed names of the package.
    EXPECT_EQ(
        KVH5CacheDataHelper::dataWithSourceId("home", "index.html"), platform::dataFromString("home page"));
    struct Case {
        const char* sourceId;
        const char* fileName;
    };
    const Case refused[] = { { "home", "missing.html" }, { "home", "../promo/promo.html" }, { "home", "." },
        { "promo", "promo.html" }, { "..", "home/index.html" }, { "nofolder", "index.html" },
        { "home", "" } };
    for (const Case& c : refused)
        EXPECT_FALSE(KVH5CacheDataHelper::dataWithSourceId(c.sourceId, c.fileName))
            << c.sourceId << " " << c.fileName;

    // The map is a snapshot: a rebuild publishes a new one, the old one stays intact for its readers.
    helper.sourceInfoArray().clear();
    helper.updateStaticResList();
    EXPECT_EQ(helper.sourceURLDic(), map) << "an empty index keeps the map";
    KVH5CacheDataHelper::clearMemoryData();
    EXPECT_TRUE(helper.sourceInfoArray().empty());
    EXPECT_EQ(helper.sourceURLDic(), map);
}

TEST_F(KVH5CacheDataHelperTest, SavingTheIndexPostsTheChangeAndAnEmptyIndexWritesNothing)
{
    int changes = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        KVH5CacheDataHelper::kStaticResourceChangedNotification, nullptr,
        [&](const platform::Notification&) { changes++; });
    auto& helper = KVH5CacheDataHelper::sharedInstance();

    EXPECT_TRUE(KVH5CacheDataHelper::saveSourceInfoArray());
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(platform::FileManager::fileExists(KVCacheFileManager::rootPath() + "/resourceInfo.json"));

    auto added = std::make_shared<KVStaticResourceDTO>();
    added->setSourceId(std::string("home"));
    added->setMaxversion(std::string("2"));
    added->setLocalVersion(std::string("0"));
    helper.sourceInfoArray().push_back(added);
    EXPECT_TRUE(KVH5CacheDataHelper::saveSourceInfoArray());
    EXPECT_EQ(changes, 1);
    helper.maxVersionArray().push_back(added);
    EXPECT_TRUE(KVH5CacheDataHelper::saveMaxVersionArray());
    EXPECT_EQ(changes, 1) << "the version list posts nothing";

    helper.reload();
    ASSERT_EQ(helper.sourceInfoArray().size(), 1u);
    EXPECT_EQ(helper.sourceInfoArray()[0]->generateDict(), added->generateDict());
    ASSERT_EQ(helper.maxVersionArray().size(), 1u);

    // A save that cannot write answers NO and posts nothing.
    (void)platform::FileManager::removeItem(KVCacheFileManager::rootPath());
    ASSERT_TRUE(
        platform::FileManager::writeAtomically(KVCacheFileManager::rootPath(), std::string_view("a file")));
    EXPECT_FALSE(KVH5CacheDataHelper::saveSourceInfoArray());
    EXPECT_EQ(changes, 1);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

} // namespace
} // namespace statictest
