// The package update end to end against the sandbox's static host over https: list, information,
// archives, digest, extraction, the local index and the URL map.
#include "StaticCacheTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Platform/Net/URLProtocol.h"
#include "Platform/Net/URLProtocolClass.h"

#include <gtest/gtest.h>

namespace statictest {
namespace {

using platform::Value;
using sandbox::StaticResourceRole;

class StaticDownloadFlowTest : public StaticCacheTest { };

// A stand-in of the web container's interception class, so its removal can be seen.
class FlowStandInProtocol : public platform::net::URLProtocol {
public:
    using URLProtocol::URLProtocol;
    // Declines each request, so registering the class does not affect traffic. The tests only look
    // at whether it is registered.
    static bool canInitWithRequest(const platform::net::URLRequest&) { return false; }
    void startLoading() override { }
    void stopLoading() override { }
};

bool flowProtocolRegistered()
{
    for (const auto& protocolClass : platform::net::URLProtocol::registeredClasses()) {
        if (protocolClass->name() == KVStaticDownloadManager::kURLProtocolClassName)
            return true;
    }
    return false;
}

TEST_F(StaticDownloadFlowTest, FiveSecondsAfterLaunchEveryPackageIsFetchedExtractedIndexedAndMapped)
{
    addPackage("home", "3", "https://m.wallet.invalid/home/index.html");
    addPackage("help", "7", "https://m.wallet.invalid/help/faq.html");
    setCacheSwitch("open");

    KVStaticDownloadManager::beginCacheServiceWithVersion("test");
    // Stops just short of the 5 s delay to show that nothing is sent early. The wait after it
    // allows one more second for the list request to appear.
    advance(4.9);
    EXPECT_EQ(count(StaticResourceRole::kListPath), 0u) << "nothing before the 5 s";
    runMainUntil([] { return count(StaticResourceRole::kListPath) > 0; }, 1);
    settle();

    EXPECT_EQ(count(StaticResourceRole::kListPath), 1u);
    ASSERT_EQ(server()
                  .receivedRequests(sandbox::HostRole::StaticResources, StaticResourceRole::kListPath)[0]
                  .method,
        "POST");
    // The 0 in the path is the version on the device, which is what a package not yet downloaded
    // counts as.
    EXPECT_EQ(count(infoPath("home", "0")), 1u);
    EXPECT_EQ(count(infoPath("help", "0")), 1u);
    EXPECT_EQ(archiveCount("home"), 1u);
    EXPECT_EQ(archiveCount("help"), 1u);
    EXPECT_EQ(KVStaticDownloadManager::current(), nullptr) << "the run ended";

    EXPECT_EQ(fileText(root() + "/home/index.html"), "<html>home v3</html>");
    EXPECT_EQ(fileText(root() + "/home/js/app.js"), "var v = 3;");
    EXPECT_FALSE(platform::FileManager::fileExists(root() + "/home/0.zip")) << "the archive is deleted";
    // Extracted files carry the archive's time stamp.
    auto date = platform::FileManager::modificationDate(root() + "/help/index.html");
    ASSERT_TRUE(date);

    Value home = localRecord("home");
    // Compares the complete key list in order, so a further field left in the saved record, such
    // as one from the package information, would fail here too.
    EXPECT_EQ(home.dictionaryItems().keys(),
        (std::vector<std::string> { "sourceId", "maxversion", "urlList", "localVersion" }));
    EXPECT_EQ(home["maxversion"], Value("3"));
    EXPECT_EQ(home["localVersion"], Value("3"));
    EXPECT_EQ(home["urlList"][0]["resourceUrl"], Value("https://m.wallet.invalid/home/index.html"));
    EXPECT_GE(changes_.load(), 1);

    auto map = KVH5CacheDataHelper::sharedInstance().sourceURLDic();
    ASSERT_TRUE(map);
    EXPECT_EQ((*map)["https://m.wallet.invalid/home/index.html"], Value("home"));
    EXPECT_EQ((*map)["https://m.wallet.invalid/help/faq.html"], Value("help"));
    // Besides the page addresses, the map holds one entry per package with the top-level names in
    // its folder. That is why "js" stands there and not "js/app.js".
    EXPECT_EQ((*map)["home"], Value::array({ "index.html", "js", "logo.png" }));
    auto logo = KVH5CacheDataHelper::dataWithSourceId("home", "logo.png");
    ASSERT_TRUE(logo);
    EXPECT_EQ(*logo, (platform::Data { 0x89, 'P', 'N', 'G', 0, 1, 2, 255 }));

    // All current: the arrays leave memory, the map stays.
    EXPECT_TRUE(KVH5CacheDataHelper::sharedInstance().sourceInfoArray().empty());
    EXPECT_TRUE(KVH5CacheDataHelper::sharedInstance().maxVersionArray().empty());
    EXPECT_TRUE(KVH5CacheDataHelper::sharedInstance().sourceURLDic());
}

TEST_F(StaticDownloadFlowTest, WithoutAnOpenSwitchNothingIsAskedAndTheInterceptionIsRemoved)
{
    addPackage("home", "3", "https://m.wallet.invalid/home/index.html");
    struct Case {
        const char* name;
        std::optional<std::string> status; // nothing: no switch list at all
    };
    // Three ways of not being open: another status, an empty status, and no switch list at all.
    // Each has to lead to the same result.
    for (const Case& c : { Case { "closed", std::string("close") }, Case { "empty", std::string() },
             Case { "no list", std::nullopt } }) {
        SCOPED_TRACE(c.name);
        if (c.status)
            setCacheSwitch(*c.status);
        else
            GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        // Registered again on each pass, because the pass before has removed it. Without this the
        // later cases would find nothing to remove and prove nothing.
        platform::net::URLProtocol::registerClass(
            platform::net::URLProtocol::defineClass<FlowStandInProtocol>(
                KVStaticDownloadManager::kURLProtocolClassName));
        ASSERT_TRUE(flowProtocolRegistered());

        KVStaticDownloadManager::beginCacheServiceWithVersion("test");
        // Goes past the 5 s start delay, so a request count of zero means that no run was started
        // and not that it was too early to tell.
        advance(6);
        settle();
        EXPECT_EQ(server().requestCount(), 0u);
        EXPECT_FALSE(flowProtocolRegistered());
        EXPECT_EQ(KVStaticDownloadManager::current(), nullptr);
    }
}

TEST_F(StaticDownloadFlowTest, TheNextRunFollowsARaisedVersionARemovedPackageAndAnAddedOne)
{
    addPackage("home", "3", "https://m.wallet.invalid/home/index.html");
    addPackage("help", "1", "https://m.wallet.invalid/help/faq.html");
    // runUpdate starts the manager directly, so this test needs neither an open switch nor the
    // wait of 5 s after launch.
    runUpdate();
    ASSERT_EQ(localRecord("home")["localVersion"], Value("3"));

    // Integer versions: 10 is newer than 3.
    ASSERT_TRUE(StaticResourceRole::setVersion(store(), "home", "10"));
    ASSERT_TRUE(StaticResourceRole::putFile(store(), "home", "index.html", "<html>home v10</html>"));
    ASSERT_TRUE(StaticResourceRole::setEnabled(store(), "help", false));
    addPackage("news", "2", "https://m.wallet.invalid/news/index.html");
    // Empties the request log so that the counts below belong to the second run alone.
    server().clearLog();
    // Reads the index back from the files, so the second run works from what the first one saved
    // and not from what it left in memory.
    relaunch();
    runUpdate();

    EXPECT_EQ(count(infoPath("home", "3")), 1u) << "asked with the version on the device";
    // Compared as text, "10" would sort before "3" and the package would look up to date. Reaching
    // 10 shows that the versions are compared as numbers.
    EXPECT_EQ(localRecord("home")["localVersion"], Value("10"));
    EXPECT_EQ(fileText(root() + "/home/index.html"), "<html>home v10</html>");
    EXPECT_TRUE(localRecord("help").isNull()) << "switched off: dropped from the index";
    EXPECT_FALSE(platform::FileManager::fileExists(root() + "/help"));
    EXPECT_EQ(count(infoPath("news", "0")), 1u) << "added at version 0";
    EXPECT_EQ(localRecord("news")["localVersion"], Value("2"));
    auto map = KVH5CacheDataHelper::sharedInstance().sourceURLDic();
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->contains("https://m.wallet.invalid/help/faq.html"));
    EXPECT_EQ((*map)["https://m.wallet.invalid/news/index.html"], Value("news"));

