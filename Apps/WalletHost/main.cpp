// The app host: runs the wallet client on this machine against a back end, by default the sandbox
// servers started inside this process. The app is the real one (AppDelegate and its launch); the host
// only points the client's settings at the sandbox first, seeds the demo account, and renders the
// screen to a PNG so a person can look at it. With --sign-in it signs the demo user in after the launch;
// the session's remember-me cookie and the sandbox's store stay in the home folder, so a later run signs
// in silently. With --serve it keeps running (and serving the sandbox) and serves the live page of the
// screen on 127.0.0.1 until interrupted; --script runs a written script of steps on the manual clock,
// --tour walks every page it can reach and writes a gallery.
#include "Platform/Net/URL.h"
#include "Platform/Device/AddressBook.h"
#include "Platform/Device/Biometrics/Biometrics.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVFoundation/Crypto/KVSymmetricCipher.h"
#include "Apps/WalletHost/WalletHostAppRoads.h"
#include "Apps/WalletHost/WalletHostDemoOrders.h"
#include "Apps/WalletHost/WalletHostLive.h"
#include "Apps/WalletHost/WalletHostPayment.h"
#include "Apps/WalletHost/WalletHostScript.h"
#include "Apps/WalletHost/WalletHostTour.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Graphics/TextLayoutAhead.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Screen.h"
#include "PlumoraCommonLibs/Environment/KVRemoteAPIEnvObject.h"
#include "Sandbox/Backend/Bills/BillListRole.h"
#include "Sandbox/Backend/Fund/FundRole.h"
#include "Sandbox/Backend/HotPatch/HotPatchRole.h"
#include "Sandbox/Backend/QRCode/QRCodeRole.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/PaymentServer/PaymentPasswordReset.h"
#include "Sandbox/Backend/Chat/ChatRole.h"
#include "Sandbox/Backend/Chat/PushMessageRole.h"
#include "Platform/Device/Camera/CameraSources.h"
#include "Platform/Device/PhotoLibrary/PhotoLibrary.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageDecodeAhead.h"
#include "Platform/UI/WebView/WebEngine.h"
#include "Sandbox/Backend/WalletBackEnd.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Kits/WXApiKit/WXApi.h"
#include "Kits/WeiboSDKKit/WeiboSDK.h"
#include "Sandbox/Backend/Assets/AssetsGridDemo.h"
#include "Sandbox/Backend/Feedback/FeedbackRole.h"
#include "Src/More/ServiceCenter/ServiceCenterSettings.h"
#include "Sandbox/PaymentServer/PaymentStateDemo.h"
#include "Sandbox/Backend/Keys/SandboxKeys.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"
#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "Src/Assets/Model/AssetsWebHosts.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Src/Application/AppDelegate.h"
#include "Src/Application/HotPatch/KVHotPatch.h"
#include "Src/Application/HotPatch/KVHotPatchSettings.h"
#include "KVRedPaper/Module/KVRedPaperSettings.h"
#include "Src/Application/KVAppSettings.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/CampusCard/Controller/CampusPreferenceViewController.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/KVQRCodeScan/Controller/ScanQRCodeRemoteHTMLController.h"
#include "VQX_IOS/VQXIOSSettings.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace {

// With WALLET_LAUNCH_TRACE set, each step of the start-up prints its time since the process began
// (real time, to stderr), so a slow launch shows where it goes.
class LaunchTrace {
public:
    static bool enabled()
    {
        static const bool on = std::getenv("WALLET_LAUNCH_TRACE") != nullptr;
        return on;
    }

    static void mark(const char* step)
    {
        if (!enabled())
            return;
        timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "launch: %8.1f ms  %s\n",
            (now.tv_sec - start().tv_sec) * 1e3 + (now.tv_nsec - start().tv_nsec) / 1e6, step);
    }

private:
    // The process's own start, read from /proc so the loader's and the static constructors' time counts.
    static const timespec& start()
    {
        static const timespec started = [] {
            timespec value {};
            ::clock_gettime(CLOCK_MONOTONIC, &value);
            unsigned long long ticks = 0;
            if (FILE* stat = std::fopen("/proc/self/stat", "r")) {
                // Field 22 is the start time in clock ticks since boot, after the command in parentheses.
                char buffer[1024] = {};
                const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, stat);
                std::fclose(stat);
                buffer[n] = 0;
                if (const char* after = std::strrchr(buffer, ')')) {
                    int field = 2;
                    for (const char* p = after + 1; *p && field < 22; ++p)
                        if (*p == ' ' && ++field == 22)
                            ticks = std::strtoull(p + 1, nullptr, 10);
                }
            }
            timespec boot {};
            if (ticks && ::clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
                const double since = static_cast<double>(ticks) / ::sysconf(_SC_CLK_TCK);
                const double age = boot.tv_sec + boot.tv_nsec / 1e9 - since;
                const double at = value.tv_sec + value.tv_nsec / 1e9 - age;
                value.tv_sec = static_cast<time_t>(at);
                value.tv_nsec = static_cast<long>((at - value.tv_sec) * 1e9);
            }
            return value;
        }();
        return started;
    }
};

// The pictures a launch decoded, one path a line, in the home's caches.
std::string picturesAheadList()
{
    return platform::Home::caches() + "/LaunchPictures.list";
}

std::string textsAheadList()
{
    return platform::Home::caches() + "/LaunchFonts.list";
}

struct Options {
    std::string home;
    std::string screenshot = "wallet-screen.png";
    bool screenshotGiven = false;
    bool serve = false;
    bool signIn = false;
    bool payDemoOrder = false;
    WalletHostDemoOrderKind demoOrderKind = WalletHostDemoOrderKind::Cashier;
    std::string backEndFile;
    std::string script;
    std::string tour;
    std::string webView; // --web-view: "engine", "text", or empty for the mode's own
    bool checkOnly = false; // --check: the tour or script lists its layout findings without failing on them
    std::string output;
    int port = 8765;
    std::string touchId = "none";
    std::string network = "wifi";
    std::string cameraDevice;
    std::string cameraFrames;
    int tab = 0;

    bool runsScriptOrTour() const { return !script.empty() || !tour.empty(); }
    // The modes that open pages show web pages on the engine; a launch that only renders its first
    // screen opens none and does not pay for starting it.
    bool opensPages() const { return serve || runsScriptOrTour(); }
};

// The sensor of the phone the host plays: none, one without fingers, or one whose touch answers so.
const std::map<std::string, long>& touchIdAnswers()
{
    using platform::device::Biometrics;
    static const std::map<std::string, long> answers { { "success", Biometrics::Success },
        { "fail", Biometrics::AuthenticationFailed }, { "fallback", Biometrics::UserFallback },
        { "cancel", Biometrics::UserCancel } };
    return answers;
}

void applyTouchIdOption(const std::string& answer)
{
    auto& biometrics = platform::device::Biometrics::shared();
    biometrics.reset();
    if (answer == "none")
        return;
    biometrics.setHasHardware(true);
    if (answer == "unenrolled")
        biometrics.setEnrolled(false);
    else
        biometrics.setSensorAnswer(touchIdAnswers().at(answer));
}

// The kinds of --pay-demo-order, one a line, for the usage text.
std::string demoOrderKindLines()
{
    std::string lines;
    for (const auto& entry : kWalletHostDemoOrderNames) {
        std::string name = entry.name;
        name.resize(std::max<std::size_t>(name.size() + 1, 12), ' ');
        lines += "                      " + name + entry.label + "\n";
    }
    return lines;
}

// Where the unverified real-name account leads: the identities other accounts hold.
std::string unverifiedAccountRoad()
{
    using sandbox::RealNameRole;
    return "我的 → 实名认证 → 去初级实名认证: the ID " + RealNameRole::heldByDemoIdentity().idNo
        + " opens the association page, " + RealNameRole::heldByThreeIdentity().idNo + " its refusal, "
        + RealNameRole::heldWithoutPhoneIdentity().idNo + " the main account without a bound phone";
}
constexpr const char* kUnverifiedAccountState = "not verified by real name";

// The payment-state demo accounts, one a line, for the usage text.
std::string demoAccountLines()
{
    std::string lines;
    for (const auto& entry : sandbox::PaymentStateDemo::accounts()) {
        std::string name = entry.login.loginName;
        name.resize(std::max<std::size_t>(name.size() + 1, 24), ' ');
        lines += "  " + name + entry.state + ": " + entry.road + "\n";
    }
    std::string name = sandbox::AssetsGridDemo::account().loginName;
    name.resize(std::max<std::size_t>(name.size() + 1, 24), ' ');
    lines += "  " + name + sandbox::AssetsGridDemo::kState + ": " + sandbox::AssetsGridDemo::kRoad + "\n";
    name = sandbox::RealNameRole::unverifiedAccount().loginName;
    name.resize(std::max<std::size_t>(name.size() + 1, 24), ' ');
    lines += "  " + name + kUnverifiedAccountState + ": " + unverifiedAccountRoad() + "\n";
    return lines;
}

// One command-line option: its name, what follows it, its lines of the usage text, and what it sets.
// `set` answers false with the reason when the value is not one it takes.
struct OptionEntry {
    enum class Value { None, Required, Optional };
    const char* name;
    const char* valueName; // for the usage text; "" for a flag
    Value value;
    bool mode; // listed under the modes
    const char* help; // lines after the first start with 20 spaces
    bool (*set)(Options&, const std::string& value, std::string* why);
    // An optional value is taken only when this accepts it.
    bool (*accepts)(const std::string& value) = nullptr;
    // More usage lines, made when the usage is printed.
    std::string (*moreHelp)() = nullptr;
};

bool oneOf(const std::string& value, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char* word) { return value == word; });
}

