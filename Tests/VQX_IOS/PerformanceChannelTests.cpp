/*
 * Takes qxPfWatchManager and the capture in NQSessionProtocol from the sampling reply to delivered
 * records, with a sandbox acting as collection host and back end. A watched event becomes a
 * record, waits in a queue with a stored copy that a new manager reads back, and leaves when its
 * upload is accepted; a refused or dropped upload leaves the queue as it was. Captured requests
 * are filed with the shared manager, so tests that load through the network use startShared, while
 * the others start managers of their own. Draws, network flags and the system version are
 * process-wide, and TearDown resets them.
 */
#include "VQX_IOS/QXIOSNetworkDetect.h"
#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxQueueStore.h"
#include "VQX_IOS/Qx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/Qx_IOS_SystemInfo.h"
#include "VQX_IOS/qxPerformance/QxCombinationDictionary.h"
#include "VQX_IOS/qxPerformance/KVWebViewRecords.h"
#include "VQX_IOS/qxPerformance/NQSessionProtocol.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_ApplicationSessionInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CustomInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_DNSIPISHijack.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_HttpInvokeInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_Perf_Info.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Net/URLSessionTask.h"
#include "Platform/UI/Application.h"
#include "Src/KVHttpClient/KVHttpClient.h"

#include "CollectionSandbox.h"
#include "MonitoringTest.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using sandbox::CollectionRole;
using sandbox::HostRole;

// Owns the managers a test starts and notes whether the shared one was started, so TearDown can
// stop both kinds. The shared manager outlives the fixture and is only stopped, not destroyed.
class PerformanceChannelTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        resetCollectionSandbox();
        // The shared manager of earlier cases may hold the task of a session record it filed when
        // their app went to the background; these cases count the tasks of their own managers.
        qxPfWatchManager::shareInstance().stopPfWatch();
        // Ends tasks that are still open, so that backgroundTaskCount can be compared with zero
        // later on.
        platform::ui::Application::shared().expireBackgroundTasks();
        VQXIOSSettings::shared().setPerformanceHost(collectionBase());
        auto& server = collectionSandbox();
        // The three failing paths answer with a text body, because the tests check which of these
        // bodies ends up in the record. Other paths under /probe/ answer hello, whose five bytes
        // are checked as a field of the record.
        server.handle(HostRole::BackEnd, "GET", "/probe/*", [](const sandbox::SandboxRequest& request) {
            if (request.path == "/probe/missing")
                return sandbox::SandboxReply::text("nope", "text/plain", 404);
            if (request.path == "/probe/down")
                return sandbox::SandboxReply::text("maintenance window", "text/plain", 503);
            if (request.path == "/probe/broken")
                return sandbox::SandboxReply::text("internal", "text/plain", 500);
            return sandbox::SandboxReply::text("hello", "text/plain");
        });
    }
    // Managers are stopped before the main loop drains and destroyed after it, so blocks that are
    // already queued still find them. The process-wide switches and sources are reset last, when
    // no manager of the test is left to read them.
    void TearDown() override
    {
        if (shared_) {
            qxPfWatchManager::shareInstance().stopPfWatch();
            shared_ = false;
        }
        for (auto& manager : managers_)
            manager->stopPfWatch();
        runMainUntilIdle();
        managers_.clear();
        // The switch belongs to the process and not to a manager. Left on, it would let requests
        // of a later test pass through the capture.
        NQSessionProtocol::setEnabled(false);
        NQSessionProtocol::setDraw(nullptr);
        qxPfWatchManager::setSamplingDraw(nullptr);
        QXIOSSystemInfo::shareInstance().setIsCollectCrash(true);
        QXIOSSystemInfo::shareInstance().setIPaddress("");
        // SamplingDetails lowers the version to 8.4, at which the web view hook does not start, so
        // the next test needs 9.3 again.
        platform::device::Device::current().setSystemVersion("9.3");
        QXIOSNetworkDetect::setFlagsSource(nullptr);
        platform::device::Telephony::shared().setCurrentRadioAccessTechnology(std::nullopt);
        MonitoringTest::TearDown();
    }

    // A fresh manager started against the sandbox with the given sampling reply.
    qxPfWatchManager& startWithSampling(const std::string& reply)
    {
        // The reply is stored before startPfWatch, because the manager asks for it while starting.
        CollectionRole::setSamplingConfig(collectionSandbox().store(), "", reply);
        managers_.push_back(std::make_unique<qxPfWatchManager>());
        auto& manager = *managers_.back();
        manager.setVQXServer(1);
        manager.startPfWatch();
        settle(manager);
        return manager;
    }
    // Starts the process-wide manager, the one whose queue receives captured requests and whose
    // shares the URL filter reads. A manager from startWithSampling would not see those requests.
    // The shared_ flag makes TearDown stop it.
    qxPfWatchManager& startShared(const std::string& reply)
    {
        CollectionRole::setSamplingConfig(collectionSandbox().store(), "", reply);
        auto& manager = qxPfWatchManager::shareInstance();
        manager.setVQXServer(1);
        manager.startPfWatch();
        shared_ = true;
        settle(manager);
        return manager;
    }
    // Alternates between the manager's serial queue and the main loop, since work on one can start
    // work on the other. Three rounds cover a filing, its upload and the handling of the reply.
    void settle(qxPfWatchManager& manager)
    {
        for (int round = 0; round < 3; ++round) {
            manager.waitUntilFiled();
            runMainUntilIdle();
        }
    }
    std::string base(HostRole role = HostRole::BackEnd) { return collectionSandbox().baseURL(role, true); }

    // Loads a URL through a session of the default configuration; the body as received.
    std::string load(const std::string& url, long* errorCode = nullptr)
    {
        // The session is made inside the call, after the manager has started, so its default
        // configuration is read with the capture in its current state.
        auto session = platform::net::URLSession::create(
            platform::net::URLSessionConfiguration::defaultSessionConfiguration());
        std::string body;
        bool done = false;
        // The callback writes to locals by reference, so the function has to stay here, running
        // the main loop, until done is set.
        auto task = session->dataTask(*platform::net::URL::parse(url),
            [&](const platform::Data& data, const std::shared_ptr<const platform::net::URLResponse>&,
                const platform::net::URLError* error) {
                body = platform::stringFromData(data);
                // Zero stands for no transport error. A reply with status 404 or 503 also gives
                // zero here, because the transfer itself worked.
                if (errorCode)
                    *errorCode = error ? error->code() : 0;
                done = true;
            });
        task->resume();
        runMainUntil([&] { return done; });
        session->finishTasksAndInvalidate();
        return body;
    }
    // Returns the first record with exactly this URL, or null if there is none. The queue has its
    // newest record in front, so of several requests for one URL the latest is found.
    static std::shared_ptr<Qx_Pf_HttpInvokeInfo> recordFor(
        const qxPfWatchManager& manager, const std::string& url)
    {
        for (const auto& record : manager.dmurlWatchRecordsQueue()) {
            auto invoke = std::dynamic_pointer_cast<Qx_Pf_HttpInvokeInfo>(record);
            if (invoke && invoke->url() == url)
                return invoke;
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<qxPfWatchManager>> managers_;
    bool shared_ = false;
};

TEST_F(PerformanceChannelTest, OneRequestsRoadFromSamplingToDelivery)
{
    // With sampling 1 and both shares at 100, requests for resources and for other addresses are
    // both captured.
    auto& manager = startShared(R"({"sampling":1,"resratio":100,"noresratio":100})");
    auto sampling = collectionSandbox().lastRequest(HostRole::Collection, CollectionRole::kSamplingPath);
    ASSERT_TRUE(sampling);
    auto keys = sampling->formFields.dictionaryItems().keys();
    // Sorting makes the comparison independent of the order in which the dictionary returns its
    // keys.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string> { "sign", "sys_data" })) << "only the system line and its sign";
    auto system = recordFields(sampling->field("sys_data"));
    ASSERT_EQ(system.size(), 23u);
    EXPECT_EQ(system[3], "苹果");
    EXPECT_EQ(system[14], "1.7.3");
    EXPECT_TRUE(system[15] == "101" || system[15] == "200");
    EXPECT_TRUE(manager.isHttpSampling());
    EXPECT_TRUE(NQSessionProtocol::isEnabled());
    // The capture switch is also written to the user defaults, so it can be read there without the
    // manager.
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey("TidewatchEnable"));

    std::string url = base() + "/probe/ok?n=1";
    EXPECT_EQ(load(url), "hello") << "the reply passes unchanged";
    settle(manager);
    auto record = recordFor(manager, url);
    ASSERT_TRUE(record);
    // These fields are read from the first record now and checked further down, after another
    // request has been made.
    auto fields = recordFields(record->description());
    ASSERT_EQ(fields.size(), 12u);
    EXPECT_EQ(fields[1], url);

    // A query with sealed business data stays out of the record.
    const std::string sealed = base() + "/probe/ok?service=realAuth&data=8F3A";
    // The sealed query is cut off and the record filed under the bare address, whereas the
    // harmless n=1 above stayed part of the URL. A lookup with the full sealed URL therefore has
    // to find nothing.
    EXPECT_EQ(load(sealed), "hello");
    settle(manager);
    EXPECT_TRUE(recordFor(manager, base() + "/probe/ok")) << "recorded by its address";
    EXPECT_FALSE(recordFor(manager, sealed));
    EXPECT_EQ(fields[2], "0");
    EXPECT_EQ(fields[3], "200");
    // Compared as numbers, because as text 10 would sort before 9.
    EXPECT_LE(std::stod(fields[4]), std::stod(fields[5]));
    // The reply hello is five bytes long.
    EXPECT_EQ(fields[6], "5");
    // The joined text is empty only if all four fields are, so one check covers them.
    EXPECT_EQ(fields[7] + fields[8] + fields[10] + fields[11], "");
    EXPECT_EQ(fields[9], "0");
    // Stored at once.
    auto stored = QxQueueStore::load<Qx_Pf_HttpInvokeInfo>(qxPfWatchManager::kHttpInvokeKey);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->empty());

    // Runs the timer's upload directly, without moving the clock.
    manager.QxonUploadTimer();
    settle(manager);
    auto lines = CollectionRole::lines(collectionSandbox().store(), CollectionRole::kPerfPath, "http_data");
    EXPECT_NE(std::find(lines.begin(), lines.end(), record->description()), lines.end());
    EXPECT_FALSE(recordFor(manager, url)) << "delivered records leave";
    stored = QxQueueStore::load<Qx_Pf_HttpInvokeInfo>(qxPfWatchManager::kHttpInvokeKey);
    ASSERT_TRUE(stored);
    // The stored copy must lose the record as well, or a manager started later would load it and
    // send it a second time.
    for (const auto& left : *stored)
        EXPECT_NE(left->url(), url);
}

