/*
 * Drives one web page from its start address through request filtering, native login, load events
 * and results handed back to the page's script. Requests for the web view pass through
 * shouldStartDecidePolicy, which either takes them away, sometimes starting a login instead, or
 * lets them go on and records http(s) addresses in webUrlStr_. Reloads, the reachability handler
 * and the trust login flow start again from that recorded address. isLoadFinished_ links the load
 * events to a cancelled login, which leaves the page when nothing has loaded yet. Callbacks that
 * may outlive the page mostly hold it weakly and do nothing once it is gone.
 */
#include "Src/UIWebView/KVWebViewController.h"

#include "Src/UIWebView/KVWebViewProvider.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVBase/Timer/KVTimer.h"
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLError.h"
#include "Platform/Script/ScriptContext.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/DataCollection/DataCollectionManager+H5Title.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/KVWebTrustLoginService.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/UIWebView/KVFeatureWebPages.h"
#include "Src/UIWebView/KVJSButtonsDTO.h"
#include "Src/UIWebView/KVWebViewProvider.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Src/UIWebView/WebViewErrorView.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr const char* kWebNotFoundTitle = "找不到网页";
// The timer is started and stopped under this one key, so both sides must use the same text or a
// stop misses the pending timer.
constexpr const char* kRemoveGifSelector = "removeImageGifOverFlowView";

// Every "+" becomes a blank, then percent escapes are replaced; a text with an invalid escape
// decodes to nothing.
std::string kvWebDecode(const std::string& text)
{
    std::string spaced = text;
    // Plus signs must go before the escapes are decoded: "a+b%2Bc" becomes "a b+c", while the
    // other order would turn the escaped plus into a blank too.
    std::replace(spaced.begin(), spaced.end(), '+', ' ');
    for (std::size_t i = 0; i < spaced.size(); ++i) {
        if (spaced[i] != '%')
            continue;
        // An escape needs two hex digits after the percent sign, so a text ending in "%4" is
        // refused as a whole and not decoded in part.
        if (i + 2 >= spaced.size() || !std::isxdigit(static_cast<unsigned char>(spaced[i + 1]))
            || !std::isxdigit(static_cast<unsigned char>(spaced[i + 2])))
            return {};
    }
    return net::URL::percentDecode(spaced, false);
}

// A text of blanks alone gives an empty string, because start runs up to end and the second loop
// never begins. The casts to unsigned char matter because std::isspace is undefined for negative
// char values, which bytes of non-ASCII text can be.
std::string kvWebTrim(const std::string& text)
{
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(start, end - start);
}

// The target after the last "key", cut before its first "&", decoded.
std::string kvWebAfterLast(const std::string& text, const std::string& key)
{
    // The key must occur in the text: at is used without a check for npos, so callers test with
    // find first.
    std::size_t at = text.rfind(key);
    std::string rest = text.substr(at + key.size());
    std::size_t amp = rest.find('&');
    // The cut comes before decoding, so an escaped "&" inside the value survives: "a%26b&c=1"
    // gives "a&b".
    if (amp != std::string::npos)
        rest = rest.substr(0, amp);
    return kvWebDecode(rest);
}

bool kvWebIsAbsentText(const std::string& text)
{
    // Besides the empty text, the printed forms of a missing value count as no address, so loadWeb
    // does not try to open them.
    return text.empty() || text == "null" || text == "(null)";
}

// A script function name the native side may call: an identifier path.
bool kvWebIsCallbackName(const std::string& name)
{
    if (name.empty())
        return false;
    auto first = static_cast<unsigned char>(name[0]);
    if (!(std::isalpha(first) || first == '_' || first == '$'))
        return false;
    // Dots are allowed after the first character, so "app.pay.done" passes, while "1a" fails on
    // its first character and "a(b)" on its bracket.
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || u == '_' || u == '$' || u == '.'))
            return false;
    }
    return true;
}

} // namespace