const OptionEntry kOptions[] = {
    { "--serve", "", OptionEntry::Value::None, true,
        "keep running and serve the live page of the screen on 127.0.0.1 (click, drag,\n"
        "                    wheel and type in the browser) until interrupted; the address is printed",
        [](Options& o, const std::string&, std::string*) { return o.serve = true; } },
    { "--script", "FILE", OptionEntry::Value::Required, true,
        "run the steps of a script on the manual clock; exit 0 when all passed, 1 with\n"
        "                    the failing line, 2 when the script cannot be read (nothing runs then); its\n"
        "                    steps: tap, long-press, type, delete, return, swipe, drag, scroll, alert,\n"
        "                    wait, wait-for, expect, expect-not, screenshot, describe, sign-in, home,\n"
        "                    foreground, network, push, camera, merchant-takes and expect-sandbox\n"
        "                    (balance, fund, bill, chat, paid: what the sandbox holds); README.md gives\n"
        "                    each one's form;\n"
        "                    a screenshot step fails on the layout check's findings on its screen",
        [](Options& o, const std::string& v, std::string*) {
            o.script = v;
            return true;
        } },
    { "--tour", "DIR", OptionEntry::Value::Required, true,
        "sign the demo user in, visit every page that can be reached and write one PNG\n"
        "                    per page and DIR/index.html; exit 1 when a page crashed, rendered empty,\n"
        "                    had layout findings (text cut, overlaps, views past the screen, no title)\n"
        "                    or left an alert, sheet, keyboard or overlay behind",
        [](Options& o, const std::string& v, std::string*) {
            o.tour = v;
            return true;
        } },
    { "--check", "", OptionEntry::Value::None, true,
        "with --tour or --script: print the layout findings but do not fail on them",
        [](Options& o, const std::string&, std::string*) { return o.checkOnly = true; } },
    { "--home", "DIR", OptionEntry::Value::Required, false,
        "the app's home folder (default $WALLET_HOME or ~/.local/share/wallet-client)",
        [](Options& o, const std::string& v, std::string*) {
            o.home = v;
            return true;
        } },
    { "--backend", "FILE", OptionEntry::Value::Required, false,
        "talk to the back end this JSON file describes (its hosts, the CA to trust for\n"
        "                    them and its public keys; `SandboxServer --home DIR --describe FILE` writes\n"
        "                    one) instead of starting the sandbox in this process",
        [](Options& o, const std::string& v, std::string*) {
            o.backEndFile = v;
            return true;
        } },
    { "--port", "N", OptionEntry::Value::Required, false,
        "the live page's port (default 8765; 0 takes any free port)",
        [](Options& o, const std::string& v, std::string* why) {
            char* end = nullptr;
            const long port = std::strtol(v.c_str(), &end, 10);
            if (*end || port < 0 || port > 65535) {
                *why = "--port takes a number from 0 to 65535";
                return false;
            }
            o.port = static_cast<int>(port);
            return true;
        } },
    { "--web-view", "KIND", OptionEntry::Value::Required, false,
        "web pages on the web engine (engine, the default of --serve, --script and\n"
        "                    --tour; a virtual display is started when there is none) or on the text web\n"
        "                    view (text, the default of a launch that only renders its first screen)",
        [](Options& o, const std::string& v, std::string* why) {
            if (!oneOf(v, { "engine", "text" })) {
                *why = "--web-view takes engine or text";
                return false;
            }
            o.webView = v;
            return true;
        } },
    { "--output", "DIR", OptionEntry::Value::Required, false,
        "where a script's relative screenshot paths go (default: the working folder)",
        [](Options& o, const std::string& v, std::string*) {
            o.output = v;
            return true;
        } },
    { "--screenshot", "FILE", OptionEntry::Value::Required, false,
        "where the rendered screen is written (default wallet-screen.png)",
        [](Options& o, const std::string& v, std::string*) {
            o.screenshot = v;
            return o.screenshotGiven = true;
        } },
    { "--sign-in", "", OptionEntry::Value::None, false,
        "signs the demo user in after the launch (a later run signs in silently)",
        [](Options& o, const std::string&, std::string*) { return o.signIn = true; } },
    { "--pay-demo-order", "[KIND]", OptionEntry::Value::Optional, false,
        "makes a sandbox order for the signed-in account (signing the demo user in\n"
        "                    first when nobody is) and opens the payment cashier on it; KIND:",
        [](Options& o, const std::string& v, std::string*) {
            o.payDemoOrder = true;
            if (!v.empty())
                o.demoOrderKind = *walletHostDemoOrderKind(v);
            return true;
        },
        [](const std::string& v) { return walletHostDemoOrderKind(v).has_value(); }, demoOrderKindLines },
    { "--touch-id", "ANSWER", OptionEntry::Value::Required, false,
        "the phone's fingerprint sensor: success, fail, fallback, cancel (what a touch\n"
        "                    of the prompt's sensor answers), unenrolled (a sensor without fingers) or\n"
        "                    none (no sensor, the default)",
        [](Options& o, const std::string& v, std::string* why) {
            if (v != "none" && v != "unenrolled" && !touchIdAnswers().contains(v)) {
                *why = "--touch-id takes success, fail, fallback, cancel, unenrolled or none";
                return false;
            }
            o.touchId = v;
            return true;
        } },
    { "--camera", "DEVICE", OptionEntry::Value::Required, false,
        "the camera is this V4L2 video device (/dev/video0), read through GStreamer\n"
        "                    while a page shows the camera; refused with the reason when it cannot be",
        [](Options& o, const std::string& v, std::string*) {
            o.cameraDevice = v;
            o.cameraFrames.clear();
            return true;
        } },
    { "--camera-frames", "DIR", OptionEntry::Value::Required, false,
        "the camera plays the pictures of DIR (PNG, JPEG, WebP, GIF) in name order,\n"
        "                    10 a second, from the first again after the last; without either option the\n"
        "                    camera shows nothing",
        [](Options& o, const std::string& v, std::string* why) {
            if (platform::device::FolderFrameSource::picturesIn(v).empty()) {
                *why = "--camera-frames: " + v + " holds no pictures";
                return false;
            }
            o.cameraFrames = v;
            o.cameraDevice.clear();
            return true;
        } },
    { "--network", "KIND", OptionEntry::Value::Required, false,
        "the phone's network: wifi (the default), wwan (cellular, 4G) or offline (no\n"
        "                    network: every request fails, this host's own back end too); never read from\n"
        "                    this machine's interfaces",
        [](Options& o, const std::string& v, std::string* why) {
            if (!oneOf(v, { "wifi", "wwan", "offline" })) {
                *why = "--network takes wifi, wwan or offline";
                return false;
            }
            o.network = v;
            return true;
        } },
    { "--tab", "N", OptionEntry::Value::Required, false,
        "shows tab N (0-4; 1 the wealth web page, 3 the news web page) before the screenshot",
        [](Options& o, const std::string& v, std::string*) {
            o.tab = std::atoi(v.c_str());
            return true;
        } },
};

void printOptionHelp(const OptionEntry& option)
{
    std::string label = std::string(option.name) + (*option.valueName ? " " : "") + option.valueName;
    if (label.size() > 17)
        std::printf("  %s\n                    %s\n", label.c_str(), option.help);
    else
        std::printf("  %-17s %s\n", label.c_str(), option.help);
    if (option.moreHelp)
        std::fputs(option.moreHelp().c_str(), stdout);
}

void printUsage()
{
    std::printf(
        "usage: WalletHost [--version] [--help] [--home DIR] [--backend FILE] [--sign-in] "
        "[--pay-demo-order [KIND]]\n"
        "                  [--network wifi|wwan|offline]\n"
        "                  [--camera DEVICE | --camera-frames DIR]\n"
        "                  [--serve [--port N] | --script FILE [--output DIR] [--check] | --tour DIR "
        "[--check]] [--screenshot FILE.png]\n"
        "Runs the wallet app against the sandbox back end started in this process, or against the back\n"
        "end that --backend describes.\n"
        "Modes:\n"
        "  (none)            launch, render the screen to the --screenshot file and exit\n");
    for (const auto& option : kOptions) {
        if (option.mode)
            printOptionHelp(option);
    }
    std::printf("Options:\n");
    for (const auto& option : kOptions) {
        if (!option.mode)
            printOptionHelp(option);
    }
    std::printf("  --version         prints the version\n"
                "Demo accounts (password Wallet2026), one per state of the payment server's account:\n%s",
        demoAccountLines().c_str());
}

// Reads the command line into `options`; an exit status when the run ends here (--help, --version, a
// word it does not take).
std::optional<int> parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--version") {
            std::printf("WalletHost %s\n", WALLET_VERSION);
            return 0;
        }
        if (arg == "--help") {
            printUsage();
            return 0;
        }
        const auto* option = std::find_if(std::begin(kOptions), std::end(kOptions),
            [&](const OptionEntry& entry) { return arg == entry.name; });
        const bool hasNext = i + 1 < argc;
        if (option == std::end(kOptions) || (option->value == OptionEntry::Value::Required && !hasNext)) {
            printUsage();
            return 2;
        }
        std::string value;
        if (option->value == OptionEntry::Value::Required
            || (option->value == OptionEntry::Value::Optional && hasNext && option->accepts(argv[i + 1])))
            value = argv[++i];
        if (std::string why; !option->set(options, value, &why)) {
            std::fprintf(stderr, "WalletHost: %s\n", why.c_str());
            return 2;
        }
    }
    if (options.payDemoOrder && !options.backEndFile.empty()) {
        std::fprintf(stderr,
            "WalletHost: --pay-demo-order makes its order in the sandbox of this process; "
            "it does not go with --backend\n");
        return 2;
    }
    if ((options.serve ? 1 : 0) + (options.script.empty() ? 0 : 1) + (options.tour.empty() ? 0 : 1) > 1) {
        std::fprintf(stderr, "WalletHost: --serve, --script and --tour are modes of their own; give one\n");
        return 2;
    }
    return std::nullopt;
}

