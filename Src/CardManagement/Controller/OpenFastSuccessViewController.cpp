#include "Src/CardManagement/Controller/OpenFastSuccessViewController.h"

#include "Src/Fund/Model/FundHomeDTO.h"

#include "PlumoraCommonLibs/Config/Config.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/Global/PageClass/KVDocumentPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/AddBankCardDelegate.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"

#include <mutex>

using namespace platform;

std::shared_ptr<OpenFastSuccessViewController> OpenFastSuccessViewController::create()
{
    registerClass();
    auto page = std::shared_ptr<OpenFastSuccessViewController>(new OpenFastSuccessViewController());
    page->setTitle("添加成功");
    page->setIsHidenBackBtn(true);
    page->navigationItem()->setHidesBackButton(true);
    return page;
}

void OpenFastSuccessViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<OpenFastSuccessViewController>(
            kClassName, "", [] { return OpenFastSuccessViewController::create(); });
    });
}

std::shared_ptr<OpenFastSuccessViewController> OpenFastSuccessViewController::self()
{
    return std::static_pointer_cast<OpenFastSuccessViewController>(sharedController());
}

const std::shared_ptr<ui::Label>& OpenFastSuccessViewController::successLabel()
{
    if (!successLabel_) {
        const double W = ui::Screen::mainScreen().bounds().size.width;
        successLabel_ = ui::Label::create({ { (W - 170) / 2 + 35, 42 }, { 200, 30 } });
        successLabel_->setFont(gfx::Font::systemFontOfSize(16));
        successLabel_->setTextColor(gfx::Color::fromHex(0x353d44));
        successLabel_->setText(std::string(type_ == 0 ? "恭喜，银行卡绑定成功" : "添加提现卡成功"));
    }
    return successLabel_;
}

void OpenFastSuccessViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    CardManagementPages::paintBackground(*view());
    isFundAccountOpen_ = true;
    buildRow();
}

void OpenFastSuccessViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (type_ == 0)
        queryFundOpen();
}

void OpenFastSuccessViewController::viewDidAppear(bool animated)
{
    setPageTitle("银行卡-我的银行卡-绑定银行卡（成功）");
    CommonViewController::viewDidAppear(animated);
}

void OpenFastSuccessViewController::queryFundOpen()
{
    fundHomeService_ = FundHomeService::create();
    fundHomeService_->setDelegate(self());
    fundHomeService_->beginGetFundHomeRequest("");
}

void OpenFastSuccessViewController::getFundHomeRequestInfo(bool result, const std::optional<std::string>&,
    const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails)
{
    if (!result)
        return;
    bool open = false;
    for (const auto& product : productDetails.value_or(std::vector<std::shared_ptr<FundHomeDTO>>()))
        if (product && product->isFundOpen()) {
            open = true;
            break;
        }
    isFundAccountOpen_ = open;
    buildRow();
}