std::string KVWebViewUtil::getTargetWithUrl(const std::string& url)
{
    if (url.find("service=") != std::string::npos) {
        // One level of decoding is removed per step. "service=x%3FtargetUrl%3Dy%252Fz" first gives
        // "x?targetUrl=y%2Fz", and the inner targetUrl then gives "y/z".
        std::string service = kvWebAfterLast(url, "service=");
        if (service.find("targetUrl=") != std::string::npos)
            return kvWebAfterLast(service, "targetUrl=");
        return service;
    }
    if (url.find("targetUrl=") != std::string::npos)
        return kvWebAfterLast(url, "targetUrl=");
    // An address with neither key is its own target, so callers can pass a plain page address and
    // get it back unchanged.
    return url;
}

KVWebViewController::KVWebViewController()
{
    // The container's classes answer their names to the pages that decide by class.
    KVFeatureWebPages::registerAll();
}

KVWebViewController::~KVWebViewController()
{
    // Weak pointers to the page have expired by the time its destructor runs, so the raw pointer
    // is what identifies the observer here. The flag skips the call for pages that never
    // registered.
    if (observesReachability_)
        NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
    stopTimerWithSel(this, kRemoveGifSelector);
}

std::shared_ptr<KVWebViewController> KVWebViewController::create()
{
    // The constructor is protected, which std::make_shared cannot reach, so the object is made
    // with new inside a member function.
    return std::shared_ptr<KVWebViewController>(new KVWebViewController());
}

std::shared_ptr<KVWebViewController> KVWebViewController::initWithUrl(const std::string& url)
{
    auto page = create();
    page->configureWithUrl(url);
    return page;
}

void KVWebViewController::configureWithUrl(const std::string& url)
{
    webUrlStr_ = kvWebTrim(url);
    isLoadFinished_ = false;
    isNavigationBarHidden_ = false;
    // A page from create() alone keeps the default of false and shows no close button until this
    // set-up or the setter turns it on.
    isNeedCloseBtn_ = true;
}

void KVWebViewController::viewDidLoad()
{
    BaseWebViewController::viewDidLoad();
    // A reload asked for before the view existed is dropped, as the loadWeb below already loads
    // the address; otherwise the first viewDidAppear would load it a second time.
    isReloadWeb_ = false;
    // The bar setting is read once, here, so it must be set before the view loads. setupWebView
    // and, through the web view's frame, the error view depend on this offset.
    topOffset_ = isNavigationBarHidden_ ? 0 : 64;
    setupWebView();
    jsBridgeEngineStart();
    loadWeb();
    // The first call of webErrorView() here or earlier creates the view with the web view's frame,
    // so setupWebView has to come first. Adding it last puts it above the web view.
    view()->addSubview(webErrorView());
    if (KVNetworkStatusManager::sharedInstance().isReachable()) {
        webErrorView()->setHidden(true);
    } else {
        webErrorView()->setHidden(false);
        navigationItem()->setTitle(kWebNotFoundTitle);
    }
    navigationItem()->setLeftBarButtonItems({ backButtonItem() });
}

void KVWebViewController::setupWebView()
{
    auto bounds = view()->bounds();
    // The height shrinks by the same offset that moves the top down: with a view 800 high and an
    // offset of 64, the web view starts at 64 and is 736 high.
    webView()->setFrame({ { 0, topOffset_ }, { bounds.size.width, bounds.size.height - topOffset_ } });
    webView()->setBackgroundColor(gfx::Color::fromHex(0x222222));
}

void KVWebViewController::loadWeb()
{
    if (kvWebIsAbsentText(webUrlStr_))
        return;
    // An address that does not parse ends the call quietly, with no request and no error view.
    auto url = net::URL::parse(webUrlStr_);
    if (!url)
        return;
    webViewProvider()->loadRequest(net::URLRequest(*url));
}

