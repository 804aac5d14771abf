#include "Src/Transfer/Controller/KVTransferServiceProtocolViewController.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Transfer/Controller/KVTransferConfirmViewController.h"

#include <mutex>

using namespace platform;

void KVTransferServiceProtocolViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVTransferServiceProtocolViewController>(kClassName, "", [] {
            return KVTransferServiceProtocolViewController::initWithTitle(
                "转账协议", KVTransferConfirmViewController::kProtocolPath);
        });
    });
}

std::shared_ptr<KVTransferServiceProtocolViewController>
KVTransferServiceProtocolViewController::initWithTitle(
    const std::string& title, const std::string& protocolUrl)
{
    registerClass();
    auto page = std::shared_ptr<KVTransferServiceProtocolViewController>(
        new KVTransferServiceProtocolViewController());
    page->showDocument(title, protocolUrl);
    page->setIsHidenBackBtn(true);
    return page;
}

void KVTransferServiceProtocolViewController::showDocument(const std::string& title, const std::string& path)
{
    pageTitle_ = title;
    protocolPath_ = path;
}

std::string KVTransferServiceProtocolViewController::protocolAddress() const
{
    // The static host of the environment in use, as the registration's agreements: the documents are
    // pages of that host, wherever the app is pointed.
    std::string base = KVNetworkSettings::staticBaseURL();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/qavClientApp" + protocolPath_;
}

const std::shared_ptr<ui::WebView>& KVTransferServiceProtocolViewController::protocolWebView()
{
    if (!protocolWebView_) {
        const auto screen = ui::Screen::mainScreen().bounds().size;
        protocolWebView_ = ui::WebView::create({ { 5, 79 }, { screen.width - 10, screen.height - 94 } });
        protocolWebView_->setBackgroundColor(gfx::Color::clearColor());
        protocolWebView_->setScalesPageToFit(false);
    }
    return protocolWebView_;
}

void KVTransferServiceProtocolViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(pageTitle_);
    view()->setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
    initRightBarButton("关闭");
    const auto screen = ui::Screen::mainScreen().bounds().size;
    auto background = ui::ImageView::create({ { 5, 79 }, { screen.width - 10, screen.height - 94 } });
    background->setImage(gfx::Image::imageNamed("bg_down.png"));
    view()->addSubview(background);
    view()->addSubview(protocolWebView());
    // An address that does not parse leaves the page empty.
    if (auto url = net::URL::parse(protocolAddress()))
        protocolWebView()->loadRequest(net::URLRequest(*url));
}

void KVTransferServiceProtocolViewController::submitEvent(ui::Button&)
{
    dismissViewControllerAnimated(true, [] {});
}
