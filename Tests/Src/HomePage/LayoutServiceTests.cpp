#include "Tests/Src/HomePage/HomePageTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Src/HomePage/Model/KVAdvertisementDTO.h"
#include "Src/HomePage/Model/KVAdvertisementDataSource.h"
#include "Src/HomePage/Model/KVElementDTO.h"
#include "Src/HomePage/Model/KVHomeDataService.h"
#include "Src/HomePage/Model/KVHomeFloorDTO.h"
#include "Src/HomePage/Model/KVHomeFloorLoader.h"
#include "Src/HomePage/Model/KVHomeModuleDataCache.h"
#include "Src/HomePage/Model/KVHomeModuleDTO.h"

#include <set>

namespace {

using platform::Value;
using sandbox::HomePageRole;
using sandbox::HostRole;

struct TabCase {
    const char* name;
    const KVHomeDataService::Tab& (*tab)();
    const char* sandboxTab;
    const char* layoutPath;
    const char* versionPath;
};

const TabCase kTabs[] = {
    { "Home", &KVHomeDataService::homeTab, "home", HomePageRole::kHomeLayoutPath,
        HomePageRole::kHomeVersionPath },
    { "Life", &KVHomeDataService::lifeTab, "life", HomePageRole::kLifeLayoutPath,
        HomePageRole::kLifeVersionPath },
};

Value layoutModules(const std::string& title)
{
    return Value::array({ Value::dictionary({ { "modelFullCode", "toptitledetail" }, { "elementType", 0 },
                              { "tag", Value::array({ Value::dictionary({ { "elementName", title } }) }) } }),
        Value::dictionary({ { "modelFullCode", "singleimage_m" }, { "elementType", 2 },
            { "tag",
                Value::array({ Value::dictionary(
                    { { "elementName", "pic" }, { "picUrl", "/images/home/a.png" } }) }) } }) });
}

std::string floorTitle(const KVHomeDataService::Floors& floors)
{
    if (floors.empty() || floors[0]->moduleDtoArr.empty()
        || floors[0]->moduleDtoArr[0]->elementInfoArr.empty())
        return "";
    return floors[0]->moduleDtoArr[0]->elementInfoArr[0]->title.value_or("");
}

class LayoutProtocolTest : public hometest::HomePageTest, public ::testing::WithParamInterface<TabCase> {
protected:
    const KVHomeDataService::Tab& tab() const { return GetParam().tab(); }
    std::size_t layouts() const { return requestsTo(HostRole::ContentHost, GetParam().layoutPath); }
    std::size_t versions() const { return requestsTo(HostRole::ContentHost, GetParam().versionPath); }
    Value storedVersion() const { return platform::UserDefaults::standard().objectForKey(tab().versionKey); }
    void serve(const Value& version, const std::string& title, const std::string& code = "1")
    {
        ASSERT_TRUE(HomePageRole::setLayout(
            hometest::homeServer(), GetParam().sandboxTab, version, layoutModules(title), code));
    }
    // One run of the protocol; the loader's floors when it settled, with the number of redraws.
    std::pair<std::string, int> load()
    {
        auto loader = KVHomeFloorLoader::create(tab());
        int redraws = 0;
        loader->loadFloors([&] { redraws++; });
        settle();
        return { floorTitle(loader->floors()), redraws };
    }
};

TEST_P(LayoutProtocolTest, FirstStartAsksOnlyForTheLayoutAndCachesItWithItsVersion)
{
    serve(Value(12), "第一版");
    EXPECT_EQ(load(), std::make_pair(std::string("第一版"), 1));
    EXPECT_EQ(layouts(), 1u);
    EXPECT_EQ(versions(), 0u);
    EXPECT_EQ(storedVersion(), Value(12));
    auto text = KVHomeModuleDataCache::readDataFromCacheWithPath(tab().cachePath);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\n"), std::string::npos) << "indented JSON";
    auto cached = Value::fromJSON(*text);
    ASSERT_TRUE(cached);
    EXPECT_EQ((*cached)["version"], Value(12));
    EXPECT_EQ((*cached)["code"], Value("1"));
    EXPECT_EQ(platform::Home::caches() + tab().cachePath, KVHomeModuleDataCache::fullPath(tab().cachePath));
}

TEST_P(LayoutProtocolTest, AnEqualVersionShowsTheCacheAndAnotherFetchesTheLayout)
{
    serve(Value(12), "第一版");
    load();
    hometest::homeServer().clearLog();
    // The stored number against the host's text: equal as integers.
    serve(Value("12"), "服务器上的新内容");
    EXPECT_EQ(load(), std::make_pair(std::string("第一版"), 1));
    EXPECT_EQ(versions(), 1u);
    EXPECT_EQ(layouts(), 0u);

    hometest::homeServer().clearLog();
    serve(Value(13), "第二版");
    EXPECT_EQ(load().first, "第二版");
    EXPECT_EQ(versions(), 1u);
    EXPECT_EQ(layouts(), 1u);
    EXPECT_EQ(storedVersion(), Value(13));
    EXPECT_EQ(floorTitle(*KVHomeModuleDataCache::readDataFromCacheToArrWithPath(tab().cachePath)), "第二版");
}

TEST_P(LayoutProtocolTest, AMissingCacheFileRemovesTheStoredVersionBeforeTheAnswer)
{
    serve(Value(5), "五");
    load();
    ASSERT_TRUE(platform::FileManager::removeItem(KVHomeModuleDataCache::fullPath(tab().cachePath)).ok);
    hometest::homeServer().clearLog();
    auto loader = KVHomeFloorLoader::create(tab());
    loader->loadFloors({});
    EXPECT_TRUE(storedVersion().isNull()) << "removed at once";
    settle();
    EXPECT_EQ(layouts(), 1u);
    EXPECT_EQ(versions(), 0u);
    EXPECT_EQ(storedVersion(), Value(5));
}

TEST_P(LayoutProtocolTest, OfflineTheCachedFloorsShowAndWithoutACacheNothing)
{
    serve(Value("7"), "缓存");
    load();
    EXPECT_EQ(storedVersion(), Value("7")) << "kept as it came";
    goOffline();
    EXPECT_EQ(load(), std::make_pair(std::string("缓存"), 1));
    ASSERT_TRUE(platform::FileManager::removeItem(KVHomeModuleDataCache::fullPath(tab().cachePath)).ok);
    EXPECT_EQ(load(), std::make_pair(std::string(), 0));
}

TEST_P(LayoutProtocolTest, AFailedReplyStoresNothingAndClearsTheFloorsShown)
{
    serve(Value(3), "旧");
    auto loader = KVHomeFloorLoader::create(tab());
    int redraws = 0;
    loader->loadFloors([&] { redraws++; });
    settle();
    ASSERT_EQ(floorTitle(loader->floors()), "旧");
    const auto before = KVHomeModuleDataCache::readDataFromCacheWithPath(tab().cachePath);
    serve(Value(4), "新", "0");
    int failures = 0;
    KVHomeDataService::requestLayout(
        tab(), [](KVHomeDataService::Floors) { ADD_FAILURE() << "a refused layout succeeded"; },
        [&](const std::optional<std::string>& code, const std::optional<std::string>& message) {
            failures++;
            EXPECT_FALSE(code || message);
        });
    settle();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(KVHomeModuleDataCache::readDataFromCacheWithPath(tab().cachePath), before);
    EXPECT_EQ(storedVersion(), Value(3));
    // Without a stored version the page asks for the layout; its failure clears what it shows.
    platform::UserDefaults::standard().removeObjectForKey(tab().versionKey);
    loader->loadFloors([&] { redraws++; });
    settle();
    EXPECT_TRUE(loader->floors().empty());
    EXPECT_EQ(redraws, 2);
}

TEST_P(LayoutProtocolTest, AFailedCacheWriteStoresNoVersion)
{
    serve(Value(9), "九");
    // A folder where the file goes: the write fails, the floors still come.
    ASSERT_TRUE(platform::FileManager::createDirectory(KVHomeModuleDataCache::fullPath(tab().cachePath)).ok);
    platform::UserDefaults::standard().setObject(Value(1), tab().versionKey);
    EXPECT_EQ(load().first, "九");
    EXPECT_TRUE(storedVersion().isNull());
}

INSTANTIATE_TEST_SUITE_P(Tabs, LayoutProtocolTest, ::testing::ValuesIn(kTabs),
    [](const auto& info) { return std::string(info.param.name); });

class LayoutServiceTest : public hometest::HomePageTest {
protected:
    struct Ended {
        int successes = 0;
        int failures = 0;
        std::optional<std::string> code;
        std::optional<std::string> message;
        long long version = -1;
        std::shared_ptr<KVAdvertisementDataSource> adverts;
    };
    KVHomeDataService::Failure onFailure(Ended& ended)
    {
        return [&ended](const std::optional<std::string>& code, const std::optional<std::string>& message) {
            ended.failures++;
            ended.code = code;
            ended.message = message;
        };
    }
};

TEST_F(LayoutServiceTest, RepliesThatAreNoJSONObjectEndEveryRequestOnceAsAFailure)
{
    using Kind = sandbox::SandboxServer::Fault::Kind;
    for (Kind kind : { Kind::NonJSONBody, Kind::HTMLBody }) {
        for (const char* path : { HomePageRole::kHomeLayoutPath, HomePageRole::kHomeVersionPath }) {
            hometest::homeServer().setFault(HostRole::ContentHost, path, { kind });
        }
        hometest::homeServer().setFault(HostRole::BackEnd, HomePageRole::kAdvertPath, { kind });
        Ended layout, version, advert;
        KVHomeDataService::beginGetHomeFloorInfoRequestWithSuccess(
            [&](auto) { layout.successes++; }, onFailure(layout));
        KVHomeDataService::beginGetHomeFloorVersionRequestWithSuccess(
            [&](long long) { version.successes++; }, onFailure(version));
        KVHomeDataService::beginGetBannerInfoRequestWithPageType(
            "homepage", [&](auto) { advert.successes++; }, onFailure(advert));
        settle();
        for (const auto* ended : { &layout, &version, &advert }) {
            EXPECT_EQ(ended->successes, 0);
            EXPECT_EQ(ended->failures, 1);
            EXPECT_FALSE(ended->code);
        }
        hometest::homeServer().clearFaults();
    }
    EXPECT_TRUE(platform::UserDefaults::standard().objectForKey(KVHomeDataService::kVersionKey).isNull());
}

TEST_F(LayoutServiceTest, TheAdvertQuerySendsItsPlainDataAndKeepsTheReplyOrder)
{
    auto& server = hometest::homeServer();
    HomePageRole::addAdvert(server, "lifepage", "9", "https://img.example/c.png", "plumorawallet://?key=zz");
    Ended ended;
    KVHomeDataService::beginGetBannerInfoRequestWithPageType(
        "lifepage",
        [&](std::shared_ptr<KVAdvertisementDataSource> adverts) {
            ended.successes++;
            ended.adverts = std::move(adverts);
        },
        onFailure(ended));
    settle();
    ASSERT_EQ(ended.successes, 1);
    auto request = server.lastRequest(HostRole::BackEnd, HomePageRole::kAdvertPath);
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->secure);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->field("service"), "queryAdvertView");
    EXPECT_EQ(request->field("data"), R"({"advertType":"lifepage"})");
    ASSERT_EQ(ended.adverts->adDataArray.size(), 3u);
    EXPECT_EQ(ended.adverts->adDataArray[0]->sort, "1");
    EXPECT_EQ(ended.adverts->adDataArray[1]->adUrl, "");
    EXPECT_EQ(ended.adverts->adDataArray[2]->sort, "9");
    EXPECT_EQ(ended.adverts->adDataArray[2]->adUrl, "plumorawallet://?key=zz");
    EXPECT_EQ(ended.adverts->adDataArray[2]->imageUrl, "https://img.example/c.png");

    // Any other code, and a transport failure, fail without code or message.
    sandboxtest::overrideHandler(
        server, HostRole::BackEnd, "GET", HomePageRole::kAdvertPath, [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(
                Value::dictionary({ { "responseCode", "1001" }, { "responseMsg", "无广告" } }));
        });
    Ended refused;
    KVHomeDataService::beginGetBannerInfoRequestWithPageType(
        "homepage", [&](auto) { refused.successes++; }, onFailure(refused));
    goOffline();
    Ended offline;
    KVHomeDataService::beginGetBannerInfoRequestWithPageType(
        "homepage", [&](auto) { offline.successes++; }, onFailure(offline));
    settle();
    for (const auto* failed : { &refused, &offline }) {
        EXPECT_EQ(failed->successes, 0);
        EXPECT_EQ(failed->failures, 1);
        EXPECT_FALSE(failed->code);
        EXPECT_FALSE(failed->message);
    }
}

