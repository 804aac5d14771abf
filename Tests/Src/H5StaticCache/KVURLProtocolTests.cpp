#include "StaticCacheTestSupport.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/URLResponse.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URLProtocol.h"
#include "Platform/UI/WebView/WebView.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Src/H5StaticCache/KVURLProtocol.h"

#include <gtest/gtest.h>

namespace statictest {
namespace {

using platform::Value;
using platform::net::URL;
using platform::net::URLRequest;

// A 1 x 1 lossless WebP picture.
platform::Data urlProtocolTinyWebP()
{
    const unsigned char bytes[] = { 'R', 'I', 'F', 'F', 0x1a, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'L',
        0x0d, 0, 0, 0, 0x2f, 0, 0, 0, 0x10, 0x07, 0x10, 0x11, 0x11, 0x88, 0x88, 0xfe, 0x07, 0x00 };
    return platform::Data(bytes, bytes + sizeof bytes);
}

URLRequest urlProtocolRequest(
    const std::string& address, const std::string& agent, const std::string& referer = {})
{
    URLRequest request(*URL::parse(address));
    if (!agent.empty())
        request.setValueForHTTPHeaderField(agent, "User-Agent");
    if (!referer.empty())
        request.setValueForHTTPHeaderField(referer, "Referer");
    return request;
}

class WebViewFinishCounter : public platform::ui::WebViewDelegate {
public:
    int done = 0;
    void webViewDidFinishLoad(platform::ui::WebView&) override { done++; }
    void didFailLoadWithError(platform::ui::WebView&, const platform::net::URLError&) override { done++; }
};

class KVURLProtocolTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        server().removeHandlers();
        server().clearLog();
        KVURLProtocol::load();
        page_ = server().baseURL(sandbox::HostRole::ContentHost) + "/pkg/index.html";
        std::string logo = server().baseURL(sandbox::HostRole::ContentHost) + "/pkg/logo.png";
        std::string script = server().baseURL(sandbox::HostRole::ContentHost) + "/pkg/app.js";
        addFile("home", KVURLProtocol::fileKeyOf(page_),
            "<title>Packaged</title><img src=\"logo.png\"><script src=\"app.js\"></script>"
            "<img src=\"remote.png\"><script>var fromPackage = typeof packaged;</script>");
        addFile("home", KVURLProtocol::fileKeyOf(script), "var packaged = 1;");
        platform::Data webp = urlProtocolTinyWebP();
        addFile("1", KVURLProtocol::fileKeyOf(logo), std::string(webp.begin(), webp.end()));
        Value list = Value::array({ Value::dictionary({ { "resourceUrl", Value(page_) } }) });
        Value index = Value::array({
            Value::dictionary({ { "sourceId", "home" }, { "maxversion", "1" }, { "urlList", list },
                { "localVersion", "1" } }),
            Value::dictionary({ { "sourceId", "1" }, { "maxversion", "1" }, { "urlList", Value::array() },
                { "localVersion", "1" } }),
        });
        ASSERT_TRUE(KVCacheFileManager::saveFileWithData(
            platform::dataFromString(index.toJSON()), "resourceInfo.json", KVCacheFileManager::rootPath()));
        KVH5CacheDataHelper::sharedInstance().reload();
    }
    void TearDown() override
    {
        KVH5CacheDataHelper::sharedInstance().reload();
        PlatformTest::TearDown();
    }
    static void addFile(const std::string& sourceId, const std::string& name, const std::string& content)
    {
        ASSERT_TRUE(KVCacheFileManager::saveFileWithData(
            platform::dataFromString(content), name, KVCacheFileManager::rootPath() + "/" + sourceId));
    }
    std::string page_;
};

const char* const kUrlProtocolAgent
    = "Mozilla/5.0 (iPhone; CPU iPhone OS 9_3 like Mac OS X) Mobile; KVPlumora/1.0";

