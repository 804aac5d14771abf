/*
 * Builds the feature web pages on top of the shared web container and gives some of them their own
 * bars, overlay and routing of requests. A shared helper constructs a page and then configures it
 * with its address; the registry makes the same pages by class name. The wealth pages share a
 * mutex-guarded list of hosts: creating the portal adds its host, and a purchase page checks the
 * calling page against the list before it asks for a product. The group-purchase pages pass
 * addresses along the navigation stack, and the trust-login page ends once and reports after its
 * dismissal.
 */
#include "Src/UIWebView/KVFeatureWebPages.h"

#include "KVCommonLibs/KVFoundation/Additions/NSURLRequest+Query.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/UI/WebView/Bridge/WebViewJavascriptBridge.h"
#include "Src/Fund/Model/FundEntries.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/UIWebView/KVWebSettings.h"

#include <algorithm>
#include <mutex>
#include <utility>

using namespace platform;

namespace {

// Configuration is a second step after construction, so the page already belongs to a shared_ptr
// when configureWithUrl runs.
template <class Page> std::shared_ptr<Page> makeFeatureWebPage(const std::string& url)
{
    auto page = std::make_shared<Page>();
    page->configureWithUrl(url);
    return page;
}

} // namespace

// For pages whose create() needs nothing beyond the helper. A page that also sets a title, bar
// flags or a home address writes its create() by hand.
#define KV_FEATURE_WEB_PAGE_CREATE(Class)                                                                    \
    std::shared_ptr<Class> Class::create(const std::string& url)                                             \
    {                                                                                                        \
        return makeFeatureWebPage<Class>(url);                                                               \
    }

KV_FEATURE_WEB_PAGE_CREATE(LicaiBuyWebViewController)
KV_FEATURE_WEB_PAGE_CREATE(KVCityCardViewController)
KV_FEATURE_WEB_PAGE_CREATE(TessaroCardViewController)
KV_FEATURE_WEB_PAGE_CREATE(OrBookViewController)
KV_FEATURE_WEB_PAGE_CREATE(QingHeViewController)
KV_FEATURE_WEB_PAGE_CREATE(KVBaoXianHomeViewController)
KV_FEATURE_WEB_PAGE_CREATE(GroupPurchaseNextViewController)
KV_FEATURE_WEB_PAGE_CREATE(KVTrustLoginWebViewController)

std::shared_ptr<LicaiRootViewController> LicaiRootViewController::create(const std::string& url)
{
    auto page = makeFeatureWebPage<LicaiRootViewController>(url);
    page->setTitle("理财");
    page->setIsHidenBackBtn(true);
    page->navigationItem()->setHidesBackButton(true);
    // The host is listed as soon as the portal is made, so it is known before a purchase page
    // opened from the portal can call its handler.
    if (auto address = net::URL::parse(url))
        LicaiBuyWebViewController::addWealthHost(address->host());
    return page;
}

// Wealth pages ------------------------------------------------------------------------------------

void LicaiRootViewController::viewDidLoad()
{
    // The container's viewDidLoad has to come first, since the frame change below needs the web
    // view.
    KVWebViewController::viewDidLoad();
    setIsNeedCloseBtn(false);
    auto frame = webView()->frame();
    // Leaves the same 49 points for the tab bar as the information tab does: a height of 600
    // becomes 551.
    frame.size.height -= 49;
    webView()->setFrame(frame);
    webViewDisplayImageGifOverFlowView();
    navigationItem()->setLeftBarButtonItems({});
}

bool LicaiRootViewController::isNewPageLink(const net::URLRequest& request)
{
    // A request without the parameter reads as an empty string and is no new-page link. The
    // comparison is exact, so "linkclicked" does not count either.
    return getParameterWithName(request, "navigationType").value_or("") == "LinkClicked";
}