    // Nothing newer: the next run asks only for the list.
    server().clearLog();
    relaunch();
    runUpdate();
    // The single request is the list itself. Neither package information nor an archive is asked
    // for while the versions match.
    EXPECT_EQ(server().requestCount(), 1u);
}

TEST_F(StaticDownloadFlowTest, SwitchingOffTheLastPackageEmptiesTheIndexAndTheMap)
{
    addPackage("home", "1", "https://m.wallet.invalid/home/index.html");
    runUpdate();
    ASSERT_TRUE(KVH5CacheDataHelper::sharedInstance().sourceURLDic()->contains("home"));
    // The count before the second run is kept because the first run may already have raised it.
    // Only the increase shows that removing the package was announced.
    const int before = changes_;

    ASSERT_TRUE(StaticResourceRole::setEnabled(store(), "home", false));
    relaunch();
    runUpdate();
    // The index file must hold an empty array. A missing or unreadable file would give a null
    // value here and fail the comparison.
    EXPECT_EQ(resourceInfo(), Value::array());
    EXPECT_FALSE(platform::FileManager::fileExists(root() + "/home"));
    auto map = KVH5CacheDataHelper::sharedInstance().sourceURLDic();
    // An empty map is expected, not an absent one: the first would replace the old entries, while
    // the second would say nothing about them.
    ASSERT_TRUE(map);
    EXPECT_EQ(map->size(), 0u);
    EXPECT_GT(changes_.load(), before);

    relaunch();
    EXPECT_TRUE(KVH5CacheDataHelper::sharedInstance().sourceInfoArray().empty());
}

TEST_F(StaticDownloadFlowTest, PackageTypeZeroEmptiesTheFolderAndOthersLayOverIt)
{
    struct Case {
        const char* packageType;
        bool oldFileStays;
    };
    // With type "0" the folder is emptied before the new files go in, so a file known only to the
    // device disappears. With type "1" the new files are laid over the old ones and it stays.
    for (const Case& c : { Case { "0", false }, Case { "1", true } }) {
        SCOPED_TRACE(c.packageType);
        resetSandbox();
        (void)platform::FileManager::removeItem(root());
        relaunch();
        addPackage("home", "1", "https://m.wallet.invalid/home/index.html", c.packageType);
        runUpdate();
        // The host's content changes while its version stays at 1, so the next run must not fetch
        // it. Only after the version is raised to 2 further down does old.html reach the device.
        ASSERT_TRUE(StaticResourceRole::putFile(store(), "home", "old.html", "old"));
        runUpdate(); // nothing newer: no change
        ASSERT_FALSE(platform::FileManager::fileExists(root() + "/home/old.html"));

        // Version 2 of the package no longer holds logo.png; a file only on the device shows what stays.
        ASSERT_TRUE(
            platform::FileManager::writeAtomically(root() + "/home/local-only.txt", std::string_view("x")));
        ASSERT_TRUE(StaticResourceRole::setVersion(store(), "home", "2"));
        relaunch();
        runUpdate();
        EXPECT_EQ(localRecord("home")["localVersion"], Value("2"));
        EXPECT_TRUE(platform::FileManager::fileExists(root() + "/home/old.html"));
        // local-only.txt is in no archive, so its presence depends only on whether the folder was
        // emptied. old.html cannot show this, since version 2 brings it along for both types.
        EXPECT_EQ(platform::FileManager::fileExists(root() + "/home/local-only.txt"), c.oldFileStays);
    }
}

TEST_F(StaticDownloadFlowTest, DownLimitDecidesByTheConnectionTypeAndAChangeStartsTheSelectionAgain)
{
    using platform::net::Reachability;
    struct Case {
        const char* downLimit;
        Reachability::Status status;
        Reachability::RadioTechnology radio;
        bool downloaded;
    };
    // An empty limit downloads on any connection, even when the status says not reachable.
    // Otherwise the current type has to be in the list: WCDMA is refused by "wifi,4g", HSDPA is
    // accepted by "3g", and a mobile connection with an unknown radio technology does not match
    // "3g".
    const Case cases[] = {
        { "", Reachability::Status::NotReachable, Reachability::RadioTechnology::Unknown, true },
        { "", Reachability::Status::ReachableViaWWAN, Reachability::RadioTechnology::Edge, true },
        { "wifi,4g", Reachability::Status::ReachableViaWWAN, Reachability::RadioTechnology::WCDMA, false },
        { "wifi,4g", Reachability::Status::ReachableViaWWAN, Reachability::RadioTechnology::LTE, true },
        { "wifi,4g", Reachability::Status::ReachableViaWiFi, Reachability::RadioTechnology::Unknown, true },
        { "2g", Reachability::Status::ReachableViaWWAN, Reachability::RadioTechnology::GPRS, true },
        { "3g", Reachability::Status::ReachableViaWWAN, Reachability::RadioTechnology::HSDPA, true },
        { "3g", Reachability::Status::ReachableViaWWAN, Reachability::RadioTechnology::Unknown, false },
        { "wifi", Reachability::Status::NotReachable, Reachability::RadioTechnology::Unknown, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.downLimit) + " on " + std::to_string(static_cast<int>(c.status)) + "/"
            + std::to_string(static_cast<int>(c.radio)));
        // Each case starts with an empty store, no cache folder and a reloaded index. A version
        // left by the case before would make the package look current and hide the decision.
        resetSandbox();
        (void)platform::FileManager::removeItem(root());
        relaunch();
        server().clearLog();
        // Offline applies to outside hosts only, so the sandbox stays reachable while the type is "".
        Reachability::shared().setStatus(c.status, c.radio);
        runMainUntilIdle();
        addPackage("home", "1", "https://m.wallet.invalid/home/index.html", "0", c.downLimit);
        runUpdate();
        EXPECT_EQ(archiveCount("home"), c.downloaded ? 1u : 0u);
        // A package that was held back is still entered in the index, at version 0, so a later run
        // knows that it is due.
        EXPECT_EQ(localRecord("home")["localVersion"], Value(c.downloaded ? "1" : "0"));
        // After a skipped download the manager stays alive and listens for connection changes.
        // Released here, it cannot react to the status set for the next case.
        KVStaticDownloadManager::releaseCurrent();
    }