TEST_F(KVURLProtocolTest, AcceptsOnlyUnmarkedWebViewRequestsOfAPackagedPage)
{
    std::string base = server().baseURL(sandbox::HostRole::ContentHost);
    EXPECT_TRUE(KVURLProtocol::canInitWithRequest(urlProtocolRequest(page_, kUrlProtocolAgent)));
    EXPECT_TRUE(
        KVURLProtocol::canInitWithRequest(urlProtocolRequest(base + "/any.css", kUrlProtocolAgent, page_)))
        << "a resource of the page by its Referer";
    EXPECT_FALSE(KVURLProtocol::canInitWithRequest(urlProtocolRequest(page_ + "?q=1", kUrlProtocolAgent)))
        << "with a query the page key is the (absent) Referer";
    EXPECT_FALSE(KVURLProtocol::canInitWithRequest(urlProtocolRequest(base + "/any.css", kUrlProtocolAgent)));
    EXPECT_FALSE(KVURLProtocol::canInitWithRequest(urlProtocolRequest(page_, "KVPlumora/1.0 (client)")));
    EXPECT_FALSE(KVURLProtocol::canInitWithRequest(urlProtocolRequest(page_, "Mozilla/5.0 (X11; Linux)")));
    EXPECT_FALSE(KVURLProtocol::canInitWithRequest(urlProtocolRequest(page_, "")));
    auto marked = urlProtocolRequest(page_, kUrlProtocolAgent);
    platform::net::URLProtocol::setProperty(
        KVURLProtocol::kHandledKey, Value(KVURLProtocol::kHandledValue), marked);
    EXPECT_FALSE(KVURLProtocol::canInitWithRequest(marked));
    EXPECT_FALSE(KVURLProtocol::canInitWithRequest(
        urlProtocolRequest("ftp://127.0.0.1/pkg/index.html", kUrlProtocolAgent)));
}

// The web engine sends its own agent, the one registered for the web views (with a blank before the
// app's token where the registered text has "; "): its requests are a web view's too, other desktop
// agents are not.
TEST_F(KVURLProtocolTest, TheRegisteredWebViewAgentOfTheEngineIsAWebViewsToo)
{
    const std::string engine = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)";
    platform::UserDefaults::standard().registerDefaults(
        { { "UserAgent", Value(engine + "; KVPlumora/1.0") } });
    struct AgentCase {
        std::string agent;
        bool taken;
    };
    const std::vector<AgentCase> cases {
        { engine + "; KVPlumora/1.0", true },
        { engine + " KVPlumora/1.0", true },
        { engine, false },
        { engine + " KVPlumora/2.0", false },
        { "Mozilla/5.0 (X11; Linux)", false },
        { kUrlProtocolAgent, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVURLProtocol::canInitWithRequest(urlProtocolRequest(page_, c.agent)), c.taken) << c.agent;
    platform::UserDefaults::standard().registerDefaults({ { "UserAgent", Value(kUrlProtocolAgent) } });
}

