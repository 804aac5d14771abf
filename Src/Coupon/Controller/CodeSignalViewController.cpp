#include "Src/Coupon/Controller/CodeSignalViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Coupon/Controller/CodeSignaAgreementViewController.h"
#include "Src/Coupon/Controller/CodeSignalChargeListViewController.h"
#include "Src/Coupon/Controller/DownCodeViewController.h"
#include "Src/Coupon/Controller/KVNewUserAreaViewController.h"
#include "Src/Coupon/Model/CodeSignalPages.h"
#include "Src/Coupon/Model/CodeSignalService.h"
#include "Src/Coupon/View/CodeSignalView.h"
#include "Src/Coupon/View/SignalCodeShareView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <mutex>

using namespace platform;

namespace {

constexpr const char* kRegistrationGiftPage = "RegisterCouponDetailViewController";

bool csvcNullLike(const std::string& text)
{
    return text.empty() || text == "null" || text == "(null)";
}

} // namespace

std::shared_ptr<CodeSignalViewController> CodeSignalViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<CodeSignalViewController>(
            kClassName, "CommonViewController", [] { return CodeSignalViewController::create(); });
    });
    return std::shared_ptr<CodeSignalViewController>(new CodeSignalViewController());
}

void CodeSignalViewController::registerClasses()
{
    (void)create();
    (void)CodeSignalChargeListViewController::create();
    (void)DownCodeViewController::create();
    (void)KVNewUserAreaViewController::create();
    CodeSignaAgreementViewController::registerClass();
}

CodeSignalViewController::CodeSignalViewController()
{
    setTitle("好友邀请");
}

std::string CodeSignalViewController::chargeTitle(const std::string& totalAmount)
{
    return totalAmount == "0.00" ? totalAmount + " " : totalAmount + " >";
}

void CodeSignalViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::clearColor());
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double top = 64;
    background_ = ui::ImageView::create(gfx::Image::imageNamed("SignalCode_Backimage"));
    background_->setFrame({ { 0, top }, { screen.width, screen.height } });
    view()->addSubview(background_);

    const auto bounds = view()->bounds();
    codeView_ = CodeSignalView::create({ { 0, top }, { bounds.size.width, bounds.size.height - top } });
    std::weak_ptr<CodeSignalViewController> weak
        = std::static_pointer_cast<CodeSignalViewController>(sharedController());
    auto wire = [&](long tag, void (CodeSignalViewController::*action)()) {
        auto button = codeView_->button(tag);
        button->addAction(
            [weak, action](ui::Control&) {
                if (auto page = weak.lock())
                    ((*page).*action)();
            },
            ui::ControlEventTouchUpInside);
        return button;
    };
    wire(CodeSignalView::kShareTag, &CodeSignalViewController::sharebuttonTapped);
    auto rules = wire(CodeSignalView::kRulesTag, &CodeSignalViewController::delegatebuttonTapped);
    rules->setBackgroundColor(gfx::Color(1, 1, 1, 0.1));
    rules->setTitleColor(gfx::Color::fromHex(0xFFD767));
    rules->layer().setCornerRadius(10);
    chargeBtn_ = wire(CodeSignalView::kChargeTag, &CodeSignalViewController::chargeBtnTapped);
    chargeBtn_->layer().setCornerRadius(10);
    auto record = UserCenter::defaultCenter().userInfoDTO();
    codeView_->setCode(record ? record->codeSignal() : std::string());
    view()->addSubview(codeView_);
    requestCodeSignalCharge();
}

void CodeSignalViewController::viewDidAppear(bool animated)
{
    setPageTitle(kPageName);
    CommonViewController::viewDidAppear(animated);
}

void CodeSignalViewController::showCharge(const std::string& totalAmount)
{
    chargeBtn_->setTitle(chargeTitle(totalAmount));
    chargeBtn_->setEnabled(totalAmount != "0.00");
}

void CodeSignalViewController::requestCodeSignalCharge()
{
    std::weak_ptr<CodeSignalViewController> weak
        = std::static_pointer_cast<CodeSignalViewController>(sharedController());
    CodeSignalService::beginCodeSignalChargeRequestWith(
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            const Value& total = reply["totalAmount"];
            std::string amount;
            if (total.isString())
                amount = total.string();
            else if (total.isNumber())
                amount = total.description();
            page->showCharge(amount.empty() ? std::string("0.00") : amount);
        },
        [weak](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            page->chargeBtn_->setTitle(std::string("0.00"));
            page->chargeBtn_->setEnabled(false);
            presentSheet(page, csvcNullLike(message) ? std::string(kUnknownError) : message, 200);
        });
}

void CodeSignalViewController::chargeBtnTapped()
{
    if (chargeBtn_->titleForState(ui::ControlStateNormal).value_or("") == "0.00")
        return;
    if (auto navigation = navigationController())
        navigation->pushViewController(CodeSignalChargeListViewController::create(), true);
}

void CodeSignalViewController::delegatebuttonTapped()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(
            CodeSignaAgreementViewController::initWithUrl(CodeSignalPages::rulesURL()), true);
}

void CodeSignalViewController::sharebuttonTapped()
{
    shareView_ = SignalCodeShareView::initWithOwnerWithEvent({}, "");
    auto record = UserCenter::defaultCenter().userInfoDTO();
    const std::string code = record ? record->codeSignal() : std::string();
    shareView_->setShareContentDict(Value::dictionary({ { "shareTitleKey", SignalCodeShareView::kTitle },
        { "shareContentKey", "注册输入我的邀请码" + code + "，" + SignalCodeShareView::kRedPacketGift },
        { "shareImageKey", SignalCodeShareView::kImage },
        { "shareURLKey", CodeSignalPages::inviteDownloadURL() } }));
    shareView_->setComeShare(SignalCodeShareView::kComeInvite);
    shareView_->showShareWayChooseView();
}

bool CodeSignalViewController::isInRegistrationFlow() const
{
    auto navigation = const_cast<CodeSignalViewController*>(this)->navigationController();
    if (!navigation)
        return false;
    for (const auto& page : navigation->viewControllers())
        if (page && KVPageClassRegistry::classNameOf(*page) == kRegistrationGiftPage)
            return true;
    return false;
}

void CodeSignalViewController::backNavItemTapped()
{
    if (isInRegistrationFlow()) {
        returnStartCrl();
        return;
    }
    CommonViewController::backNavItemTapped();
}

void CodeSignalViewController::returnStartCrl()
{
    // The page that presented the flow, and so on up: the topmost one closes the whole chain.
    std::shared_ptr<ui::ViewController> start = sharedController();
    while (auto presenting = start->presentingViewController())
        start = presenting;
    start->dismissViewControllerAnimated(false);
}