    // Skipped on 3G, fetched after a change to Wi-Fi in the same run.
    resetSandbox();
    (void)platform::FileManager::removeItem(root());
    relaunch();
    server().clearLog();
    Reachability::shared().setStatus(
        Reachability::Status::ReachableViaWWAN, Reachability::RadioTechnology::WCDMA);
    runMainUntilIdle();
    addPackage("home", "1", "https://m.wallet.invalid/home/index.html", "0", "wifi,4g");
    // The manager does not end in this run, so the wait inside runUpdate goes through its full 60
    // s before the checks below.
    runUpdate();
    ASSERT_EQ(archiveCount("home"), 0u);
    ASSERT_NE(KVStaticDownloadManager::current(), nullptr) << "the manager waits for a change";
    // The test starts no new run here. The change of status alone must make the waiting manager
    // look at its packages again.
    Reachability::shared().setStatus(Reachability::Status::ReachableViaWiFi);
    settle();
    EXPECT_EQ(archiveCount("home"), 1u);
    EXPECT_EQ(localRecord("home")["localVersion"], Value("1"));
    EXPECT_EQ(KVStaticDownloadManager::current(), nullptr);
}

TEST_F(StaticDownloadFlowTest, AFailingArchiveIsTriedFourTimesOneSecondApartAndAgainAfterAReachabilityChange)
{
    addPackage("home", "1", "https://m.wallet.invalid/home/index.html");
    // The right digest in upper-case letters fails the case-sensitive check.
    std::string upper = StaticResourceRole::archiveMD5(store(), "home");
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Only the digest that the host reports is changed. The archive is served intact, so each
    // attempt downloads completely and then fails at the comparison.
    ASSERT_TRUE(StaticResourceRole::setServedMD5(store(), "home", upper));

    // The handler fills this list while the test waits, and both sides take the lock before they
    // touch it. Handler and test may run on different threads.
    std::vector<double> times;
    std::mutex timesLock;
    // Notes the time of each archive request and then answers with the normal reply, so recording
    // the attempts does not change their outcome.
    sandboxtest::overrideHandler(server(), sandbox::HostRole::StaticResources, "GET",
        std::string(StaticResourceRole::kArchivePrefix) + "*", [&](const sandbox::SandboxRequest& request) {
            {
                std::lock_guard lock(timesLock);
                times.push_back(platform::Clock::current().monotonic());
            }
            return StaticResourceRole::archiveReply(store(), request);
        });

    runUpdate();
    // The condition is never true, so this lets the full 30 s pass. A fifth attempt would come
    // within that time and show up in the size check.
    runMainUntil([] { return false; }, 30);
    {
        std::lock_guard lock(timesLock);
        ASSERT_EQ(times.size(), 4u) << "no fifth attempt";
        // Four attempts have three gaps between them, so the loop starts at 1 and compares each
        // time with the one before.
        for (std::size_t i = 1; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - times[i - 1], 1.0, 1e-6) << "attempt " << i;
    }
    EXPECT_EQ(localRecord("home")["localVersion"], Value("0"));
    EXPECT_FALSE(platform::FileManager::fileExists(root() + "/home/0.zip")) << "a checked archive is deleted";
    EXPECT_FALSE(platform::FileManager::fileExists(root() + "/home/index.html"));
    ASSERT_NE(KVStaticDownloadManager::current(), nullptr);

    // The host mends the digest; a reachability change starts a new series.
    ASSERT_TRUE(StaticResourceRole::setServedMD5(store(), "home", std::nullopt));
    platform::net::Reachability::shared().setStatus(platform::net::Reachability::Status::ReachableViaWWAN,
        platform::net::Reachability::RadioTechnology::LTE);
    // The new attempts compare against the digest this run already holds, so mending the host is
    // not enough and the version stays at 0.
    settle();
    EXPECT_EQ(localRecord("home")["localVersion"], Value("0"))
        << "the information of this run still has the bad digest";
    // The run keeps the information it got; the next launch asks again and succeeds.
    KVStaticDownloadManager::releaseCurrent();
    relaunch();
    runUpdate();
    EXPECT_EQ(localRecord("home")["localVersion"], Value("1"));
    EXPECT_EQ(fileText(root() + "/home/index.html"), "<html>home v1</html>");
}