void OpenFastSuccessViewController::buildRow()
{
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    if (row_)
        row_->removeFromSuperview();
    row_ = ui::View::create({ { 0, 64 }, { W, screen.height - 64 } });
    CardManagementPages::paintBackground(*row_);
    auto header = ui::ImageView::create({ { 0, 0 }, { W, 165 } });
    header->setImage(gfx::Image::imageNamed("payServiceTop_background"));
    header->setBackgroundColor(gfx::Color::whiteColor());
    row_->addSubview(header);
    auto tick = ui::ImageView::create({ { (W - 170) / 2, 40 }, { 30, 30 } });
    tick->setImage(gfx::Image::imageNamed("bank_pay_success"));
    row_->addSubview(tick);
    row_->addSubview(successLabel());
    std::weak_ptr<OpenFastSuccessViewController> weak = self();
    if (type_ == 0) {
        cardNoLabel_ = ui::Label::create({ { (W - 170) / 2 + 35, 68 }, { 200, 30 } });
        cardNoLabel_->setText(bankCardName_ + "  尾号" + cardNumber_);
        cardNoLabel_->setFont(gfx::Font::systemFontOfSize(14));
        cardNoLabel_->setTextColor(gfx::Color::fromHex(0x666666));
        row_->addSubview(cardNoLabel_);
        const std::string describe = "享受免息转账、快速还款、手机充值、高额理财等权益";
        const auto font = gfx::Font::systemFontOfSize(13);
        const double width = gfx::TextLayout::sizeOfLine(describe, font).width;
        auto describeLabel = ui::Label::create({ { (W - width) / 2, 111 }, { width, 30 } });
        describeLabel->setText(describe);
        describeLabel->setFont(font);
        describeLabel->setTextColor(gfx::Color::fromHex(0x909090));
        row_->addSubview(describeLabel);
        fundOfferLabel_.reset();
        if (!isFundAccountOpen_) {
            const std::string offer = "同意并开通澄苑";
            const double offerWidth = gfx::TextLayout::sizeOfLine(offer, font).width;
            fundOfferLabel_ = ui::Label::create({ { 15, 195 }, { offerWidth, 16 } });
            fundOfferLabel_->setText(offer);
            fundOfferLabel_->setFont(font);
            fundOfferLabel_->setTextColor(gfx::Color::fromHex(0x909090));
            row_->addSubview(fundOfferLabel_);
            auto protocol
                = ui::Button::create({ { 15 + offerWidth, 195 }, { 100, 16 } }, ui::ButtonType::Custom);
            protocol->setTitle(std::string("《服务协议》"));
            protocol->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
            protocol->setTitleColor(gfx::Color::colorWithRed(51 / 255.0, 153 / 255.0, 1.0));
            protocol->addAction(
                [weak](ui::Control&) {
                    if (auto s = weak.lock())
                        s->fundProtocolBtnAction();
                },
                ui::ControlEventTouchUpInside);
            row_->addSubview(protocol);
        }
    }
    finishButton_ = CardManagementPages::actionButton({ { 15, 220 }, { W - 30, 41 } }, "完 成");
    finishButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    finishButton_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->fihishButtonClick();
        },
        ui::ControlEventTouchUpInside);
    row_->addSubview(finishButton_);
    view()->addSubview(row_);
}

void OpenFastSuccessViewController::fundProtocolBtnAction()
{
    // The transfer's agreement page shows any document of the static host.
    auto agreement = KVPageClassRegistry::makePage(kAgreementPageClass);
    auto document = std::dynamic_pointer_cast<KVDocumentPage>(agreement);
    if (!document)
        return;
    document->showDocument("澄苑协议", "/fund/SigningDoc/fundServiceProtocol.htm");
    auto flow = KVProtocolNavigationController::initWithRootViewController(agreement);
    presentViewController(flow, true);
}

void OpenFastSuccessViewController::fihishButtonClick()
{
    if (finishing_)
        return;
    // The web branch only for a flow the web container presented in its own navigation controller.
    if (Config::currentConfig().fastCardType() == "1") {
        auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(navigationController());
        auto delegate = flow ? flow->addBankCardDelegate() : nullptr;
        if (delegate && delegate->respondsToAddBankCardFinishedByNavigationController()) {
            finishing_ = true;
            delegate->addBankCardFinishedByNavigationController(*flow, true, Value());
            flow->dismissViewControllerAnimated(true, [] {});
            return;
        }
    }
    if (type_ != 0 || isFundAccountOpen_) {
        popToDmEvent();
        return;
    }
    finishing_ = true;
    openFundService_ = OpenFundFromQpayService::create();
    openFundService_->setDelegate(self());
    openFundService_->beginRequstService();
}

void OpenFastSuccessViewController::openFundFromQpayServiceCompleteResult(
    bool result, const std::optional<std::string>&)
{
    if (result)
        if (const auto& user = UserCenter::defaultCenter().userInfoDTO())
            user->setIsOpenAccount(true);
    popToDmEvent();
}

void OpenFastSuccessViewController::popToDmEvent()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    const auto& stack = navigation->viewControllers();
    if (!stack.empty() && KVPageClassRegistry::isKindOfClass(*stack.front(), "RegisteViewController")) {
        if (!CardManagementPages::leaveRegistrationFlow(*this, true))
            navigation->popViewControllerAnimated(true);
        return;
    }
    static const char* const kReturnPages[] = { "KVNewBankManageRootViewController",
        "MyWithdrawCashCardViewController", "KVTakeCashViewController", "FundRedempionRootViewController",
        "QuickConfirmModifyBoundPhoneViewController", "KVWebViewController" };
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        for (const char* name : kReturnPages)
            if (KVPageClassRegistry::isKindOfClass(**it, name)) {
                navigation->popToViewController(*it, true);
                return;
            }
    navigation->popToRootViewControllerAnimated(true);
}
