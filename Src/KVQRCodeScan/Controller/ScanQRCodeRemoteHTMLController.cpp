/*
 * Shows one remote page in a web view that is built on the first webView() call. The address and
 * title have to be set before the view loads, because viewDidLoad reads them once: loadRemoteHTML
 * starts the request, and a title equal to kOrderTitle brings in the close button. Loading then
 * reports back through the web view's delegate calls, which put up and take down the activity
 * overlay. The shopping base address is separate, process-wide state behind its own mutex.
 */
#include "Src/KVQRCodeScan/Controller/ScanQRCodeRemoteHTMLController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVQRCodeScan/Controller/PaymentCodeViewController.h"
#include "Src/UIWebView/KVWebViewProvider.h"

#include <mutex>

using namespace platform;

namespace {

std::mutex& remoteBaseMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& remoteBase()
{
    static std::string base = "http://m.tessaro.example/";
    return base;
}

} // namespace

std::string ScanQRCodeRemoteHTMLController::shoppingMobileBaseURL()
{
    std::lock_guard lock(remoteBaseMutex());
    // The copy is made while the lock is held, so a later set cannot change the text a caller
    // already has.
    return remoteBase();
}

void ScanQRCodeRemoteHTMLController::setShoppingMobileBaseURL(std::string url)
{
    // "host/shop" becomes "host/shop/", while empty text stays empty instead of turning into a
    // lone "/".
    if (!url.empty() && url.back() != '/')
        url += '/';
    std::lock_guard lock(remoteBaseMutex());
    remoteBase() = std::move(url);
}

std::shared_ptr<ScanQRCodeRemoteHTMLController> ScanQRCodeRemoteHTMLController::create()
{
    if (!KVPageClassRegistry::isRegistered(kClassName))
        KVPageClassRegistry::registerType<ScanQRCodeRemoteHTMLController>(kClassName, "", [] {
            return std::shared_ptr<ScanQRCodeRemoteHTMLController>(new ScanQRCodeRemoteHTMLController());
        });
    // The constructor is protected, so std::make_shared could not reach it; a plain new inside a
    // member can.
    return std::shared_ptr<ScanQRCodeRemoteHTMLController>(new ScanQRCodeRemoteHTMLController());
}

ScanQRCodeRemoteHTMLController::ScanQRCodeRemoteHTMLController()
{
    setHidesBottomBarWhenPushed(true);
}

std::shared_ptr<ui::WebView> ScanQRCodeRemoteHTMLController::webView()
{
    if (!webView_) {
        auto frame = view()->bounds();
        // The top 64 points are left free and the height shrinks by the same amount, so the bottom
        // edge stays put: a 667 point view gives y 64 and height 603.
        frame.origin.y = 64;
        frame.size.height -= 64;
        // The order pages are laid out by the engine where the app shows its web pages on it.
        provider_ = KVWebViewProvider::createOfChosenKind(frame);
        webView_ = provider_->view();
        webView_->setBackgroundColor(gfx::Color::whiteColor());
    }
    return webView_;
}

void ScanQRCodeRemoteHTMLController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    loadRemoteHTML();
    if (title() == kOrderTitle) {
        closeButton_ = ui::Button::create({ { 0, 0 }, { 49, 35 } });
        closeButton_->setTitle(std::string("关闭"));
        closeButton_->setTitleColor(gfx::Color::whiteColor());
        closeButton_->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(16));
        // The button belongs to this page and keeps its action, so a strong capture would be a
        // cycle that never frees the page.
        std::weak_ptr<ScanQRCodeRemoteHTMLController> weak
            = std::static_pointer_cast<ScanQRCodeRemoteHTMLController>(sharedController());
        closeButton_->addAction(
            [weak](ui::Control&) {
                if (auto self = weak.lock())
                    self->closeAction();
            },
            ui::ControlEventTouchUpInside);
        navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(closeButton_));
        navigationItem()->setHidesBackButton(true);
        navigationItem()->setLeftBarButtonItems({});
    }
}

void ScanQRCodeRemoteHTMLController::loadRemoteHTML()
{
    auto web = webView();
    web->setDelegate(std::static_pointer_cast<ScanQRCodeRemoteHTMLController>(sharedController()));
    // An address that does not parse loads nothing, yet the empty web view is still added below.
    if (auto url = net::URL::parse(urlString_))
        web->loadRequest(net::URLRequest(*url));
    view()->addSubview(web);
}

void ScanQRCodeRemoteHTMLController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    // Tests the member instead of calling webView(), which would build a web view just as the page
    // leaves.
    if (webView_) {
        auto frame = webView_->frame();
        frame.origin.y = 0;
        webView_->setFrame(frame);
    }
}

void ScanQRCodeRemoteHTMLController::webViewDidStartLoad(ui::WebView&)
{
    displayOverFlowActivityView(sharedController());
}

void ScanQRCodeRemoteHTMLController::webViewDidFinishLoad(ui::WebView&)
{
    removeOverFlowActivityView(sharedController());
}

void ScanQRCodeRemoteHTMLController::closeAction()
{
    // Home, to the shopping bills.
    PaymentCodeViewController::returnHome(1, Value(1LL));
}

void ScanQRCodeRemoteHTMLController::backNavItemTapped()
{
    // Pops to the root of the stack, so pages between this one and the root go too.
    if (navigationController())
        navigationController()->popToRootViewControllerAnimated(true);
}