TEST_F(StaticDownloadFlowTest, ListAnswersThatAreErrorsChangeNothing)
{
    addPackage("home", "1", "https://m.wallet.invalid/home/index.html");
    runUpdate();
    ASSERT_EQ(localRecord("home")["localVersion"], Value("1"));
    // A copy of the good index from version 1. Each case below must leave the saved index equal to
    // it.
    const Value before = resourceInfo();

    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        { "code not 0", [] { StaticResourceRole::setListCode(store(), "1"); },
            KVDownloadService::kReturnErrorMessage },
        { "no code",
            [] {
                sandboxtest::overrideHandler(server(), sandbox::HostRole::StaticResources, "POST",
                    StaticResourceRole::kListPath, [](const sandbox::SandboxRequest&) {
                        return sandbox::SandboxReply::json(
                            Value::dictionary({ { "data", Value::array({}) } }));
                    });
            },
            KVDownloadService::kReturnErrorMessage },
        { "empty data", [] { StaticResourceRole::removePackage(store(), "home"); },
            KVDownloadService::kDataErrorMessage },
        { "not an object",
            [] {
                sandboxtest::overrideHandler(server(), sandbox::HostRole::StaticResources, "POST",
                    StaticResourceRole::kListPath, [](const sandbox::SandboxRequest&) {
                        return sandbox::SandboxReply::json(Value::array({ 1 }));
                    });
            },
            KVDownloadService::kBusyMessage },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also takes away the handler override and the codes set by the case before. It has to
        // come before the arrange step, which would otherwise be undone.
        resetSandbox();
        // The host offers version 5 against version 1 on the device. If a faulty answer were
        // accepted, the run would have something to download and the request count would rise.
        addPackage("home", "5", "https://m.wallet.invalid/home/index.html");
        c.arrange();

        std::optional<std::string> message;
        // The service is first called directly to see its message. These answers do arrive, so
        // they are expected in the first callback with ok false and a text, while the second
        // callback would leave the word "failure" instead.
        KVDownloadService::requestMaxVersionListWithSuccess(
            [&](bool ok, const Value&, const std::string& text) { message = ok ? std::string("YES") : text; },
            [&](long, const std::string&) { message = "failure"; });
        // The callbacks hold references to message, so the test must stay in this pass of the loop
        // until one of them has run.
        runMainUntil([&] { return message.has_value(); });
        EXPECT_EQ(message.value_or(""), c.message);

        // The direct call above has already asked for the list once. Without clearing the log, the
        // run would be counted with two requests.
        server().clearLog();
        relaunch();
        runUpdate();
        EXPECT_EQ(server().requestCount(), 1u) << "only the list";
        EXPECT_EQ(resourceInfo(), before);
        EXPECT_TRUE(platform::FileManager::fileExists(root() + "/home/index.html"));
        KVStaticDownloadManager::releaseCurrent();
    }
}