TEST_F(PerformanceChannelTest, CaptureRulesOfTheFilter)
{
    auto& manager = startShared(R"({"sampling":1,"resratio":100,"noresratio":100})");
    // The capture must pass over the manager's own uploads: a recorded upload would be a new
    // record to upload, and so on without end. The comparison is with the exact text, so the same
    // address with a query is not filtered.
    std::string perf = VQXIOSSettings::baseURL(VQXIOSSettings::shared().performanceHost()) + "/perfSDK.gif";
    EXPECT_TRUE(NQSessionProtocol::isUrlFilter(perf)) << "own endpoint";
    EXPECT_FALSE(NQSessionProtocol::isUrlFilter(perf + "?x=1")) << "not the exact text";
    // The services whose traffic is not the app's own come from the settings too.
    auto& settings = VQXIOSSettings::shared();
    settings.setDnsCheckHost("http://dns.wallet.invalid");
    // Setting the list replaces the earlier hosts, which is why an address outside the new list is
    // no longer filtered below.
    settings.setDnsCheckTestHosts({ "http://10.9.8.7:8080" });
    settings.setPlaceSearchHost("map.wallet.invalid");
    for (const char* own : { "http://dns.wallet.invalid/maa/dns/batchCheckDns.do",
             "http://10.9.8.7:8080/maa/dns/batchCheckDns.do",
             "https://map.wallet.invalid/PlaceSearchServlet" })
        EXPECT_TRUE(NQSessionProtocol::isUrlFilter(own)) << own;
    EXPECT_FALSE(NQSessionProtocol::isUrlFilter("https://dns.wallet.invalid/maa/dns/batchCheckDns.do"))
        << "the scheme is part of the text";
    EXPECT_FALSE(NQSessionProtocol::isUrlFilter("http://10.1.20.31:8080/maa/dns/batchCheckDns.do"))
        << "a replaced test host is no longer the service's";
    EXPECT_FALSE(NQSessionProtocol::canInitWithRequestURL(
        "https://m.wallet.invalid/a", "Mozilla/5.0 (iPhone; CPU iPhone OS 9_3 like Mac OS X) Mobile", false));
    EXPECT_FALSE(NQSessionProtocol::canInitWithRequestURL("ftp://m.wallet.invalid/a", "", false));
    // The mark stands for a request the capture has already taken. Taking it again would send it
    // round in a loop.
    EXPECT_FALSE(NQSessionProtocol::canInitWithRequestURL("https://m.wallet.invalid/a", "", true))
        << "marked";
    EXPECT_TRUE(
        NQSessionProtocol::canInitWithRequestURL("https://m.wallet.invalid/a", "KVWallet/4.1.2", false));
    // The web engine's requests carry the agent registered for the web views: the page watcher's.
    const std::string engineAgent
        = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)";
    // The registered agent joins its last part with a semicolon and the request below with a
    // space, yet the request is recognised, so the whole strings are not what is compared. The
    // engine agent alone is captured, which leaves the added KVPlumora part as the sign of a web
    // view.
    platform::UserDefaults::standard().registerDefaults(
        { { "UserAgent", platform::Value(engineAgent + "; KVPlumora/1.0") } });
    EXPECT_FALSE(NQSessionProtocol::canInitWithRequestURL(
        "https://m.wallet.invalid/a", engineAgent + " KVPlumora/1.0", false));
    EXPECT_TRUE(NQSessionProtocol::canInitWithRequestURL("https://m.wallet.invalid/a", engineAgent, false))
        << "another desktop agent is no web view of the app";

    // A true filtered means that the request is not captured.
    struct Share {
        int resource, other;
        const char* url;
        bool filtered;
    };
    // The same image counts as a resource when the URL ends in .png and as other traffic once ?v=2
    // follows. With resource at 0 and other at 100, the plain URL is filtered and the one with the
    // query is captured; swapping the shares swaps the results.
    const Share shares[] = {
        { 0, 100, "https://cdn.wallet.invalid/img/logo.png", true },
        { 0, 100, "https://cdn.wallet.invalid/img/logo.png?v=2", false },
        { 100, 0, "https://cdn.wallet.invalid/img/logo.png", false },
        { 100, 0, "https://cdn.wallet.invalid/img/logo.png?v=2", true },
    };
    for (const auto& c : shares) {
        manager.setResourceSamplePercent(c.resource);
        manager.setNoResourceSamplePercent(c.other);
        EXPECT_EQ(NQSessionProtocol::isUrlFilter(c.url), c.filtered) << c.url << " " << c.resource;
    }
    manager.setNoResourceSamplePercent(30);
    // The share includes its own limit: at 30 percent a draw of 30 is captured and a draw of 31 is
    // filtered.
    NQSessionProtocol::setDraw([] { return 30u; });
    EXPECT_FALSE(NQSessionProtocol::isUrlFilter("https://m.wallet.invalid/api"));
    NQSessionProtocol::setDraw([] { return 31u; });
    EXPECT_TRUE(NQSessionProtocol::isUrlFilter("https://m.wallet.invalid/api"));
    // Nothing is captured while HTTP sampling is off.
    manager.setNoResourceSamplePercent(100);
    // The share is back at 100, so the filtering below can come only from this switch.
    manager.setIsHttpSampling(false);
    EXPECT_TRUE(NQSessionProtocol::isUrlFilter("https://m.wallet.invalid/api"));

    struct ErrorCase {
        long code;
        const char* errorClass;
        const char* name;
    };
    // Three codes have classes of their own: -1003 gives 101, -1001 gives 102 and -1004 gives 199.
    // The others here share 100, even -42, which has no name and returns an empty one.
    for (const auto& c : { ErrorCase { -1004, "199", "NSURLErrorCannotConnectToHost" },
             ErrorCase { -1003, "101", "NSURLErrorCannotFindHost" },
             ErrorCase { -1001, "102", "NSURLErrorTimedOut" },
             ErrorCase { -999, "100", "NSURLErrorCancelled" },
             ErrorCase { -3007, "100", "NSURLErrorDownloadDecodingFailedToComplete" },
             ErrorCase { -42, "100", "" } }) {
        EXPECT_EQ(NQSessionProtocol::errorClass(c.code), c.errorClass) << c.code;
        EXPECT_EQ(NQSessionProtocol::errorName(c.code), c.name) << c.code;
    }
}

