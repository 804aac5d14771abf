// One web page with 200 resources (style sheets, scripts and pictures) loaded by the platform web view:
// answered from its web-page package through KVURLProtocol, against the same page and files served by
// the in-process sandbox over loopback HTTP, in one run. Then bridge round trips (a page call, the
// native handler, its answer evaluated back in the page) against plain evaluations of a page function
// from native code. The ratio lines: network time over package time (above 1: the package is faster),
// and a bridge round trip's time over an evaluation's.
// With a display (or Xvfb), the same over the web engine (WebKitGTK), whose pages run in processes of
// their own: the page from the sandbox over loopback, bridge round trips, and evaluations of a constant
// each awaited through its completion, and the packaged page, whose requests reach the URL-protocol
// chain through the process's loopback proxy; and one damaged frame of an animated page copied out of
// the engine into the view's image, against a raw cairo copy of a surface of the same size.
#include "../Common/RunTimesReporter.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URLError.h"
#include "Platform/UI/WebView/Bridge/WebViewJavascriptBridge.h"
#include "Platform/UI/WebView/EngineWebView.h"
#include "Platform/UI/WebView/WebEngine.h"
#include "Platform/UI/WebView/WebView.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Src/H5StaticCache/KVCacheFileManager.h"
#include "Src/H5StaticCache/KVH5CacheDataHelper.h"
#include "Src/H5StaticCache/KVURLProtocol.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr int kResources = 200;
constexpr int kRoundTrips = 200;

std::string webBenchResource(int i)
{
    static const char* kinds[] = { ".css", ".js", ".png" };
    return "r" + std::to_string(i) + kinds[i % 3];
}

std::string webBenchBody(int i)
{
    std::string body = "/* resource " + std::to_string(i) + " */\n";
    while (body.size() < 2048)
        body += i % 3 == 1 ? "var v" + std::to_string(body.size()) + " = 1;\n"
                           : ".c" + std::to_string(body.size()) + "{}\n";
    return body;
}

std::string webBenchPage()
{
    std::string html = "<html><head><title>Bench</title>";
    for (int i = 0; i < kResources; ++i) {
        std::string name = webBenchResource(i);
        if (i % 3 == 0)
            html += "<link rel=\"stylesheet\" href=\"" + name + "\">";
        else if (i % 3 == 1)
            html += "<script src=\"" + name + "\"></script>";
        else
            html += "<img src=\"" + name + "\">";
    }
    return html + "</head><body><p>bench</p></body></html>";
}

struct WebBenchWorld {
    std::string home;
    std::unique_ptr<sandbox::SandboxServer> server;
    std::string packaged;
    std::string network;
};

WebBenchWorld& webBenchWorld()
{
    static WebBenchWorld world = [] {
        WebBenchWorld made;
        made.home = (fs::temp_directory_path() / ("webview-bench-" + std::to_string(::getpid()))).string();
        fs::create_directories(made.home + "/Library/Caches");
        fs::create_directories(made.home + "/Documents");
        fs::create_directories(made.home + "/Library/Preferences");
        platform::Home::setRoot(made.home);
        sandbox::SandboxServer::Options options;
        options.https = false;
        options.workerThreads = 8;
        made.server = std::make_unique<sandbox::SandboxServer>(options);
        if (!made.server->start())
            std::abort();
        std::string base = made.server->baseURL(sandbox::HostRole::ContentHost);
        made.packaged = base + "/pkg/index.html";
        made.network = base + "/net/index.html";
        std::string page = webBenchPage();
        made.server->handle(
            sandbox::HostRole::ContentHost, "GET", "/net/*", [page](const sandbox::SandboxRequest& request) {
                if (request.path == "/net/index.html")
                    return sandbox::SandboxReply::text(page, "text/html");
                std::string name = request.path.substr(5);
                int i = std::atoi(name.c_str() + 1);
                return sandbox::SandboxReply::text(webBenchBody(i), "application/octet-stream");
            });
        // The package: the page and every resource under its file key.
        std::string folder = KVCacheFileManager::rootPath() + "/bench";
        KVCacheFileManager::saveFileWithData(
            platform::dataFromString(page), KVURLProtocol::fileKeyOf(made.packaged), folder);
        for (int i = 0; i < kResources; ++i)
            KVCacheFileManager::saveFileWithData(platform::dataFromString(webBenchBody(i)),
                KVURLProtocol::fileKeyOf(base + "/pkg/" + webBenchResource(i)), folder);
        platform::Value index = platform::Value::array({ platform::Value::dictionary(
            { { "sourceId", "bench" }, { "maxversion", "1" }, { "localVersion", "1" },
                { "urlList",
                    platform::Value::array(
                        { platform::Value::dictionary({ { "resourceUrl", made.packaged } }) }) } }) });
        KVCacheFileManager::saveFileWithData(
            platform::dataFromString(index.toJSON()), "resourceInfo.json", KVCacheFileManager::rootPath());
        KVH5CacheDataHelper::sharedInstance().reload();
        KVURLProtocol::load();
        platform::UserDefaults::standard().registerDefaults({ { "UserAgent",
            platform::Value(platform::ui::WebView::platformUserAgent() + "; KVPlumora/1.0") } });
        return made;
    }();
    return world;
}