bool LicaiRootViewController::shouldStartDecidePolicy(const net::URLRequest& request)
{
    // The container's filters still see every request first; only what they let through may open.
    if (!KVWebViewController::shouldStartDecidePolicy(request))
        return false;
    if (!isNewPageLink(request))
        return true;
    // The pushed page gets the complete address, marker included. The false below holds with or
    // without a navigation controller, so a marked link never replaces the portal's content.
    if (auto navigation = navigationController())
        navigation->pushViewController(
            LicaiBuyWebViewController::create(request.url().absoluteString()), true);
    return false;
}

void LicaiRootViewController::finishLoadOrNavigation(const net::URLRequest& request)
{
    webViewRemoveImageGifOverFlowView();
    KVWebViewController::finishLoadOrNavigation(request);
    // Cleared again after the container's own handling, so that buttons it may have set do not
    // stay on a tab root.
    navigationItem()->setLeftBarButtonItems({});
}

void LicaiRootViewController::failLoadOrNavigation(const net::URLRequest& request, const net::URLError& error)
{
    // A failed load must take the overlay down as well, or it would go on covering the page.
    webViewRemoveImageGifOverFlowView();
    KVWebViewController::failLoadOrNavigation(request, error);
}

namespace {

// Guards the host list below; both functions that use the list take this lock. As function-local
// statics, the mutex and the list are built on first use and do not depend on the order in which
// other statics are initialised.
std::mutex& licaiHostsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::string>& licaiHosts()
{
    static std::vector<std::string> hosts;
    return hosts;
}

} // namespace

void LicaiBuyWebViewController::addWealthHost(const std::string& host)
{
    // A page made with an empty address, as the registry does, has no host to add. An empty entry
    // must not get into the list.
    if (host.empty())
        return;
    std::lock_guard lock(licaiHostsMutex());
    auto& hosts = licaiHosts();
    // Creating the portal again with the same host leaves one entry. Nothing here removes a host,
    // so the list lasts as long as the process.
    if (std::find(hosts.begin(), hosts.end(), host) == hosts.end())
        hosts.push_back(host);
}

// Accepts an http or https address whose host equals a listed one as a whole string; a subdomain
// of a listed host does not match. An address that cannot be parsed or has no host is refused
// before the lock is taken.
bool LicaiBuyWebViewController::isWealthAddress(const std::string& address)
{
    auto url = net::URL::parse(address);
    if (!url || (url->scheme() != "http" && url->scheme() != "https") || url->host().empty())
        return false;
    std::lock_guard lock(licaiHostsMutex());
    const auto& hosts = licaiHosts();
    return std::find(hosts.begin(), hosts.end(), url->host()) != hosts.end();
}

void LicaiBuyWebViewController::viewDidLoad()
{
    KVWebViewController::viewDidLoad();
    webViewDisplayImageGifOverFlowView();
    // The handler holds the page weakly: the page keeps the bridge and the bridge keeps the
    // handler, so a shared_ptr here would close a cycle and the page would never be freed.
    std::weak_ptr<LicaiBuyWebViewController> weak
        = std::static_pointer_cast<LicaiBuyWebViewController>(sharedController());
    // There is no bridge when it was turned off before the view loaded; the page then works
    // without the handler.
    if (auto bridge = jsBridge())
        bridge->registerHandler(
            "fundZhuanRu", [weak](const Value& data, ui::WebViewJavascriptBridge::ResponseCallback) {
                auto self = weak.lock();
                if (!self || !self->webView())
                    return;
                // The caller's address comes from the web view's current request and not from the
                // script's data, so the host check does not rest on what the page says about
                // itself.
                self->fundZhuanRu(data, self->webView()->request().url().absoluteString());
            });
}