TEST_F(StaticDownloadFlowTest, AnUnreachableListHostFallsBackToTheStoredList)
{
    addPackage("home", "1", "https://m.wallet.invalid/home/index.html");
    addPackage("help", "1", "https://m.wallet.invalid/help/faq.html");
    runUpdate();
    ASSERT_EQ(localRecord("help")["localVersion"], Value("1"));

    // The stored list of the last run no longer holds "help": the fallback removes it.
    Value stored = *KVCacheFileManager::readObjectFromFile(root() + "/max_versionList.json");
    ASSERT_EQ(stored.size(), 2u);
    // This takes the first item to be "home". The two record checks at the end depend on that
    // order and would fail if it were "help".
    Value onlyHome = Value::array({ stored[0] });
    ASSERT_TRUE(KVCacheFileManager::saveFileWithData(
        platform::dataFromString(onlyHome.toJSON()), "max_versionList.json", root()));

    // The host's store still has both packages switched on, so the removal of "help" can only come
    // from the shortened list on the device.
    server().setFault(sandbox::HostRole::StaticResources, StaticResourceRole::kListPath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection });
    server().clearLog();
    relaunch();
    runUpdate();
    EXPECT_EQ(count(StaticResourceRole::kListPath), 1u);
    EXPECT_TRUE(localRecord("help").isNull());
    EXPECT_FALSE(localRecord("home").isNull());
    EXPECT_FALSE(platform::FileManager::fileExists(root() + "/help"));
}