TEST_F(PerformanceChannelTest, TheAppsRequestClientIsTimedWithItsReplyUnchanged)
{
    auto& manager = startShared(R"({"sampling":1,"resratio":100,"noresratio":100})");
    collectionSandbox().handle(HostRole::BackEnd, "POST", "/probe/json", [](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::text(R"({"responseCode":"0000","who":"sandbox"})", "application/json");
    });
    std::string url = base() + "/probe/json";
    platform::Value reply;
    int successes = 0, failures = 0;
    // This request goes through the app's own client and not through a session made by load(), so
    // it shows that the client's shared session is captured too.
    KVHttpClient::sendRequest(
        url, "POST", platform::Value::dictionary({ { "service", "probe" } }),
        [&](const platform::Value& value) {
            reply = value;
            ++successes;
        },
        [&](long, const std::string&) { ++failures; });
    // Waiting for either callback lets a failed request end the wait and then fail on the next
    // line.
    ASSERT_TRUE(runMainUntil([&] { return successes + failures > 0; }));
    ASSERT_EQ(successes, 1);
    EXPECT_EQ(reply["who"], platform::Value("sandbox")) << reply.toJSON();
    settle(manager);
    auto record = recordFor(manager, url);
    ASSERT_TRUE(record) << "the shared session's requests pass the capture";
    EXPECT_EQ(record->responseCode(), "200");
    auto fields = recordFields(record->description());
    ASSERT_EQ(fields.size(), 12u);
    EXPECT_LE(std::stod(fields[4]), std::stod(fields[5]));
    // The size is computed from the same text the handler sends, so the record has to report the
    // length of the body as received.
    EXPECT_EQ(fields[6], std::to_string(std::string(R"({"responseCode":"0000","who":"sandbox"})").size()));

    // With capture off the client's requests go uncaught.
    manager.setIsHttpSampling(false);
    successes = 0;
    KVHttpClient::sendRequest(
        url + "?off=1", "POST", platform::Value::dictionary({ { "service", "probe" } }),
        [&](const platform::Value&) { ++successes; }, [&](long, const std::string&) { ++failures; });
    ASSERT_TRUE(runMainUntil([&] { return successes + failures > 0; }));
    EXPECT_EQ(successes, 1);
    settle(manager);
    EXPECT_FALSE(recordFor(manager, url + "?off=1"));
}

TEST_F(PerformanceChannelTest, DnsCheckRecordsGoSignedAndLeaveOnceDelivered)
{
    auto& manager = startWithSampling(R"({"sampling":1})");
    for (const char* host : { "m.wallet.test", "pay.wallet.test" }) {
        auto record = std::make_shared<Qx_Pf_DNSIPISHijack>();
        record->setWatchTime("20261217100000000");
        record->setHost(host);
        record->setValidIP("10.0.0.1");
        record->setHijackIP("10.6.6.6");
        manager.addWatchRecord(record);
    }
    settle(manager);
    ASSERT_EQ(manager.dmdnsHijackIPWatchRecordsQueue().size(), 2u);
    // A wrong salt on the host's side: 400, so the records stay.
    CollectionRole::setSalt(collectionSandbox().store(), "otherSalt");
    manager.uploadDnsHijackIpInfo();
    settle(manager);
    EXPECT_EQ(manager.dmdnsHijackIPWatchRecordsQueue().size(), 2u);
    EXPECT_TRUE(
        CollectionRole::lines(collectionSandbox().store(), CollectionRole::kDnsPath, "dns_data").empty());
    CollectionRole::setSalt(collectionSandbox().store(), CollectionRole::kDefaultSalt);
    // The same two records go again once the salts agree; they were not filed anew.
    manager.uploadDnsHijackIpInfo();
    settle(manager);
    auto lines = CollectionRole::lines(collectionSandbox().store(), CollectionRole::kDnsPath, "dns_data");
    ASSERT_EQ(lines.size(), 2u);
    // The two sides differ exactly when one line names m.wallet.test and the other does not. This
    // shows that the host was sent once without fixing the order of the lines.
    EXPECT_NE(lines[0].find("|m.wallet.test|") == std::string::npos,
        lines[1].find("|m.wallet.test|") == std::string::npos);
    EXPECT_TRUE(manager.dmdnsHijackIPWatchRecordsQueue().empty());
}

