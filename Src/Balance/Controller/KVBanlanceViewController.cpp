#include "Src/Balance/Controller/KVBanlanceViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Balance/Controller/KVTakeCashViewController.h"
#include "Src/Balance/Controller/RechargeViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <mutex>

using namespace platform;

std::shared_ptr<KVBanlanceViewController> KVBanlanceViewController::create()
{
    registerClass();
    return std::shared_ptr<KVBanlanceViewController>(new KVBanlanceViewController());
}

void KVBanlanceViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVBanlanceViewController>(
            kClassName, "", [] { return KVBanlanceViewController::create(); });
    });
}

KVBanlanceViewController::KVBanlanceViewController()
{
    setTitle("余额");
}

void KVBanlanceViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto head = ui::View::create({ { 0, 64 }, { width, 120 } });
    head->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    auto caption = ui::Label::create({ { 14, 20 }, { width - 28, 18 } });
    caption->setText("可用余额(元)");
    caption->setTextColor(gfx::Color::whiteColor());
    caption->setFont(gfx::Font::systemFontOfSize(14));
    head->addSubview(caption);
    balanceLabel_ = ui::Label::create({ { 14, 50 }, { width - 28, 40 } });
    balanceLabel_->setFont(gfx::Font::boldSystemFontOfSize(32));
    balanceLabel_->setTextColor(gfx::Color::whiteColor());
    balanceLabel_->setAccessibilityIdentifier("balance.amount");
    head->addSubview(balanceLabel_);
    view()->addSubview(head);
    std::weak_ptr<KVBanlanceViewController> weak
        = std::static_pointer_cast<KVBanlanceViewController>(sharedController());
    struct Action {
        const char* title;
        const char* identifier;
        double x;
        void (KVBanlanceViewController::*run)();
    };
    const Action actions[] = { { "充值", "balance.recharge", 14, &KVBanlanceViewController::rechargeAction },
        { "提现", "balance.takeCash", width / 2 + 7, &KVBanlanceViewController::takeCashAction } };
    for (const auto& action : actions) {
        auto button = ui::Button::create({ { action.x, 64 + 120 + 30 }, { width / 2 - 21, 44 } });
        button->setTitle(std::string(action.title));
        button->setTitleColor(gfx::Color::fromHex(0x228FFF));
        button->setBackgroundColor(gfx::Color::whiteColor());
        button->setAccessibilityIdentifier(action.identifier);
        auto run = action.run;
        button->addAction(
            [weak, run](ui::Control&) {
                if (auto self = weak.lock())
                    ((*self).*run)();
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(button);
    }
}

void KVBanlanceViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    const std::string balance = user ? user->plumoraBalance() : std::string();
    if (balanceLabel_)
        balanceLabel_->setText(balance.empty() ? "0.00" : balance);
}

void KVBanlanceViewController::rechargeAction()
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ Value("clickno") }), Value::array({ Value("160002") }));
    if (navigationController())
        navigationController()->pushViewController(RechargeViewController::create(), true);
}

void KVBanlanceViewController::takeCashAction()
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ Value("clickno") }), Value::array({ Value("160003") }));
    if (navigationController())
        navigationController()->pushViewController(KVTakeCashViewController::create(), true);
}
