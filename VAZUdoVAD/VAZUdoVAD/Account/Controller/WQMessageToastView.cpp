#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQMessageToastView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQURLSeesionConfigurationFactory.h"

#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/URLResponse.h"
#include "Platform/Net/URLSession.h"

using namespace platform;

std::shared_ptr<WQMessageToastView> WQMessageToastView::initWithURL(const std::string& path)
{
    return std::shared_ptr<WQMessageToastView>(new WQMessageToastView(WQStaticPageBaseURL() + path));
}

WQMessageToastView::WQMessageToastView(std::string url)
    : WQSmsHelpCard(std::move(url), gfx::Color(0.2, 0.6, 1.0, 1))
{
}

WQMessageToastView::~WQMessageToastView()
{
    if (session_)
        session_->invalidateAndCancel();
}

void WQMessageToastView::loadHelpPage(const net::URL& address)
{
    net::URLRequest request(address);
    request.setCachePolicy(net::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    request.setTimeoutInterval(60);
    loadedMessageContent()->loadRequest(request);
    auto configuration = WQURLSeesionConfigurationFactory::urlSeesionConfigurationWithType(1);
    if (!configuration)
        return;
    session_ = net::URLSession::create(*configuration);
    std::weak_ptr<ui::ViewController> weak = sharedController();
    const net::URL base = address;
    session_
        ->dataTask(request,
            [weak, base](const Data& data, const std::shared_ptr<const net::URLResponse>& response,
                const net::URLError*) {
                auto page = std::static_pointer_cast<WQMessageToastView>(weak.lock());
                // No data: the web view keeps what its own load shows.
                if (!page || data.empty() || !page->loadedMessageContent())
                    return;
                const std::string mime
                    = response && !response->mimeType().empty() ? response->mimeType() : "text/html";
                page->loadedMimeType_ = mime;
                page->loadedMessageContent()->loadData(
                    data, mime, response ? response->textEncodingName() : std::nullopt, base);
            })
        ->resume();
}