const std::shared_ptr<WebViewErrorView>& KVWebViewController::webErrorView()
{
    if (!webErrorView_) {
        // The frame is copied at creation; later changes of the web view's frame do not reach this
        // view.
        webErrorView_ = WebViewErrorView::create(webView() ? webView()->frame() : view()->bounds());
        // The page owns the error view, which owns the recognizer and its closure. A strong
        // capture would close that ring and keep the page alive for good.
        std::weak_ptr<KVWebViewController> weakSelf = sharedWebPage();
        webErrorView_->addGestureRecognizer(
            ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
                if (auto self = weakSelf.lock())
                    self->tapErrorView();
            }));
    }
    return webErrorView_;
}

void KVWebViewController::tapErrorView()
{
    // The error view stays up during the retry; finishLoadOrNavigation hides it once a load
    // succeeds.
    loadWeb();
}

void KVWebViewController::networkAnomalyNotificationObserver()
{
    // Repeated calls register one observer, so one network change does not start several loads.
    // The same flag tells the destructor that there is something to remove.
    if (observesReachability_)
        return;
    observesReachability_ = true;
    std::weak_ptr<KVWebViewController> weakSelf = sharedWebPage();
    NotificationCenter::defaultCenter().addObserver(std::weak_ptr<void>(sharedController()),
        "kNetworkReachabilityChangedNotification", nullptr, [weakSelf](const Notification&) {
            if (auto self = weakSelf.lock())
                self->reachabilityChanged();
        });
}

void KVWebViewController::reachabilityChanged()
{
    // This loads webUrlStr_, which follows the visited http(s) pages, so the user returns to the
    // current page and not to the start address.
    loadWeb();
}

void KVWebViewController::viewDidAppear(bool animated)
{
    BaseWebViewController::viewDidAppear(animated);
    if (isReloadWeb_) {
        loadWeb();
        // The flag is used up by one reload; coming back again later loads nothing unless someone
        // sets it anew.
        isReloadWeb_ = false;
    }
}

void KVWebViewController::viewDidDisappear(bool animated)
{
    // Leaving the screen ends the page view that setupNavigationTitle reported, under the last
    // title that was accepted.
    VQXIOSKVDataCollection::PagesOutCollection(
        "qavH5-" + DataCollectionManager_secondH5TitleFor(webUrlStr_) + "-" + lastTitle_);
    BaseWebViewController::viewDidDisappear(animated);
}

// Loading overlay ---------------------------------------------------------------------------------

void KVWebViewController::webViewDisplayImageGifOverFlowView()
{
    showImageGIFIndicatorViewAtCenter(webView());
    // Scheduling again replaces the pending timer, so each display restarts the 30 seconds.
    startTimerWithInterval<KVWebViewController>(sharedWebPage(), 30, kRemoveGifSelector, false,
        [](KVWebViewController& page) { page.removeImageGifOverFlowViewEverywhere(); });
}

void KVWebViewController::removeImageGifOverFlowViewEverywhere()
{
    // The indicator found anywhere in the page's view tree goes, the one on the web view too.
    if (webView())
        hideImageGIFIndicatorViewAtCenter(*webView());
    removeImageGifOverFlowView(sharedController());
    // Whoever calls this, the pending time-out goes too, so it cannot fire later and take away an
    // overlay shown by a newer load.
    stopTimerWithSel(this, kRemoveGifSelector);
}

// Narrower than removeImageGifOverFlowViewEverywhere: it clears the web view's own indicator and
// the time-out, and leaves an indicator placed elsewhere in the page alone. The load events use
// this one.
void KVWebViewController::webViewRemoveImageGifOverFlowView()
{
    if (webView())
        hideImageGIFIndicatorViewAtCenter(*webView());
    stopTimerWithSel(this, kRemoveGifSelector);
}

// Requests ----------------------------------------------------------------------------------------

