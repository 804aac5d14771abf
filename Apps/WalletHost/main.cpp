// The app host: runs the wallet client on this machine against a back end, by default the sandbox
// servers started inside this process. It renders the screen to a PNG so a person can look at it;
// with --serve it keeps running (and serving the sandbox) until interrupted.
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationDelegate.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "KVCommonLibs/KVFoundation/Crypto/KVSymmetricCipher.h"
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "PlumoraCommonLibs/Database/PlumoraDAO.h"
#include "PlumoraCommonLibs/Environment/KVRemoteAPIEnvObject.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/Static/StaticResourceRole.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/H5StaticCache/KVStaticDownloadManager.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

struct Options {
    std::string home;
    std::string screenshot = "wallet-screen.png";
    bool serve = false;
};

void printUsage()
{
    std::printf(
        "usage: WalletHost [--version] [--home DIR] [--screenshot FILE.png] [--serve]\n"
        "  --home DIR        the app's home folder (default $WALLET_HOME or ~/.local/share/wallet-client)\n"
        "  --screenshot FILE where the rendered screen is written (default wallet-screen.png)\n"
        "  --serve           keep running with the sandbox back end until interrupted\n");
}

// The launch's data steps, until the app shell makes them: the common database tables.
void prepareLocalData()
{
    if (!PlumoraDAO::createTablesNeeded())
        std::fprintf(stderr, "WalletHost: the common database tables could not be created\n");
}

// The wallet's RSA public key of every environment is the sandbox back end's, so what the client
// encrypts for the server opens there.
bool useSandboxWalletKey(const sandbox::SandboxServer& server)
{
    auto keys = server.walletKeys();
    if (!keys)
        return false;
    auto& environment = KVRemoteAPIEnvObject::shareInstance();
    environment.setProductionPublicKey(keys->publicKeyBase64());
    environment.setTestPublicKey(keys->publicKeyBase64());
    return true;
}

// The first page the host shows until the app's own shell takes over the window.
class LaunchPage : public platform::ui::ViewController {
public:
    LaunchPage(std::string backEnd)
        : backEnd_(std::move(backEnd))
    {
    }

protected:
    void viewDidLoad() override
    {
        using namespace platform;
        auto root = view();
        root->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
        const auto bounds = root->bounds();
        auto addLine = [&](const std::string& text, double y, gfx::Font font, gfx::Color color) {
            auto label = ui::Label::create({ { 20, y }, { bounds.size.width - 40, 30 } });
            label->setText(text);
            label->setFont(font);
            label->setTextColor(color);
            label->setTextAlignment(gfx::TextAlignment::Center);
            root->addSubview(label);
        };
        addLine("普路摩钱包", bounds.size.height / 2 - 60, gfx::Font::boldSystemFontOfSize(24),
            gfx::Color::fromHex(0xE8541E));
        addLine(std::string("版本 ") + WALLET_VERSION, bounds.size.height / 2 - 20,
            gfx::Font::systemFontOfSize(14), gfx::Color::darkGrayColor());
        addLine(
            backEnd_, bounds.size.height / 2 + 10, gfx::Font::systemFontOfSize(12), gfx::Color::grayColor());
    }

private:
    std::string backEnd_;
};

class HostDelegate : public platform::ui::ApplicationDelegate {
public:
    explicit HostDelegate(std::string backEnd)
        : backEnd_(std::move(backEnd))
    {
    }

    bool didFinishLaunchingWithOptions(platform::ui::Application&, const platform::Value&) override
    {
        prepareLocalData();
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        window_->setRootViewController(std::make_shared<LaunchPage>(backEnd_));
        window_->makeKeyAndVisible();
        return true;
    }

    std::shared_ptr<platform::ui::ApplicationWindow> window() const { return window_; }

private:
    std::string backEnd_;
    std::shared_ptr<platform::ui::ApplicationWindow> window_;
};

// The launch calls of the common services, until the app shell makes them: the production
// environment (3) with its hosts on the sandbox, and the reachability monitor.
void startCommonServices(const sandbox::SandboxServer& server)
{
    auto& environment = KVRemoteAPIEnvObject::shareInstance();
    environment.setAddressesOfEnvironment(KVNetworkSettings::kProductionEnvironment,
        { server.baseURL(sandbox::HostRole::BackEnd, true),
            server.baseURL(sandbox::HostRole::PaymentServer, true),
            server.baseURL(sandbox::HostRole::Passport, true),
            server.baseURL(sandbox::HostRole::StaticResources, true) });
    environment.setRemoteAPIEnv(KVNetworkSettings::kProductionEnvironment);
    KVNetworkStatusManager::sharedInstance().startMonitoring();
}

// The payment component's production environment (3, the one the launch selects) on the sandbox's
// payment server: its base, its public key and salt, and only loopback hosts allowed.
void pointPaymentComponentAtSandbox(const sandbox::SandboxServer& server)
{
    auto& settings = VAZUdoVADSettings::shared();
    settings.setEnvironment(3,
        { server.baseURL(sandbox::HostRole::PaymentServer, true) + sandbox::PaymentServer::kBasePath,
            server.baseURL(sandbox::HostRole::StaticResources, true) + "/qavClientApp",
            server.baseURL(sandbox::HostRole::Passport, true) + "/ids/trustLogin",
            server.baseURL(sandbox::HostRole::ContentHost, true) + "/qvwm/",
            sandbox::PaymentServer::publicKeyBase64() });
    settings.setPayloadSalt(sandbox::PaymentServer::kSalt);
    settings.setAllowedHosts({ "127.0.0.1" });
}