TEST_F(PerformanceChannelTest, FailedRepliesAndTransportFailuresAreRecorded)
{
    auto& manager = startShared(R"({"sampling":1,"resratio":100,"noresratio":100})");
    std::string missing = base() + "/probe/missing";
    std::string down = base() + "/probe/down";
    std::string broken = base() + "/probe/broken";
    // A status of 404, 503 or 500 is still a complete reply, so the body has to reach the caller
    // even though the record counts it as a failure.
    EXPECT_EQ(load(missing), "nope");
    EXPECT_EQ(load(down), "maintenance window");
    EXPECT_EQ(load(broken), "internal");
    long code = 0;
    // Nothing is expected to listen on port 1, so the connection itself fails. The code is taken
    // from the callback and not written down, and the record is compared with what
    // NQSessionProtocol makes of it.
    std::string refused = "https://127.0.0.1:1/probe/closed";
    load(refused, &code);
    settle(manager);

    auto notFound = recordFor(manager, missing);
    ASSERT_TRUE(notFound);
    EXPECT_EQ(notFound->responseCode(), "404");
    EXPECT_NE(notFound->responseHeader().find("Content-Type"), std::string::npos)
        << notFound->responseHeader();
    // A 404 keeps its response header but no error text. Of the three statuses tried here, only
    // 503 keeps its body, encoded as Base64.
    EXPECT_EQ(notFound->errorInformation(), "");
    auto unavailable = recordFor(manager, down);
    ASSERT_TRUE(unavailable);
    EXPECT_EQ(unavailable->errorInformation(),
        QXIOSSystemInfo::shareInstance().encodeBase64Data("maintenance window"));
    auto internal = recordFor(manager, broken);
    ASSERT_TRUE(internal);
    EXPECT_EQ(internal->errorInformation(), "") << "500 itself keeps nothing";
    auto failed = recordFor(manager, refused);
    ASSERT_TRUE(failed) << "transport failures are queued";
    EXPECT_EQ(failed->errorCode(), NQSessionProtocol::errorClass(code));
    // For code -1004 the text reads 错误码:-1004,错误名称:NSURLErrorCannotConnectToHost.
    EXPECT_EQ(failed->errorName(),
        "错误码:" + std::to_string(code) + ",错误名称:" + NQSessionProtocol::errorName(code));
}

// Runs one manager for each sampling reply and compares the flags and shares it ends up with. The
// value 2 leaves only crash collection on, and 0 switches everything off.
TEST_F(PerformanceChannelTest, SamplingReplies)
{
    struct Case {
        const char* name;
        const char* reply;
        bool http;
        int resource, other;
        bool crash, custom, webView;
        int webViewPercent;
        int wifi;
        int hookStarts;
    };
    // The last two rows show the starting values: a manager that gets an unknown sampling value or
    // no JSON keeps its shares at 100 but captures nothing. With 0 or 2 the shares are set to 0.
    // The uploadInWifi value is taken even when the sampling value is unknown.
    const Case cases[] = {
        { "full",
            R"({"sampling":1,"resratio":30,"noresratio":10,"customratio":100,"webviewRatio":50,"uploadInWifi":1,"ip":"0.0.0.0"})",
            true, 30, 10, true, true, true, 50, 1, 1 },
        { "crash only", R"({"sampling":2})", false, 0, 0, true, false, false, 0, 0, 0 },
        { "nothing", R"({"sampling":0})", false, 0, 0, false, false, false, 0, 0, 0 },
        { "unknown", R"({"sampling":7,"uploadInWifi":1})", false, 100, 100, false, false, false, 100, 1, 0 },
        { "not json", "<html>", false, 100, 100, false, false, false, 100, 0, 0 },
    };
    for (const auto& c : cases) {
        auto& manager = startWithSampling(c.reply);
        EXPECT_EQ(manager.isHttpSampling(), c.http) << c.name;
        EXPECT_EQ(manager.ResourceSamplePercent(), c.resource) << c.name;
        EXPECT_EQ(manager.NoResourceSamplePercent(), c.other) << c.name;
        EXPECT_EQ(manager.isCrashSampling(), c.crash) << c.name;
        EXPECT_EQ(manager.isCustomSampling(), c.custom) << c.name;
        EXPECT_EQ(manager.isWebViewSampling(), c.webView) << c.name;
        EXPECT_EQ(manager.webViewPercent(), c.webViewPercent) << c.name;
        EXPECT_EQ(manager.wifiUpload(), c.wifi) << c.name;
        EXPECT_EQ(manager.webViewHookStarts(), c.hookStarts) << c.name;
        // The crash agent starts once whatever the reply says. The sampling decides whether
        // reports are filed, not whether the agent runs.
        EXPECT_EQ(manager.crashAgentStarts(), 1) << c.name;
        EXPECT_EQ(NQSessionProtocol::isEnabled(), c.http) << c.name;
        // The capture switch is shared by the process, so this manager is stopped before the next
        // row starts another one.
        manager.stopPfWatch();
    }
}

TEST_F(PerformanceChannelTest, SamplingDetails)
{
    // The custom share draws once: 1 % takes draws 0 and 1.
    for (std::uint32_t draw : { 1u, 2u }) {
        // The draw is captured by value, because the function stays installed after this turn of
        // the loop has ended and its variable is gone.
        qxPfWatchManager::setSamplingDraw([draw] { return draw; });
        auto& manager = startWithSampling(R"({"sampling":1,"customratio":1})");
        EXPECT_EQ(manager.isCustomSampling(), draw <= 1) << draw;
    }
    auto& info = QXIOSSystemInfo::shareInstance();
    info.setIPaddress("198.51.100.7");
    startWithSampling(R"({"sampling":1,"ip":"0.0.0.0"})");
    EXPECT_EQ(info.IPaddress(), "198.51.100.7");
    startWithSampling(R"({"sampling":1,"ip":"203.0.113.5"})");
    EXPECT_EQ(info.IPaddress(), "203.0.113.5");
    startWithSampling(R"({"sampling":1})");
    EXPECT_EQ(info.IPaddress(), "") << "absent clears";

    auto closed = std::make_unique<qxPfWatchManager>();
    // The switch has to be set before the start, which startWithSampling gives no chance to do, so
    // this manager is set up by hand. It then ignores the ratio of 50 in the reply and keeps 0.
    closed->setPfWebViewWatchOpen(false);
    CollectionRole::setSamplingConfig(collectionSandbox().store(), "", R"({"sampling":1,"webviewRatio":50})");
    closed->setVQXServer(1);
    closed->startPfWatch();
    settle(*closed);
    EXPECT_EQ(closed->webViewPercent(), 0);
    EXPECT_EQ(closed->webViewHookStarts(), 0);
    closed->stopPfWatch();
    // Handing the stopped manager to the fixture keeps it alive until the main loop has drained in
    // TearDown.
    managers_.push_back(std::move(closed));

    // At 8.4 the ratio is still taken from the reply but the hook does not start. The full case of
    // SamplingReplies, at 9.3, starts it once.
    platform::device::Device::current().setSystemVersion("8.4");
    auto& old = startWithSampling(R"({"sampling":1,"webviewRatio":50})");
    EXPECT_EQ(old.webViewPercent(), 50);
    EXPECT_EQ(old.webViewHookStarts(), 0);

    // A failed query with the app's crash switch off clears both crash flags; the agent still starts.
    info.setIsCollectCrash(false);
    sandbox::SandboxServer::Fault drop;
    drop.kind = sandbox::SandboxServer::Fault::Kind::DropConnection;
    collectionSandbox().setFault(HostRole::Collection, CollectionRole::kSamplingPath, drop);
    auto& failed = startWithSampling(R"({"sampling":1})");
    EXPECT_FALSE(failed.CrashSamplePercent());
    EXPECT_FALSE(failed.isCrashSampling());
    EXPECT_FALSE(failed.isHttpSampling());
    EXPECT_EQ(failed.crashAgentStarts(), 1);
    collectionSandbox().clearFaults();
    // The query works again, and sampling 1 would turn crash collection on. The app's own switch
    // is still off and wins over the reply.
    auto& switchedOff = startWithSampling(R"({"sampling":1})");
    EXPECT_FALSE(switchedOff.isCrashSampling());
}

