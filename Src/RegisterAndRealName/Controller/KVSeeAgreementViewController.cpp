#include "Src/RegisterAndRealName/Controller/KVSeeAgreementViewController.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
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
    PLATFORM_LOG_INFO("url:%s", documentURL_.c_str());
    const auto screen = ui::Screen::mainScreen().bounds();
    auto label = ui::Label::create({ { 5, 79 }, { screen.size.width - 10, 60 } });
    label->setNumberOfLines(0);
    label->setFont(gfx::Font::systemFontOfSize(13));
    label->setText(documentURL_);
    label->setBackgroundColor(gfx::Color::colorWithRed(0.96, 0.96, 0.96));
    view()->addSubview(label);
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
