/*
 * Shows one web address in a web view and closes itself when the page navigates to the back
 * address carried in that same link. The address has to be set before the view loads, because
 * viewDidLoad reads it once to start the first request. After that the web view's delegate calls
 * steer: each request is first compared with the back address, then filtered by isLoadableAddress,
 * and the loading indicator follows start, finish and failure.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQUpgradeAccountLevelWebViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

using namespace platform;

std::shared_ptr<WQUpgradeAccountLevelWebViewController> WQUpgradeAccountLevelWebViewController::create()
{
    return std::shared_ptr<WQUpgradeAccountLevelWebViewController>(
        new WQUpgradeAccountLevelWebViewController());
}

void WQUpgradeAccountLevelWebViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    setAutomaticallyAdjustsScrollViewInsets(false);
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    setTitle("账户类别");
    view()->setBackgroundColor(gfx::Color::whiteColor());
    // Weak, because the page holds the button that holds the closure; a strong pointer would keep
    // the page alive for good.
    std::weak_ptr<WQUpgradeAccountLevelWebViewController> weak
        = std::static_pointer_cast<WQUpgradeAccountLevelWebViewController>(sharedController());
    navigationItem()->setHidesBackButton(true);
    wqAddImageBackButton(*this, "WQ_backbtn2_icon", [weak] {
        if (auto page = weak.lock())
            page->backAction();
    });
    loadErrorWeb_ = ui::WebView::create(view()->bounds());
    loadErrorWeb_->setBackgroundColor(gfx::Color::clearColor());
    loadErrorWeb_->setScalesPageToFit(true);
    // The delegate is set before loadRequest, so the first request passes the same filter as later
    // ones.
    loadErrorWeb_->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(
        std::static_pointer_cast<WQUpgradeAccountLevelWebViewController>(sharedController())));
    view()->addSubview(loadErrorWeb_);
    // Only a web address loads: the link came from a reply-built row.
    if (WQBankAgreementServiceViewController::isLoadableAddress(url_))
        if (auto address = net::URL::parse(url_))
            loadErrorWeb_->loadRequest(net::URLRequest(*address));
}

void WQUpgradeAccountLevelWebViewController::viewDidLayoutSubviews()
{
    WQBaseViewController::viewDidLayoutSubviews();
    if (loadErrorWeb_)
        loadErrorWeb_->setFrame(view()->bounds());
}

std::string WQUpgradeAccountLevelWebViewController::backUrl() const
{
    const std::string key = "&backUrl=";
    const auto at = url_.find(key);
    // Takes everything after the key up to the end of the link, as written and without decoding:
    // "page?id=1&backUrl=app/done" gives "app/done". Without the key the result is empty.
    return at == std::string::npos ? std::string() : url_.substr(at + key.size());
}

bool WQUpgradeAccountLevelWebViewController::pageDidTurnTo(const std::string& address)
{
    const std::string back = backUrl();
    // An empty back address matches nothing, so a link without one closes only by the arrow.
    if (back.empty() || address != back)
        return false;
    backAction();
    return true;
}

void WQUpgradeAccountLevelWebViewController::backAction()
{
    // Dismisses the whole navigation controller when there is one, not just this page inside it.
    if (auto navigation = navigationController())
        navigation->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

bool WQUpgradeAccountLevelWebViewController::shouldStartLoadWithRequest(
    ui::WebView&, const net::URLRequest& request, NavigationType)
{
    const std::string address = request.url().absoluteString();
    // Tested before the filter: the back address is a signal to close, so it works even if it
    // could not be loaded, and false keeps the web view from opening it.
    if (pageDidTurnTo(address))
        return false;
    return WQBankAgreementServiceViewController::isLoadableAddress(address);
}

void WQUpgradeAccountLevelWebViewController::webViewDidStartLoad(ui::WebView&)
{
    showWQLoading();
}

void WQUpgradeAccountLevelWebViewController::webViewDidFinishLoad(ui::WebView&)
{
    dismissWQHuD();
}

void WQUpgradeAccountLevelWebViewController::didFailLoadWithError(ui::WebView&, const net::URLError&)
{
    // A failed load must take the indicator down too, since webViewDidFinishLoad is not its
    // ending.
    dismissWQHuD();
}