TEST_F(PerformanceChannelTest, UploadsSendNewestBatchesAndRemoveOnlyWhatWasDelivered)
{
    auto& manager = startWithSampling(R"({"sampling":1,"customratio":100})");
    // One upload takes 100 records, so 150 leave a rest that shows which end of the queue is sent
    // first.
    for (int n = 0; n < 150; ++n) {
        auto perf = std::make_shared<Qx_Pf_Perf_Info>();
        perf->setWatchTime("20261217120000000");
        perf->setPerfName("p" + std::to_string(n));
        manager.addWatchRecord(perf);
    }
    settle(manager);
    sandbox::SandboxServer::Fault drop;
    drop.kind = sandbox::SandboxServer::Fault::Kind::DropConnection;
    collectionSandbox().setFault(HostRole::Collection, CollectionRole::kPerfPath, drop);
    manager.uploadBaseInfo();
    settle(manager);
    EXPECT_EQ(manager.dmperfWatchRecordsQueue().size(), 150u) << "nothing leaves on failure";
    collectionSandbox().clearFaults();
    manager.uploadBaseInfo();
    // The first call has already taken a batch and its reply is open, so this one sends nothing. A
    // second request would carry either the same records again or the remaining 50.
    manager.uploadBaseInfo(); // one in flight
    settle(manager);
    // One request is the dropped one and the other the delivered one.
    EXPECT_EQ(collectionRequests(CollectionRole::kPerfPath), 2u);
    auto sent = CollectionRole::lines(collectionSandbox().store(), CollectionRole::kPerfPath, "perf_data");
    ASSERT_EQ(sent.size(), 100u);
    EXPECT_EQ(recordFields(sent.front())[1], "p149") << "newest first";
    // The batch runs from p149 down to p50, which is 100 records, and p49 to p0 stay for the next
    // upload.
    EXPECT_EQ(recordFields(sent.back())[1], "p50");
    EXPECT_EQ(manager.dmperfWatchRecordsQueue().size(), 50u);
    // The stored queue has to shrink along with the one in memory, or a restart would bring
    // delivered records back.
    EXPECT_EQ(QxQueueStore::load<Qx_Pf_Perf_Info>(qxPfWatchManager::kPerfKey)->size(), 50u);

    // Custom values go only while custom sampling is on.
    auto custom = std::make_shared<Qx_Pf_CustomInfo>();
    custom->setWatchTime("20261217120000000");
    custom->setKey("login");
    manager.addWatchRecord(custom);
    settle(manager);
    // The record is already queued at this point. The switch holds back its upload but does not
    // remove it, so it can go as soon as the switch is on again.
    manager.setIsCustomSampling(false);
    manager.uploadCustomInfo();
    settle(manager);
    EXPECT_EQ(collectionRequests(CollectionRole::kCustomPath), 0u);
    manager.setIsCustomSampling(true);
    manager.uploadCustomInfo();
    settle(manager);
    EXPECT_EQ(
        CollectionRole::lines(collectionSandbox().store(), CollectionRole::kCustomPath, "custom_data").size(),
        1u);
    EXPECT_TRUE(manager.dmcustomWatchRecordsQueue().empty());

    // A wrong sign is refused and the records stay.
    CollectionRole::setSalt(collectionSandbox().store(), "Different1");
    manager.addWatchRecord(std::make_shared<Qx_Pf_Perf_Info>());
    settle(manager);
    // The number is read and not written down, because what matters is that the refused upload
    // does not change it.
    std::size_t before = manager.dmperfWatchRecordsQueue().size();
    manager.uploadBaseInfo();
    settle(manager);
    EXPECT_EQ(manager.dmperfWatchRecordsQueue().size(), before);
}

// Covers the crash queue from a stored state through a refused upload to an accepted one. The
// success notification must follow the accepted upload alone, once for the whole batch and not
// once per report.
TEST_F(PerformanceChannelTest, CrashReportsGoThreeNewestAtATimeAndAreAnnouncedOnce)
{
    std::vector<std::shared_ptr<Qx_Pf_CrashInfo>> stored;
    for (int n = 0; n < 7; ++n) {
        auto crash = std::make_shared<Qx_Pf_CrashInfo>();
        crash->setWatchTime("2026121712000000" + std::to_string(n));
        crash->setCrashData(platform::dataFromString("report " + std::to_string(n)));
        stored.insert(stored.begin(), crash); // newest first
    }
    // Saved before the manager is made, as an earlier run of the app would leave it, so the seven
    // reports can only come from the store.
    QxQueueStore::save(qxPfWatchManager::kCrashKey, stored);
    // The observer is added without a queue and so runs on the thread that posts, which need not
    // be this one; hence the atomic counter.
    std::atomic<int> announced { 0 };
    auto& center = platform::NotificationCenter::defaultCenter();
    auto token = center.addObserver(
        "UploadCrashInfoSuccess", nullptr, [&announced](const platform::Notification&) { ++announced; });

    auto& manager = startWithSampling(R"({"sampling":2})");
    ASSERT_TRUE(manager.isCrashSampling());
    ASSERT_EQ(manager.dmcrashWatchRecordsQueue().size(), 7u) << "the queue survives the restart";

    // A refused upload keeps all seven and announces nothing.
    CollectionRole::setSalt(collectionSandbox().store(), "Different1");
    manager.uploadCrashInfo();
    settle(manager);
    EXPECT_EQ(manager.dmcrashWatchRecordsQueue().size(), 7u);
    EXPECT_EQ(announced.load(), 0);

    // The reset brings back the accepted salt and empties the request log, so the count below
    // starts from zero.
    resetCollectionSandbox();
    manager.uploadCrashInfo();
    manager.uploadCrashInfo(); // one in flight
    settle(manager);
    EXPECT_EQ(collectionRequests(CollectionRole::kCrashPath), 1u);
    auto sent = CollectionRole::lines(collectionSandbox().store(), CollectionRole::kCrashPath, "crash_data");
    ASSERT_EQ(sent.size(), 3u);
    // Reports 6, 5 and 4 go in this upload. Numbers 3 to 0 stay, with 3 now in front.
    EXPECT_EQ(recordFields(sent[0])[0], "20261217120000006");
    EXPECT_EQ(recordFields(sent[2])[0], "20261217120000004");
    EXPECT_EQ(recordFields(sent[0])[1], Qx_Pf_Info::base64forData(platform::dataFromString("report 6")));
    EXPECT_EQ(announced.load(), 1);
    auto left = manager.dmcrashWatchRecordsQueue();
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(std::dynamic_pointer_cast<Qx_Pf_CrashInfo>(left.front())->watchTime(), "20261217120000003");
    EXPECT_EQ(QxQueueStore::load<Qx_Pf_CrashInfo>(qxPfWatchManager::kCrashKey)->size(), 4u);
    // The observer refers to a local counter, so it has to be removed before the test returns.
    center.removeObserver(token);
}

