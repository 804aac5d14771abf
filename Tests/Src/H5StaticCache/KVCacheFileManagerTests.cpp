#include "StaticCacheTestSupport.h"

#include <gtest/gtest.h>

namespace statictest {
namespace {

using platform::Value;

class KVCacheFileManagerTest : public platform::testing::PlatformTest { };

TEST_F(KVCacheFileManagerTest, TheDigestStreamsTheFileInAnyChunkSizeAndTheCheckIsCaseSensitive)
{
    const std::string path = home() + "/abc.bin";
    ASSERT_TRUE(platform::FileManager::writeAtomically(path, std::string_view("abc")));
    for (std::size_t chunk : { std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(8192) })
        EXPECT_EQ(KVCacheFileManager::getFileMD5WithPath(path, chunk),
            std::optional<std::string>("900150983cd24fb0d6963f7d28e17f72"))
            << chunk;

    // A file larger than one chunk.
    std::string big(20000, 'x');
    ASSERT_TRUE(platform::FileManager::writeAtomically(home() + "/big.bin", std::string_view(big)));
    EXPECT_EQ(KVCacheFileManager::getFileMD5WithPath(home() + "/big.bin"),
        sandbox::StaticArchive::md5Hex(platform::dataFromString(big)));
    EXPECT_FALSE(KVCacheFileManager::getFileMD5WithPath(home() + "/missing"));

    struct Case {
        std::optional<std::string> expected;
        bool matches;
    };
    const Case cases[] = {
        { "900150983cd24fb0d6963f7d28e17f72", true },
        { "900150983CD24FB0D6963F7D28E17F72", false },
        { "", false },
        { std::nullopt, false },
        { "00000000000000000000000000000000", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KVCacheFileManager::compareDownLoadResource(path, c.expected), c.matches)
            << c.expected.value_or("<absent>");
    EXPECT_FALSE(KVCacheFileManager::compareDownLoadResource(
        home() + "/missing", std::string("900150983cd24fb0d6963f7d28e17f72")));
}

TEST_F(KVCacheFileManagerTest, ReadsObjectsTextsAndNothingAsTheFileHoldsThem)
{
    struct Case {
        const char* content; // nullptr: no file
        std::optional<Value> object;
    };
    const Case cases[] = {
        { nullptr, std::nullopt },
        { "", std::nullopt },
        { "[{\"sourceId\":\"a\"}]", Value::array({ Value::dictionary({ { "sourceId", "a" } }) }) },
        { "{\"k\":1}", Value::dictionary({ { "k", 1 } }) },
        { "not json", Value("not json") },
        { "null", Value("null") },
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = home() + "/read" + std::to_string(n++) + ".json";
        if (c.content) {
            ASSERT_TRUE(platform::FileManager::writeAtomically(path, std::string_view(c.content)));
        }
        EXPECT_EQ(KVCacheFileManager::readObjectFromFile(path), c.object)
            << (c.content ? c.content : "<none>");
    }
}

TEST_F(KVCacheFileManagerTest, SavesReplacingTheOldFileAndListsOnlyDirectEntries)
{
    const std::string folder = home() + "/a/b";
    ASSERT_TRUE(KVCacheFileManager::saveFileWithData(platform::dataFromString("one"), "f.txt", folder));
    ASSERT_TRUE(KVCacheFileManager::saveFileWithData(platform::dataFromString("two"), "f.txt", folder));
    EXPECT_EQ(KVCacheFileManager::readDataFromFile(folder + "/f.txt"), platform::dataFromString("two"));
    ASSERT_TRUE(KVCacheFileManager::createDirectoryFromSandBox(folder + "/sub/deeper"));
    EXPECT_EQ(KVCacheFileManager::fileNameArrayWithDirectory(folder),
        (std::vector<std::string> { "f.txt", "sub" }));
    EXPECT_FALSE(KVCacheFileManager::fileNameArrayWithDirectory(home() + "/none"));
    EXPECT_TRUE(KVCacheFileManager::deleteFileFromSandBox(home() + "/a"));
    EXPECT_FALSE(platform::FileManager::fileExists(home() + "/a"));
    EXPECT_FALSE(KVCacheFileManager::deleteFileFromSandBox(home() + "/a"));
}

TEST(KVCacheFileManagerNameTest, OnlySingleSafeNamesStandAsPathComponents)
{
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = { { "home", true }, { "Home_2.v-1", true }, { "0", true }, { "...", true },
        { "", false }, { ".", false }, { "..", false }, { "a/b", false }, { "../x", false },
        { "a\\b", false }, { "a b", false }, { "首页", false }, { "/abs", false }, { "a%2fb", false } };
    for (const Case& c : cases)
        EXPECT_EQ(KVCacheFileManager::isSafeName(c.name), c.safe) << c.name;
}

} // namespace
} // namespace statictest
