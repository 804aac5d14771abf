/*
 * Builds an agreement page from an address and a company number and shows the address in a web
 * view. The factory stores both values before any view exists, and viewDidLoad reads the address
 * just once, so it has to be set by then. The web view then reports to this page as its delegate:
 * a start puts the loading overlay up, a finish or a failure takes it down.
 */
#include "Src/Fund/Controller/FundCompanyProtocolViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/ImageView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <mutex>

using namespace platform;

std::shared_ptr<FundCompanyProtocolViewController> FundCompanyProtocolViewController::initWithFundCompanyUrl(
    const std::string& url, const std::string& companyId)
{
    // The class is registered by the first call, and call_once keeps later or concurrent calls
    // from repeating it. A page made through the registry gets two empty texts and so the general
    // title.
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<FundCompanyProtocolViewController>(
            kClassName, "", [] { return initWithFundCompanyUrl("", ""); });
    });
    auto page = std::shared_ptr<FundCompanyProtocolViewController>(new FundCompanyProtocolViewController());
    page->setIsHidenBackBtn(true);
    page->setIsInModuleControllerState(true);
    page->companyId_ = companyId;
    page->url_ = url;
    page->setTitle(titleForCompany(companyId));
    return page;
}

std::string FundCompanyProtocolViewController::titleForCompany(const std::string& companyId)
{
    if (companyId == "1")
        return "广发货币基金协议";
    if (companyId == "2")
        return "汇添富货币基金协议";
    return "澄苑协议";
}

void FundCompanyProtocolViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto size = view()->bounds().size;
    // A 320 x 480 view gives a 310 x 385 frame at (5, 80), which leaves 5 points at either side
    // and 15 at the bottom.
    const gfx::Rect frame { { 5, 80 }, { size.width - 10, size.height - 95 } };
    auto background = ui::ImageView::create(frame);
    background->setImage(gfx::Image::imageNamed("tableview_background.png"));
    view()->addSubview(background);
    chengyuanProtocolView_ = ui::WebView::create(frame);
    chengyuanProtocolView_->setScalesPageToFit(true);
    // The picture lies behind in the same frame and shows through until the page paints over it.
    chengyuanProtocolView_->setBackgroundColor(gfx::Color::clearColor());
    chengyuanProtocolView_->setDelegate(
        std::static_pointer_cast<FundCompanyProtocolViewController>(sharedController()));
    view()->addSubview(chengyuanProtocolView_);
    // The address comes from the server: nothing but an http(s) page is loaded, and the page gets no
    // bridge into the app.
    auto url = net::URL::parse(url_);
    // For other texts no request starts, and the page stays at its background picture without a
    // message.
    if (url && (url->scheme() == "https" || url->scheme() == "http"))
        chengyuanProtocolView_->loadRequest(net::URLRequest(*url));
}

void FundCompanyProtocolViewController::webViewDidStartLoad(ui::WebView&)
{
    displayImageGifOverFlowView(sharedController());
}

void FundCompanyProtocolViewController::webViewDidFinishLoad(ui::WebView&)
{
    removeImageGifOverFlowView(sharedController());
}

void FundCompanyProtocolViewController::didFailLoadWithError(ui::WebView&, const net::URLError& error)
{
    removeImageGifOverFlowView(sharedController());
    // An error without a text ends quietly: the overlay goes and no sheet comes up.
    if (!error.message().empty())
        presentSheet(sharedController(), error.message());
}