TEST_F(PerformanceChannelTest, CrashRecordsAreFiledOnlyWhileCrashesAreCollected)
{
    auto& off = startWithSampling(R"({"sampling":0})");
    ASSERT_FALSE(off.CrashSamplePercent());
    off.addWatchRecord(std::make_shared<Qx_Pf_CrashInfo>());
    settle(off);
    EXPECT_TRUE(off.dmcrashWatchRecordsQueue().empty());
    // Stopped before the second manager starts, so that only one of them files and uploads crash
    // records.
    off.stopPfWatch();

    auto& on = startWithSampling(R"({"sampling":2})");
    sandbox::SandboxServer::Fault drop;
    drop.kind = sandbox::SandboxServer::Fault::Kind::DropConnection;
    // Filing a crash also uploads, and an accepted upload would take three records out at a time.
    // Dropping the connection keeps them in the queue, so its limit can be reached.
    collectionSandbox().setFault(HostRole::Collection, CollectionRole::kCrashPath, drop);
    for (int n = 0; n < 101; ++n) {
        auto crash = std::make_shared<Qx_Pf_CrashInfo>();
        crash->setWatchTime(std::to_string(n));
        on.addWatchRecord(crash);
    }
    settle(on);
    // How many uploads are tried depends on how filing and replies fall together, since one in
    // flight blocks the next. The test therefore asks only for at least one.
    EXPECT_GE(collectionRequests(CollectionRole::kCrashPath), 1u) << "filing starts the crash upload";
    auto queue = on.dmcrashWatchRecordsQueue();
    ASSERT_EQ(queue.size(), 100u) << "the 101st drops the oldest";
    // Records 0 to 100 were filed and 0 was dropped, so the queue runs from 100 in front to 1 at
    // the back.
    EXPECT_EQ(std::dynamic_pointer_cast<Qx_Pf_CrashInfo>(queue.front())->watchTime(), "100");
    EXPECT_EQ(std::dynamic_pointer_cast<Qx_Pf_CrashInfo>(queue.back())->watchTime(), "1");
}

TEST_F(PerformanceChannelTest, AppSessionRecordsAreKeptAcrossARestartAndGoWithTheBaseUpload)
{
    auto& manager = startWithSampling(R"({"sampling":1})");
    // The lambda is called on the spot and only builds the fault, which then acts on later
    // requests to this path.
    collectionSandbox().setFault(HostRole::Collection, CollectionRole::kPerfPath, [] {
        sandbox::SandboxServer::Fault drop;
        drop.kind = sandbox::SandboxServer::Fault::Kind::DropConnection;
        return drop;
    }());
    auto session = std::make_shared<Qx_Pf_ApplicationSessionInfo>();
    session->setWatchTime("20261217120000000");
    session->setAppActiviTime("20261217120000000");
    session->setAppBackgroundTime("20261217120100000");
    session->setCpu_app_avg(20.0f);
    session->setMem_app_avg(1000);
    // Filing a session record starts the base upload by itself. No upload is called in this test,
    // and the fault is what keeps the record in the queue.
    manager.addWatchRecord(session);
    settle(manager);
    ASSERT_EQ(manager.dmappSessionWatchRecordsQueue().size(), 1u) << "a failed upload keeps it";
    manager.stopPfWatch();
    // This manager is never started. It reads the stored queue when it is made, which is enough to
    // show that the record was saved and not just held in memory.
    qxPfWatchManager restarted;
    auto again = restarted.dmappSessionWatchRecordsQueue();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]->description(), session->description());

    collectionSandbox().clearFaults();
    manager.startPfWatch();
    settle(manager);
    // The second record starts the upload that now succeeds and takes the first one along. The
    // newest goes first, so the older record is sent[1].
    manager.addWatchRecord(std::make_shared<Qx_Pf_ApplicationSessionInfo>());
    settle(manager);
    auto sent = CollectionRole::lines(collectionSandbox().store(), CollectionRole::kPerfPath, "run_data");
    ASSERT_EQ(sent.size(), 2u);
    // After the three times come 0.0, the average 20.0, 0 and the average 1000. The two values
    // that were not set are written as zero and not left empty.
    EXPECT_EQ(sent[1], "20261217120000000|20261217120000000|20261217120100000|0.0|20.0|0|1000");
    EXPECT_TRUE(manager.dmappSessionWatchRecordsQueue().empty());
}

TEST_F(PerformanceChannelTest, AnAppSessionRecordHoldsABackgroundTaskUntilItsTimerTheExpiryOrActivation)
{
    // Sampling 0 switches the collecting off, yet a session record is still filed and still opens
    // a background task.
    auto& manager = startWithSampling(R"({"sampling":0})");
    auto& app = platform::ui::Application::shared();
    manager.addWatchRecord(std::make_shared<Qx_Pf_ApplicationSessionInfo>());
    settle(manager);
    long task = manager.backgroundUpdateTask();
    ASSERT_NE(task, 0);
    EXPECT_TRUE(app.hasBackgroundTask(task));
    // Stopping one second short of the limit and then adding that second shows that the task ends
    // at 30 s and not before.
    advance(29);
    runMainUntilIdle();
    EXPECT_TRUE(app.hasBackgroundTask(task));
    advance(1);
    runMainUntilIdle();
    EXPECT_FALSE(app.hasBackgroundTask(task)) << "the 30-second timer ends it";
    EXPECT_EQ(manager.backgroundUpdateTask(), 0);

    // A new record ends the open task first; the expiry handler ends the new one.
    manager.addWatchRecord(std::make_shared<Qx_Pf_ApplicationSessionInfo>());
    settle(manager);
    long first = manager.backgroundUpdateTask();
    // The earlier task is still open here. If it were not ended before its number is replaced,
    // nothing could end it any more.
    manager.addWatchRecord(std::make_shared<Qx_Pf_ApplicationSessionInfo>());
    settle(manager);
    long second = manager.backgroundUpdateTask();
    ASSERT_NE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_FALSE(app.hasBackgroundTask(first));
    EXPECT_TRUE(app.hasBackgroundTask(second));
    // Plays the system taking the time back. The handler has to end the task and also clear the
    // stored number, so the same task is not ended twice.
    app.expireBackgroundTasks();
    EXPECT_FALSE(app.hasBackgroundTask(second));
    EXPECT_EQ(manager.backgroundUpdateTask(), 0);

    // Activation ends it too, and its end timer no longer fires.
    manager.addWatchRecord(std::make_shared<Qx_Pf_ApplicationSessionInfo>());
    settle(manager);
    long third = manager.backgroundUpdateTask();
    ASSERT_NE(third, 0);
    manager.didBecomeActiveCallBack();
    runMainUntilIdle();
    EXPECT_FALSE(app.hasBackgroundTask(third));
    EXPECT_EQ(app.backgroundTaskCount(), 0u);
    // Four session records were filed in this test, one, then two, then one, and none has left the
    // queue.
    EXPECT_EQ(manager.dmappSessionWatchRecordsQueue().size(), 4u);
}

// Sends stored crash reports by the two routes that need no new crash: the timer tick and the move
// to the background. Four reports make both necessary, as an upload takes three at most.
TEST_F(PerformanceChannelTest, TheTickAndTheBackgroundSendWaitingCrashReports)
{
    auto storeCrashes = [](int count) {
        std::vector<std::shared_ptr<Qx_Pf_CrashInfo>> stored;
        for (int n = 0; n < count; ++n) {
            auto crash = std::make_shared<Qx_Pf_CrashInfo>();
            crash->setWatchTime("2026121712000000" + std::to_string(n));
            stored.push_back(crash);
        }
        QxQueueStore::save(qxPfWatchManager::kCrashKey, stored);
    };
    storeCrashes(4);
    auto& manager = startWithSampling(R"({"sampling":2})");
    // Starting the manager loads the reports but does not send them.
    ASSERT_EQ(collectionRequests(CollectionRole::kCrashPath), 0u);
    manager.UploadTimmerStart();
    // The timer is set up on the main loop, so this has to run before the clock is moved;
    // otherwise the 180 seconds would pass with no timer to fire.
    runMainUntilIdle();
    advance(180); // the tick
    settle(manager);
    EXPECT_EQ(collectionRequests(CollectionRole::kCrashPath), 1u);
    EXPECT_EQ(manager.dmcrashWatchRecordsQueue().size(), 1u);

    // Going to the background sends the one report left over and stops the upload timer.
    manager.didEnterBackgroundCallBack();
    settle(manager);
    EXPECT_EQ(collectionRequests(CollectionRole::kCrashPath), 2u);
    EXPECT_TRUE(manager.dmcrashWatchRecordsQueue().empty());
    EXPECT_FALSE(manager.hasUploadTimer());
}