TEST_F(LayoutServiceTest, TheVersionAndLayoutFailuresCarryTheClientsMessage)
{
    Ended layout, version;
    goOffline();
    KVHomeDataService::beginGetHomeFloorInfoRequestWithSuccess(
        [&](auto) { layout.successes++; }, onFailure(layout));
    KVLifeHomeDataService::beginGetLifeHomeFloorVersionRequestWithSuccess(
        [&](long long) { version.successes++; }, onFailure(version));
    settle();
    for (const auto* failed : { &layout, &version }) {
        EXPECT_EQ(failed->failures, 1);
        EXPECT_FALSE(failed->code);
        ASSERT_TRUE(failed->message);
        EXPECT_FALSE(failed->message->empty());
    }
    // A version document without a version reads 0.
    platform::net::Reachability::shared().setStatus(platform::net::Reachability::Status::ReachableViaWiFi);
    sandboxtest::overrideHandler(hometest::homeServer(), HostRole::ContentHost, "GET",
        HomePageRole::kLifeVersionPath, [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(Value::dictionary({ { "code", "1" } }));
        });
    Ended plain;
    KVLifeHomeDataService::beginGetLifeHomeFloorVersionRequestWithSuccess(
        [&](long long v) { plain.version = v; }, onFailure(plain));
    settle();
    EXPECT_EQ(plain.version, 0);
}