bool KVWebViewController::shouldStartDecidePolicy(const net::URLRequest& request)
{
    std::string logged = request.url().absoluteString();
    std::size_t ticket = logged.find("ticket=");
    if (ticket != std::string::npos) {
        std::size_t end = logged.find('&', ticket);
        // The 7 is the length of "ticket=", so the name stays and the value is cut from the logged
        // copy: "ticket=AB&x=1" is logged as "ticket=&x=1". The request itself is untouched.
        logged.erase(ticket + 7, end == std::string::npos ? std::string::npos : end - ticket - 7);
    }
    PLATFORM_LOG_TEXT(LogFlag::Debug, "request.url = " + logged);
    // The order matters because filterLoginRequest is more than a test: it can start a native
    // login. A blank request stops at the first filter and never gets that far.
    if (filterBlankRequest(request) || filterLoginRequest(request) || filterThirdAppRequest(request))
        return false;
    const std::string& scheme = request.url().scheme();
    // Other schemes may still go on to the web view, but they do not replace webUrlStr_, so a
    // later reload has a web address to open.
    if (scheme == "http" || scheme == "https")
        webUrlStr_ = request.url().absoluteString();
    return true;
}

bool KVWebViewController::filterBlankRequest(const net::URLRequest& request)
{
    return request.url().absoluteString() == "about:blank";
}

bool KVWebViewController::filterLoginRequest(const net::URLRequest& request)
{
    const std::string& address = request.url().absoluteString();
    std::string passportLogin = KVWebSettings::passportBaseURL() + "/login";
    std::string memberLogin = KVWebSettings::memberPassportBaseURL() + "/login";
    // rfind with position 0 can match only at the start, which makes this a prefix test; the same
    // text further inside a query does not count.
    if (address.rfind(passportLogin, 0) == 0) {
        // A passport address that already carries login parameters is left to the web view, which
        // loads it as an ordinary page.
        if (!needLoginPassportWithRequest(request))
            return false;
        requestAutoLogin(KVWebViewUtil::getTargetWithUrl(address));
        return true;
    }
    if (address.rfind(memberLogin, 0) == 0 && needLoginPassportWithRequest(request)) {
        // The target goes in as one query value, so its own "?" and "&" cannot change the passport's.
        std::string target = KVWebViewUtil::getTargetWithUrl(address);
        // The address built here has the path "/trustLogin", which does not begin with "/login",
        // so the passport prefix test above does not catch it when it is loaded after login.
        requestAutoLogin(KVWebSettings::passportBaseURL()
            + "/trustLogin?sysCode=tessaro&agentType=wap&targetUrl="
            + net::URL::percentEncode(target, net::URL::kUnreserved));
        return true;
    }
    return false;
}

bool KVWebViewController::needLoginPassportWithRequest(const net::URLRequest& request)
{
    const auto& query = request.url().query();
    // Two passes reach parameters held inside an encoded service address:
    // "service=a%253FsysCode%253D1" becomes "service=a%3FsysCode%3D1" and then
    // "service=a?sysCode=1". A missing query, or one that decodes to nothing, counts as needing
    // login.
    std::string decoded = kvWebDecode(kvWebDecode(query.value_or("")));
    if (decoded.empty())
        return true;
    if (decoded.find("sysCode=") != std::string::npos || decoded.find("authCode=") != std::string::npos)
        return false;
    return decoded.find("idsTrustFrom=") == std::string::npos;
}

bool KVWebViewController::filterThirdAppRequest(const net::URLRequest& request)
{
    return request.url().scheme() == KVWebSettings::shoppingAppURLScheme();
}