TEST_F(PerformanceChannelTest, QueuesSurviveARestartAndKeepTheNewestFiveHundred)
{
    auto& manager = startWithSampling(R"({"sampling":0})");
    for (int n = 0; n < 501; ++n) {
        auto record = std::make_shared<Qx_Pf_HttpInvokeInfo>();
        record->setUrl("https://m.wallet.invalid/" + std::to_string(n));
        // The record is added directly and not through the capture, so it is filed although HTTP
        // sampling is off. A limit of 500 then drops number 0, the oldest of the 501.
        manager.addWatchRecord(record);
    }
    settle(manager);
    auto queue = manager.dmurlWatchRecordsQueue();
    ASSERT_EQ(queue.size(), 500u);
    EXPECT_EQ(std::dynamic_pointer_cast<Qx_Pf_HttpInvokeInfo>(queue.front())->url(),
        "https://m.wallet.invalid/500");
    EXPECT_EQ(
        std::dynamic_pointer_cast<Qx_Pf_HttpInvokeInfo>(queue.back())->url(), "https://m.wallet.invalid/1");
    manager.stopPfWatch();
    qxPfWatchManager restarted;
    auto again = restarted.dmurlWatchRecordsQueue();
    ASSERT_EQ(again.size(), 500u);
    // Comparing the lines one by one shows that the order survives as well as the number.
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i]->description(), queue[i]->description());
    // The keys are exactly these.
    for (const char* key : { "DmsaveHttpInvokeInfo" })
        EXPECT_TRUE(platform::UserDefaults::standard().objectForKey(key).isData()) << key;
}

TEST_F(PerformanceChannelTest, TheTimerIsOneAndReArms)
{
    auto& manager = startWithSampling(R"({"sampling":1})");
    manager.UploadTimmerStart();
    // A second start while a timer is running must not add another one.
    manager.UploadTimmerStart();
    runMainUntilIdle();
    EXPECT_TRUE(manager.hasUploadTimer());
    manager.addWatchRecord(std::make_shared<Qx_Pf_Perf_Info>());
    settle(manager);
    advance(180);
    settle(manager);
    EXPECT_EQ(collectionRequests(CollectionRole::kPerfPath), 1u) << "one timer, one tick";
    // The tick arms the timer again, so uploads go on every 180 seconds until the app goes to the
    // background.
    EXPECT_TRUE(manager.hasUploadTimer());
    manager.didEnterBackgroundCallBack();
    runMainUntilIdle();
    EXPECT_FALSE(manager.hasUploadTimer());
    // Activation is what brings the timer back after the background has stopped it.
    manager.didBecomeActiveCallBack();
    runMainUntilIdle();
    EXPECT_TRUE(manager.hasUploadTimer());
}

TEST(Qx_Pf_RecordsTest, HttpInvokeLineAndArchive)
{
    Qx_Pf_HttpInvokeInfo fresh;
    std::string line = fresh.description();
    EXPECT_EQ(std::count(line.begin(), line.end(), '|'), 11);
    // Twelve fields are split by eleven bars. A new record has a space in the first field and 0 in
    // the tenth; the other ten are empty but keep their places.
    EXPECT_EQ(line, " |||||||||0||");
    fresh.setJLStartTime("1");
    fresh.setTracerouteValue("trace");
    platform::Value::Dictionary coder;
    fresh.encodeWithCoder(coder);
    // Just two values were set by hand, so the 31 keys show that unset fields are archived too.
    EXPECT_EQ(coder.size(), 31u);
    // The Decoding tag makes a record to be filled by initWithCoder.
    Qx_Pf_HttpInvokeInfo back { Qx_Pf_Info::Decoding {} };
    back.initWithCoder(coder);
    EXPECT_EQ(back.JLStartTime(), "1");
    EXPECT_EQ(back.tracerouteValue(), "trace");
    // The time is normally archived as text. With a date in its place the decoded record gives an
    // empty line.
    coder.set("watchTime", platform::Value(platform::Date::now()));
    Qx_Pf_HttpInvokeInfo dated { Qx_Pf_Info::Decoding {} };
    dated.initWithCoder(coder);
    EXPECT_EQ(dated.description(), "");
}

} // namespace

namespace {

// The time is fixed, so two records with the same key give the same line and the tests can build
// the expected text from a fresh record.
std::shared_ptr<KVWebViewPageTimingDTO> pageTiming(const std::string& key)
{
    auto record = std::make_shared<KVWebViewPageTimingDTO>();
    record->watchTime = "20261217120000000";
    record->webViewKey = key;
    return record;
}

TEST(KVWebViewRecordsTest, LinesOfTheWebViewRecords)
{
    KVWebViewPageTimingDTO fresh;
    // After the mark come four empty fields, followed by the 22 timings, which are zero in a new
    // record.
    std::string expected = "wv_pageTiming_data#!#|||";
    for (int i = 0; i < 22; ++i)
        expected += "|0";
    EXPECT_EQ(fresh.description(), expected);

    KVWebViewAjaxRequestDTO ajax;
    ajax.watchTime = "T";
    ajax.httpStatusCode = 404;
    ajax.responseDataSize = 7;
    EXPECT_EQ(ajax.description(), "wv_ajax_data#!#T||||||0|0|0|404|7");

    auto timing = pageTiming("k");
    // Index 21 is the last of the 22 timings, so the round trip has to cover the whole array.
    timing->timings[21] = 1234;
    platform::Value::Dictionary coder;
    timing->encodeWithCoder(coder);
    EXPECT_FALSE(coder.get("createTime").isDate()) << "the page timing keeps only its own keys";
    KVWebViewPageTimingDTO back { Qx_Pf_Info::Decoding {} };
    back.initWithCoder(coder);
    EXPECT_EQ(back.description(), timing->description());
}

// Web view lines are stored differently from other records: a queue entry holds up to 20 pages,
// and the lines of one page are joined into a single value. The test fills an entry, overflows it
// by one page and then adds a line during an upload.
TEST_F(PerformanceChannelTest, WebViewLinesAreGroupedByPageAndUploadedJoined)
{
    auto& manager = startWithSampling(R"({"sampling":1,"webviewRatio":100})");
    for (int i = 0; i < 3; ++i)
        manager.addWatchRecord(pageTiming("page-a"));
    // A record without a page key cannot be put into a group. It is logged and left out, so the
    // queue still has one entry with one page.
    auto noKey = std::make_shared<KVWebViewAjaxRequestDTO>();
    manager.addWatchRecord(noKey);
    settle(manager);
    EXPECT_TRUE(logged("KVWebViewAjaxRequestDTO_appKey ="));
    auto queue = manager.dmWebViewDataWatchRecordsQueue();
    ASSERT_EQ(queue.size(), 1u);
    auto entry = std::dynamic_pointer_cast<KVWebViewSaveDataStruct>(queue.front());
    ASSERT_EQ(entry->WebViewCombinationDictionary.size(), 1u);
    std::string line = pageTiming("page-a")->description();
    EXPECT_EQ(entry->WebViewCombinationDictionary[0].second, line + "$^$" + line + "$^$" + line);

    // page-a and page-1 to page-19 make 20 pages and fill the first entry, so page-20 opens the
    // second, which becomes the front.
    for (int i = 1; i < 21; ++i)
        manager.addWatchRecord(pageTiming("page-" + std::to_string(i)));
    settle(manager);
    queue = manager.dmWebViewDataWatchRecordsQueue();
    ASSERT_EQ(queue.size(), 2u) << "the 21st page starts a new entry";
    EXPECT_EQ(std::dynamic_pointer_cast<KVWebViewSaveDataStruct>(queue.front())
                  ->WebViewCombinationDictionary.size(),
        1u);

    manager.uploadWebViewInformation();
    manager.waitUntilFiled(); // the batch is on its way
    manager.addWatchRecord(pageTiming("page-20")); // grows the newest entry meanwhile
    settle(manager);
    auto lines
        = CollectionRole::lines(collectionSandbox().store(), CollectionRole::kWebViewPath, "wv_webview_data");
    // All 21 pages went in one upload, 20 from the full entry and one from the new one.
    EXPECT_EQ(lines.size(), 21u) << "one value per page, joined by #@#";
    queue = manager.dmWebViewDataWatchRecordsQueue();
    ASSERT_EQ(queue.size(), 1u);
    auto kept = std::dynamic_pointer_cast<KVWebViewSaveDataStruct>(queue.front());
    // The batch held one line of page-20 and another was joined to it meanwhile. Only the sent
    // part is removed, so the entry stays with just the later line.
    ASSERT_EQ(kept->WebViewCombinationDictionary.size(), 1u);
    EXPECT_EQ(kept->WebViewCombinationDictionary[0].second, pageTiming("page-20")->description());
}

} // namespace