class WebBenchDelegate : public platform::ui::WebViewDelegate {
public:
    int finished = 0;
    // Rounds of bridge round trips the page reported complete.
    int answered = 0;
    void webViewDidFinishLoad(platform::ui::WebView&) override { finished++; }
    void didFailLoadWithError(platform::ui::WebView&, const platform::net::URLError&) override { finished++; }
};

// The view of the kind a benchmark measures: the text kind, or the engine's (nullptr without one).
std::shared_ptr<platform::ui::WebView> webBenchView(bool engine)
{
    return engine ? platform::ui::web_engine::create({ { 0, 0 }, { 320, 480 } })
                  : platform::ui::WebView::create({ { 0, 0 }, { 320, 480 } });
}

void webBenchLoad(benchmark::State& state, const std::string& address, bool engine = false)
{
    auto& world = webBenchWorld();
    auto view = webBenchView(engine);
    if (!view) {
        state.SkipWithError("no web engine here");
        return;
    }
    auto delegate = std::make_shared<WebBenchDelegate>();
    view->setDelegate(delegate);
    for (auto _ : state) {
        int before = delegate->finished;
        view->loadRequest(platform::net::URLRequest(*platform::net::URL::parse(address)));
        platform::RunLoop::main().runUntil([&] { return delegate->finished > before; }, 60.0);
    }
    if (view->title() != "Bench")
        state.SkipWithError("the page did not load");
    state.SetItemsProcessed(state.iterations() * (kResources + 1));
    (void)world;
}

