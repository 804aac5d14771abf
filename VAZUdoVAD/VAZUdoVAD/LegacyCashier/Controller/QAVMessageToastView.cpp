#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVMessageToastView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

namespace {

double qavHelpWidth()
{
    return WQMainScreenManager::sharedInstance().deviceWidth() * 0.9375 + 10;
}

bool qavHelpIsWebAddress(const net::URL& url)
{
    return url.scheme() == "https" || url.scheme() == "http";
}

} // namespace

std::shared_ptr<QAVMessageToastView> QAVMessageToastView::create(const std::string& path)
{
    return std::shared_ptr<QAVMessageToastView>(new QAVMessageToastView(WQStaticPageBaseURL() + path));
}

QAVMessageToastView::QAVMessageToastView(std::string url)
    : url_(std::move(url))
{
}

void QAVMessageToastView::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    const double width = qavHelpWidth();
    view()->setFrame(gfx::Rect(0, 0, width, 303));
    view()->setBackgroundColor(gfx::Color::clearColor());
    auto background = ui::ImageView::create(wqresizeImage("complex_view_bg"));
    background->setFrame(view()->bounds());
    view()->addSubview(background);
    view()->addSubview(navTitleLable());
    view()->addSubview(messageContent());
    view()->addSubview(complexButton());
}

std::shared_ptr<ui::Label> QAVMessageToastView::navTitleLable()
{
    if (!navTitleLable_) {
        navTitleLable_ = ui::Label::create(gfx::Rect(0, 0, qavHelpWidth(), 50));
        navTitleLable_->setBackgroundColor(gfx::Color::clearColor());
        navTitleLable_->setTextAlignment(gfx::TextAlignment::Center);
        navTitleLable_->setFont(gfx::Font::systemFontOfSize(16));
        navTitleLable_->setText("收不到验证码?");
    }
    return navTitleLable_;
}

std::shared_ptr<ui::WebView> QAVMessageToastView::messageContent()
{
    if (!messageContent_) {
        messageContent_ = ui::WebView::create(gfx::Rect(0, 50, qavHelpWidth(), 203));
        messageContent_->setBackgroundColor(gfx::Color::clearColor());
        messageContent_->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(
            std::static_pointer_cast<QAVMessageToastView>(sharedController())));
        auto address = net::URL::parse(url_);
        if (address && qavHelpIsWebAddress(*address)) {
            net::URLRequest request(*address);
            request.setTimeoutInterval(60);
            messageContent_->loadRequest(request);
        }
    }
    return messageContent_;
}

std::shared_ptr<ui::Button> QAVMessageToastView::complexButton()
{
    if (!complexButton_) {
        complexButton_ = ui::Button::create(gfx::Rect(0, 253, qavHelpWidth(), 50));
        complexButton_->setBackgroundColor(gfx::Color::clearColor());
        complexButton_->setTitle(std::string("完成"), ui::ControlStateNormal);
        complexButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
        complexButton_->setTitleColor(gfx::Color(35 / 255.0, 130 / 255.0, 1, 1), ui::ControlStateNormal);
        const gfx::Color grey(204 / 255.0, 204 / 255.0, 204 / 255.0, 1);
        complexButton_->setTitleColor(grey, ui::ControlStateHighlighted);
        complexButton_->setTitleColor(grey, ui::ControlStateDisabled);
        std::weak_ptr<ui::ViewController> weak = sharedController();
        complexButton_->addAction(
            [weak](ui::Control&) {
                if (auto page = std::static_pointer_cast<QAVMessageToastView>(weak.lock()))
                    page->dismissView();
            },
            ui::ControlEventTouchUpInside);
    }
    return complexButton_;
}

void QAVMessageToastView::dismissView()
{
    if (dismissBlock_) {
        auto block = dismissBlock_;
        block();
    }
}

bool QAVMessageToastView::shouldStartLoadWithRequest(
    ui::WebView&, const net::URLRequest& request, NavigationType)
{
    // The help card shows web pages only: no other scheme is handed on from here.
    return qavHelpIsWebAddress(request.url());
}

void QAVMessageToastView::webViewDidFinishLoad(ui::WebView& webView)
{
    // The page's own background gives way to the card's light grey.
    webView.evaluateJavaScript(
        std::string("(function(){var s=document.createElement('style');s.type='text/css';"
                    "s.appendChild(document.createTextNode('")
            + kBackgroundStyle + "'));document.documentElement.firstChild.appendChild(s);})();",
        nullptr);
}