// The phone the host plays: its sensor, its camera and its network, as the options set them.
std::optional<int> applyPhoneOptions(const Options& options)
{
    applyTouchIdOption(options.touchId);
    if (!options.cameraDevice.empty()) {
        std::string why;
        if (!platform::device::CameraSettings::useDevice(options.cameraDevice, &why)) {
            std::fprintf(stderr, "WalletHost: --camera: %s\n", why.c_str());
            return 2;
        }
    }
    if (!options.cameraFrames.empty())
        platform::device::CameraSettings::useFolder(options.cameraFrames);
    // The phone the host plays is on Wi-Fi unless told otherwise, whatever this machine's own links
    // are: its back end is this process's sandbox or one on loopback, which needs no network.
    (void)walletHostSetNetwork(options.network);
    return std::nullopt;
}

// Where the client's requests go, what it trusts for them and what it encrypts for: read from a back
// end's description, the embedded sandbox's or one named with --backend.
struct HostBackEnd {
    platform::Value hosts;
    std::string caPEM;
    std::vector<std::string> trustedHosts;
    std::string loginPublicKey;
    std::string walletPublicKey;
    std::string paymentPublicKey;
    std::string paymentBasePath;
    std::string paymentSalt;
    // A sandbox in this process makes the login's and the payment server's pairs at their first use:
    // the client asks for their public keys then.
    std::function<std::string()> walletKeySource;
    std::function<std::string()> loginKeySource;
    std::function<std::string()> paymentKeySource;

    std::string host(const char* role) const { return hosts[role].string(); }
};

std::optional<HostBackEnd> readBackEnd(
    const std::string& json, std::string* error, bool keysComeLater = false)
{
    std::string why;
    const auto value = platform::Value::fromJSON(json, &why);
    if (!value || !value->isDictionary()) {
        *error = "the back-end description is not a JSON object" + (why.empty() ? "" : ": " + why);
        return std::nullopt;
    }
    HostBackEnd backEnd;
    backEnd.hosts = (*value)["hosts"];
    for (const char* role :
        { "backend", "passport", "payment", "content", "static", "chat", "collection", "member" }) {
        const std::string base = backEnd.host(role);
        if (base.rfind("https://", 0) != 0) {
            *error = std::string("the back-end description needs an https address for \"") + role + "\"";
            return std::nullopt;
        }
    }
    backEnd.caPEM = (*value)["caPEM"].string();
    for (const auto& item : (*value)["trustedHosts"].arrayItems()) {
        if (!item.string().empty())
            backEnd.trustedHosts.push_back(item.string());
    }
    backEnd.loginPublicKey = (*value)["loginPublicKey"].string();
    backEnd.walletPublicKey = (*value)["walletPublicKey"].string();
    backEnd.paymentPublicKey = (*value)["paymentPublicKey"].string();
    backEnd.paymentBasePath = (*value)["paymentBasePath"].string();
    backEnd.paymentSalt = (*value)["paymentSalt"].string();
    if (!keysComeLater
        && (backEnd.loginPublicKey.empty() || backEnd.walletPublicKey.empty()
            || backEnd.paymentPublicKey.empty())) {
        *error = "the back-end description lacks a public key (login, wallet or payment)";
        return std::nullopt;
    }
    if (!backEnd.caPEM.empty() && backEnd.trustedHosts.empty()) {
        *error = "the back-end description gives a CA but no host to trust it for";
        return std::nullopt;
    }
    return backEnd;
}

// Every setting of the client that names a host, a trust or a key, from one description.
// The embedded back end offers one signed sample patch for this version: at launch the app downloads
// it, checks it and runs it; the script logs one line.
void installSamplePatch(sandbox::SandboxServer& server)
{
    sandbox::HotPatchRole::Patch patch;
    const auto version = platform::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
    patch.appVersion = version.isString() ? version.string() : std::string();
    patch.status = "1";
    patch.version = "1";
    patch.script = "hotPatch.log('the sample patch ' + hotPatch.version + ' ran');";
    patch.package = sandbox::HotPatchRole::makePackage(
        patch.script, KVHotPatchSettings::password(), KVCryptoSettings::pbeSalt());
    if (!patch.package || !sandbox::HotPatchRole::setPatch(server, patch))
        std::fprintf(stderr, "WalletHost: the sample patch could not be made\n");
}

void pointClientAt(const HostBackEnd& backEnd)
{
    // The back end's CA is trusted for its own hosts only, by every session.
    if (!backEnd.caPEM.empty()) {
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { { backEnd.caPEM, backEnd.trustedHosts } });
    }
    KVHttpClientSettings::setBackEndBaseURL(backEnd.host("backend"));
    KVHttpClientSettings::setPassportBaseURL(backEnd.host("passport"));
    KVHttpClientSettings::setPayPassportBaseURL(backEnd.host("payment"));
    KVHttpClientSettings::setMessageServerBaseURL(backEnd.host("chat"));
    // The home floors and item icons come from the content and static hosts.
    KVHomePageSettings::setContentHostBaseURL(backEnd.host("content"));
    KVHomePageSettings::setImageHostBaseURL(backEnd.host("static"));
    // The campus zone's student-deals page is on the content host.
    (void)CampusPreferenceViewController::setBaseURL(backEnd.host("content"));
    // Scripts, the tour and the screenshot start from a fresh install and drive the screen themselves;
    // the home page's first-use overlay would cover the page they drive (the live page shows it).
    KVHomePageSettings::setShowsNewUserGuide(false);
    KVHttpClientSettings::setScreenScale(platform::ui::Screen::mainScreen().scale());
    KVLoginSettings::setLoginPublicKey(backEnd.loginPublicKey);
    KVLoginSettings::setLoginPublicKeySource(backEnd.loginKeySource);

    // The payment component's production environment (3, the one the launch selects): its base, its
    // public key and salt, and only the back end's hosts allowed.
    auto& payment = VAZUdoVADSettings::shared();
    payment.setEnvironment(3,
        { backEnd.host("payment") + backEnd.paymentBasePath, backEnd.host("static") + "/qavClientApp",
            backEnd.host("passport") + "/ids/trustLogin", backEnd.host("content") + "/qvwm/",
            backEnd.paymentPublicKey });
    payment.setRSAPublicKeySource(backEnd.paymentKeySource);
    if (!backEnd.paymentSalt.empty())
        payment.setPayloadSalt(backEnd.paymentSalt);
    if (!backEnd.trustedHosts.empty())
        payment.setAllowedHosts(backEnd.trustedHosts);

    // Certificate and document photos go only to the back end's own upload host.
    if (const auto address = platform::net::URL::parse(backEnd.host("backend")))
        RealNameSettings::setUploadHosts({ address->host() });

    // The monitoring component's collection hosts, all four.
    auto& monitoring = VQXIOSSettings::shared();
    const std::string collection = backEnd.host("collection");
    monitoring.setAnalyticsHost(collection);
    monitoring.setAnalyticsTestHost(collection);
    monitoring.setPerformanceHost(collection);
    monitoring.setPerformancePreHost(collection);

    // The hosts of environment 3, the launch's choice, and the wallet's RSA key of every environment,
    // so what the client encrypts for the server opens there.
    auto& environment = KVRemoteAPIEnvObject::shareInstance();
    environment.setAddressesOfEnvironment(KVNetworkSettings::kProductionEnvironment,
        { backEnd.host("backend"), backEnd.host("payment"), backEnd.host("passport"),
            backEnd.host("static") });
    environment.setProductionPublicKey(backEnd.walletPublicKey);
    environment.setTestPublicKey(backEnd.walletPublicKey);
    environment.setWalletPublicKeySource(backEnd.walletKeySource);

    // The wealth and news tabs' web pages and the member passport of their trust login.
    KVAppSettings::setWealthHostURL(backEnd.host("content"));
    // The Mine tab's asset pages are pages of the same content host.
    (void)AssetsWebHosts::setAllBaseURLs(backEnd.host("content"));
    // So are the service centre's micro-blog and website pages.
    (void)ServiceCenterSettings::setWeiboURL(backEnd.host("content") + sandbox::FeedbackRole::kWeiboPage);
    (void)ServiceCenterSettings::setWebsiteURL(backEnd.host("content") + sandbox::FeedbackRole::kWebsitePage);
    // The consumer credit's site ("青禾") is the content host, as the Mine tab's row has it.
    KVWebSettings::setConsumerCreditSiteURL(backEnd.host("content") + "/");
    KVAppSettings::setNewsPageURL(backEnd.host("content") + "/m/ytg/index.html#!/news/index.html");
    KVWebSettings::setMemberPassportBaseURL(backEnd.host("member") + "/ids");
    // The shopping site's order pages that scanned point-of-sale orders end on.
    ScanQRCodeRemoteHTMLController::setShoppingMobileBaseURL(backEnd.host("content"));
    // The red-packet module's production server (a description without it keeps the built-in one).
    if (backEnd.host("redpaper").rfind("https://", 0) == 0)
        KVRedPaperSettings::setBaseURLOfEnvironment(
            KVRedPaperSettings::kProductionEnvironment, backEnd.host("redpaper") + "/ridozaze/");

    // The launch's web-page package update runs: the switch list's cache entry "open".
    auto htmlCache = std::make_shared<AppsSwitch>();
    htmlCache->setModuleStatus(AppsSwitch::kOpenStatus);
    auto switches = std::make_shared<QavSwitchDTO>();
    switches->setHtmlCacheDto(htmlCache);
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(switches);
}

