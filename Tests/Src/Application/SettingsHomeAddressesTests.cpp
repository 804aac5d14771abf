// How the home feature makes its back-end addresses and which outside addresses it takes.

#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/HomePage/Model/LaunchAdService.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <gtest/gtest.h>

namespace {

class SettingsHomeAddressesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Both groups of settings are static, so a base address or permission set by one test
        // would otherwise reach the next.
        KVHttpClientSettings::reset();
        KVHomePageSettings::reset();
    }
};

TEST_F(SettingsHomeAddressesTest, OperationsGoUnderOneRidozazeWhateverTheBaseEndsIn)
{
    struct Case {
        const char* base;
        const char* root;
    };
    const Case cases[] = {
        { "https://h.example", "https://h.example" },
        { "https://h.example/", "https://h.example" },
        { "https://h.example//", "https://h.example" },
        { "https://h.example/ridozaze", "https://h.example" },
        { "https://h.example/ridozaze/", "https://h.example" },
        { "https://h.example/app/ridozaze", "https://h.example/app" },
        { "https://h.example/ridozazeX", "https://h.example/ridozazeX" },
    };
    for (const auto& c : cases) {
        KVHttpClientSettings::setBackEndBaseURL(c.base);
        EXPECT_EQ(KVHttpClientSettings::backEndRootURL(), c.root) << c.base;
        // The segment is put back exactly once, so a base with it and a base without it lead to
        // the same operation address, here and in the launch advert's request.
        EXPECT_EQ(KVHomePageSettings::backEndURL("preview/queryAdvertView.do"),
            std::string(c.root) + "/ridozaze/preview/queryAdvertView.do")
            << c.base;
        EXPECT_EQ(LaunchAdService::requestURL(),
            std::string(c.root) + "/ridozaze/preview/getStartPageConfigView.do")
            << c.base;
    }
}

TEST_F(SettingsHomeAddressesTest, TheGuideAndDownloadPagesTakeOnlyHttpsAddressesWithAHost)
{
    struct Case {
        const char* url;
        bool taken;
    };
    const Case cases[] = {
        { "https://t.example/guide", true },
        { "https://x", true },
        { "https://", false },
        { "http://t.example/guide", false },
        { "HTTPS://t.example/guide", false },
        { "", false },
    };
    for (const auto& c : cases) {
        // Each case starts from the defaults; otherwise an address taken by one case would be the
        // value a later refusal has to keep.
        KVHomePageSettings::reset();
        // The defaults are read before the setters run, because a refused address must leave them
        // as they were.
        const std::string guide = KVHomePageSettings::bazaroGuideURL();
        const std::string download = KVHomePageSettings::bazaroDownloadURL();
        // Plain HTTP allowed for the hosts does not open these two.
        KVHomePageSettings::setAllowsPlainHTTP(true);
        EXPECT_EQ(KVHomePageSettings::setBazaroGuideURL(c.url), c.taken) << c.url;
        EXPECT_EQ(KVHomePageSettings::setBazaroDownloadURL(c.url), c.taken) << c.url;
        // A refusal has to show twice: the setter answers false and the old address is still read
        // back.
        EXPECT_EQ(KVHomePageSettings::bazaroGuideURL(), c.taken ? c.url : guide) << c.url;
        EXPECT_EQ(KVHomePageSettings::bazaroDownloadURL(), c.taken ? c.url : download) << c.url;
    }
}

} // namespace