void LicaiBuyWebViewController::fundZhuanRu(const Value& data, const std::string& callerAddress)
{
    if (!isWealthAddress(callerAddress)) {
        // Neither the caller's address nor its data go to the log.
        PLATFORM_LOG_TEXT(LogFlag::Warning, "fundZhuanRu from a page outside the wealth hosts ignored");
        return;
    }
    const std::string product = EncodeStringFromDictionary(data, "jsonString").value_or("");
    // Set before the branches, so it applies both to the company choice and to a purchase of a
    // named product.
    setIsReloadWeb(true);
    auto self = std::static_pointer_cast<LicaiBuyWebViewController>(sharedController());
    // A null that was turned into text on the way arrives as "null" or "(null)" and counts as no
    // product. So "0" or a missing value opens the choice without a record, while "2" goes on to
    // the request below.
    if (product.empty() || product == "0" || product == "null" || product == "(null)") {
        FundEntries::openProductSelectFromLicai(self, 0, nullptr);
        return;
    }
    auto ask = [self, product] {
        self->webViewDisplayImageGifOverFlowView();
        // The service is made on the first purchase and reused afterwards. Its answer arrives in
        // getFundHomeRequestInfo, which takes down the overlay raised here.
        if (!self->homeService_) {
            self->homeService_ = FundHomeService::create();
            self->homeService_->setDelegate(self);
        }
        self->homeService_->beginGetFundHomeRequest(product);
    };
    // The purchase acts for the user: a sign-in comes first.
    if (UserCenter::defaultCenter().isLogined()) {
        ask();
        return;
    }
    std::weak_ptr<LicaiBuyWebViewController> weak = self;
    // When the sign-in ends without success nothing is requested. The overlay is raised inside
    // ask, so none is left showing in that case.
    loginWithFinishBlock(
        self,
        [weak, ask](bool signedIn) {
            if (weak.lock() && signedIn)
                ask();
        },
        nullptr);
}

void LicaiBuyWebViewController::getFundHomeRequestInfo(bool result,
    const std::optional<std::string>& errorMsg,
    const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails)
{
    // Comes before the result is examined, so every outcome, including the early returns, uncovers
    // the page.
    webViewRemoveImageGifOverFlowView();
    if (!result) {
        // A missing, empty or null-like message is replaced by the general "server busy" text, so
        // the user does not see a bare "null".
        const std::string text = errorMsg.value_or("");
        presentSheet(sharedController(),
            text.empty() || text == "null" || text == "(null)" ? std::string("抱歉，服务器忙，请稍后重试。")
                                                               : text);
        return;
    }
    // A successful answer without records opens nothing; front() below needs at least one element.
    if (!productDetails || productDetails->empty())
        return;
    // Only the first record is used, since the request named a single product.
    FundEntries::openProductSelectFromLicai(sharedController(), 2, productDetails->front());
}

void LicaiBuyWebViewController::finishLoadOrNavigation(const net::URLRequest& request)
{
    webViewRemoveImageGifOverFlowView();
    KVWebViewController::finishLoadOrNavigation(request);
}