// The demo user signs in with the password, as the login page would send it.
// The phone's chat and micro-blog apps, which a share goes out to: the app in front shows what it was
// handed, and "发送" or "取消" comes back to the wallet with that answer in the URL the platform opens
// it with, as the platform's own app does.
class WalletHostShareApp : public platform::ui::AlertViewDelegate {
public:
    WalletHostShareApp(std::string sent, std::string cancelled, std::string source)
        : sent_(std::move(sent))
        , cancelled_(std::move(cancelled))
        , source_(std::move(source))
    {
    }
    static void show(const std::string& app, const std::string& handed, std::string sent,
        std::string cancelled, std::string source)
    {
        // One share at a time goes out; the last app keeps its answer alive.
        static std::shared_ptr<WalletHostShareApp> current;
        current
            = std::make_shared<WalletHostShareApp>(std::move(sent), std::move(cancelled), std::move(source));
        platform::ui::AlertView::create(app, handed, current, std::string("取消"), { "发送" })->show();
    }
    void clickedButtonAtIndex(platform::ui::AlertView& alert, long index) override
    {
        const std::string url = index == alert.cancelButtonIndex() ? cancelled_ : sent_;
        const std::string source = source_;
        platform::RunLoop::main().post(
            [url, source] { platform::ui::Application::shared().openURLFromOutside(url, source); });
    }

private:
    std::string sent_;
    std::string cancelled_;
    std::string source_;
};

void installShareApps()
{
    WXApi::setPlatformApp([](const SendMessageToWXReq& request) {
        std::string handed = request.bText ? request.text : request.message.title;
        if (!request.bText && !request.message.description.empty())
            handed += "\n" + request.message.description;
        const std::string back = "wx" + WXApi::registeredAppId() + "://platformId=wechat";
        WalletHostShareApp::show(
            request.scene == WXSceneTimeline ? "微信 · 分享到朋友圈" : "微信 · 发送给朋友", handed,
            back + "?errCode=0", back + "?errCode=-2", "com.tencent.xin");
    });
    WeiboSDK::setPlatformApp([](const WBSendMessageToWeiboRequest& request) {
        const std::string back = "wb" + WeiboSDK::registeredAppKey() + "://response";
        WalletHostShareApp::show("微博 · 发微博", request.message.text, back + "?statusCode=0",
            back + "?statusCode=-1", "com.sina.weibo");
    });
}

bool signInAccount(const std::string& loginName, const std::string& password, std::string* failure = nullptr)
{
    bool done = false;
    bool succeeded = false;
    std::string message;
    KVPassportLoginService::beginPassportLoginWithUsername(
        loginName, password, std::nullopt, "", "",
        [&](const platform::Value&) {
            done = true;
            succeeded = true;
        },
        [&](long, const std::string& failure, const std::optional<platform::Value>&) {
            done = true;
            message = failure;
        });
    platform::RunLoop::main().runUntil([&] { return done; }, 60);
    if (!succeeded && failure)
        *failure = message.empty() ? "no answer" : message;
    else if (!succeeded)
        std::fprintf(stderr, "WalletHost: %s was not signed in: %s\n", loginName.c_str(), message.c_str());
    return succeeded;
}

bool signInDemoUser(std::string* failure = nullptr)
{
    const auto demo = sandbox::LoginRole::demoAccount();
    return signInAccount(demo.loginName, demo.password, failure);
}

// --pay-demo-order: a new demo order handed to the payment component over the page on top; the run
// loop then brings up the cashier, which the screenshot shows.
std::shared_ptr<WalletHostPaymentCaller> openDemoPayment(sandbox::SandboxServer& server,
    const std::shared_ptr<platform::ui::ApplicationWindow>& window, WalletHostDemoOrderKind kind)
{
    auto page = window ? window->rootViewController() : nullptr;
    while (page) {
        if (auto presented = page->presentedViewController())
            page = presented;
        else if (auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(page);
                 nav && nav->topViewController())
            page = nav->topViewController();
        else if (auto tabs = std::dynamic_pointer_cast<platform::ui::TabBarController>(page);
                 tabs && tabs->selectedViewController())
            page = tabs->selectedViewController();
        else
            break;
    }
    if (!page) {
        std::fprintf(stderr, "WalletHost: no page to show the cashier over\n");
        return nullptr;
    }
    const auto count = server.store().queryRow("SELECT COUNT(*) AS n FROM payment_orders", {});
    const std::string id = "DEMO" + std::to_string(count["n"].integerValue() + 1);
    // The order is the signed-in member's: the cashier shows an order only to its owner.
    auto& users = UserCenter::defaultCenter();
    const std::string payer = users.isLogined() ? users.getLoginId() : std::string();
    auto caller = payDemoOrder(server.store(), *page, id, 1288, kind, payer);
    if (!caller) {
        std::fprintf(stderr, "WalletHost: the demo order was not made\n");
        return nullptr;
    }
    auto& loop = platform::RunLoop::main();
    // Idle waits for the cashier data to come back, so the cashier is up when this returns.
    loop.runUntilIdle();
    std::printf("payment:  order %s handed to the cashier\n", id.c_str());
    return caller;
}

// A new home's photo album holds a few drawn pictures for the chat's picture picker. Only files: it may
// run on a thread of its own while the sandbox starts.
void writeDemoPhotos()
{
    const std::string savedPhotos = platform::device::PhotoLibrary::rootDirectory() + "/"
        + platform::device::PhotoLibrary::kSavedPhotosAlbumName;
    if (!std::filesystem::exists(savedPhotos)) {
        const platform::gfx::Color colours[] = { platform::gfx::Color::fromHex(0x2E8FFD),
            platform::gfx::Color::fromHex(0xF29400), platform::gfx::Color::fromHex(0x35B558) };
        for (const auto& colour : colours)
            (void)platform::device::PhotoLibrary::addImage(
                platform::device::PhotoLibrary::kSavedPhotosAlbumName,
                *platform::gfx::Image::imageWithColor(colour, { 640, 480 }));
    }
}

// The picture the camera stand-in sees: a sample identity card, so photo pages can take a picture.
std::shared_ptr<platform::gfx::Image> demoCameraPicture()
{
    return platform::gfx::Image::imageNamed("idcard_face");
}

// The home's other demo files for the device stand-ins: the camera's identity card (`cameraPicture`,
// decoded meanwhile on another thread, or here when none is given), an address book.
void prepareDemoFiles(std::shared_ptr<platform::gfx::Image> cameraPicture = nullptr)
{
    if (!platform::ui::ImagePickerController::cameraPicture())
        platform::ui::ImagePickerController::setCameraPicture(
            cameraPicture ? std::move(cameraPicture) : demoCameraPicture());
    // A new home's address book: a few people with mainland numbers written with and without "+86",
    // kept owner-only in the home folder; the contact pickers read it after the user's consent.
    const std::string contactsFile = platform::Home::root() + "/demo-contacts.json";
    if (!std::filesystem::exists(contactsFile))
        (void)platform::device::AddressBook::writeContactsFile(contactsFile,
            { { "小红", "李", { "+86 139-0000-1111" } }, { "三", "张", { "13812345678", "010-62345678" } },
                { "Lei", "Wang", { "8613700001111" } }, { "五", "赵", { "137 0000 1111" } },
                { "Anna", std::nullopt, { "+8613700002222" } } });
    platform::device::AddressBook::setContactsFile(contactsFile);
}

