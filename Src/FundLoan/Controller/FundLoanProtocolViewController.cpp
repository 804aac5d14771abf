/*
 * Loads one agreement address into a web view below the top 64 points and shows a loading overlay
 * meanwhile. The address is stored at creation and used once, in viewDidLoad; after that the web
 * view's callbacks put up and take down the overlay.
 */
#include "Src/FundLoan/Controller/FundLoanProtocolViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLRequest.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <mutex>

using namespace platform;

// The first call registers the class. The registry's factory has no address to pass, so a page
// made by name gets an empty title and address.
std::shared_ptr<FundLoanProtocolViewController> FundLoanProtocolViewController::initWithFundLoanUrl(
    const std::string& url, const std::string& title)
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<FundLoanProtocolViewController>(
            kClassName, "", [] { return initWithFundLoanUrl("", ""); });
    });
    auto page = std::shared_ptr<FundLoanProtocolViewController>(new FundLoanProtocolViewController());
    page->setTitle(title);
    page->requestHtml_ = url;
    return page;
}

void FundLoanProtocolViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto size = view()->bounds().size;
    fundLoanProtocolView_ = ui::WebView::create({ { 0, 64 }, { size.width, size.height - 64 } });
    fundLoanProtocolView_->setScalesPageToFit(true);
    fundLoanProtocolView_->setBackgroundColor(gfx::Color::clearColor());
    // Set before loadRequest, so that the start callback that shows the overlay is not missed.
    fundLoanProtocolView_->setDelegate(
        std::static_pointer_cast<FundLoanProtocolViewController>(sharedController()));
    view()->addSubview(fundLoanProtocolView_);
    // An agreement is a page of the static host: nothing but http(s) is loaded.
    auto url = net::URL::parse(requestHtml_);
    // For an address that does not parse or has another scheme, the view stays blank: no load
    // starts, so neither overlay nor error appears.
    if (url && (url->scheme() == "https" || url->scheme() == "http"))
        fundLoanProtocolView_->loadRequest(net::URLRequest(*url));
}

void FundLoanProtocolViewController::webViewDidStartLoad(ui::WebView&)
{
    displayImageGifOverFlowView(sharedController());
}

void FundLoanProtocolViewController::webViewDidFinishLoad(ui::WebView&)
{
    removeImageGifOverFlowView(sharedController());
}

// A failed load ends here instead of in webViewDidFinishLoad, so the overlay must come down here
// too. An error without a message is passed over silently.
void FundLoanProtocolViewController::didFailLoadWithError(ui::WebView&, const net::URLError& error)
{
    removeImageGifOverFlowView(sharedController());
    if (!error.message().empty())
        presentSheet(sharedController(), error.message());
}