void LicaiBuyWebViewController::closeWebView()
{
    if (auto navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
}

std::shared_ptr<KVInformationViewController> KVInformationViewController::create(const std::string& url)
{
    auto page = makeFeatureWebPage<KVInformationViewController>(url);
    page->setTitle("资讯");
    page->setIsNavigationBarHidden(true);
    page->setIsHidenBackBtn(true);
    return page;
}

std::shared_ptr<GroupPurchaseViewController> GroupPurchaseViewController::create(const std::string& url)
{
    auto page = makeFeatureWebPage<GroupPurchaseViewController>(url);
    // Keeps the address the page was made with. The container's own address can change later, when
    // a second-level page sends the user back to another form of the home address.
    page->homeUrl_ = url;
    return page;
}

void KVFeatureWebPages::registerAll()
{
    // The first argument is an empty shared_ptr passed only for its type, from which Page is
    // deduced; no page is made here. Names already registered are skipped, so calling registerAll
    // again changes nothing. The registered maker passes an empty address, so a page made by name
    // starts without one.
    auto add = [](auto made, const char* name, const char* superName) {
        using Page = typename decltype(made)::element_type;
        if (!KVPageClassRegistry::isRegistered(name))
            KVPageClassRegistry::registerType<Page>(name, superName, [] { return Page::create(""); });
    };
    // Registered separately because its create() takes no address. It is the superclass name that
    // the entries below give.
    if (!KVPageClassRegistry::isRegistered("KVWebViewController"))
        KVPageClassRegistry::registerType<KVWebViewController>(
            "KVWebViewController", "", [] { return KVWebViewController::create(); });
    add(std::shared_ptr<LicaiRootViewController>(), "LicaiRootViewController", "KVWebViewController");
    add(std::shared_ptr<LicaiBuyWebViewController>(), "LicaiBuyWebViewController", "KVWebViewController");
    add(std::shared_ptr<KVInformationViewController>(), "KVInformationViewController", "KVWebViewController");
    add(std::shared_ptr<KVBaoXianHomeViewController>(), "KVBaoXianHomeViewController", "KVWebViewController");
    add(std::shared_ptr<GroupPurchaseViewController>(), "GroupPurchaseViewController", "KVWebViewController");
    add(std::shared_ptr<GroupPurchaseNextViewController>(), "GroupPurchaseNextViewController",
        "KVWebViewController");
    add(std::shared_ptr<KVCityCardViewController>(), "KVCityCardViewController", "KVWebViewController");
    add(std::shared_ptr<TessaroCardViewController>(), "TessaroCardViewController", "KVWebViewController");
    add(std::shared_ptr<OrBookViewController>(), "OrBookViewController", "KVWebViewController");
    add(std::shared_ptr<QingHeViewController>(), "QingHeViewController", "KVWebViewController");
    add(std::shared_ptr<KVTrustLoginWebViewController>(), "KVTrustLoginWebViewController",
        "KVWebViewController");
}

// Information tab --------------------------------------------------------------------------------

void KVInformationViewController::viewDidLoad()
{
    KVWebViewController::viewDidLoad();
    // The page has no navigation bar: it starts below the status bar and ends above the tab bar.
    auto frame = webView()->frame();
    // With a status bar of 20 and a frame starting at 0 with height 667, the web view starts at 20
    // and is 667 - (20 + 49) = 598 high.
    const double statusBar = ui::Application::shared().statusBarFrame().size.height;
    frame.origin.y += statusBar;
    frame.size.height -= statusBar + 49;
    webView()->setFrame(frame);
    webViewDisplayImageGifOverFlowView();
}

void KVInformationViewController::viewWillAppear(bool animated)
{
    KVWebViewController::viewWillAppear(animated);
    auto& application = ui::Application::shared();
    // Saved only when nothing is held: a second appearance without a disappearance in between
    // would otherwise record this page's own style as the earlier one.
    if (!statusBarBefore_)
        statusBarBefore_ = application.statusBarStyle();
    application.setStatusBarStyle(ui::StatusBarStyle::Default);
}

void KVInformationViewController::viewWillDisappear(bool animated)
{
    KVWebViewController::viewWillDisappear(animated);
    // The exchange empties the saved style while handing it out, so the next appearance saves
    // afresh. A disappearance with nothing saved leaves the status bar alone.
    if (statusBarBefore_)
        ui::Application::shared().setStatusBarStyle(*std::exchange(statusBarBefore_, std::nullopt));
}

void KVInformationViewController::finishLoadOrNavigation(const net::URLRequest& request)
{
    webViewRemoveImageGifOverFlowView();
    KVWebViewController::finishLoadOrNavigation(request);
}

void KVInformationViewController::failLoadOrNavigation(
    const net::URLRequest& request, const net::URLError& error)
{
    webViewRemoveImageGifOverFlowView();
    KVWebViewController::failLoadOrNavigation(request, error);
}

// Insurance --------------------------------------------------------------------------------------

void KVBaoXianHomeViewController::viewDidLoad()
{
    KVWebViewController::viewDidLoad();
    webViewDisplayImageGifOverFlowView();
}

void KVBaoXianHomeViewController::finishLoadOrNavigation(const net::URLRequest& request)
{
    webViewRemoveImageGifOverFlowView();
    KVWebViewController::finishLoadOrNavigation(request);
}

void KVBaoXianHomeViewController::failLoadOrNavigation(
    const net::URLRequest& request, const net::URLError& error)
{
    webViewRemoveImageGifOverFlowView();
    KVWebViewController::failLoadOrNavigation(request, error);
}

void KVBaoXianHomeViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    // A failure without a text shows nothing at all.
    if (message && !message->empty())
        presentSheet(sharedController(), *message);
}