// The tour's roads through the payment component's own pages, reached from a demo order as a payer
// reaches them.
namespace tourroads {

using Step = WalletHostTour::RoadStep;
using sandbox::PaymentStateDemo;

const std::string kLoginFree = "login-free payment";
const std::string kSimplePassword = "simple-password offer";
const std::string kActivation = "account activation";
const std::string kSecurityPhone = "security-phone binding";
const std::string kLegacyActivation = "legacy account activation";
const std::string kOverseas = "overseas order";
const std::string kOverseasProfile = "overseas order, not activated";
const std::string kSenior = "advanced real name";
const std::string kCategory = "account category";
const std::string kPromotion = "card promotions";
const std::string kDebitOnly = "savings cards only";
const std::string kNewCard = "new card";
// The recovery proves the bound card, then the ID number and the code the card's check sent, and
// stops on the new password's page: the six digits for an account that has them on, the complex
// password for one that has them off.
const std::string kRecovery = "pay-password recovery";
const std::string kComplexRecovery = "complex pay-password recovery";

// Each road's order: its payer is the demo account or the demo account of the state that sends a
// payment down it, and the kind of order.
struct RoadOrder {
    std::string state; // empty: the demo account
    WalletHostDemoOrderKind kind = WalletHostDemoOrderKind::Cashier;
    // Paid by the verified, not advanced, real-name demo account: the demo user is advanced, so an
    // order for advanced users or over a lower category's limit would just pay.
    bool verifiedPayer = false;
};

const std::map<std::string, RoadOrder>& roadOrders()
{
    static const std::map<std::string, RoadOrder> orders = {
        { kComplexRecovery, { PaymentStateDemo::kNeverOfferedSixDigits } },
        { kLoginFree, { PaymentStateDemo::kBindable } },
        { kSimplePassword, { PaymentStateDemo::kNeverOfferedSixDigits } },
        { kActivation, { PaymentStateDemo::kNotActivated } },
        { kSecurityPhone, { PaymentStateDemo::kNoSecurityPhone } },
        { kLegacyActivation, { PaymentStateDemo::kEmailLogin, WalletHostDemoOrderKind::Legacy } },
        { kOverseas, { PaymentStateDemo::kNoPaymentAccount, WalletHostDemoOrderKind::Overseas } },
        // The activation road stops on the form, so the account is still not activated here.
        { kOverseasProfile, { PaymentStateDemo::kNotActivated, WalletHostDemoOrderKind::Overseas } },
        { kSenior, { "", WalletHostDemoOrderKind::Senior, true } },
        { kCategory, { "", WalletHostDemoOrderKind::Category, true } },
        { kPromotion, { "", WalletHostDemoOrderKind::CardPromotion } },
        { kDebitOnly, { "", WalletHostDemoOrderKind::DebitOnly } },
    };
    return orders;
}

sandbox::LoginRole::Account payerOf(const std::string& road)
{
    const auto found = roadOrders().find(road);
    if (found != roadOrders().end() && found->second.verifiedPayer)
        return sandbox::RealNameRole::primaryAccount();
    if (found == roadOrders().end() || found->second.state.empty())
        return sandbox::LoginRole::demoAccount();
    return PaymentStateDemo::accountInState(found->second.state).login;
}

// The taps of each road; the code steps read the sandbox's last SMS code when the tour runs them.
std::vector<WalletHostTour::PaymentRoad> roads(sandbox::SandboxServer* server)
{
    auto smsCodeTo = [server](std::string phone, const char* scene) {
        return Step::typing("(the code sent)", [server, phone, scene] {
            return sandbox::PaymentCashier::latestSmsCode(server->store(), phone, scene).value_or("");
        });
    };
    auto recoveryRoad = [&smsCodeTo](const sandbox::LoginRole::Account& payer) {
        return std::vector<Step> { "确认支付", "忘记密码",
            { "id=WQFindPasswordConvenientCard.cardNo", false }, { "type=" + payer.cardNo, false }, "下一步",
            { "id=WQFindPasswordValidation.certNo", false }, { "type=" + payer.idNo, false },
            { "id=WQFindPasswordValidation.code", false },
            smsCodeTo(payer.bindMobile, sandbox::PaymentPasswordReset::kSmsScene), "下一步" };
    };
    // An account without pay password goes straight to the list of pay modes: a new card of a bank
    // the sandbox knows, signed for the phone given, pays on the SMS page.
    auto newCardPayment = [&smsCodeTo](const std::string& phone) {
        return std::vector<Step> { WalletHostTour::kScrollStep, { "﹢使用新的银行卡支付", false },
            { "id=WQAddBankCard.number", false }, { "type=6217001234567890123", false }, "下一步",
            { "id=WQQuickPaymentSign.fullName", false }, { "type=王小明", false },
            { "id=WQQuickPaymentSign.credentialsNo", false }, { "type=110101199003072316", false },
            { "id=WQQuickPaymentSign.cellPhone", false }, { "type=" + phone, false }, { "完成", false },
            "确认开通并支付", { "id=WQPaySMSValidation.code", false },
            smsCodeTo(phone, sandbox::PaymentCashier::kPaySmsScene), "下一步" };
    };
    auto activationRoad = newCardPayment("13922223333");
    for (Step step : { Step("马上设置"), Step("id=WQAreaPickerInputView.field"), Step("完成"),
             Step("id=WQOccupationInputView.field"), Step("银行/金融") })
        activationRoad.push_back(step);
    auto securityPhoneRoad = newCardPayment("13922224444");
    securityPhoneRoad.push_back("马上设置");
    // The legacy cashier's own card pages; its success page leads an e-mail name to the phone
    // binding, and the card's bank phone kept there straight to the pay-password setting.
    const std::string legacyPhone = "13922225555";
    const std::vector<Step> legacyActivationRoad = { { "﹢使用新的银行卡支付", false },
        { "id=QAVAddBankCard.number", false }, { "type=6217001234567890123", false },
        "id=QAVAddBankCard.next", { "id=QAVQuickSign.fullName", false }, { "type=冯邮箱", false },
        { "id=QAVQuickSign.credentialsNo", false }, { "type=11010519850606882X", false },
        { "id=QAVQuickSign.cellPhone", false }, { "type=" + legacyPhone, false }, { "完成", false },
        "确认开通并支付", { "id=QAVPaySMSValidation.code", false },
        smsCodeTo(legacyPhone, sandbox::PaymentCashier::kPaySmsScene), "id=QAVPaySMSValidation.next",
        "马上设置", "下一步" };
    const std::vector<Step> newCardList
        = { "id=WQCashierListView_clickButton", WalletHostTour::kScrollStep, "﹢使用新的银行卡支付" };
    std::vector<Step> newCardLimits = newCardList;
    newCardLimits.push_back("查看支持银行卡及限额");
    return { { kRecovery, recoveryRoad(sandbox::LoginRole::demoAccount()) },
        { kComplexRecovery,
            recoveryRoad(PaymentStateDemo::accountInState(PaymentStateDemo::kNeverOfferedSixDigits).login) },
        { kNewCard, newCardLimits }, { kLoginFree, { "确认支付", "type=135790", "确定开启" } },
        { kSimplePassword, { "确认支付", "type=Pay2026pwd", "付款", "马上设置", "确认开通" } },
        { kActivation, activationRoad }, { kSecurityPhone, securityPhoneRoad },
        { kLegacyActivation, legacyActivationRoad }, { kOverseas, { "确定", "完成注册" } },
        { kOverseasProfile, { "确定", "提交信息" } }, { kSenior, { "立即高级实名" } },
        // The verified payer has no card and no six digits: its cashier opens on the pay modes.
        { kCategory,
            { std::string(sandbox::PaymentCashier::kCategoryLimitTips) + " "
                + sandbox::PaymentCashier::kCategoryLimitLink } },
        { kPromotion, newCardList }, { kDebitOnly, newCardList } };
}

} // namespace tourroads

// The payment component's pages a road opened go away with their caller.
void closePayment(std::shared_ptr<WalletHostPaymentCaller>& paymentCaller)
{
    if (!paymentCaller)
        return;
    VAZUdoVAD::dismissPopupOfViewController(*paymentCaller);
    if (paymentCaller->presentedViewController())
        paymentCaller->dismissViewControllerAnimated(false);
    paymentCaller->willMoveToParentViewController(nullptr);
    paymentCaller->view()->removeFromSuperview();
    paymentCaller->removeFromParentViewController();
    paymentCaller.reset();
}

// Each road signs its payer in (unless signed in already) and hands a new order of its kind over.
void setTourPaymentRoads(WalletHostTour& tour, sandbox::SandboxServer& server,
    std::function<bool(WalletHostDemoOrderKind, std::string*)> newDemoOrder,
    std::shared_ptr<WalletHostPaymentCaller>& paymentCaller)
{
    tour.setPaymentRoads(
        [newDemoOrder](const std::string& road, std::string* why) {
            const auto payer = tourroads::payerOf(road);
            auto& users = UserCenter::defaultCenter();
            if ((!users.isLogined() || users.getLoginId() != payer.loginName)
                && !signInAccount(payer.loginName, payer.password, why))
                return false;
            const auto found = tourroads::roadOrders().find(road);
            return newDemoOrder(found == tourroads::roadOrders().end() ? WalletHostDemoOrderKind::Cashier
                                                                       : found->second.kind,
                why);
        },
        [caller = &paymentCaller](const std::string&) { closePayment(*caller); }, tourroads::roads(&server));
}

// One run of the host: the back end, the app's launch, then the mode the options chose.
class WalletHostRun {
public:
    explicit WalletHostRun(Options options)
        : options_(std::move(options))
    {
    }
    int run();

private:
    std::optional<int> prepare();
    std::optional<int> startBackEnd();
    std::optional<int> startSandbox(std::string& description);
    void seedSandbox(const std::string& folder);
    bool awaitSandboxSeed();
    bool launch();
    void runScript();
    void runTour();
    void saveScreenshot();
    void awaitScreenshot();
    void finishPicturesAhead();
    bool serve();
    void stop();

    bool newDemoOrder(WalletHostDemoOrderKind kind, std::string* why);
    platform::Value publishToMember(const std::string& title, const std::string& body,
        const std::string& opttype, const std::string& content, std::string* why);
    bool sandboxState(const std::string& subject, const std::string& argument,
        std::vector<std::string>& fields, std::string* why);

    Options options_;
    // The pictures the last launch decoded, being decoded ahead; finished once the screen is there.
    struct PicturesAhead {
        bool started = false;
        ~PicturesAhead() { (void)platform::gfx::ImageDecodeAhead::finish(); }
    } picturesAhead_;
    std::optional<WalletHostScript> script_;
    std::unique_ptr<sandbox::SandboxServer> server_;
    // The wallet's key pair being read or made ahead of its first use.
    std::future<void> walletKeysAhead_;
    // The back end's roles and demo data being installed beside the app's launch; wallet_ is set (or
    // seedError_, when it failed) once it is ready.
    std::shared_future<void> seeded_;
    std::future<void> photosWritten_;
    std::future<void> storeCheckpoint_;
    // The screen's file being written (true once it is there).
    std::future<bool> screenWritten_;
    // The app's first reads of the home, made ahead of its launch; waited for however the run ends.
    std::future<void> appReadAhead_;
    std::unique_ptr<sandbox::WalletBackEnd> wallet_;
    std::string seedError_;
    std::string backEndLine_;
    std::shared_ptr<AppDelegate> delegate_;
    std::shared_ptr<WalletHostPaymentCaller> paymentCaller_;
    platform::testing::UIDriver driver_;
    int status_ = 0;
};