TEST_F(StaticDownloadFlowTest, OnlyPackagesWhoseInformationArrivedInThisRunAreDownloadedAndMarked)
{
    addPackage("home", "1", "https://m.wallet.invalid/home/index.html");
    runUpdate();
    ASSERT_EQ(localRecord("home")["localVersion"], Value("1"));

    // Version 2 is offered but its information fails: the archive of version 1 is not fetched again
    // and the package is not marked as version 2.
    ASSERT_TRUE(StaticResourceRole::setVersion(store(), "home", "2"));
    // Makes the information answer an error while the list still offers version 2, so the run
    // knows of an update but never gets the details for it.
    StaticResourceRole::setInfoCode(store(), "9");
    server().clearLog();
    relaunch();
    runUpdate();
    EXPECT_EQ(count(infoPath("home", "1")), 1u);
    EXPECT_EQ(archiveCount("home"), 0u);
    EXPECT_EQ(localRecord("home")["localVersion"], Value("1"));
    // The run has unfinished work, so the manager stays alive. The reachability change further
    // down relies on this instance still being there.
    ASSERT_NE(KVStaticDownloadManager::current(), nullptr);

    // At the next reachability change the information is asked again.
    StaticResourceRole::setInfoCode(store(), "0");
    platform::net::Reachability::shared().setStatus(platform::net::Reachability::Status::ReachableViaWWAN,
        platform::net::Reachability::RadioTechnology::LTE);
    settle();
    // The log was not cleared in between, so 2 is the failed request plus the repeated one. Both
    // name version 1, because that is still the version on the device.
    EXPECT_EQ(count(infoPath("home", "1")), 2u);
    EXPECT_EQ(archiveCount("home"), 1u);
    EXPECT_EQ(localRecord("home")["localVersion"], Value("2"));
}