TEST_F(KVURLProtocolTest, KeysExtensionsAndMimeTypes)
{
    struct MimeCase {
        const char* address;
        const char* mime;
    };
    const MimeCase mimes[] = { { "http://h/a.html", "text/html" }, { "http://h/a.htmlx", "text/html" },
        { "http://h/a.css?v=1", "text/css" }, { "http://h/a.js", "application/x-javascript" },
        { "http://h/a.jsp", "application/x-javascript" }, { "http://h/a.json", "application/x-javascript" },
        { "http://h/a.png", "application/octet-stream" }, { "http://h/a", "application/octet-stream" } };
    for (const auto& c : mimes)
        EXPECT_EQ(KVURLProtocol::mimeTypeForPath(c.address), c.mime) << c.address;
    EXPECT_EQ(KVURLProtocol::pathExtensionOf("http://h/p/a.PNG?v=2"), "png?v=2");
    EXPECT_EQ(KVURLProtocol::fileKeyOf("http://h/a.png"), URLEncoding("http://h/a.png?from=mobile"));
    EXPECT_EQ(KVURLProtocol::fileKeyOf("http://h/a.png?v=2"), URLEncoding("http://h/a.png?v=2&from=mobile"));
    EXPECT_EQ(
        KVURLProtocol::fileKeyOf("http://h/a.jpg?from=mobile"), URLEncoding("http://h/a.jpg?from=mobile"));
    EXPECT_EQ(KVURLProtocol::fileKeyOf("http://h/a.css"), "http%3A%2F%2Fh%2Fa.css");
    EXPECT_EQ(KVURLProtocol::fileKeyOf("http://h/a%20b.css"), "http%3A%2F%2Fh%2Fa%2520b.css")
        << "escapes already present are escaped again";
    for (const char* unsafe : { "", ".", "..", "a/b", "..\\x" })
        EXPECT_FALSE(KVURLProtocol::isPlainName(unsafe)) << unsafe;
    EXPECT_TRUE(KVURLProtocol::isPlainName("http%3A%2F%2Fh%2Fa.css"));
}

TEST_F(KVURLProtocolTest, AWebViewPageComesFromItsPackageAndTheCommonOneElseTheNetwork)
{
    auto image = platform::gfx::Image::imageWithData(urlProtocolTinyWebP());
    ASSERT_TRUE(image) << "the fixture is a WebP picture";
    std::string remoteAgent;
    Value remoteMarker;
    server().handle(sandbox::HostRole::ContentHost, "GET", "/pkg/remote.png",
        [&](const sandbox::SandboxRequest& request) {
            remoteAgent = request.header("User-Agent");
            return sandbox::SandboxReply::text("remote", "image/png");
        });
    std::vector<std::string> answered;
    platform::UserDefaults::standard().registerDefaults({ { "UserAgent", Value(kUrlProtocolAgent) } });
    auto webView = platform::ui::WebView::create({ { 0, 0 }, { 320, 480 } });
    auto counter = std::make_shared<WebViewFinishCounter>();
    webView->setDelegate(counter);
    webView->loadRequest(URLRequest(*URL::parse(page_)));
    ASSERT_TRUE(runMainUntil([&] { return counter->done > 0; }));
    EXPECT_EQ(webView->title(), "Packaged");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("fromPackage"), "number");
    EXPECT_TRUE(server().receivedRequests(sandbox::HostRole::ContentHost, "/pkg/index.html").empty());
    EXPECT_TRUE(server().receivedRequests(sandbox::HostRole::ContentHost, "/pkg/app.js").empty());
    EXPECT_TRUE(server().receivedRequests(sandbox::HostRole::ContentHost, "/pkg/logo.png").empty());
    EXPECT_EQ(server().receivedRequests(sandbox::HostRole::ContentHost, "/pkg/remote.png").size(), 1u)
        << "a file in no package goes to the network once";
    EXPECT_EQ(remoteAgent, kUrlProtocolAgent);
}

TEST_F(KVURLProtocolTest, AForwardedRedirectGoesBackToTheLoadingChainOnly)
{
    std::string base = server().baseURL(sandbox::HostRole::ContentHost);
    server().handle(
        sandbox::HostRole::ContentHost, "GET", "/pkg/moved.css", [&](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::redirect(base + "/pkg/new.css");
        });
    server().handle(sandbox::HostRole::ContentHost, "GET", "/pkg/new.css",
        [](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::text("b{}", "text/css"); });
    auto session = platform::net::URLSession::create(
        platform::net::URLSessionConfiguration::defaultSessionConfiguration());
    platform::Data body;
    bool done = false;
    auto task = session->dataTask(urlProtocolRequest(base + "/pkg/moved.css", kUrlProtocolAgent, page_),
        [&](const platform::Data& data, const std::shared_ptr<const platform::net::URLResponse>&,
            const platform::net::URLError* error) {
            EXPECT_EQ(error, nullptr);
            body = data;
            done = true;
        });
    task->resume();
    ASSERT_TRUE(runMainUntil([&] { return done; }));
    runMainUntilIdle();
    EXPECT_EQ(std::string(body.begin(), body.end()), "b{}");
    EXPECT_EQ(server().receivedRequests(sandbox::HostRole::ContentHost, "/pkg/moved.css").size(), 1u);
    EXPECT_EQ(server().receivedRequests(sandbox::HostRole::ContentHost, "/pkg/new.css").size(), 1u)
        << "the redirect is followed once, by the loading chain, not also by the loader's session";
    session->invalidateAndCancel();
}