int WalletHostRun::run()
{
    LaunchTrace::mark("options read");
    if (const auto exit = prepare())
        return *exit;
    LaunchTrace::mark("web view chosen, clock, home and ciphers ready");
    // The first texts the app lays out wait for the font library's set-up (its configuration and font
    // cache) and find their fonts and measure their glyphs: the main thread's text context is made on
    // a thread of its own, and a second one that replaces it once ready, each laying out the fonts and
    // characters the last launch laid out, while the back end starts.
    platform::gfx::TextLayoutAhead::start(platform::gfx::TextLayoutAhead::readList(textsAheadList()));
    // The app's first reads of the home go on meanwhile too.
    appReadAhead_ = AppDelegate::readAhead();
    // The named pictures and cached downloads the last launch decoded on the main thread are decoded
    // on threads of their own while the back end starts; the launch takes them as it asks for them.
    platform::gfx::ImageDecodeAhead::start(platform::gfx::ImageDecodeAhead::readList(picturesAheadList()));
    picturesAhead_.started = true;
    LaunchTrace::mark("the last launch's pictures read, being decoded ahead");
    if (const auto exit = startBackEnd())
        return *exit;
    LaunchTrace::mark("back end ready, client pointed at it");
    if (!launch()) {
        stop();
        return 1;
    }
    LaunchTrace::mark("app launched");
    // The back end's commits so far are copied from its log into its file while the screen is drawn,
    // so that its close at the exit has next to nothing to copy and no syncs to wait for.
    if (server_)
        storeCheckpoint_
            = std::async(std::launch::async, [store = &server_->store()] { store->checkpoint(); });
    // A script's or the tour's pages are not the launch's: they are neither decoded ahead nor listed.
    if (script_ || !options_.tour.empty())
        finishPicturesAhead();
    if (script_)
        runScript();
    else if (!options_.tour.empty())
        runTour();
    saveScreenshot();
    finishPicturesAhead();
    if (options_.serve) {
        awaitScreenshot();
        if (!serve()) {
            stop();
            return 1;
        }
    }
    stop();
    LaunchTrace::mark("stopped");
    awaitScreenshot();
    return status_;
}

// What comes before the back end: the web view kind, the script (read whole before anything runs: one
// with a fault runs nothing), the clock, the home, the resources and the request encryption.
std::optional<int> WalletHostRun::prepare()
{
    // Before the first page: the web container reads the setting when it makes its web view. The
    // engine starts here, on the main thread, before the app uses the shared script library.
    const std::string webView
        = !options_.webView.empty() ? options_.webView : (options_.opensPages() ? "engine" : "text");
    KVWebSettings::setUsesWebEngine(webView == "engine");
    if (std::string reason; webView == "engine" && !platform::ui::web_engine::isAvailable(&reason)) {
        KVWebSettings::setUsesWebEngine(false);
        std::fprintf(stderr, "WalletHost: web pages on the text web view: %s\n", reason.c_str());
    }
    if (!options_.script.empty()) {
        std::string why;
        script_ = WalletHostScript::load(options_.script, &why);
        if (!script_) {
            std::fprintf(stderr, "WalletHost: %s\n", why.c_str());
            return 2;
        }
    }
    // Scripts and the tour run on the manual clock: waits take no real time and runs repeat exactly.
    if (options_.runsScriptOrTour())
        platform::Clock::install(std::make_shared<platform::ManualClock>());
    else
        // The host has no launch screen to hold: on the real clock the launch goes straight on to its
        // window (on the manual clock the second passes at no cost, as on a phone).
        KVAppSettings::setLaunchScreenWait(0);

    std::printf("WalletHost %s\n", WALLET_VERSION);
    platform::Home::setRoot(!options_.home.empty() ? options_.home : platform::Home::root());
    if (!std::getenv("WALLET_RESOURCES_DIR"))
        platform::Bundle::setMainPath(WALLET_RESOURCES_DIR);

    // Request encryption needs single DES from OpenSSL's legacy provider: without it nothing can be sent.
    std::string cipherError;
    if (!KVSymmetricCipher::providersReady(&cipherError)) {
        std::fprintf(stderr, "WalletHost: request encryption is unavailable: %s\n", cipherError.c_str());
        return 1;
    }
    return std::nullopt;
}

// The back end: another one that a description names, or the sandbox in this process; the client is
// pointed at it.
std::optional<int> WalletHostRun::startBackEnd()
{
    std::string description;
    if (!options_.backEndFile.empty()) {
        auto bytes = platform::FileManager::contentsAtPath(options_.backEndFile);
        if (!bytes) {
            std::fprintf(stderr, "WalletHost: cannot read %s\n", options_.backEndFile.c_str());
            return 2;
        }
        description.assign(bytes->begin(), bytes->end());
        writeDemoPhotos();
        prepareDemoFiles();
    } else if (const auto exit = startSandbox(description)) {
        return exit;
    }
    std::string error;
    auto backEnd = readBackEnd(description, &error, server_ != nullptr);
    if (!backEnd) {
        std::fprintf(stderr, "WalletHost: %s\n", error.c_str());
        return 2;
    }
    if (server_) {
        backEnd->walletKeySource = [keys = server_->walletKeys()] { return keys->publicKeyBase64(); };
        // The login's pair is the installed back end's.
        backEnd->loginKeySource = [this] {
            seeded_.wait();
            return wallet_ ? wallet_->loginKeys()->publicKeyBase64() : std::string();
        };
        backEnd->paymentKeySource = [] { return sandbox::PaymentServer::publicKeyBase64(); };
    }
    pointClientAt(*backEnd);
    installShareApps();
    // On the live page a person touches the first-use overlay away, as on a phone.
    if (options_.serve)
        KVHomePageSettings::setShowsNewUserGuide(true);
    backEndLine_ = backEnd->host("backend") + (server_ ? " (sandbox)" : " (" + options_.backEndFile + ")");
    const auto demo = sandbox::LoginRole::demoAccount();
    std::printf("home:     %s\nback end: %s\ndemo:     %s / %s\n", platform::Home::root().c_str(),
        backEndLine_.c_str(), demo.loginName.c_str(), demo.password.c_str());
    return std::nullopt;
}

std::optional<int> WalletHostRun::startSandbox(std::string& description)
{
    const std::string sandboxFolder = platform::Home::library() + "/Sandbox";
    if (auto made = platform::FileManager::createDirectory(sandboxFolder, true, 0700); !made) {
        std::fprintf(stderr, "WalletHost: no sandbox folder: %s\n", made.message.c_str());
        return 1;
    }
    sandbox::SandboxServer::Options sandboxOptions;
    sandboxOptions.certificateFolder = sandboxFolder;
    sandboxOptions.storePath = sandboxFolder + "/sandbox-store.sqlite";
    server_ = std::make_unique<sandbox::SandboxServer>(sandboxOptions);
    LaunchTrace::mark("sandbox store open, standard roles installed");
    // The key pairs are read, or made on a new home, at their first use. The launch checks its patch
    // with the wallet's: that one is made ahead, while the servers start and the app launches. A kept
    // one is read ahead only once the servers have started: read while they read their certificate,
    // the two wait on each other in the crypto library and the start takes twice as long.
    std::string keyError;
    const bool kept = sandbox::SandboxKeys::keepIn(*server_, sandboxFolder, &keyError);
    const bool walletKeyKept
        = platform::FileManager::fileExists(sandboxFolder + "/" + sandbox::WalletKeyPair::kFileName);
    auto walletKeysAhead = [this] {
        walletKeysAhead_ = std::async(
            std::launch::async, [keys = server_->walletKeys()] { (void)keys->publicKeyBase64(); });
    };
    if (kept && !walletKeyKept)
        walletKeysAhead();
    // The new home's photos are drawn and written meanwhile; they are there before the app's main loop
    // runs (no page reads them during the launch itself).
    photosWritten_ = std::async(std::launch::async, writeDemoPhotos);
    // So is the camera's picture, while the servers start.
    auto cameraPicture = std::async(std::launch::async, demoCameraPicture);
    std::string error;
    // The servers (a TLS context each) are made on threads of their own while the app launches: the
    // client needs only their ports, and its connections wait in the backlog until they accept.
    const bool started = server_->beginStart(&error);
    if (kept && walletKeyKept)
        walletKeysAhead();
    LaunchTrace::mark("sandbox servers bound (made beside the app's launch)");
    prepareDemoFiles(cameraPicture.get());
    LaunchTrace::mark("demo files made");
    if (!started) {
        std::fprintf(stderr, "WalletHost: the sandbox back end did not start: %s\n", error.c_str());
        return 1;
    }
    if (!kept) {
        std::fprintf(stderr, "WalletHost: the sandbox back end has no keys: %s\n", keyError.c_str());
        return 1;
    }
    // The roles and demo data are installed on a thread of their own while the app launches (a new
    // home's take some tens of milliseconds, as long as the app's launch): the servers hold each request
    // that comes meanwhile until they are in, so every reply is the one it would be had the launch
    // waited for them.
    server_->holdRequests();
    seeded_ = std::async(std::launch::async, [this, sandboxFolder] { seedSandbox(sandboxFolder); }).share();
    description = sandbox::WalletBackEnd::describeWithoutKeysMadeWhenUsed(*server_);
    return std::nullopt;
}

// The back end's roles, demo data and sample patch, then the held requests go on.
void WalletHostRun::seedSandbox(const std::string& folder)
{
    std::string error;
    // The tables and demo data of the launch go to disk in one transaction, not one sync each.
    (void)server_->store().transaction([&](sandbox::SandboxStore&) {
        wallet_ = sandbox::WalletBackEnd::install(*server_, folder, &error);
        // One demo account per state of the payment server's account, each down a road of its own.
        if (wallet_ && !sandbox::PaymentStateDemo::seed(server_->store(), wallet_->login(), &error))
            wallet_.reset();
        return wallet_ != nullptr;
    });
    if (wallet_) {
        installSamplePatch(*server_);
        // On the manual clock nothing may wait in real time: the chat's long polls are refused at once
        // instead of held, and the client tries again on the clock.
        if (options_.runsScriptOrTour())
            sandbox::ChatRole::releasePolls(true);
    } else {
        seedError_ = error;
    }
    server_->releaseRequests();
    LaunchTrace::mark("back end installed and seeded (beside the app's launch)");
}

