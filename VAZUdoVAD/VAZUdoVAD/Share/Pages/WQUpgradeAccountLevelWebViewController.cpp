#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQUpgradeAccountLevelWebViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

std::shared_ptr<WQUpgradeAccountLevelWebViewController> WQUpgradeAccountLevelWebViewController::create()
{
    return std::shared_ptr<WQUpgradeAccountLevelWebViewController>(
        new WQUpgradeAccountLevelWebViewController());
}

void WQUpgradeAccountLevelWebViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::gfx::Color::whiteColor());
    view()->addSubview(navigationLabelWithTitle("账户升级"));
}

std::string WQUpgradeAccountLevelWebViewController::backUrl() const
{
    const std::string key = "&backUrl=";
    const auto at = url_.find(key);
    return at == std::string::npos ? std::string() : url_.substr(at + key.size());
}

bool WQUpgradeAccountLevelWebViewController::pageDidTurnTo(const std::string& address)
{
    const std::string back = backUrl();
    if (back.empty() || address != back)
        return false;
    if (auto navigation = navigationController())
        navigation->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
    return true;
}