TEST_F(KVURLProtocolTest, APackagedWebPIsAnsweredAsJPEG)
{
    std::string logo = server().baseURL(sandbox::HostRole::ContentHost) + "/pkg/logo.png";
    auto session = platform::net::URLSession::create(
        platform::net::URLSessionConfiguration::defaultSessionConfiguration());
    platform::Data body;
    std::string mime;
    bool done = false;
    auto task = session->dataTask(urlProtocolRequest(logo, kUrlProtocolAgent, page_),
        [&](const platform::Data& data, const std::shared_ptr<const platform::net::URLResponse>& response,
            const platform::net::URLError* error) {
            EXPECT_EQ(error, nullptr);
            body = data;
            mime = response ? response->mimeType() : "";
            done = true;
        });
    task->resume();
    ASSERT_TRUE(runMainUntil([&] { return done; }));
    EXPECT_EQ(mime, "application/octet-stream");
    EXPECT_EQ(platform::gfx::Image::formatOfData(body), platform::gfx::ImageFormat::JPEG);
    EXPECT_TRUE(server().receivedRequests(sandbox::HostRole::ContentHost, "/pkg/logo.png").empty());

    // WebP bytes that do not decode are answered as they are.
    std::string broken = server().baseURL(sandbox::HostRole::ContentHost) + "/pkg/broken.jpg";
    const std::string brokenBytes = std::string("RIFF\x10\0\0\0WEBPVP8 ", 16) + "garbage";
    addFile("1", KVURLProtocol::fileKeyOf(broken), brokenBytes);
    KVH5CacheDataHelper::sharedInstance().reload();
    done = false;
    auto second = session->dataTask(urlProtocolRequest(broken, kUrlProtocolAgent, page_),
        [&](const platform::Data& data, const std::shared_ptr<const platform::net::URLResponse>&,
            const platform::net::URLError*) {
            body = data;
            done = true;
        });
    second->resume();
    ASSERT_TRUE(runMainUntil([&] { return done; }));
    EXPECT_EQ(std::string(body.begin(), body.end()), brokenBytes);
    EXPECT_TRUE(server().receivedRequests(sandbox::HostRole::ContentHost, "/pkg/broken.jpg").empty());
    session->invalidateAndCancel();
}

} // namespace
} // namespace statictest

namespace statictest {
namespace {

class KVURLProtocolSwitchTest : public StaticCacheTest { };

TEST_F(KVURLProtocolSwitchTest, AClosedHtmlCacheUnregistersTheClassAnOpenOneKeepsIt)
{
    auto registered = [] {
        auto classes = platform::net::URLProtocol::registeredClasses();
        return std::any_of(classes.begin(), classes.end(),
            [](const auto& protocolClass) { return protocolClass->name() == KVURLProtocol::kClassName; });
    };
    KVURLProtocol::load();
    setCacheSwitch("open");
    KVStaticDownloadManager::beginCacheServiceWithVersion("test");
    advance(5.5);
    settle();
    EXPECT_TRUE(registered());
    setCacheSwitch("close");
    KVStaticDownloadManager::beginCacheServiceWithVersion("test");
    advance(4);
    EXPECT_TRUE(registered()) << "the switch is read 5 s after the call";
    advance(1.5);
    EXPECT_FALSE(registered());
    KVURLProtocol::load();
}

} // namespace
} // namespace statictest
