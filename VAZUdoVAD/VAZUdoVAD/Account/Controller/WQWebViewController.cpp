#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQWebViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Entry/WQPayPortal.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLRequest.h"

using namespace platform;

namespace {

bool wqWebPageIsWeb(const net::URL& url)
{
    return url.scheme() == "https" || url.scheme() == "http";
}

} // namespace

std::shared_ptr<WQWebViewController> WQWebViewController::create()
{
    return std::shared_ptr<WQWebViewController>(new WQWebViewController());
}

std::string WQWebViewController::profileCompletionURL()
{
    return WQWalletWapBaseURL()
        + "complete/doCompleteUserInfoInit.htm?backUrl=" + WQPayCommon::activateSuccessURL();
}

std::string WQWebViewController::identityVerificationURL()
{
    return WQWalletWapBaseURL()
        + "identity/toIdentityVerification.htm?backUrl=" + WQPayCommon::authSuccessURL();
}

const std::shared_ptr<ui::WebView>& WQWebViewController::loadErrorWeb()
{
    if (!loadErrorWeb_) {
        loadErrorWeb_ = ui::WebView::create(view()->bounds());
        loadErrorWeb_->setBackgroundColor(gfx::Color::clearColor());
        loadErrorWeb_->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(
            std::static_pointer_cast<WQWebViewController>(sharedController())));
    }
    return loadErrorWeb_;
}

void WQWebViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    view()->setBackgroundColor(gfx::Color::whiteColor());
    std::weak_ptr<WQWebViewController> weak
        = std::static_pointer_cast<WQWebViewController>(sharedController());
    setAutomaticallyAdjustsScrollViewInsets(false);
    wqAddImageBackButton(*this, "WQ_backbtn2_icon", [weak] {
        if (auto page = weak.lock())
            page->backAction();
    });
    isFirstIn_ = true;
    view()->addSubview(loadErrorWeb());
    load(url_);
}

void WQWebViewController::viewDidLayoutSubviews()
{
    WQBaseViewController::viewDidLayoutSubviews();
    if (loadErrorWeb_)
        loadErrorWeb_->setFrame(view()->bounds());
}

void WQWebViewController::load(const std::string& address)
{
    auto url = net::URL::parse(address);
    if (!url || !wqWebPageIsWeb(*url))
        return;
    loadErrorWeb()->loadRequest(net::URLRequest(*url));
}

void WQWebViewController::loadNext(const std::string& address)
{
    // Asked in the middle of a navigation (a marker is often a redirect's target): the refused
    // navigation ends first, then the next step's page loads.
    std::weak_ptr<WQWebViewController> weak
        = std::static_pointer_cast<WQWebViewController>(sharedController());
    RunLoop::main().post([weak, address] {
        if (auto page = weak.lock(); page && !page->closing_)
            page->load(address);
    });
}

bool WQWebViewController::handleNavigationTo(const std::string& address)
{
    // The three markers count only when they are exactly the addresses the pages were given.
    if (address == WQPayCommon::registSuccessURL()) {
        loadNext(profileCompletionURL());
        return false;
    }
    if (address == WQPayCommon::activateSuccessURL()) {
        loadNext(identityVerificationURL());
        return false;
    }
    if (address == WQPayCommon::authSuccessURL()) {
        closeAndSubmitAgain();
        return false;
    }
    auto url = net::URL::parse(address);
    return url && wqWebPageIsWeb(*url);
}

bool WQWebViewController::shouldStartLoadWithRequest(
    ui::WebView&, const net::URLRequest& request, NavigationType)
{
    if (closing_)
        return false;
    return handleNavigationTo(request.url().absoluteString());
}

void WQWebViewController::webViewDidStartLoad(ui::WebView&)
{
    if (!isFirstIn_)
        return;
    isFirstIn_ = false;
    WQPayCommon::showLoadingViewOn(view());
}

void WQWebViewController::webViewDidFinishLoad(ui::WebView&)
{
    WQPayCommon::dismissHuDForView(view());
}

void WQWebViewController::didFailLoadWithError(ui::WebView&, const net::URLError& error)
{
    WQPayCommon::dismissHuDForView(view());
    // A load the page itself stopped (a marker, the next step) is no failure.
    if (error.isCancelled() || closing_)
        return;
    ui::AlertView::create("", kLoadFailedMessage, {}, std::string("确定"))->show();
}

void WQWebViewController::backAction()
{
    auto alert = ui::AlertView::create("", kBackQuestion,
        std::static_pointer_cast<ui::AlertViewDelegate>(
            std::static_pointer_cast<WQWebViewController>(sharedController())),
        std::string("取消"), { "确定" });
    alert->setTag(kBackAlertTag);
    alert->show();
}

void WQWebViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    if (alertView.tag() != kBackAlertTag || buttonIndex != 1 || closing_)
        return;
    closing_ = true;
    WQPayCommon::dismissFlowNavigationThen(*this, [] { WQPayCommon::didCanceSDKPayment(); });
}

void WQWebViewController::closeAndSubmitAgain()
{
    if (closing_)
        return;
    closing_ = true;
    WQPayCommon::dismissFlowNavigationThen(*this, [] {
        const auto& dataCenter = WQDataCenter::sharedInstance();
        WQPayPortal::submitOrder(
            dataCenter.cacheOrderInfo().value_or(""), dataCenter.cacheCashierType(), dataCenter.delegate());
    });
}