TEST_F(LayoutServiceTest, TheCacheReaderTellsNoTextFromUnreadableText)
{
    const std::string path = "/lifeHomeModule.json";
    EXPECT_FALSE(KVHomeModuleDataCache::readDataFromCacheToArrWithPath(path));
    for (const char* marker : { "null", "(null)" }) {
        ASSERT_TRUE(KVHomeModuleDataCache::writeDataToCacheWithData(marker, path));
        EXPECT_FALSE(KVHomeModuleDataCache::readDataFromCacheToArrWithPath(path)) << marker;
    }
    for (const char* broken : { "{not json", "[1,2]", "\"text\"" }) {
        ASSERT_TRUE(KVHomeModuleDataCache::writeDataToCacheWithData(broken, path));
        auto floors = KVHomeModuleDataCache::readDataFromCacheToArrWithPath(path);
        ASSERT_TRUE(floors) << broken;
        EXPECT_TRUE(floors->empty());
    }
    // The code is not checked on the way back.
    ASSERT_TRUE(KVHomeModuleDataCache::writeDataToCacheWithData(
        Value::dictionary({ { "code", "0" }, { "data", layoutModules("缓存里的") } }).toJSON(), path));
    EXPECT_EQ(floorTitle(*KVHomeModuleDataCache::readDataFromCacheToArrWithPath(path)), "缓存里的");
}