void KVBaoXianHomeViewController::realNameFinishedByNavigationController(
    KVProtocolNavigationController&, bool result, const Value&)
{
    // An unfinished real-name check leaves the page as it is, and the data that comes with the
    // result is not used.
    if (result)
        evaluatePageScript("jumpToInput()");
}

// Group purchase ---------------------------------------------------------------------------------

bool GroupPurchaseViewController::isHomePage(const std::string& url)
{
    // The home is the root itself or an address that begins with the root plus "index.htm", so
    // "index.html" and "index.htm?x=1" under the root count too, while "list.htm" does not. The
    // two parts are joined without a slash, so the root setting has to end in one.
    std::string root = KVWebSettings::groupPurchaseRootURL();
    return url == root || url.rfind(root + "index.htm", 0) == 0;
}

void GroupPurchaseViewController::viewDidLoad()
{
    // Set before the container's viewDidLoad so that the flag is already in place while the
    // container sets up; the bar's own back button and left items are removed afterwards.
    setIsHidenBackBtn(true);
    KVWebViewController::viewDidLoad();
    navigationItem()->setHidesBackButton(true);
    navigationItem()->setLeftBarButtonItems({});
}

bool GroupPurchaseViewController::shouldStartDecidePolicy(const net::URLRequest& request)
{
    const std::string& scheme = request.url().scheme();
    // Other schemes are left to the container's filters; pushing a page for them would hand it an
    // address that is no web page.
    if (scheme != "http" && scheme != "https")
        return KVWebViewController::shouldStartDecidePolicy(request);
    const std::string& address = request.url().absoluteString();
    if (isHomePage(address))
        return KVWebViewController::shouldStartDecidePolicy(request);
    // The new page loads the address instead of this one, so the first page of the stack stays on
    // the home.
    if (auto navigation = navigationController())
        navigation->pushViewController(GroupPurchaseNextViewController::create(address), true);
    return false;
}

bool GroupPurchaseNextViewController::shouldStartDecidePolicy(const net::URLRequest& request)
{
    const std::string& scheme = request.url().scheme();
    const std::string& address = request.url().absoluteString();
    if ((scheme == "http" || scheme == "https") && GroupPurchaseViewController::isHomePage(address)) {
        auto navigation = navigationController();
        if (navigation && !navigation->viewControllers().empty()) {
            // The address and the reload flag are set before the pop, so they are in place when
            // the first page comes back to the front. If the first controller is not a web
            // container the cast gives null and only the pop happens.
            if (auto first
                = std::dynamic_pointer_cast<KVWebViewController>(navigation->viewControllers().front())) {
                first->setWebUrlStr(address);
                first->setIsReloadWeb(true);
            }
            navigation->popToRootViewControllerAnimated(true);
        }
        // The home never loads in a second-level page, even when there is no stack to pop.
        return false;
    }
    return KVWebViewController::shouldStartDecidePolicy(request);
}

// Trust-login page ---------------------------------------------------------------------------------

