#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQMessageToastView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQURLSeesionConfigurationFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/URLResponse.h"
#include "Platform/Net/URLSession.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

namespace {

double wqHelpWidth()
{
    return WQMainScreenManager::sharedInstance().deviceWidth() * 0.9375 + 10;
}

bool wqHelpIsWebAddress(const net::URL& url)
{
    return url.scheme() == "https" || url.scheme() == "http";
}

} // namespace

std::shared_ptr<WQMessageToastView> WQMessageToastView::initWithURL(const std::string& path)
{
    return std::shared_ptr<WQMessageToastView>(new WQMessageToastView(WQStaticPageBaseURL() + path));
}

WQMessageToastView::WQMessageToastView(std::string url)
    : url_(std::move(url))
{
}

WQMessageToastView::~WQMessageToastView()
{
    if (session_)
        session_->invalidateAndCancel();
}

void WQMessageToastView::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    const double width = wqHelpWidth();
    view()->setFrame(gfx::Rect(0, 0, width, 303));
    view()->setBackgroundColor(gfx::Color::clearColor());
    auto background = ui::ImageView::create(wqresizeImage("complex_view_bg"));
    background->setFrame(view()->bounds());
    view()->addSubview(background);
    view()->addSubview(navTitleLable());
    view()->addSubview(messageContent());
    view()->addSubview(complexButton());
}

std::shared_ptr<ui::Label> WQMessageToastView::navTitleLable()
{
    if (!navTitleLable_) {
        navTitleLable_ = ui::Label::create(gfx::Rect(0, 0, wqHelpWidth(), 50));
        navTitleLable_->setBackgroundColor(gfx::Color::clearColor());
        navTitleLable_->setTextAlignment(gfx::TextAlignment::Center);
        navTitleLable_->setFont(gfx::Font::systemFontOfSize(16));
        navTitleLable_->setText("收不到验证码?");
    }
    return navTitleLable_;
}

std::shared_ptr<ui::WebView> WQMessageToastView::messageContent()
{
    if (!messageContent_) {
        messageContent_ = ui::WebView::create(gfx::Rect(0, 50, wqHelpWidth(), 203));
        messageContent_->setBackgroundColor(gfx::Color::clearColor());
        messageContent_->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(
            std::static_pointer_cast<WQMessageToastView>(sharedController())));
        fetchHelpPage();
    }
    return messageContent_;
}

void WQMessageToastView::fetchHelpPage()
{
    auto address = net::URL::parse(url_);
    if (!address || !wqHelpIsWebAddress(*address))
        return;
    net::URLRequest request(*address);
    request.setCachePolicy(net::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    request.setTimeoutInterval(60);
    messageContent_->loadRequest(request);
    auto configuration = WQURLSeesionConfigurationFactory::urlSeesionConfigurationWithType(1);
    if (!configuration)
        return;
    session_ = net::URLSession::create(*configuration);
    std::weak_ptr<ui::ViewController> weak = sharedController();
    const net::URL base = *address;
    session_
        ->dataTask(request,
            [weak, base](const Data& data, const std::shared_ptr<const net::URLResponse>& response,
                const net::URLError*) {
                auto page = std::static_pointer_cast<WQMessageToastView>(weak.lock());
                // No data: the web view keeps what its own load shows.
                if (!page || data.empty() || !page->messageContent_)
                    return;
                const std::string mime
                    = response && !response->mimeType().empty() ? response->mimeType() : "text/html";
                page->loadedMimeType_ = mime;
                page->messageContent_->loadData(
                    data, mime, response ? response->textEncodingName() : std::nullopt, base);
            })
        ->resume();
}

std::shared_ptr<ui::Button> WQMessageToastView::complexButton()
{
    if (!complexButton_) {
        complexButton_ = ui::Button::create(gfx::Rect(0, 253, wqHelpWidth(), 50));
        complexButton_->setBackgroundColor(gfx::Color::clearColor());
        complexButton_->setTitle(std::string("完成"), ui::ControlStateNormal);
        complexButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
        complexButton_->setTitleColor(gfx::Color(0.2, 0.6, 1.0, 1), ui::ControlStateNormal);
        const gfx::Color grey(0.8, 0.8, 0.8, 1);
        complexButton_->setTitleColor(grey, ui::ControlStateHighlighted);
        complexButton_->setTitleColor(grey, ui::ControlStateDisabled);
        std::weak_ptr<ui::ViewController> weak = sharedController();
        complexButton_->addAction(
            [weak](ui::Control&) {
                if (auto page = std::static_pointer_cast<WQMessageToastView>(weak.lock()))
                    page->dismissView();
            },
            ui::ControlEventTouchUpInside);
    }
    return complexButton_;
}

void WQMessageToastView::dismissView()
{
    if (dismissBlock_) {
        auto block = dismissBlock_;
        block();
    }
}

bool WQMessageToastView::shouldStartLoadWithRequest(
    ui::WebView&, const net::URLRequest& request, NavigationType)
{
    // Web pages only; the fetched copy arrives with its page address as base.
    return wqHelpIsWebAddress(request.url());
}

void WQMessageToastView::webViewDidFinishLoad(ui::WebView& webView)
{
    // The page's own background gives way to the card's light grey.
    webView.evaluateJavaScript(
        std::string("(function(){var s=document.createElement('style');s.type='text/css';"
                    "s.appendChild(document.createTextNode('")
            + kBackgroundStyle + "'));document.documentElement.firstChild.appendChild(s);})();",
        nullptr);
}