// Waits for the back end's installation, if one goes on; false (said on stderr) when it failed.
bool WalletHostRun::awaitSandboxSeed()
{
    if (photosWritten_.valid())
        photosWritten_.wait();
    if (!seeded_.valid())
        return true;
    seeded_.wait();
    std::string error;
    if (!server_->finishStart(&error)) {
        std::fprintf(stderr, "WalletHost: the sandbox back end did not start: %s\n", error.c_str());
        return false;
    }
    LaunchTrace::mark("back end installed and seeded, servers made, photos written");
    if (!wallet_) {
        std::fprintf(stderr, "WalletHost: the sandbox back end is incomplete: %s\n", seedError_.c_str());
        return false;
    }
    // The embedded back end shares its upload-signing secret in memory only.
    RealNameSettings::setUnfreezeSigningSecret(wallet_->unfreezeSigningSecret());
    return true;
}

// The app's launch, the demo user's sign-in, the tab and the demo order the options ask for; false
// when the back end could not be installed.
bool WalletHostRun::launch()
{
    delegate_ = AppDelegate::create();
    auto& application = platform::ui::Application::shared();
    application.setDelegate(delegate_);
    application.launch();
    LaunchTrace::mark("application launched");
    // Its requests are held until the back end is in; none is answered before the main loop runs.
    if (!awaitSandboxSeed())
        return false;
    // The silent sign-in of a remembered user starts at the tab bar's first appearance.
    auto& loop = platform::RunLoop::main();
    loop.runUntilIdle();
    LaunchTrace::mark("launch settled (first idle)");
    // What the launch asked the sandbox for before it settled.
    if (LaunchTrace::enabled() && server_) {
        for (const auto& request : server_->receivedRequests())
            std::fprintf(stderr, "launch:   asked %s %s%s %s\n",
                std::string(sandbox::hostRoleName(request.role)).c_str(), request.secure ? "(tls) " : "",
                request.method.c_str(), request.path.c_str());
    }
    // The demo order is the demo member's, and the cashier shows an order only to its owner: paying it
    // signs the demo user in as well.
    if ((options_.signIn
            || (options_.payDemoOrder && options_.demoOrderKind != WalletHostDemoOrderKind::Guest))
        && !UserCenter::defaultCenter().isLogined() && !signInDemoUser())
        status_ = 1;
    loop.runUntilIdle();
    std::printf("session:  %s\n", UserCenter::defaultCenter().isLogined() ? "signed in" : "signed out");
    if (const auto& hotPatch = delegate_->hotPatch()) {
        for (const auto& line : hotPatch->loggedLines())
            std::printf("patch:    %s\n", line.c_str());
    }
    if (options_.tab > 0 && options_.tab < 5 && delegate_->tabBarVC()) {
        delegate_->tabBarVC()->tabBarSetSelectedIndex(options_.tab);
        // A web tab loads its page over loopback.
        for (int i = 0; i < 50; ++i)
            loop.runUntilIdle();
    }
    // The page on top of the key window, unless that window holds no page (an advert or guide
    // overlay): then the app's own window.
    auto shownWindow = application.keyWindow();
    if (!shownWindow || !shownWindow->rootViewController())
        shownWindow = delegate_->window();
    if (options_.payDemoOrder
        && !(paymentCaller_ = openDemoPayment(*server_, shownWindow, options_.demoOrderKind)))
        status_ = 1;
    return true;
}

// A new demo order of the signed-in member over the page in front (the script step, the tour's roads
// and the live page's "new order").
bool WalletHostRun::newDemoOrder(WalletHostDemoOrderKind kind, std::string* why)
{
    if (!server_) {
        *why = "the back end is not this host's sandbox";
        return false;
    }
    auto window = platform::ui::Application::shared().keyWindow();
    if (!window || !window->rootViewController())
        window = delegate_->window();
    paymentCaller_ = openDemoPayment(*server_, window, kind);
    if (!paymentCaller_)
        *why = "no order was made";
    return paymentCaller_ != nullptr;
}

// The script's and the live page's pushes: the back end publishes a message to the signed-in member.
platform::Value WalletHostRun::publishToMember(const std::string& title, const std::string& body,
    const std::string& opttype, const std::string& content, std::string* why)
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    const std::string member
        = user && UserCenter::defaultCenter().isLogined() ? user->qavAccoutNO() : std::string();
    if (!server_ || member.empty()) {
        *why = server_ ? "nobody is signed in" : "the back end is not this host's sandbox";
        return platform::Value();
    }
    sandbox::PushMessageRole::Message message { title, body, opttype, content, title,
        opttype == "1" ? body : std::string() };
    platform::Value payload = sandbox::PushMessageRole::publish(server_->store(), member, message);
    if (!payload.isDictionary())
        *why = "the store refused it";
    return payload;
}

// What a script may ask of this host's sandbox: balances, the newest bill, an order's state.
bool WalletHostRun::sandboxState(const std::string& subject, const std::string& argument,
    std::vector<std::string>& fields, std::string* why)
{
    auto& users = UserCenter::defaultCenter();
    if (!server_) {
        *why = "the back end is not this host's sandbox";
        return false;
    }
    auto& store = server_->store();
    const std::string account = argument.empty() && users.isLogined() ? users.getLoginId() : argument;
    if (subject == "order") {
        const std::string status = sandbox::PaymentCashier::orderStatus(store, argument);
        fields = { status.empty() ? std::string("unknown") : status };
        return true;
    }
    if (subject == "chat") {
        const std::string chat = sandbox::ChatRole::latestChatId(store);
        if (chat.empty()) {
            *why = "no chat was opened";
            return false;
        }
        for (const auto& message : sandbox::ChatRole::visitorMessages(store, chat))
            fields.push_back(message["content"].string());
        return true;
    }
    if (subject == "pay-password") {
        // Compared as the cashier compares it: the salted hash of what is typed, never the text.
        if (!users.isLogined()) {
            *why = "nobody is signed in";
            return false;
        }
        const auto row
            = store.queryRow("SELECT complex_salt, complex_hash FROM payment_accounts WHERE alias = ?",
                { users.getLoginId() });
        if (!row["complex_hash"].isString()) {
            *why = users.getLoginId() + " has no pay password";
            return false;
        }
        const bool same = sandbox::PaymentCashier::passwordHash(row["complex_salt"].string(), argument)
            == row["complex_hash"].string();
        fields = { same ? "matches" : "differs" };
        return true;
    }
    if (account.empty()) {
        *why = "nobody is signed in";
        return false;
    }
    if (subject == "balance" || subject == "fund") {
        long long fen = 0;
        if (subject == "balance")
            fen = sandbox::BalanceTransferRole::balanceFen(store, account);
        else
            for (const auto& company : store.query("SELECT DISTINCT company_id FROM fund_products"))
                fen += sandbox::FundRole::holdingFen(store, account, company["company_id"].string());
        char yuan[32];
        std::snprintf(yuan, sizeof yuan, "%lld.%02lld", fen / 100, fen % 100);
        fields = { yuan };
        return true;
    }
    const auto bills = sandbox::BillListRole::rows(store, account, 0);
    if (bills.empty()) {
        *why = account + " has no bill";
        return false;
    }
    fields = { bills.front()["orderName"].string(), bills.front()["payAmount"].string() };
    return true;
}

void WalletHostRun::runScript()
{
    WalletHostScriptHooks hooks;
    hooks.signIn
        = [](std::string* why) { return UserCenter::defaultCenter().isLogined() || signInDemoUser(why); };
    hooks.signInAs = [](const std::string& name, const std::string& password, std::string* why) {
        return signInAccount(name, password, why);
    };
    hooks.publishPush = [this](const std::string& title, const std::string& body, const std::string& opttype,
                            const std::string& content,
                            std::string* why) { return publishToMember(title, body, opttype, content, why); };
    hooks.sandboxState
        = [this](const std::string& subject, const std::string& argument, std::vector<std::string>& fields,
              std::string* why) { return sandboxState(subject, argument, fields, why); };
    auto* server = server_.get();
    hooks.takeCode = [server](const std::string& code, long long fen, std::string* why) {
        if (!server) {
            *why = "the back end is not this host's sandbox";
            return std::string();
        }
        const auto taken = sandbox::QRCodeRole::takeCode(server->store(), code, fen);
        if (!taken.ok())
            *why = taken.code + " " + taken.message;
        return taken.ok() ? taken.payOrderId : std::string();
    };
    hooks.receivingCode = [server](const std::string& loginName, std::string* why) {
        if (!server) {
            *why = "the back end is not this host's sandbox";
            return std::string();
        }
        return sandbox::QRCodeRole::receivingLink(
            server->store(), loginName, server->baseURL(sandbox::HostRole::BackEnd, true));
    };
    hooks.payDemoOrder = [this](const std::string& kind, std::string* why) {
        return newDemoOrder(walletHostDemoOrderKind(kind).value_or(WalletHostDemoOrderKind::Cashier), why);
    };
    hooks.latestSmsCode
        = [server](const std::string& mobile, std::string* why) -> std::optional<std::string> {
        if (!server) {
            *why = "the back end is not this host's sandbox";
            return std::nullopt;
        }
        const std::string phone = mobile.empty() ? sandbox::LoginRole::demoAccount().bindMobile : mobile;
        const auto row = server->store().queryRow(
            "SELECT code FROM sms_codes WHERE mobile = ? ORDER BY id DESC LIMIT 1", { phone });
        if (!row["code"].isString()) {
            *why = "none was sent to " + phone;
            return std::nullopt;
        }
        return row["code"].string();
    };
    hooks.outputFolder = options_.output;
    hooks.layoutCheckOnly = options_.checkOnly;
    hooks.scriptFolder = std::filesystem::path(options_.script).parent_path().string();
    WalletHostScriptRunner runner(driver_, hooks);
    std::string failure;
    if (runner.run(*script_, &failure)) {
        std::printf("script:   %s: %zu steps passed\n", options_.script.c_str(), script_->steps().size());
        for (const auto& shot : runner.screenshots())
            std::printf("screen:   %s\n", shot.c_str());
    } else {
        std::fprintf(stderr, "WalletHost: %s: %s\n", options_.script.c_str(), failure.c_str());
        status_ = 1;
    }
}