std::string KVTrustLoginWebViewController::finishingAddress()
{
    // Adds only what the base lacks: a base ending in "/ridozaze" gets just the slash, while one
    // ending in the bare host gets "/ridozaze/".
    std::string base = KVHttpClientSettings::backEndBaseURL();
    if (!base.empty() && base.back() != '/')
        base += '/';
    // 10 is the length of "/ridozaze/". The size test must come first: for a shorter base the
    // subtraction would wrap around and compare would throw.
    if (base.size() < 10 || base.compare(base.size() - 10, 10, "/ridozaze/") != 0)
        base += "ridozaze/";
    return base + "finishMobileTrustLogin.do";
}

std::string KVTrustLoginWebViewController::startAddress()
{
    // The target is encoded down to the unreserved characters, so its ":" and "/" become "%3A" and
    // "%2F" and it stays a single query value.
    return KVWebSettings::passportBaseURL() + "/trustLogin?sysCode=tessaro&agentType=wap&targetUrl="
        + net::URL::percentEncode(finishingAddress(), net::URL::kUnreserved);
}

void KVTrustLoginWebViewController::viewDidLoad()
{
    setIsHidenBackBtn(true);
    KVWebViewController::viewDidLoad();
    // Only the close button shows until a load has ended; after that updateLeftBarButtonItems
    // decides.
    navigationItem()->setLeftBarButtonItems({ closeButtonItem() });
}

bool KVTrustLoginWebViewController::shouldStartDecidePolicy(const net::URLRequest& request)
{
    // The container sees every request first, but its answer does not count for the finishing
    // address, which is let through so that the request still goes out while the page is being
    // dismissed. The test is on the prefix, so a query after the address does not prevent the
    // match.
    bool decision = KVWebViewController::shouldStartDecidePolicy(request);
    if (request.url().absoluteString().rfind(finishingAddress(), 0) == 0) {
        finish(true);
        return true;
    }
    return decision;
}

void KVTrustLoginWebViewController::finishLoadOrNavigation(const net::URLRequest& request)
{
    KVWebViewController::finishLoadOrNavigation(request);
    // Comes after the container's handling so that this page's choice of buttons is the one that
    // remains.
    updateLeftBarButtonItems();
}

void KVTrustLoginWebViewController::failLoadOrNavigation(
    const net::URLRequest& request, const net::URLError& error)
{
    KVWebViewController::failLoadOrNavigation(request, error);
    updateLeftBarButtonItems();
}

void KVTrustLoginWebViewController::updateLeftBarButtonItems()
{
    // The back button appears only while the web view has history to return to; the close button
    // is there in both cases.
    if (webView()->canGoBack())
        navigationItem()->setLeftBarButtonItems({ backButtonItem(), closeButtonItem() });
    else
        navigationItem()->setLeftBarButtonItems({ closeButtonItem() });
}

void KVTrustLoginWebViewController::closeWebView()
{
    finish(false);
}

void KVTrustLoginWebViewController::finish(bool result)
{
    // The redirect and the close button can both lead here, and more than one request can match
    // the finishing address. The first result wins, so the delegate hears at most one.
    if (finished_)
        return;
    finished_ = true;
    // Taken before the dismissal, because the page may have no navigation controller once it is
    // gone. Held weakly, so a waiting completion does not keep the flow alive.
    std::weak_ptr<KVProtocolNavigationController> navigation
        = std::dynamic_pointer_cast<KVProtocolNavigationController>(navigationController());
    auto self = std::static_pointer_cast<KVTrustLoginWebViewController>(sharedController());
    // The completion does not use self; capturing it keeps the page alive until the completion has
    // run.
    dismissViewControllerAnimated(true, [navigation, result, self] {
        auto flow = navigation.lock();
        if (!flow)
            return;
        auto delegate = flow->trustLoginDelegate();
        // Nothing is reported when the flow has gone, has no delegate, or its delegate does not
        // take this message.
        if (delegate && delegate->respondsToTrustLoginFinishedByNavigationController())
            delegate->trustLoginFinishedByNavigationController(*flow, result);
    });
}
