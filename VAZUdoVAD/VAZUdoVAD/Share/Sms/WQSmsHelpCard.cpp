/*
 * Builds a card from three stacked parts, a title, a web view and a button, each created by its
 * getter on first use and then kept. Loading the view asks for all three, and asking for the web
 * view also starts the help page through the subclass's loadHelpPage. Navigations are then
 * filtered by scheme, and a finished page gets the card's background. The button ends in the
 * opener's dismiss block.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Sms/WQSmsHelpCard.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

namespace {

double wqSmsHelpWidth()
{
    // A screen 320 wide gives 310: 320 * 0.9375 is 300, plus 10.
    return WQMainScreenManager::sharedInstance().deviceWidth() * 0.9375 + 10;
}

bool wqSmsHelpIsWebAddress(const net::URL& url)
{
    return url.scheme() == "https" || url.scheme() == "http";
}

} // namespace

WQSmsHelpCard::WQSmsHelpCard(std::string url, const gfx::Color& doneColor)
    : url_(std::move(url))
    , doneColor_(doneColor)
{
}

void WQSmsHelpCard::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    const double width = wqSmsHelpWidth();
    // The height is the sum of the parts: title 50, web view 203, button 50. Changing one of them
    // moves the frames below it and this total.
    view()->setFrame(gfx::Rect(0, 0, width, 303));
    view()->setBackgroundColor(gfx::Color::clearColor());
    auto background = ui::ImageView::create(wqresizeImage("complex_view_bg"));
    background->setFrame(view()->bounds());
    view()->addSubview(background);
    view()->addSubview(navTitleLable());
    view()->addSubview(messageContent());
    view()->addSubview(complexButton());
}

std::shared_ptr<ui::Label> WQSmsHelpCard::navTitleLable()
{
    if (!navTitleLable_) {
        navTitleLable_ = ui::Label::create(gfx::Rect(0, 0, wqSmsHelpWidth(), 50));
        navTitleLable_->setBackgroundColor(gfx::Color::clearColor());
        navTitleLable_->setTextAlignment(gfx::TextAlignment::Center);
        navTitleLable_->setFont(gfx::Font::systemFontOfSize(16));
        navTitleLable_->setText("收不到验证码?");
    }
    return navTitleLable_;
}

std::shared_ptr<ui::WebView> WQSmsHelpCard::messageContent()
{
    // The member is set before loadHelpPage runs, so the subclass can already reach the web view
    // through loadedMessageContent(). Don't call this getter from the constructor, where the
    // subclass's override is not yet in place.
    if (!messageContent_) {
        messageContent_ = ui::WebView::create(gfx::Rect(0, 50, wqSmsHelpWidth(), 203));
        messageContent_->setBackgroundColor(gfx::Color::clearColor());
        messageContent_->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(
            std::static_pointer_cast<WQSmsHelpCard>(sharedController())));
        // An address that doesn't parse, or has another scheme, starts no load; the title and the
        // button are still shown.
        auto address = net::URL::parse(url_);
        if (address && wqSmsHelpIsWebAddress(*address))
            loadHelpPage(*address);
    }
    return messageContent_;
}

std::shared_ptr<ui::Button> WQSmsHelpCard::complexButton()
{
    if (!complexButton_) {
        complexButton_ = ui::Button::create(gfx::Rect(0, 253, wqSmsHelpWidth(), 50));
        complexButton_->setBackgroundColor(gfx::Color::clearColor());
        complexButton_->setTitle(std::string("完成"), ui::ControlStateNormal);
        complexButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
        complexButton_->setTitleColor(doneColor_, ui::ControlStateNormal);
        const gfx::Color grey(0.8, 0.8, 0.8, 1);
        complexButton_->setTitleColor(grey, ui::ControlStateHighlighted);
        complexButton_->setTitleColor(grey, ui::ControlStateDisabled);
        // Weak, because the card keeps the button and the button keeps this action: a strong
        // pointer would close a cycle and the card would never be freed.
        std::weak_ptr<ui::ViewController> weak = sharedController();
        complexButton_->addAction(
            [weak](ui::Control&) {
                if (auto page = std::static_pointer_cast<WQSmsHelpCard>(weak.lock()))
                    page->dismissView();
            },
            ui::ControlEventTouchUpInside);
    }
    return complexButton_;
}

void WQSmsHelpCard::dismissView()
{
    if (dismissBlock_) {
        // Called through a copy, since the block may release the card or set another block, which
        // would otherwise destroy the function while it runs.
        auto block = dismissBlock_;
        block();
    }
}

bool WQSmsHelpCard::shouldStartLoadWithRequest(ui::WebView&, const net::URLRequest& request, NavigationType)
{
    // Web pages only: no other scheme is handed on from here (a fetched copy arrives with its page
    // address as base).
    return wqSmsHelpIsWebAddress(request.url());
}

// The style rule is pasted into a single-quoted script string, so kBackgroundStyle must hold no
// single quote, backslash or line break.
void WQSmsHelpCard::webViewDidFinishLoad(ui::WebView& webView)
{
    // The page's own background gives way to the card's light grey.
    webView.evaluateJavaScript(
        std::string("(function(){var s=document.createElement('style');s.type='text/css';"
                    "s.appendChild(document.createTextNode('")
            + kBackgroundStyle + "'));document.documentElement.firstChild.appendChild(s);})();",
        nullptr);
}
