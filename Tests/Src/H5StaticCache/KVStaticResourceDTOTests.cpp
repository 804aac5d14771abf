#include "StaticCacheTestSupport.h"

#include <gtest/gtest.h>

namespace statictest {
namespace {

using platform::Value;

TEST(KVStaticResourceDTOTest, ReadsTextsNumbersAndTheVersionFallback)
{
    struct Case {
        const char* name;
        Value json;
        std::optional<std::string> maxversion;
    };
    const Case cases[] = {
        { "maxversion", Value::dictionary({ { "maxversion", "7" } }), "7" },
        { "number", Value::dictionary({ { "maxversion", 12 } }), "12" },
        { "empty takes version", Value::dictionary({ { "maxversion", "" }, { "version", "4" } }), "4" },
        { "null takes version", Value::dictionary({ { "maxversion", Value() }, { "version", "5" } }), "5" },
        { "maxversion wins", Value::dictionary({ { "maxversion", "8" }, { "version", "2" } }), "8" },
        { "neither", Value::dictionary({ { "sourceId", "a" } }), std::nullopt },
        { "a list is no text", Value::dictionary({ { "maxversion", Value::array({ 1 }) } }), std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = CommonDTO::dtoFromDic<KVStaticResourceDTO>(c.json);
        EXPECT_EQ(record->maxversion(), c.maxversion);
    }

    auto record = CommonDTO::dtoFromDic<KVStaticResourceDTO>(
        Value::dictionary({ { "sourceId", "home" }, { "enableRce", 0 },
            { "urlList", Value::array({ Value::dictionary({ { "resourceUrl", "https://a/" } }) }) },
            { "md5Key", Value() } }));
    EXPECT_EQ(record->sourceId(), std::optional<std::string>("home"));
    EXPECT_EQ(record->enableRce(), std::optional<std::string>("0"));
    EXPECT_FALSE(record->md5Key());
    EXPECT_EQ(record->urlList().size(), 1u);

    // Absent or null-like objects change nothing.
    for (const Value& nothing : { Value(), Value("null"), Value("(null)") }) {
        KVStaticResourceDTO kept;
        kept.setSourceId(std::string("keep"));
        kept.encodeFromDictionary(nothing);
        EXPECT_EQ(kept.sourceId(), std::optional<std::string>("keep"));
    }
}

TEST(KVStaticResourceDTOTest, TheJSONFormKeepsItsKeyOrderLeavesAbsentFieldsOutAndNeverTheCount)
{
    KVStaticResourceDTO record;
    record.setLocalVersion(std::string("3"));
    record.setSourceId(std::string("home"));
    record.setMd5Key(std::string("abc"));
    record.setMaxversion(std::string("4"));
    record.setDownloadCount(2);
    EXPECT_EQ(record.generateDict().dictionaryItems().keys(),
        (std::vector<std::string> { "sourceId", "maxversion", "md5Key", "urlList", "localVersion" }));

    KVStaticResourceDTO full;
    full.encodeFromDictionary(Value::dictionary({ { "localVersion", "1" }, { "urlList", Value::array() },
        { "downLimit", "" }, { "md5Key", "m" }, { "sourceForceFlag", "0" }, { "packageType", "0" },
        { "packageSize", "9" }, { "resourceAddress", "https://x" }, { "enableRce", "1" },
        { "maxversion", "2" }, { "sourceId", "s" } }));
    EXPECT_EQ(full.generateDict().dictionaryItems().keys(),
        (std::vector<std::string> { "sourceId", "maxversion", "enableRce", "resourceAddress", "packageSize",
            "packageType", "sourceForceFlag", "md5Key", "downLimit", "urlList", "localVersion" }));
}

TEST(KVStaticResourceDTOTest, VersionsCompareAsIntegersOfTheirLeadingDigits)
{
    struct Case {
        std::optional<std::string> text;
        long long number;
    };
    const Case cases[] = { { "10", 10 }, { "3", 3 }, { "007", 7 }, { "12a", 12 }, { "abc", 0 }, { "", 0 },
        { std::nullopt, 0 }, { "1.9", 1 } };
    for (const Case& c : cases)
        EXPECT_EQ(KVStaticResourceDTO::versionNumber(c.text), c.number) << c.text.value_or("<absent>");

    KVStaticResourceDTO record;
    record.setLocalVersion(std::string("3"));
    record.setMaxversion(std::string("10"));
    EXPECT_TRUE(record.isOutOfDate()) << "3 < 10, not as texts";
    record.setLocalVersion(std::string("10"));
    EXPECT_FALSE(record.isOutOfDate());
}

} // namespace
} // namespace statictest