TEST_F(StaticDownloadFlowTest, UnsafeInformationIsRefusedAndDeletesNothing)
{
    addPackage("home", "1", "https://m.wallet.invalid/home/index.html");
    runUpdate();
    ASSERT_TRUE(platform::FileManager::fileExists(root() + "/home/index.html"));
    // A file beside the cache that a hostile name would reach.
    ASSERT_TRUE(platform::FileManager::writeAtomically(root() + "/../keep.txt", std::string_view("keep")));

    struct Case {
        const char* name;
        std::function<void(StaticResourceRole::Package&)> spoil;
    };
    const Case cases[] = {
        { "plain http archive", [](auto& p) { p.resourceAddress = "http://127.0.0.1:1/home.zip"; } },
        { "package type with a path", [](auto& p) { p.packageType = "../../keep"; } },
        { "package type dot dot", [](auto& p) { p.packageType = ".."; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy of the stored package with its version raised by one, from 1 to 2.
        // Without the raise the package would be current, nothing would be fetched, and the checks
        // would pass without testing the spoiled field.
        auto package = *StaticResourceRole::package(store(), "home");
        package.maxVersion = std::to_string(std::stoi(package.maxVersion) + 1);
        c.spoil(package);
        ASSERT_TRUE(StaticResourceRole::putPackage(store(), package));
        server().clearLog();
        relaunch();
        runUpdate();
        EXPECT_EQ(archiveCount("home"), 0u);
        EXPECT_EQ(localRecord("home")["localVersion"], Value("1"));
        EXPECT_TRUE(platform::FileManager::fileExists(root() + "/home/index.html")) << "nothing deleted";
        EXPECT_EQ(fileText(root() + "/../keep.txt"), "keep");
        KVStaticDownloadManager::releaseCurrent();
        package.resourceAddress.reset();
        package.packageType = "0";
        package.maxVersion = "1";
        // Puts the package back to version 1 with its normal fields, so the next case spoils just
        // one thing and again starts one version below its own.
        ASSERT_TRUE(StaticResourceRole::putPackage(store(), package));
    }

    // A list naming an unsafe identifier: refused, the local package stays.
    sandboxtest::overrideHandler(server(), sandbox::HostRole::StaticResources, "POST",
        StaticResourceRole::kListPath, [](const sandbox::SandboxRequest&) {
            // "home" is listed at the version already on the device and needs no request. The two
            // bad identifiers come with version 9, so accepting them would cause information
            // requests beyond the one for the list.
            return sandbox::SandboxReply::json(Value::dictionary({ { "code", "0" },
                { "data",
                    Value::array({ Value::dictionary({ { "sourceId", "home" }, { "maxversion", "1" } }),
                        Value::dictionary({ { "sourceId", ".." }, { "maxversion", "9" } }),
                        Value::dictionary({ { "sourceId", "../Caches" }, { "maxversion", "9" } }) }) } }));
        });
    server().clearLog();
    relaunch();
    runUpdate();
    EXPECT_EQ(server().requestCount(), 1u) << "no information asked for refused identifiers";
    EXPECT_TRUE(platform::FileManager::fileExists(root() + "/home/index.html"));
    EXPECT_EQ(fileText(root() + "/../keep.txt"), "keep");
}

TEST_F(StaticDownloadFlowTest, APlainHttpHostIsNeverAsked)
{
    addPackage("home", "1", "https://m.wallet.invalid/home/index.html");
    // The last argument picks the sandbox's plain http address instead of the https one that the
    // fixture sets.
    KVNetworkSettings::setStaticBaseURL(server().baseURL(sandbox::HostRole::StaticResources, false));
    // Stays empty until a callback has run. Success stores 0 and failure stores its code, so a
    // request that went through would not match the expected code.
    std::optional<long> code;
    KVDownloadService::requestMaxVersionListWithSuccess(
        [&](bool, const Value&, const std::string&) { code = 0; },
        [&](long failed, const std::string&) { code = failed; });
    runMainUntil([&] { return code.has_value(); });
    EXPECT_EQ(code, KVDownloadService::kInsecureAddressCode);

    // A record made by hand, so that the information request can be tried without a list. It needs
    // the identifier and the version on the device, the two parts of its path.
    KVStaticResourceDTO record;
    record.setSourceId(std::string("home"));
    record.setLocalVersion(std::string("0"));
    // Without the reset, the wait below would end at once on the code of the first request and the
    // second one would go unchecked.
    code.reset();
    KVDownloadService::requestInfoForDTO(
        record, [&](bool, const auto&, const std::string&) { code = 0; },
        [&](long failed, const std::string&) { code = failed; });
    runMainUntil([&] { return code.has_value(); });
    EXPECT_EQ(code, KVDownloadService::kInsecureAddressCode);

    runUpdate();
    // Covers the two direct calls as well as the run. The address is refused before anything is
    // sent, so the host sees no request at all.
    EXPECT_EQ(server().requestCount(), 0u);
    EXPECT_FALSE(platform::FileManager::fileExists(root() + "/home"));
}

TEST_F(StaticDownloadFlowTest, AnArchiveWithARefusedEntryFailsTheExtraction)
{
    addPackage("home", "1", "https://m.wallet.invalid/home/index.html");
    // The host packs this name into the archive as it is. Unpacked from the home folder it would
    // land in the cache root, which is the place checked below.
    ASSERT_TRUE(StaticResourceRole::putFile(store(), "home", "../escape.txt", "out"));
    runUpdate();
    // Download and extraction count as one attempt: the first try and three more, each fetching
    // the archive again.
    EXPECT_EQ(archiveCount("home"), 4u) << "a failed extraction is retried";
    EXPECT_EQ(localRecord("home")["localVersion"], Value("0"));
    EXPECT_FALSE(platform::FileManager::fileExists(root() + "/escape.txt"));
    // The archive has to go even when its extraction fails, or the rejected file would stay in the
    // package folder.
    EXPECT_FALSE(platform::FileManager::fileExists(root() + "/home/0.zip"));
}

TEST_F(StaticDownloadFlowTest, AZipBombIsRefusedAndThePageStaysOnTheNetwork)
{
    addPackage("home", "1", "https://m.wallet.invalid/home/index.html");
    // 8 MB of zeros in an archive of a few kilobytes.
    ASSERT_TRUE(
        StaticResourceRole::putFile(store(), "home", "bomb.bin", std::string(8u * 1024 * 1024, '\0')));
    // No limits are passed along this path, so the package is refused by whatever the download
    // flow itself applies, not by the small limits of the archive tests.
    runUpdate();
    EXPECT_EQ(localRecord("home")["localVersion"], Value("0")) << "the package is not taken";
    EXPECT_FALSE(platform::FileManager::fileExists(root() + "/home/bomb.bin"));
    EXPECT_FALSE(platform::FileManager::fileExists(root() + "/home/0.zip"));
    // No file of the package is there for the web container, so its page comes from the network.
    EXPECT_FALSE(platform::FileManager::fileExists(root() + "/home/index.html"));
    // The lookup used for serving a file must also come back empty, so a package that failed
    // cannot answer for its page.
    EXPECT_FALSE(KVH5CacheDataHelper::dataWithSourceId("home", "index.html"));
}

TEST_F(StaticDownloadFlowTest, AForcedPackageIsNotMapped)
{
    sandbox::StaticResourceRole::Package forced;
    forced.sourceId = "promo";
    forced.maxVersion = "4";
    forced.sourceForceFlag = "1";
    forced.urls = { "https://m.wallet.invalid/promo.html" };
    ASSERT_TRUE(StaticResourceRole::putPackage(store(), forced));
    ASSERT_TRUE(StaticResourceRole::putFile(store(), "promo", "promo.html", "promo"));
    addPackage("home", "1", "https://m.wallet.invalid/home/index.html");

    // The archive stalls, so the flag from the information is in the index while the update runs.
    server().setFault(sandbox::HostRole::StaticResources, "/static/archives/promo/4.zip",
        { sandbox::SandboxServer::Fault::Kind::DropConnection });
    // Started by hand instead of with runUpdate, which would go on until the run ended or its time
    // was up. The checks below need the state in the middle of the update.
    KVStaticDownloadManager::create("test")->start();
    // An archive is only asked for once the package's information is there. Seeing both archive
    // requests therefore means that the force flag has arrived, while promo's dropped connections
    // keep its update open.
    runMainUntil([] { return archiveCount("home") > 0 && archiveCount("promo") > 0; }, 3);
    // Lets the work queue finish and the main loop deliver the results, so the map read next
    // already reflects both packages.
    drain(*KVH5CacheDataHelper::workQueue());
    runMainUntilIdle();
    auto map = KVH5CacheDataHelper::sharedInstance().sourceURLDic();
    ASSERT_TRUE(map);
    // "home" acts as the counter-check: the map has been built and holds normal packages, so the
    // absence of "promo" is due to its flag.
    EXPECT_EQ((*map)["https://m.wallet.invalid/home/index.html"], Value("home"));
    EXPECT_FALSE(map->contains("https://m.wallet.invalid/promo.html"));
    EXPECT_FALSE(map->contains("promo"));
    EXPECT_FALSE(KVH5CacheDataHelper::dataWithSourceId("promo", "promo.html"));

    // Once its new version is in place the flag is cleared and it is served.
    server().clearFaults();
    // With the fault gone, a later attempt of the same run gets the archive through. No new run is
    // started.
    settle();
    map = KVH5CacheDataHelper::sharedInstance().sourceURLDic();
    EXPECT_EQ((*map)["https://m.wallet.invalid/promo.html"], Value("promo"));
    EXPECT_TRUE(KVH5CacheDataHelper::dataWithSourceId("promo", "promo.html"));
}

} // namespace
} // namespace statictest