// The app's own roads, from the tab bar as their accounts; signed out as the account page's "安全退出"
// does.
void setTourAppRoads(WalletHostTour& tour)
{
    tour.setAppRoads(
        [](const std::string& login, const std::string& password, std::string* why) {
            auto& users = UserCenter::defaultCenter();
            if (!login.empty())
                return (users.isLogined() && users.getLoginId() == login)
                    || signInAccount(login, password, why);
            bool done = false;
            KVPassportLoginService::beginLogoutWithSuccess([&done](const platform::Value&) { done = true; },
                [&done, why](long, const std::string& message) {
                    done = true;
                    *why = message;
                });
            platform::RunLoop::main().runUntil([&] { return done; }, 60);
            users.setUserInfoDTO(nullptr);
            return !users.isLogined();
        },
        walletHostAppRoads());
}

void WalletHostRun::runTour()
{
    WalletHostTour tour(driver_,
        [](std::string* why) { return UserCenter::defaultCenter().isLogined() || signInDemoUser(why); });
    tour.setCheckOnly(options_.checkOnly);
    if (server_) {
        setTourPaymentRoads(
            tour, *server_,
            [this](WalletHostDemoOrderKind kind, std::string* why) { return newDemoOrder(kind, why); },
            paymentCaller_);
        setTourAppRoads(tour);
    }
    tour.setFindingReporter(
        [](const std::string& finding) { std::printf("layout:   %s\n", finding.c_str()); });
    tour.setLacksItsArguments([](const platform::ui::ViewController& page) {
        auto* web = dynamic_cast<const KVWebViewController*>(&page);
        return web && web->webUrlStr().empty();
    });
    std::string failure;
    const bool passed = tour.run(options_.tour, &failure);
    std::printf("tour:     %s/index.html: %zu pages shown, %zu listed without a picture\n",
        options_.tour.c_str(), tour.shownCount(), tour.skippedCount());
    if (!passed) {
        std::fprintf(stderr, "WalletHost: the tour failed:\n%s\n", failure.c_str());
        status_ = 1;
    }
}

// The screen to the --screenshot file: what a launch without a mode is for; the modes show the screen
// their own way unless a file is named.
void WalletHostRun::saveScreenshot()
{
    auto& application = platform::ui::Application::shared();
    if (options_.opensPages() && !options_.screenshotGiven)
        return;
    auto window
        = options_.payDemoOrder && application.keyWindow() ? application.keyWindow() : delegate_->window();
    if (!window)
        return;
    std::error_code ignored;
    const auto folder = std::filesystem::path(options_.screenshot).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored);
    const auto picture = platform::ui::Renderer::snapshot(*window);
    LaunchTrace::mark("screen rendered");
    // The picture is drawn: its file is written on a thread of its own while the host goes on (and
    // stops), and awaitScreenshot() says when it is there.
    screenWritten_ = std::async(std::launch::async,
        [picture, path = options_.screenshot] { return picture && picture->writePNG(path); });
}

void WalletHostRun::awaitScreenshot()
{
    if (!screenWritten_.valid())
        return;
    if (screenWritten_.get()) {
        LaunchTrace::mark("screen written");
        std::printf("screen:   %s\n", options_.screenshot.c_str());
        // Out at once, also into a pipe: a caller timing the host sees when the screen was there.
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "WalletHost: could not write %s\n", options_.screenshot.c_str());
        status_ = 1;
    }
}

// The pictures the launch decoded, and the fonts and characters it laid out, are the next launch's
// to decode and lay out ahead.
void WalletHostRun::finishPicturesAhead()
{
    if (!std::exchange(picturesAhead_.started, false))
        return;
    (void)platform::gfx::TextLayoutAhead::writeList(textsAheadList(), platform::gfx::TextLayoutAhead::finish());
    const auto decoded = platform::gfx::ImageDecodeAhead::finish();
    if (LaunchTrace::enabled())
        std::fprintf(stderr, "launch:   %ld of %zu pictures decoded ahead\n",
            platform::gfx::ImageDecodeAhead::takenCount(), decoded.size());
    (void)platform::gfx::ImageDecodeAhead::writeList(picturesAheadList(), decoded);
}

// --serve: the live page until an interrupt; false when it did not start.
bool WalletHostRun::serve()
{
    const auto demo = sandbox::LoginRole::demoAccount();
    auto& loop = platform::RunLoop::main();
    std::string error;
    WalletHostLiveServer::Options liveOptions;
    liveOptions.port = options_.port;
    liveOptions.backEnd = backEndLine_;
    liveOptions.userLine = [] {
        auto& users = UserCenter::defaultCenter();
        return users.isLogined() ? "signed in as " + users.getLoginId() : std::string("signed out");
    };
    liveOptions.enterBackground = [] {
        auto& app = platform::ui::Application::shared();
        app.resignActive();
        app.enterBackground();
    };
    liveOptions.enterForeground = [] {
        auto& app = platform::ui::Application::shared();
        app.enterForeground();
        app.becomeActive();
    };
    liveOptions.rotate = [](const std::string& to) {
        platform::ui::Application::shared().rotateDevice(to == "left"
                ? platform::ui::InterfaceOrientation::LandscapeLeft
                : to == "right" ? platform::ui::InterfaceOrientation::LandscapeRight
                                : platform::ui::InterfaceOrientation::Portrait);
    };
    liveOptions.pushMessage = [this](const std::string& title, const std::string& body) {
        std::string why;
        const platform::Value payload = publishToMember(title, body, "1", "", &why);
        if (!payload.isDictionary())
            return false;
        // Tapped in the notification list: the app is inactive while the system hands it over.
        auto& app = platform::ui::Application::shared();
        app.resignActive();
        app.deliverRemoteNotification(payload);
        app.becomeActive();
        return true;
    };
    // The side panel: the demo user and one account per payment state, and the demo order kinds.
    liveOptions.demoAccounts.push_back({ demo.loginName, "the demo user",
        "activated, six digits 135790, complex pay password " + demo.payPassword });
    for (const auto& entry : sandbox::PaymentStateDemo::accounts())
        liveOptions.demoAccounts.push_back({ entry.login.loginName, entry.state, entry.road });
    const auto grid = sandbox::AssetsGridDemo::account();
    liveOptions.demoAccounts.push_back(
        { grid.loginName, sandbox::AssetsGridDemo::kState, sandbox::AssetsGridDemo::kRoad });
    const auto unverified = sandbox::RealNameRole::unverifiedAccount();
    liveOptions.demoAccounts.push_back(
        { unverified.loginName, kUnverifiedAccountState, unverifiedAccountRoad() });
    liveOptions.signInAs = [](const std::string& loginName, std::string* why) {
        const auto demoUser = sandbox::LoginRole::demoAccount();
        std::string password = demoUser.loginName == loginName ? demoUser.password : std::string();
        for (const auto& entry : sandbox::PaymentStateDemo::accounts())
            if (entry.login.loginName == loginName)
                password = entry.login.password;
        if (sandbox::AssetsGridDemo::account().loginName == loginName)
            password = sandbox::AssetsGridDemo::account().password;
        if (sandbox::RealNameRole::unverifiedAccount().loginName == loginName)
            password = sandbox::RealNameRole::unverifiedAccount().password;
        return signInAccount(loginName, password, why);
    };
    for (const auto& kind : kWalletHostDemoOrderNames)
        liveOptions.orderKinds.push_back({ kind.name, kind.label });
    liveOptions.newOrder = [this](const std::string& kind, std::string* why) {
        const auto chosen = walletHostDemoOrderKind(kind);
        if (!chosen) {
            *why = "no such kind";
            return false;
        }
        // The first launch's picture guide lies over every page: a cashier opened now would be
        // hidden under it.
        const auto guide = driver_.findByAccessibilityId("guide.pages");
        if (guide && guide->window()
            && guide->convertRectToView(guide->bounds(), nullptr)
                   .intersects(platform::ui::Screen::mainScreen().bounds())) {
            *why = "the picture guide is still showing: swipe through it and tap 立即体验 first";
            return false;
        }
        return newDemoOrder(*chosen, why);
    };
    WalletHostLiveServer live(driver_, liveOptions);
    if (!live.start(&error)) {
        std::fprintf(stderr, "WalletHost: the live page did not start: %s\n", error.c_str());
        return false;
    }
    // An interrupt arrives as a post to the main loop, so the loop sleeps until there is work.
    static bool interrupted = false;
    loop.registerSignal(SIGINT, [](int) { interrupted = true; });
    loop.registerSignal(SIGTERM, [](int) { interrupted = true; });
    std::printf("live page: %s\nopen it in a browser on this machine; press Ctrl-C to stop\n",
        live.address().c_str());
    std::fflush(stdout);
    live.runMainLoop([] { return interrupted; });
    live.stop();
    return true;
}

void WalletHostRun::stop()
{
    platform::ui::Application::shared().terminate();
    if (walletKeysAhead_.valid())
        walletKeysAhead_.wait();
    if (seeded_.valid())
        seeded_.wait();
    if (photosWritten_.valid())
        photosWritten_.wait();
    if (storeCheckpoint_.valid())
        storeCheckpoint_.wait();
    // The roles' handlers run on the server's threads: stop it before the roles go.
    if (server_)
        server_->stop();
    wallet_.reset();
}

} // namespace

int main(int argc, char** argv)
{
    LaunchTrace::mark("main");
    Options options;
    if (const auto exit = parseOptions(argc, argv, options))
        return *exit;
    if (const auto exit = applyPhoneOptions(options))
        return *exit;
    WalletHostRun host(std::move(options));
    return host.run();
}