TEST_F(LayoutServiceTest, TheSeededHomeLayoutHoldsEveryModuleKind)
{
    KVHomeDataService::Floors floors;
    Ended ended;
    KVHomeDataService::beginGetHomeFloorInfoRequestWithSuccess(
        [&](KVHomeDataService::Floors got) {
            ended.successes++;
            floors = std::move(got);
        },
        onFailure(ended));
    settle();
    ASSERT_EQ(ended.successes, 1);
    // A titled floor, an untitled one that opens with three pictures and one of a wide picture.
    ASSERT_EQ(floors.size(), 3u);
    EXPECT_EQ(floors[1]->moduleDtoArr.front()->modelFullCode, "threeimage_d");
    EXPECT_EQ(floors[2]->moduleDtoArr.front()->modelFullCode, "singleimage_m");
    std::set<std::string> kinds;
    for (const auto& floor : floors) {
        for (const auto& module : floor->moduleDtoArr)
            kinds.insert(module->modelFullCode);
    }
    for (const char* kind : { "toptitledetail", "left1right2_d", "l1r1ltextrimg_d", "l1r1toptext_d",
             "l1r1topimage_d", "l1r1allimage_d", "threeimage_d", "l1r2ltextrimg_d", "l1r1limgrimg_d",
             "singleimage_m", "l1r1ltextrtext_d", "singletextdetail" })
        EXPECT_TRUE(kinds.count(kind)) << kind;
    auto picture
        = std::dynamic_pointer_cast<KVImageElementDTO>(floors[0]->moduleDtoArr[1]->elementInfoArr[0]);
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->imageUrl);
    EXPECT_EQ(
        picture->imageUrl->rfind(hometest::homeServer().baseURL(HostRole::StaticResources, true), 0), 0u);
    EXPECT_FALSE(picture->isShowCorner);
    auto marked
        = std::dynamic_pointer_cast<KVImageElementDTO>(floors[0]->moduleDtoArr[1]->elementInfoArr.back());
    ASSERT_TRUE(marked);
    EXPECT_TRUE(marked->isShowCorner) << "the corner entry marks the picture before it";
    EXPECT_EQ(floors[0]->moduleDtoArr[1]->elementInfoArr.size(), 3u);
}

} // namespace
