#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransAddBankCardController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQCardBinCheck.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransBankListController.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransQuickSignController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace platform;

std::shared_ptr<WQTransAddBankCardController> WQTransAddBankCardController::create()
{
    return std::shared_ptr<WQTransAddBankCardController>(new WQTransAddBankCardController());
}

const std::shared_ptr<WQRexTextField>& WQTransAddBankCardController::bankCardInputItemView()
{
    if (!bankCardInputItemView_)
        bankCardInputItemView_ = WQCustomTextFieldFactory::createBankCardNumberInputView();
    return bankCardInputItemView_;
}

const std::shared_ptr<ui::Label>& WQTransAddBankCardController::safePromotionLabel()
{
    if (!safePromotionLabel_)
        safePromotionLabel_ = ui::Label::create();
    return safePromotionLabel_;
}

void WQTransAddBankCardController::viewDidLoad()
{
    WQBaseTableViewController::viewDidLoad();
    setTitle("添加新卡");
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    const double h = WQMainScreenManager::sharedInstance().deviceHeight();
    auto content = contentBgView();
    view()->addSubview(content);
    tableView()->setScrollEnabled(false);
    view()->setBackgroundColor(gfx::Color(0.949, 0.949, 0.949, 1));
    content->setFrame(gfx::Rect(0, 0, w, h - 64));
    content->setBackgroundColor(gfx::Color::clearColor());
    content->setImage(nullptr);
    std::weak_ptr<WQTransAddBankCardController> weak
        = std::static_pointer_cast<WQTransAddBankCardController>(sharedController());

    double top = 14;
    const auto model = WQDataCenter::sharedInstance().cashierInitModel();
    const auto order = model ? model->orderInfo() : nullptr;
    if (order && order->supportPayChannel() == std::optional<std::string>("00")) {
        debitOnlyLabel_ = ui::Label::create(gfx::Rect(0.04375 * w, 14, 0.9125 * w, 25));
        debitOnlyLabel_->setBackgroundColor(gfx::Color::clearColor());
        debitOnlyLabel_->setTextColor(gfx::Color(53 / 255.0, 61 / 255.0, 68 / 255.0, 1));
        debitOnlyLabel_->setFont(gfx::Font::systemFontOfSize(15));
        debitOnlyLabel_->setText("该业务暂只支持储蓄卡支付");
        content->addSubview(debitOnlyLabel_);
        top = debitOnlyLabel_->frame().maxY() + 6;
    }
    auto field = bankCardInputItemView();
    WQSignFormParts::configureCardNumberField(
        field, gfx::Rect(0.04375 * w, top, 0.9125 * w, 40),
        [weak] {
            if (auto page = weak.lock())
                page->hideKeyboard();
        },
        [weak](ui::TextField* sender) {
            if (auto page = weak.lock())
                page->setNextButtonStaus(sender);
        });
    field->setAccessibilityIdentifier("WQTransAddBankCard.number");
    content->addSubview(field);

    auto link = ui::Button::create();
    link->setTag(kBankListButtonTag);
    link->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    link->setBackgroundColor(gfx::Color::clearColor());
    link->setTitle(std::string("支持银行列表"), ui::ControlStateNormal);
    link->setTitleColor(gfx::Color(0.2, 0.6, 1.0, 1), ui::ControlStateNormal);
    link->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    link->sizeToFit();
    link->setFrame(
        gfx::Rect(field->frame().origin.x, field->frame().maxY() + 7, link->frame().size.width, 17));
    link->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->bankListButtonPressed();
        },
        ui::ControlEventTouchUpInside);
    content->addSubview(link);
    auto abroad = ui::Label::create();
    abroad->setFont(gfx::Font::systemFontOfSize(13));
    abroad->setTextAlignment(gfx::TextAlignment::Center);
    abroad->setBackgroundColor(gfx::Color::clearColor());
    abroad->setText("(暂不支持境外卡)");
    abroad->sizeToFit();
    abroad->setFrame(gfx::Rect(link->frame().maxX(), link->frame().origin.y, abroad->frame().size.width,
        abroad->frame().size.height));
    content->addSubview(abroad);

    auto next = createNextStepBtnWithTitle("下一步", [weak] {
        if (auto page = weak.lock())
            page->submitCardValidity();
    });
    next->setFrame(gfx::Rect(0.04375 * w, link->frame().maxY() + 30, 0.9125 * w, 40));
    next->setAccessibilityIdentifier("WQTransAddBankCard.next");
    content->addSubview(next);

    auto safe = safePromotionLabel();
    safe->setFrame(gfx::Rect(0.04375 * w, h - 64 - 43, 0.9125 * w, 20));
    safe->setFont(gfx::Font::systemFontOfSize(13));
    safe->setBackgroundColor(gfx::Color::clearColor());
    safe->setTextColor(gfx::Color(0.8, 0.8, 0.8, 1));
    safe->setTextAlignment(gfx::TextAlignment::Center);
    safe->setText("普路摩保障您的信息安全");
    content->addSubview(safe);
}

void WQTransAddBankCardController::viewWillAppear(bool animated)
{
    WQBaseTableViewController::viewWillAppear(animated);
    WQStaticalTool::beginLogPage(kPageName);
}

void WQTransAddBankCardController::viewWillDisappear(bool animated)
{
    WQBaseTableViewController::viewWillDisappear(animated);
    hideKeyboard();
    WQStaticalTool::endLogPage(kPageName);
}

void WQTransAddBankCardController::submitCardValidity()
{
    const std::string typed = bankCardInputItemView()->text();
    WQCardBinCheck::run<WQTransAddBankCardController>(*this, typed,
        WQSignFormParts::cardCheckParameters(typed),
        &WQTransNetWorkClient::doTransQuickPayCheckCardBinWithParameters,
        [](const std::shared_ptr<WQMBankBinVerityModel>& card) -> std::shared_ptr<ui::ViewController> {
            auto sign = WQTransQuickSignController::create();
            sign->setBankBinVerityInfoDto(card);
            return sign;
        });
}

void WQTransAddBankCardController::bankListButtonPressed()
{
    if (auto nav = navigationController())
        nav->pushViewController(WQTransBankListController::initWithOrder(std::nullopt), true);
}

void WQTransAddBankCardController::clickedButtonAtIndex(platform::ui::AlertView&, long buttonIndex)
{
    if (buttonIndex != 1)
        return;
    auto cancel = [] { WQTransCommon::didCanceSDKPayment(); };
    if (auto nav = navigationController())
        nav->dismissViewControllerAnimated(true, cancel);
    else
        dismissViewControllerAnimated(true, cancel);
}
