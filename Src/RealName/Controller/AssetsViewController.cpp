#include "Src/RealName/Controller/AssetsViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVObjectReceiver.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Src/Global/Model/KVLoginNameMask.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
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

AssetsViewController::~AssetsViewController()
{
    auto& center = NotificationCenter::defaultCenter();
    for (const auto& token : observers_)
        center.removeObserver(token);
}

void AssetsViewController::viewDidLoad()
{
    KVNamedPage::viewDidLoad();
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // The account line: sign-in, or who is signed in and the balance.
    std::weak_ptr<AssetsViewController> weakSelf
        = std::static_pointer_cast<AssetsViewController>(shared_from_this());
    loginButton_ = ui::Button::create({ { width / 2 - 60, 70 }, { 120, 40 } });
    loginButton_->setTitle(std::string("登录"));
    loginButton_->setTitleColor(gfx::Color::whiteColor());
    loginButton_->setBackgroundColor(gfx::Color::fromHex(0x1F86ED));
    loginButton_->layer().setCornerRadius(4);
    loginButton_->setAccessibilityIdentifier("mine.login");
    loginButton_->addAction(
        [weakSelf](ui::Control&) {
            auto page = weakSelf.lock();
            if (!page)
                return;
            loginWithFinishBlock(
                page,
                [weakSelf](bool) {
                    if (auto again = weakSelf.lock())
                        again->refreshSession();
                },
                nullptr);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(loginButton_);
    nameLabel_ = ui::Label::create({ { 20, 66 }, { width - 40, 26 } });
    nameLabel_->setFont(gfx::Font::boldSystemFontOfSize(17));
    nameLabel_->setTextAlignment(gfx::TextAlignment::Center);
    nameLabel_->setAccessibilityIdentifier("mine.userName");
    view()->addSubview(nameLabel_);
    balanceLabel_ = ui::Label::create({ { 20, 92 }, { width - 40, 22 } });
    balanceLabel_->setFont(gfx::Font::systemFontOfSize(14));
    balanceLabel_->setTextColor(gfx::Color::fromHex(0xE8541E));
    balanceLabel_->setTextAlignment(gfx::TextAlignment::Center);
    balanceLabel_->setAccessibilityIdentifier("mine.balance");
    view()->addSubview(balanceLabel_);
    auto& center = NotificationCenter::defaultCenter();
    auto refresh = [weakSelf](const Notification&) {
        if (auto page = weakSelf.lock())
            page->refreshSession();
    };
    observers_.push_back(center.addObserver("LOGIN_OK_MESSAGE", nullptr, refresh));
    observers_.push_back(center.addObserver("LOGOUT_OK", nullptr, refresh));
    refreshSession();
    // The account page "账户" shares the line with the security settings.
    auto account = ui::Button::create({ { 0, 120 }, { width / 2 - 0.5, 50 } });
    account->setBackgroundColor(gfx::Color::whiteColor());
    account->setTitle(std::string(kAccountRow));
    account->setTitleColor(gfx::Color::fromHex(0x333333));
    account->setAccessibilityIdentifier("mine.account");
    account->addAction(
        [weakSelf](ui::Control&) {
            if (auto page = weakSelf.lock())
                page->accountTouch();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(account);
    // The security settings' row of the same page, reached by its class name.
    auto security = ui::Button::create({ { width / 2, 120 }, { width / 2, 50 } });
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
    // The balance row: the balance home "KVBanlanceViewController", by its class name (it needs a
    // signed-in user).
    auto balance = ui::Button::create({ { 0, 234 }, { width, 44 } });
    balance->setTitle(std::string(kBalanceRow));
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
    // The own receiving code, by its class name (it needs a signed-in user).
    auto myCode = ui::Button::create({ { 0, 288 }, { width, 44 } });
    myCode->setTitle(std::string("我的二维码"));
    myCode->setTitleColor(gfx::Color::fromHex(0x353D44));
    myCode->setBackgroundColor(gfx::Color::whiteColor());
    myCode->setAccessibilityIdentifier("mine.myQRCode");
    myCode->addAction(
        [weakPage](ui::Control&) {
            auto page = weakPage.lock();
            if (!page || !page->navigationController() || !UserCenter::defaultCenter().isLogined()
                || !KVPageClassRegistry::isRegistered("MyQRCodeViewController"))
                return;
            if (auto codePage = KVPageClassRegistry::makePage("MyQRCodeViewController"))
                page->navigationController()->pushViewController(codePage, true);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(myCode);
    // The customer service's entry page and the notification setting share one line, by class name.
    const std::pair<const char*, const char*> serviceRows[]
        = { { "客服小澈", "OnlineServiceRootViewController" },
              { "新消息通知", "MessageCenterSetViewController" } };
    for (std::size_t i = 0; i < 2; ++i) {
        auto row = ui::Button::create({ { i * width / 2, 450 }, { width / 2 - (i == 0 ? 0.5 : 0), 44 } });
        row->setTitle(std::string(serviceRows[i].first));
        row->setTitleColor(gfx::Color::fromHex(0x353D44));
        row->setBackgroundColor(gfx::Color::whiteColor());
        row->setAccessibilityIdentifier(i == 0 ? "mine.customerService" : "mine.messageSettings");
        const std::string pageClass = serviceRows[i].second;
        row->addAction(
            [weakPage, pageClass](ui::Control&) {
                auto page = weakPage.lock();
                if (!page || !page->navigationController() || !KVPageClassRegistry::isRegistered(pageClass))
                    return;
                if (auto next = KVPageClassRegistry::makePage(pageClass)) {
                    next->setHidesBottomBarWhenPushed(true);
                    page->navigationController()->pushViewController(next, true);
                }
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(row);
    }
    // The fund home, by its class name (it signs the user in itself).
    auto fund = ui::Button::create({ { 0, 342 }, { width, 44 } });
    fund->setTitle(std::string("澄苑"));
    fund->setTitleColor(gfx::Color::fromHex(0x353D44));
    fund->setBackgroundColor(gfx::Color::whiteColor());
    fund->setAccessibilityIdentifier("mine.fund");
    fund->addAction(
        [weakPage](ui::Control&) {
            auto page = weakPage.lock();
            if (!page || !page->navigationController()
                || !KVPageClassRegistry::isRegistered("KVFundHomeViewController"))
                return;
            if (auto fundPage = KVPageClassRegistry::makePage("KVFundHomeViewController")) {
                fundPage->setHidesBottomBarWhenPushed(true);
                page->navigationController()->pushViewController(fundPage, true);
            }
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(fund);
    // The electronic coupons, by their class name (the navigation asks for a sign-in first).
    auto coupons = ui::Button::create({ { 0, 396 }, { width, 44 } });
    coupons->setTitle(std::string("电子券"));
    coupons->setTitleColor(gfx::Color::fromHex(0x353D44));
    coupons->setBackgroundColor(gfx::Color::whiteColor());
    coupons->setAccessibilityIdentifier("mine.coupons");
    coupons->addAction(
        [weakPage](ui::Control&) {
            auto page = weakPage.lock();
            if (!page || !page->navigationController()
                || !KVPageClassRegistry::isRegistered("CouponViewController"))
                return;
            if (auto couponPage = KVPageClassRegistry::makePage("CouponViewController")) {
                couponPage->setHidesBottomBarWhenPushed(true);
                page->navigationController()->pushViewController(couponPage, true);
            }
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(coupons);
}

void AssetsViewController::accountTouch()
{
    if (!navigationController() || !KVPageClassRegistry::isRegistered("AccountViewController"))
        return;
    auto page = KVPageClassRegistry::makePage("AccountViewController");
    if (!page)
        return;
    // After a logout the account page pops and answers "1": the account line follows the session.
    if (auto receiver = std::dynamic_pointer_cast<KVObjectReceiver>(page)) {
        std::weak_ptr<AssetsViewController> weak
            = std::static_pointer_cast<AssetsViewController>(shared_from_this());
        receiver->receiveObject([weak](const Value&) {
            if (auto self = weak.lock())
                self->refreshSession();
        });
    }
    page->setHidesBottomBarWhenPushed(true);
    navigationController()->pushViewController(page, true);
}

void AssetsViewController::viewWillAppear(bool animated)
{
    KVNamedPage::viewWillAppear(animated);
    refreshSession();
}

void AssetsViewController::refreshSession()
{
    if (!loginButton_)
        return;
    auto& center = UserCenter::defaultCenter();
    const bool signedIn = center.isLogined();
    loginButton_->setHidden(signedIn);
    nameLabel_->setHidden(!signedIn);
    balanceLabel_->setHidden(!signedIn);
    if (!signedIn)
        return;
    const auto record = center.userInfoDTO();
    const std::string name
        = record ? (record->logonId().empty() ? record->userName() : record->logonId()) : std::string();
    nameLabel_->setText(KVLoginNameMask::masked(name));
    const std::string balance = record ? record->plumoraBalance() : std::string();
    balanceLabel_->setText("余额 " + (balance.empty() ? std::string("0.00") : balance) + " 元");
}
