/*
 * Watches the navigations of a web view to learn when the real-name step is over, and turns both
 * ways out into one cancellation. viewDidLoad builds the view and opens requestURL; after that,
 * shouldStartLoadWithRequest compares each navigation with returnURL, while backAction asks its
 * question and clickedButtonAtIndex takes the answer. Both paths meet in closeAndCancel, where
 * closing_ lets only the first one through. The type must be set before that point, because it is
 * read there to choose who is told.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAMLWebViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"

#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"

using namespace platform;

namespace {

bool wqAMLIsWeb(const net::URL& url)
{
    return url.scheme() == "https" || url.scheme() == "http";
}

} // namespace

std::shared_ptr<WQAMLWebViewController> WQAMLWebViewController::create()
{
    return std::shared_ptr<WQAMLWebViewController>(new WQAMLWebViewController());
}

std::string WQAMLWebViewController::returnURL()
{
    return WQWalletWapBaseURL() + kReturnPath;
}

std::string WQAMLWebViewController::requestURL()
{
    // The return address goes through WQURLEncoding because it is itself a URL placed inside a
    // query value.
    return WQWalletWapBaseURL() + kRequestPath + "?backUrl=" + WQURLEncoding(returnURL());
}

void WQAMLWebViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    // No title: the wallet's page says what it is; the bar carries only the second back arrow.
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    setAutomaticallyAdjustsScrollViewInsets(false);
    view()->setBackgroundColor(gfx::Color::whiteColor());
    // A weak reference keeps the button's handler from prolonging the page's life.
    std::weak_ptr<ui::ViewController> weak = sharedController();
    wqAddImageBackButton(*this, "WQ_backbtn2_icon", [weak] {
        if (auto page = std::static_pointer_cast<WQAMLWebViewController>(weak.lock()))
            page->backAction();
    });
    webView_ = ui::WebView::create(view()->bounds());
    webView_->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(
        std::static_pointer_cast<WQAMLWebViewController>(sharedController())));
    view()->addSubview(webView_);
    if (auto url = net::URL::parse(requestURL()); url && wqAMLIsWeb(*url))
        webView_->loadRequest(net::URLRequest(*url));
}

void WQAMLWebViewController::viewDidLayoutSubviews()
{
    WQBaseViewController::viewDidLayoutSubviews();
    // The web view is null until viewDidLoad creates it, so an earlier layout pass has nothing to
    // resize.
    if (webView_)
        webView_->setFrame(view()->bounds());
}

bool WQAMLWebViewController::shouldStartLoadWithRequest(
    ui::WebView&, const net::URLRequest& request, NavigationType)
{
    const std::string address = request.url().absoluteString();
    const std::string end = returnURL();
    // This is a prefix test, so the return page also matches with a query behind it, such as
    // "advancedRealAuthResult.htm?x=1". Returning false stops that page from being loaded while
    // the popup closes.
    if (address.compare(0, end.size(), end) == 0) {
        closeAndCancel();
        return false;
    }
    return wqAMLIsWeb(request.url());
}

void WQAMLWebViewController::backAction()
{
    auto self = std::static_pointer_cast<WQAMLWebViewController>(sharedController());
    ui::AlertView::create("", kBackQuestion, std::static_pointer_cast<ui::AlertViewDelegate>(self),
        std::string("取消"), { "确定" })
        ->show();
}

void WQAMLWebViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    // The answer is told by the button's title, not its position; "取消" leaves the page open as it
    // was.
    if (alertView.buttonTitleAtIndex(buttonIndex) == "确定")
        closeAndCancel();
}

void WQAMLWebViewController::closeAndCancel()
{
    if (closing_)
        return;
    closing_ = true;
    // The function is picked now and captured by value, so the callback after the animation needs
    // nothing from this page.
    const auto cancel = type_ == 2 ? &WQTransCommon::didCanceSDKPayment : &WQPayCommon::didCanceSDKPayment;
    auto caller = WQDataCenter::sharedInstance().delegateController();
    // Without a popup there is no animation whose end could report the cancellation, so it is
    // reported at once.
    if (!caller || !wq_popupViewController(*caller)) {
        cancel();
        return;
    }
    dismissPopupViewControllerWithanimationType(
        *caller, WQPopupViewAnimationSlideBottomBottom, [cancel] { cancel(); });
}