void KVWebViewController::requestAutoLogin(const std::string& url)
{
    // Only pages of the allow-listed hosts are signed in on the user's behalf.
    std::string target = url;
    // In the trustLogin form built by filterLoginRequest the destination is the targetUrl value,
    // so that value is compared with the allowed hosts, while the full address is what gets loaded
    // after login.
    if (target.find("targetUrl=") != std::string::npos)
        target = KVWebViewUtil::getTargetWithUrl(url);
    if (!KVWebSettings::isTrustedPageAddress(target)) {
        PLATFORM_LOG_TEXT(LogFlag::Warning, "login of a page outside the allowed hosts refused");
        // filterLoginRequest still answers true after a refusal, so the web view does not load the
        // login page either and the current page stays.
        return;
    }
    std::weak_ptr<KVWebViewController> weakSelf = sharedWebPage();
    loginWithFinishBlock(
        sharedController(),
        [weakSelf, url](bool signedIn) {
            // The login screen can outlast this page, so the page is looked up again when the
            // answer comes. A login that did not succeed loads nothing.
            auto self = weakSelf.lock();
            if (!self || !signedIn)
                return;
            if (auto parsed = net::URL::parse(url))
                self->webViewProvider()->loadRequest(net::URLRequest(*parsed));
        },
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->popAfterCancelledLogin();
        });
}

void KVWebViewController::popAfterCancelledLogin()
{
    auto navigation = navigationController();
    // The page is left only if it has nothing to show: no load running and none finished since
    // isLoadFinished_ was last cleared. At least two controllers are required because the root of
    // a navigation stack cannot be popped.
    if (!webViewProvider()->isLoading() && !isLoadFinished_ && navigation
        && navigation->viewControllers().size() >= 2)
        navigation->popViewControllerAnimated(true);
}

void KVWebViewController::requestTrustLogin(const std::string& url)
{
    beginTrustLogin(url, false);
}

const std::shared_ptr<KVWebTrustLoginService>& KVWebViewController::webTrustLoginService()
{
    // Created on first use and kept, so a second attempt after badCredentials goes through the
    // same service object.
    if (!webTrustLoginService_)
        webTrustLoginService_ = std::make_shared<KVWebTrustLoginService>();
    return webTrustLoginService_;
}

void KVWebViewController::beginTrustLogin(const std::string& url, bool isAgain)
{
    webViewDisplayImageGifOverFlowView();
    if (url.empty() || !KVWebSettings::isTrustedPageAddress(url)) {
        // Nothing to exchange the ticket for: the overlay goes at once.
        removeImageGifOverFlowViewEverywhere();
        return;
    }
    auto self = sharedWebPage();
    webTrustLoginService()->beginKVWebTrustLogin(url,
        [self, url, isAgain](
            bool success, const std::string& address, const std::string& code, const std::string& message) {
            // The overlay goes before the outcome is looked at, so the early returns below cannot
            // leave it standing.
            self->removeImageGifOverFlowViewEverywhere();
            if (success) {
                if (auto parsed = net::URL::parse(address))
                    self->webViewProvider()->loadRequest(net::URLRequest(*parsed));
                return;
            }
            // The account has to be bound first. The binding pages run in their own navigation
            // flow, and their result comes back through trustLoginFinishedByNavigationController
            // because this page is set as the delegate.
            if (code == "trustLoginUserNotBinding") {
                auto binding = KVNeighbourPages::page("BindingBazaroAccountViewController");
                if (!binding)
                    return;
                auto flow = KVProtocolNavigationController::initWithRootViewController(binding);
                flow->setTrustLoginDelegate(std::static_pointer_cast<TrustLoginDelegate>(self));
                self->presentViewController(flow, true);
                return;
            }
            // isAgain limits the retry to one: the first badCredentials leads to a native login
            // and a call with true, and a second one falls through to the message sheet.
            if (code == "badCredentials" && !isAgain) {
                std::weak_ptr<KVWebViewController> weakSelf = self;
                loginWithFinishBlock(
                    self->sharedController(),
                    [weakSelf, url](bool signedIn) {
                        if (auto page = weakSelf.lock(); page && signedIn)
                            page->beginTrustLogin(url, true);
                    },
                    [weakSelf] {
                        if (auto page = weakSelf.lock())
                            page->popAfterCancelledLogin();
                    });
                return;
            }
            // Reached for the remaining failure codes and for badCredentials on the second
            // attempt; the service's message is shown and the current page stays.
            presentSheet(self->sharedController(), message);
        });
}