namespace {

// The handler has to file the running app use before it returns, because the process may not live
// long enough for queued work. The cases are no use in progress, a call from another thread, a
// call on the serial queue itself, and a queue that is blocked.
TEST_F(PerformanceChannelTest, AnUncaughtExceptionFilesTheAppUseSynchronouslyWithoutDeadlock)
{
    auto& manager = startWithSampling(R"({"sampling":0})");
    // The app use goes into a combined record, which the system record opens.
    manager.addWatchRecord(std::make_shared<Qx_IOS_SystemInfo>());
    settle(manager);
    EXPECT_FALSE(manager.handleUncaughtException()) << "no app use in progress";

    // Activation begins an app use. The handler ends it, so the next case has to activate again to
    // have something to file.
    manager.didBecomeActiveCallBack();
    EXPECT_TRUE(manager.handleUncaughtException());
    // Filed and stored before it returned.
    auto stored = QxQueueStore::load<Qx_IOS_CombinationAllInfoToString>(qxPfWatchManager::kCombinationKey);
    ASSERT_TRUE(stored);
    ASSERT_FALSE(stored->empty());
    auto uses = stored->front()->combinationDictionary().list("UseKey");
    ASSERT_TRUE(uses);
    EXPECT_EQ(uses->size(), 1u);

    // On the serial queue itself it files in place instead of waiting for itself.
    manager.didBecomeActiveCallBack();
    bool filed = false;
    // Waiting here for the serial queue would mean waiting for the very block that is running, so
    // the handler must notice where it is and file directly.
    manager.serialQueue()->async([&] { filed = manager.handleUncaughtException(); });
    manager.waitUntilFiled();
    EXPECT_TRUE(filed);
    // Both uses are in the same combined record, since filing adds to the newest one and does not
    // open another.
    EXPECT_EQ(manager.dmVQXCombinationAllInfoWatchRecordsQueue()
                  .front()
                  ->combinationDictionary()
                  .list("UseKey")
                  ->size(),
        2u);

    // A queue that never comes free bounds the wait.
    manager.didBecomeActiveCallBack();
    BlockedQueue blocked(*manager.serialQueue());
    // The queue is held, so the handler gives up after 0.05 s and returns false instead of hanging
    // the exiting process.
    EXPECT_FALSE(manager.handleUncaughtException(0.05));
    // The queue must be free before settle, which itself waits for the queue.
    blocked.release();
    settle(manager);
    EXPECT_FALSE(blocked.timedOut());
}

} // namespace

namespace {

// With uploadInWifi set to 1, the state of the network decides what is sent. The test files one
// performance and one custom record and follows them through a tick, the background and an
// activation on cellular, then the background on Wi-Fi.
TEST_F(PerformanceChannelTest, OnCellularWithTheWifiRuleOnlyTheBaseUploadRunsAndTheTimerWaits)
{
    auto& manager = startWithSampling(R"({"sampling":1,"customratio":100,"uploadInWifi":1})");
    ASSERT_EQ(manager.wifiUpload(), 1);
    // The network state comes from two sources: the WWAN flag says cellular, and the radio
    // technology set below makes it 4G.
    QXIOSNetworkDetect::setFlagsSource([] {
        return std::optional<std::uint32_t>(QXIOSNetworkDetect::kReachable
            | QXIOSNetworkDetect::kTransientConnection | QXIOSNetworkDetect::kIsWWAN);
    });
    platform::device::Telephony::shared().setCurrentRadioAccessTechnology(
        platform::device::RadioAccessTechnologyLTE);
    ASSERT_EQ(QXIOSSystemInfo::shareInstance().NetStatus(), "4G");
    manager.addWatchRecord(std::make_shared<Qx_Pf_Perf_Info>());
    auto custom = std::make_shared<Qx_Pf_CustomInfo>();
    custom->setWatchTime("20261217120000000");
    manager.addWatchRecord(custom);
    settle(manager);

    // The timer is already running here without a call to UploadTimmerStart.
    advance(180); // the tick
    settle(manager);
    EXPECT_EQ(collectionRequests(CollectionRole::kPerfPath), 1u);
    // The custom record waits in the queue while the performance record goes. Going to the
    // background on cellular does not send it either.
    EXPECT_EQ(collectionRequests(CollectionRole::kCustomPath), 0u);
    EXPECT_FALSE(manager.hasUploadTimer()) << "no re-arm before the next activation";
    manager.didEnterBackgroundCallBack();
    settle(manager);
    EXPECT_EQ(collectionRequests(CollectionRole::kCustomPath), 0u);
    // Without this the timer would stay off, since on cellular the tick did not arm it again.
    manager.didBecomeActiveCallBack();
    runMainUntilIdle();
    EXPECT_TRUE(manager.hasUploadTimer());

    // On Wi-Fi the background sends the rest and stops the timer.
    QXIOSNetworkDetect::setFlagsSource(
        [] { return std::optional<std::uint32_t>(QXIOSNetworkDetect::kReachable); });
    platform::device::Telephony::shared().setCurrentRadioAccessTechnology(std::nullopt);
    ASSERT_EQ(QXIOSSystemInfo::shareInstance().NetStatus(), "wifi");
    manager.didEnterBackgroundCallBack();
    settle(manager);
    EXPECT_EQ(collectionRequests(CollectionRole::kCustomPath), 1u);
    EXPECT_FALSE(manager.hasUploadTimer());
    QXIOSNetworkDetect::setFlagsSource(nullptr);
}

} // namespace
