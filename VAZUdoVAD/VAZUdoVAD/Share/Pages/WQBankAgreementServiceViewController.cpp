/*
 * Fetches the agreement through a URL session and hands the bytes to the web view, so the status
 * code is known before anything is shown. viewDidLoad reads the address and title once, so both
 * must be set before the view loads. It calls load, which may call itself one more time for the
 * fallback page. The session is created by the first load that gets that far, reused by the second
 * and cancelled in the destructor.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQURLSeesionConfigurationFactory.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/URLSession.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/View.h"

#include <cctype>

using namespace platform;

std::shared_ptr<WQBankAgreementServiceViewController> WQBankAgreementServiceViewController::create()
{
    return std::shared_ptr<WQBankAgreementServiceViewController>(new WQBankAgreementServiceViewController());
}

WQBankAgreementServiceViewController::~WQBankAgreementServiceViewController()
{
    // Cancels a request that is still running when the page goes away; its callback holds the page
    // only weakly.
    if (session_)
        session_->invalidateAndCancel();
}

void WQBankAgreementServiceViewController::viewWillAppear(bool animated)
{
    WQBaseViewController::viewWillAppear(animated);
    if (auto nav = navigationController())
        nav->setNavigationBarHidden(true);
}

void WQBankAgreementServiceViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    std::weak_ptr<ui::ViewController> weak = sharedController();
    auto back = leftBtnWithImageName("wq2_navback", [weak] {
        if (auto page = std::static_pointer_cast<WQBankAgreementServiceViewController>(weak.lock()))
            page->close();
    });
    back->setAccessibilityIdentifier("WQBankAgreementService_back");
    view()->addSubview(back);
    // The title stays empty until a document arrives, so a failed load shows no heading.
    titleLabel_ = navigationLabelWithTitle("");
    view()->addSubview(titleLabel_);
    view()->addSubview(navLineView());
    const auto bounds = view()->bounds();
    webView_ = ui::WebView::create(
        gfx::Rect(0, kHeaderHeight, bounds.size.width, bounds.size.height - kHeaderHeight));
    webView_->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(
        std::static_pointer_cast<WQBankAgreementServiceViewController>(sharedController())));
    view()->addSubview(webView_);
    // This comes last because the callback of load uses the title label and the web view without
    // checking them.
    load(protocolURLString_, titleString_, true);
}

void WQBankAgreementServiceViewController::load(
    const std::string& url, const std::string& title, bool fallBackOn404)
{
    auto address = net::URL::parse(url);
    // An address that cannot be parsed or is not http(s) ends here, leaving the page blank under
    // its header.
    if (!address || !isLoadableAddress(url))
        return;
    net::URLRequest request(*address);
    request.setCachePolicy(net::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    request.setTimeoutInterval(60);
    auto configuration = WQURLSeesionConfigurationFactory::urlSeesionConfigurationWithType(1);
    if (!configuration)
        return;
    if (!session_)
        session_ = net::URLSession::create(*configuration);
    std::weak_ptr<ui::ViewController> weak = sharedController();
    const net::URL base = *address;
    session_
        ->dataTask(request,
            [weak, base, title, fallBackOn404](const Data& data,
                const std::shared_ptr<const net::URLResponse>& response, const net::URLError*) {
                auto page = std::static_pointer_cast<WQBankAgreementServiceViewController>(weak.lock());
                if (!page)
                    return;
                // The cast gives null for a missing or non-HTTP response, which then skips the
                // fallback.
                auto http = std::dynamic_pointer_cast<const net::HTTPURLResponse>(response);
                // Only 404 leads to the fallback; another status with a body is displayed as
                // received. The second call passes false, so a 404 for the generic agreement
                // cannot start a loop.
                if (http && http->statusCode() == 404 && fallBackOn404) {
                    page->load(WQStaticPageBaseURL() + kFallbackPath, kFallbackTitle, false);
                    return;
                }
                // When nothing was received, the title and the web view keep what they had.
                if (data.empty())
                    return;
                page->loadedURLString_ = base.absoluteString();
                page->titleLabel_->setText(title);
                // The type defaults to HTML when the server names none. The requested address is
                // the base, so relative links and images in the document resolve against it.
                page->webView_->loadData(data,
                    response && !response->mimeType().empty() ? response->mimeType() : "text/html",
                    response ? response->textEncodingName() : std::nullopt, base);
            })
        ->resume();
}

bool WQBankAgreementServiceViewController::shouldStartLoadWithRequest(
    ui::WebView&, const net::URLRequest& request, NavigationType)
{
    return isLoadableAddress(request.url().absoluteString());
}

void WQBankAgreementServiceViewController::close()
{
    if (auto nav = navigationController())
        nav->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

bool WQBankAgreementServiceViewController::isLoadableAddress(const std::string& url)
{
    auto lower = url;
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}
