#include "Src/RealName/Controller/AssetsViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/RealName/Controller/RealNameHomePageViewController.h"

using namespace platform;

std::shared_ptr<AssetsViewController> AssetsViewController::create()
{
    return std::shared_ptr<AssetsViewController>(new AssetsViewController());
}

void AssetsViewController::registerClass()
{
    KVPageClassRegistry::registerType<AssetsViewController>(
        kClassName, "", [] { return AssetsViewController::create(); });
}

AssetsViewController::AssetsViewController()
    : KVNamedPage(kClassName, "我的")
{
}

void AssetsViewController::viewDidLoad()
{
    KVNamedPage::viewDidLoad();
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // The security settings' row of the same page, reached by its class name.
    auto security = ui::Button::create({ { 0, 120 }, { width, 50 } });
    security->setBackgroundColor(gfx::Color::whiteColor());
    security->setTitle(std::string("安全设置"));
    security->setTitleColor(gfx::Color::fromHex(0x333333));
    security->setAccessibilityIdentifier("mine.securitySettings");
    std::weak_ptr<AssetsViewController> weakPage
        = std::static_pointer_cast<AssetsViewController>(shared_from_this());
    security->addAction(
        [weakPage](ui::Control&) {
            auto page = weakPage.lock();
            if (!page || !page->navigationController()
                || !KVPageClassRegistry::isRegistered("KVLoginManageViewController"))
                return;
            auto settings = KVPageClassRegistry::makePage("KVLoginManageViewController");
            if (!settings)
                return;
            settings->setHidesBottomBarWhenPushed(true);
            page->navigationController()->pushViewController(settings, true);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(security);
    realNameRow_ = ui::Button::create({ { 0, 180 }, { width, 44 } });
    realNameRow_->setTitle(std::string(kRealNameRow));
    realNameRow_->setTitleColor(gfx::Color::fromHex(0x353D44));
    realNameRow_->setBackgroundColor(gfx::Color::whiteColor());
    std::weak_ptr<AssetsViewController> weak
        = std::static_pointer_cast<AssetsViewController>(shared_from_this());
    realNameRow_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                RealNameHomePageViewController::openFrom(page);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(realNameRow_);
    // The balance row: the balance page, by its class name (it needs a signed-in user).
    auto balance = ui::Button::create({ { 0, 234 }, { width, 44 } });
    balance->setTitle(std::string("余额"));
    balance->setTitleColor(gfx::Color::fromHex(0x353D44));
    balance->setBackgroundColor(gfx::Color::whiteColor());
    balance->setAccessibilityIdentifier("mine.balance");
    balance->addAction(
        [weakPage](ui::Control&) {
            auto page = weakPage.lock();
            if (!page || !page->navigationController()
                || !KVPageClassRegistry::isRegistered("KVBanlanceViewController"))
                return;
            auto balancePage = KVPageClassRegistry::makePage("KVBanlanceViewController");
            if (!balancePage)
                return;
            balancePage->setHidesBottomBarWhenPushed(true);
            page->navigationController()->pushViewController(balancePage, true);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(balance);
}
