#include "Src/RegisterAndRealName/Controller/KVSeeAgreementViewController.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <mutex>

using namespace platform;

std::string KVAgreementPage::agreementURL(const std::string& document)
{
    std::string base = KVNetworkSettings::addresses().staticBaseURL;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/qavClientApp/accountDoc/" + document + ".html";
}

KVAgreementPage::KVAgreementPage(std::string title, std::string document)
    : documentURL_(agreementURL(document))
{
    setTitle(std::move(title));
}

void KVAgreementPage::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::colorWithRed(0.91, 0.91, 0.91));
    auto webView = protocolWebView();
    if (auto url = net::URL::parse(documentURL_))
        webView->loadRequest(net::URLRequest(*url));
    PLATFORM_LOG_INFO("url:%s", documentURL_.c_str());
    view()->addSubview(webView);
}

std::shared_ptr<ui::WebView> KVAgreementPage::protocolWebView()
{
    if (!protocolWebView_) {
        const auto screen = ui::Screen::mainScreen().bounds();
        protocolWebView_
            = ui::WebView::create({ { 5, 79 }, { screen.size.width - 10, screen.size.height - 79 } });
        protocolWebView_->setBackgroundColor(gfx::Color::colorWithRed(0.96, 0.96, 0.96));
    }
    return protocolWebView_;
}

void KVAgreementPage::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    navigationItem()->setHidesBackButton(true);
}

std::shared_ptr<KVSeeAgreementViewController> KVSeeAgreementViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVSeeAgreementViewController>(
            "KVSeeAgreementViewController", "", [] { return KVSeeAgreementViewController::create(); });
    });
    return std::shared_ptr<KVSeeAgreementViewController>(new KVSeeAgreementViewController());
}

KVSeeAgreementViewController::KVSeeAgreementViewController()
    : KVAgreementPage("普路摩钱包服务协议", "QavAccountProtocol")
{
}

std::shared_ptr<TesSaroBaZaroAgreementViewController> TesSaroBaZaroAgreementViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<TesSaroBaZaroAgreementViewController>(
            "TesSaroBaZaroAgreementViewController", "",
            [] { return TesSaroBaZaroAgreementViewController::create(); });
    });
    return std::shared_ptr<TesSaroBaZaroAgreementViewController>(new TesSaroBaZaroAgreementViewController());
}

TesSaroBaZaroAgreementViewController::TesSaroBaZaroAgreementViewController()
    : KVAgreementPage("特萨罗巴扎罗服务协议", "TessaroMember")
{
}
