/*
 * Shows a bundled HTML agreement in a web view with a close button. viewDidLoad reads the file
 * into a string and loads it with the file's own address as base, and shouldStartLoadWithRequest
 * compares each navigation with that same address. Both sides derive it from the same resource
 * name, so the two lookups must stay in step.
 */
#include "Src/CreditCardRepayment/Controller/KVCreditCardProtocolViewController.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/Screen.h"

std::shared_ptr<KVCreditCardProtocolViewController> KVCreditCardProtocolViewController::create()
{
    return std::shared_ptr<KVCreditCardProtocolViewController>(new KVCreditCardProtocolViewController());
}

std::shared_ptr<KVCreditCardProtocolViewController> KVCreditCardProtocolViewController::initWithTitle(
    const std::string&, const std::string&)
{
    return create();
}

KVCreditCardProtocolViewController::KVCreditCardProtocolViewController()
{
    setTitle("信用卡还款协议");
    setIsHidenBackBtn(true);
}

std::string KVCreditCardProtocolViewController::protocolFileURL()
{
    const std::string path = platform::Bundle::main().pathForResource("creditcardprotocol", "html");
    // An empty path must not become a file address, because callers take the empty string to mean
    // that there is no page to show.
    return path.empty() ? std::string() : platform::net::URL::fileURL(path).absoluteString();
}

void KVCreditCardProtocolViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    initRightBarButton("关闭");
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    // Starts below the 64 points of the bar and is shortened by the same amount, so its bottom
    // meets the screen's: on a height of 667 it is 603 high.
    protocolWebView_ = platform::ui::WebView::create({ 0, 64, screen.width, screen.height - 64 });
    protocolWebView_->setScalesPageToFit(false);
    // Set before the load so that the first navigation is already put to
    // shouldStartLoadWithRequest.
    protocolWebView_->setDelegate(
        std::static_pointer_cast<KVCreditCardProtocolViewController>(sharedController()));
    view()->addSubview(protocolWebView_);

    const std::string path = platform::Bundle::main().pathForResource("creditcardprotocol", "html");
    auto data = path.empty() ? std::nullopt : platform::FileManager::contentsAtPath(path);
    // Without the file the page still opens, with an empty web view and a working close button;
    // text that is not valid UTF-8 ends the same way.
    if (!data)
        return;
    const std::string html = platform::stringFromData(*data);
    if (!platform::Text::isValidUTF8(html))
        return;
    // The base address is what the navigation check expects; another base here would make it
    // refuse the page itself.
    protocolWebView_->loadHTMLString(html, platform::net::URL::fileURL(path));
}

void KVCreditCardProtocolViewController::submitEvent(platform::ui::Button&)
{
    dismissViewControllerAnimated(true);
}

bool KVCreditCardProtocolViewController::shouldStartLoadWithRequest(
    platform::ui::WebView&, const platform::net::URLRequest& request, NavigationType)
{
    const std::string own = protocolFileURL();
    // The whole address must match, so even a link to an anchor in the same file is refused.
    // Without the resource, everything is.
    return !own.empty() && request.url().absoluteString() == own;
}