// The launch's last step until the app shell makes it: the web-page package update, 5 s later, from the
// sandbox's static host (the environment's static base) with one demo package, the cache switch of the
// switch list "open".
void beginPackageCache(sandbox::SandboxServer& server)
{
    sandbox::StaticResourceRole::seedDemoPackage(
        server.store(), server.baseURL(sandbox::HostRole::ContentHost, true) + "/h5/demo/index.html");
    auto htmlCache = std::make_shared<AppsSwitch>();
    htmlCache->setModuleStatus(AppsSwitch::kOpenStatus);
    auto switches = std::make_shared<QavSwitchDTO>();
    switches->setHtmlCacheDto(htmlCache);
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(switches);
    KVStaticDownloadManager::beginCacheServiceWithVersion("test");
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--version") == 0) {
            std::printf("WalletHost %s\n", WALLET_VERSION);
            return 0;
        }
        if (std::strcmp(arg, "--help") == 0) {
            printUsage();
            return 0;
        }
        if (std::strcmp(arg, "--serve") == 0) {
            options.serve = true;
        } else if (std::strcmp(arg, "--home") == 0 && i + 1 < argc) {
            options.home = argv[++i];
        } else if (std::strcmp(arg, "--screenshot") == 0 && i + 1 < argc) {
            options.screenshot = argv[++i];
        } else {
            printUsage();
            return 2;
        }
    }

    std::printf("WalletHost %s\n", WALLET_VERSION);
    if (!options.home.empty())
        platform::Home::setRoot(options.home);
    else
        platform::Home::setRoot(platform::Home::root());
    if (!std::getenv("WALLET_RESOURCES_DIR"))
        platform::Bundle::setMainPath(WALLET_RESOURCES_DIR);

    // Request encryption needs single DES from OpenSSL's legacy provider: without it nothing can be sent.
    std::string cipherError;
    if (!KVSymmetricCipher::providersReady(&cipherError)) {
        std::fprintf(stderr, "WalletHost: request encryption is unavailable: %s\n", cipherError.c_str());
        return 1;
    }

    sandbox::SandboxServer::Options sandboxOptions;
    sandboxOptions.certificateFolder = platform::Home::library() + "/Sandbox";
    sandbox::SandboxServer server(sandboxOptions);
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "WalletHost: the sandbox back end did not start: %s\n", error.c_str());
        return 1;
    }
    platform::net::URLSessionConfiguration::setDefaultAdditionalCAFile(server.caFile());
    const std::string backEnd = server.baseURL(sandbox::HostRole::BackEnd, true);
    // Every request of the client goes to the sandbox's hosts.
    KVHttpClientSettings::setBackEndBaseURL(backEnd);
    KVHttpClientSettings::setPassportBaseURL(server.baseURL(sandbox::HostRole::Passport, true));
    KVHttpClientSettings::setPayPassportBaseURL(server.baseURL(sandbox::HostRole::PaymentServer, true));
    KVHttpClientSettings::setMessageServerBaseURL(server.baseURL(sandbox::HostRole::Chat, true));
    KVHttpClientSettings::setScreenScale(platform::ui::Screen::mainScreen().scale());
    startCommonServices(server);
    pointPaymentComponentAtSandbox(server);
    if (!useSandboxWalletKey(server)) {
        std::fprintf(stderr, "WalletHost: the sandbox has no wallet key pair\n");
        return 1;
    }
    std::printf("home:     %s\nback end: %s (sandbox)\n", platform::Home::root().c_str(), backEnd.c_str());

    auto delegate = std::make_shared<HostDelegate>(backEnd);
    auto& application = platform::ui::Application::shared();
    application.setDelegate(delegate);
    application.launch();
    beginPackageCache(server);
    platform::RunLoop::main().runUntilIdle();

    int status = 0;
    if (auto window = delegate->window()) {
        std::error_code ignored;
        const auto folder = std::filesystem::path(options.screenshot).parent_path();
        if (!folder.empty())
            std::filesystem::create_directories(folder, ignored);
        if (platform::ui::Renderer::savePNG(*window, options.screenshot)) {
            std::printf("screen:   %s\n", options.screenshot.c_str());
        } else {
            std::fprintf(stderr, "WalletHost: could not write %s\n", options.screenshot.c_str());
            status = 1;
        }
    }

    if (options.serve) {
        // An interrupt arrives as a post to the main loop, so the loop sleeps until there is work.
        auto& loop = platform::RunLoop::main();
        loop.registerSignal(SIGINT, [](int) { platform::RunLoop::main().stop(); });
        loop.registerSignal(SIGTERM, [](int) { platform::RunLoop::main().stop(); });
        std::printf("serving; press Ctrl-C to stop\n");
        std::fflush(stdout);
        loop.run();
    }
    application.terminate();
    server.stop();
    return status;
}