void KVWebViewController::trustLoginFinishedByNavigationController(
    KVProtocolNavigationController&, bool result)
{
    // After a successful binding the recorded page address is loaded again; a failed or abandoned
    // one leaves this page, as it could not be opened without the binding.
    if (result) {
        if (auto url = net::URL::parse(webUrlStr_))
            webViewProvider()->loadRequest(net::URLRequest(*url));
    } else if (auto navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

// Load events --------------------------------------------------------------------------------------

void KVWebViewController::finishLoadOrNavigation(const net::URLRequest& request)
{
    // The flag stays true through later loads, so once one page has been shown, cancelling a login
    // no longer pops the controller.
    isLoadFinished_ = true;
    webErrorView()->setHidden(true);
    webViewRemoveImageGifOverFlowView();
    setupNavigationTitle(request.url().absoluteString());
    // A right button belongs to the document that asked for it, so it is cleared here and does not
    // carry over to the next page.
    navigationItem()->setRightBarButtonItem(nullptr);
}

void KVWebViewController::failLoadOrNavigation(const net::URLRequest&, const net::URLError& error)
{
    PLATFORM_LOG_TEXT(LogFlag::Debug, "errorMsg = " + error.message());
    webViewRemoveImageGifOverFlowView();
    // The error view is for being offline. A failure with the network up just removes the overlay
    // and leaves the web view and title as they are.
    if (!KVNetworkStatusManager::sharedInstance().isReachable()) {
        navigationItem()->setTitle(kWebNotFoundTitle);
        webErrorView()->setHidden(false);
    }
}

void KVWebViewController::setupNavigationTitle(const std::string& url)
{
    // Worked out before the script runs, because the answer comes later and webUrlStr_ may have
    // moved on to another page by then.
    std::string business = DataCollectionManager_secondH5TitleFor(url);
    std::weak_ptr<KVWebViewController> weakSelf = sharedWebPage();
    webViewProvider()->evaluateJavaScript("document.title",
        [weakSelf, business](const std::string& title, const std::optional<std::string>& error) {
            auto self = weakSelf.lock();
            // An empty title leaves the previous one on the bar and reports no page view.
            if (!self || error || title.empty())
                return;
            self->navigationItem()->setTitle(title);
            // The old page view is closed before lastTitle_ is overwritten, then the new one is
            // opened. Going from title "A" to "B" reports out with "A" and in with "B"; the first
            // page has no earlier title and reports in alone.
            if (!self->lastTitle_.empty())
                VQXIOSKVDataCollection::PagesOutCollection("qavH5-" + business + "-" + self->lastTitle_);
            self->lastTitle_ = title;
            VQXIOSKVDataCollection::PagesInCollection("qavH5-" + business + "-" + title);
        });
}

// Back and close ---------------------------------------------------------------------------------

const std::shared_ptr<ui::BarButtonItem>& KVWebViewController::backButtonItem()
{
    if (!backButtonItem_) {
        auto button = ui::Button::create({ { 0, 0 }, { 30, 44 } });
        button->setImage(kvCommonImage("order_backbtn_icon"));
        // The negative left inset shifts the arrow 15 points towards the screen edge while the
        // button keeps its full touch area.
        button->setImageEdgeInsets({ 0, -15, 0, 0 });
        button->setBackgroundColor(gfx::Color::clearColor());
        button->setAccessibilityIdentifier("webBack");
        // The page keeps the item, the item its button and the button this action, so the action
        // must hold the page weakly or none of them would be released.
        std::weak_ptr<KVWebViewController> weakSelf = sharedWebPage();
        button->addAction(
            [weakSelf](ui::Control&) {
                if (auto self = weakSelf.lock())
                    self->backNavItemTapped();
            },
            ui::ControlEventTouchUpInside);
        backButtonItem_ = ui::BarButtonItem::createWithCustomView(button);
    }
    return backButtonItem_;
}

const std::shared_ptr<ui::BarButtonItem>& KVWebViewController::closeButtonItem()
{
    // Built once and reused, so backNavItemTapped can set the bar items on each step back without
    // making new buttons.
    if (!closeButtonItem_) {
        auto button = ui::Button::create({ { 0, 0 }, { 40, 44 } });
        button->setTitle("关闭");
        button->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(16));
        std::weak_ptr<KVWebViewController> weakSelf = sharedWebPage();
        button->addAction(
            [weakSelf](ui::Control&) {
                if (auto self = weakSelf.lock())
                    self->closeWebView();
            },
            ui::ControlEventTouchUpInside);
        closeButtonItem_ = ui::BarButtonItem::createWithCustomView(button);
    }
    return closeButtonItem_;
}

void KVWebViewController::backNavItemTapped()
{
    // Web history is used up first and the controller is popped only when none is left. The close
    // button appears with the first step back, giving a way out without walking through the whole
    // history.
    if (webViewProvider()->canGoBack()) {
        webViewProvider()->goBack();
        // The call replaces the whole list of left items, so the back button has to be passed
        // again next to the close button.
        if (isNeedCloseBtn_)
            navigationItem()->setLeftBarButtonItems({ backButtonItem(), closeButtonItem() });
        return;
    }
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void KVWebViewController::closeWebView()
{
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// Results ----------------------------------------------------------------------------------------

void KVWebViewController::callPageFunction(const std::string& name, const std::string& argument)
{
    // The name is placed in the script as it stands, so it must be a plain identifier path; a name
    // such as "f();g" ends the call here. The argument is quoted instead, so any text can be
    // passed, giving for example payResult("success").
    if (!kvWebIsCallbackName(name) || !webViewProvider())
        return;
    webViewProvider()->evaluateJavaScript(
        name + "(" + script::ScriptContext::quoted(argument) + ")", nullptr);
}

void KVWebViewController::evaluatePageScript(const std::string& script)
{
    // The text runs unchanged, without the name check and quoting of callPageFunction, so values
    // put into it must be escaped by the caller.
    if (webViewProvider())
        webViewProvider()->evaluateJavaScript(script, nullptr);
}

void KVWebViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    // The two arrays are matched by position: the order number belongs to "orderId" and the fixed
    // code to "productId". A null result is reported with an empty order number, and the page
    // still gets its success call.
    VQXIOSKVDataCollection::CustomEventCollection("order",
        Value::array({ Value("orderId"), Value("productId") }),
        Value::array({ Value(result ? result->payOrderID() : std::string()), Value("051044") }));
    callPageFunction("payResult", "success");
}

void KVWebViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    // The sheet depends on there being a message, but the page is told "fail" either way, so its
    // script does not keep waiting for an outcome.
    if (message && !message->empty())
        presentSheet(sharedController(), *message);
    callPageFunction("payResult", "fail");
}

void KVWebViewController::didCanceSDKPayment()
{
    // Cancelling has its own word, which lets the page's script tell it apart from "fail"; no
    // sheet is shown.
    callPageFunction("payResult", "cancel");
}

void KVWebViewController::realNameFinishedByNavigationController(
    KVProtocolNavigationController&, bool result, const Value&)
{
    // The page hears of success alone; after an unsuccessful flow no script function is called.
    if (result)
        callPageFunction("authCheck", "true");
}

void KVWebViewController::completeInfoFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
}

void KVWebViewController::addBankCardFinishedByNavigationController(
    KVProtocolNavigationController&, bool result, const Value&)
{
    // The same rule as for the real-name flow, but answered through a different page function,
    // dealResult.
    if (result)
        callPageFunction("dealResult", "true");
}