void BM_PackagedPage(benchmark::State& state)
{
    webBenchLoad(state, webBenchWorld().packaged);
    if (!webBenchWorld().server->receivedRequests(sandbox::HostRole::ContentHost, "/pkg/index.html").empty())
        state.SkipWithError("the packaged page went to the network");
}
BENCHMARK(BM_PackagedPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NetworkPage(benchmark::State& state)
{
    webBenchLoad(state, webBenchWorld().network);
}
BENCHMARK(BM_NetworkPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EnginePackagedPage(benchmark::State& state)
{
    webBenchWorld().server->clearLog();
    webBenchLoad(state, webBenchWorld().packaged, true);
    if (!webBenchWorld().server->receivedRequests(sandbox::HostRole::ContentHost, "/pkg/index.html").empty())
        state.SkipWithError("the packaged page went to the network");
}
BENCHMARK(BM_EnginePackagedPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EngineNetworkPage(benchmark::State& state)
{
    webBenchLoad(state, webBenchWorld().network, true);
}
BENCHMARK(BM_EngineNetworkPage)->Unit(benchmark::kMillisecond)->UseRealTime();

struct WebBenchBridgePage {
    std::shared_ptr<platform::ui::WebView> view;
    std::shared_ptr<platform::ui::WebViewJavascriptBridge> bridge;
    std::shared_ptr<WebBenchDelegate> delegate;
};

WebBenchBridgePage webBenchBridgePage(bool engine = false)
{
    WebBenchBridgePage page;
    page.view = webBenchView(engine);
    if (!page.view)
        return page;
    page.delegate = std::make_shared<WebBenchDelegate>();
    page.bridge = platform::ui::WebViewJavascriptBridge::bridgeForWebView(page.view, page.delegate);
    page.bridge->registerHandler("echo",
        [](const platform::Value& data, platform::ui::WebViewJavascriptBridge::ResponseCallback respond) {
            if (respond)
                respond(data);
        });
    page.bridge->registerHandler("done",
        [&delegate = *page.delegate](const platform::Value&,
            platform::ui::WebViewJavascriptBridge::ResponseCallback) { delegate.answered++; });
    page.view->loadHTMLString(
        "<script>var answered = 0; function ask(n) { WebViewJavascriptBridge.callHandler('echo', {n: n}, "
        "function (a) { answered += a.n > -1 ? 1 : 0; if (answered === "
            + std::to_string(kRoundTrips)
            + ") WebViewJavascriptBridge.callHandler('done', {}); }); } function bump(n) { answered += 1; "
              "return "
              "answered; }"
              "</script>",
        // A loopback address: the engine takes plain HTTP from loopback only.
        platform::net::URL::parse(
            webBenchWorld().server->baseURL(sandbox::HostRole::ContentHost) + "/bridge.html"));
    platform::RunLoop::main().runUntil([&] { return page.delegate->finished > 0; }, 10.0);
    return page;
}

void BM_BridgeRoundTrip(benchmark::State& state)
{
    auto page = webBenchBridgePage();
    for (auto _ : state) {
        page.view->stringByEvaluatingJavaScriptFromString(
            "answered = 0; for (var i = 0; i < " + std::to_string(kRoundTrips) + "; i++) ask(i);");
        platform::RunLoop::main().runUntil(
            [&] {
                return page.view->stringByEvaluatingJavaScriptFromString("answered")
                    == std::to_string(kRoundTrips);
            },
            30.0);
    }
    state.SetItemsProcessed(state.iterations() * kRoundTrips);
}
BENCHMARK(BM_BridgeRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EvaluateRoundTrip(benchmark::State& state)
{
    auto page = webBenchBridgePage();
    for (auto _ : state) {
        page.view->stringByEvaluatingJavaScriptFromString("answered = 0");
        for (int i = 0; i < kRoundTrips; ++i)
            benchmark::DoNotOptimize(
                page.view->stringByEvaluatingJavaScriptFromString("bump(" + std::to_string(i) + ")"));
    }
    state.SetItemsProcessed(state.iterations() * kRoundTrips);
}
BENCHMARK(BM_EvaluateRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

// The engine answers later: the page's last callback reports the round of calls done through the bridge.
void BM_EngineBridgeRoundTrip(benchmark::State& state)
{
    auto page = webBenchBridgePage(true);
    if (!page.view) {
        state.SkipWithError("no web engine here");
        return;
    }
    for (auto _ : state) {
        int before = page.delegate->answered;
        page.view->evaluateJavaScript(
            "answered = 0; for (var i = 0; i < " + std::to_string(kRoundTrips) + "; i++) ask(i);", nullptr);
        if (!platform::RunLoop::main().runUntil([&] { return page.delegate->answered > before; }, 30.0)) {
            state.SkipWithError("the round trips did not come back");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRoundTrips);
}
BENCHMARK(BM_EngineBridgeRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

// One evaluation of a constant after another, each awaited through its completion.
void BM_EngineEvaluateRoundTrip(benchmark::State& state)
{
    auto page = webBenchBridgePage(true);
    if (!page.view) {
        state.SkipWithError("no web engine here");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kRoundTrips; ++i) {
            bool answered = false;
            page.view->evaluateJavaScript(
                "1", [&](const std::string&, const std::optional<std::string>&) { answered = true; });
            if (!platform::RunLoop::main().runUntil([&] { return answered; }, 30.0)) {
                state.SkipWithError("an evaluation did not answer");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kRoundTrips);
}
BENCHMARK(BM_EngineEvaluateRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames of a page that repaints its whole screen on every animation frame: the copy time per frame
// the engine view itself measures, and the same copy done by cairo alone.
struct WebBenchFrames {
    double copySeconds = 0; // per frame
    double rawSeconds = 0; // per frame
    int width = 0;
    int height = 0;
};
WebBenchFrames webBenchFrames;

void BM_EngineDamagedFrame(benchmark::State& state)
{
    auto view = std::dynamic_pointer_cast<platform::ui::EngineWebView>(webBenchView(true));
    if (!view) {
        state.SkipWithError("no web engine here");
        return;
    }
    auto delegate = std::make_shared<WebBenchDelegate>();
    view->setDelegate(delegate);
    view->loadHTMLString("<body style='margin:0'><div id='d' style='width:100vw;height:100vh'></div><script>"
                         "var n = 0; function step() { n++; document.getElementById('d').style.background = "
                         "'rgb(' + (n % 256) + ',' + (n * 7 % 256) + ',90)'; requestAnimationFrame(step); }"
                         "requestAnimationFrame(step);</script></body>",
        platform::net::URL::parse(
            webBenchWorld().server->baseURL(sandbox::HostRole::ContentHost) + "/frames.html"));
    platform::RunLoop::main().runUntil([&] { return delegate->finished > 0; }, 30.0);
    for (auto _ : state) {
        const auto frames = view->frameCount();
        const double copied = view->frameCopySeconds();
        constexpr int kFrames = 30;
        if (!platform::RunLoop::main().runUntil(
                [&] { return view->frameCount() >= frames + kFrames; }, 30.0)) {
            state.SkipWithError("the page did not repaint");
            return;
        }
        webBenchFrames.copySeconds
            = (view->frameCopySeconds() - copied) / double(view->frameCount() - frames);
    }
    auto image = view->screenImage();
    webBenchFrames.width = image ? image->pixelWidth() : 320;
    webBenchFrames.height = image ? image->pixelHeight() : 480;
    // The anchor: the same copy by cairo alone, from a surface of the same size into a new one.
    cairo_surface_t* source
        = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, webBenchFrames.width, webBenchFrames.height);
    constexpr int kCopies = 200;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < kCopies; ++i) {
        cairo_surface_t* copy
            = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, webBenchFrames.width, webBenchFrames.height);
        cairo_t* cr = cairo_create(copy);
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(copy);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(copy));
        cairo_surface_destroy(copy);
    }
    webBenchFrames.rawSeconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / kCopies;
    cairo_surface_destroy(source);
}
BENCHMARK(BM_EngineDamagedFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    platform::RunLoop::main();
    // The engine takes the thread that starts it as its main one: start it first.
    std::string engineReason;
    if (!platform::ui::web_engine::isAvailable(&engineReason))
        std::printf("no engine figures: %s\n", engineReason.c_str());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto packaged = reporter.times("BM_PackagedPage");
    auto network = reporter.times("BM_NetworkPage");
    if (packaged && network && packaged->real > 0)
        std::printf("page of %d resources: package %.2f ms, loopback network %.2f ms ratio=%.2f (network / "
                    "package)\n",
            kResources, packaged->real * 1e3, network->real * 1e3, network->real / packaged->real);
    auto bridge = reporter.times("BM_BridgeRoundTrip");
    auto evaluate = reporter.times("BM_EvaluateRoundTrip");
    if (bridge && evaluate && evaluate->real > 0)
        std::printf(
            "bridge: %.0f round trips/s, evaluations %.0f/s ratio=%.2f (bridge round trip / evaluation)\n",
            kRoundTrips / bridge->real, kRoundTrips / evaluate->real, bridge->real / evaluate->real);
    auto enginePage = reporter.times("BM_EngineNetworkPage");
    if (enginePage && network && network->real > 0)
        std::printf("engine: page of %d resources over loopback %.2f ms ratio=%.2f (engine / text kind)\n",
            kResources, enginePage->real * 1e3, enginePage->real / network->real);
    auto enginePackaged = reporter.times("BM_EnginePackagedPage");
    if (enginePackaged && enginePage && enginePackaged->real > 0)
        std::printf("engine: page of %d resources from its package %.2f ms, over loopback %.2f ms ratio=%.2f "
                    "(network / package)\n",
            kResources, enginePackaged->real * 1e3, enginePage->real * 1e3,
            enginePage->real / enginePackaged->real);
    auto engineBridge = reporter.times("BM_EngineBridgeRoundTrip");
    auto engineEvaluate = reporter.times("BM_EngineEvaluateRoundTrip");
    if (engineBridge && engineEvaluate && engineEvaluate->real > 0)
        std::printf("engine bridge: %.0f round trips/s, evaluations %.0f/s ratio=%.2f (bridge round trip / "
                    "evaluation)\n",
            kRoundTrips / engineBridge->real, kRoundTrips / engineEvaluate->real,
            engineBridge->real / engineEvaluate->real);
    if (webBenchFrames.rawSeconds > 0 && webBenchFrames.copySeconds > 0)
        std::printf("engine: a damaged frame of %d x %d copied into the view %.3f ms, raw cairo copy %.3f ms "
                    "ratio=%.2f (view copy / cairo copy)\n",
            webBenchFrames.width, webBenchFrames.height, webBenchFrames.copySeconds * 1e3,
            webBenchFrames.rawSeconds * 1e3, webBenchFrames.copySeconds / webBenchFrames.rawSeconds);
    webBenchWorld().server->stop();
    std::error_code ignored;
    fs::remove_all(webBenchWorld().home, ignored);
    benchmark::Shutdown();
    return 0;
}
