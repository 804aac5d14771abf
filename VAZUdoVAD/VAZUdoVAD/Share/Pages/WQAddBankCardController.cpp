#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAddBankCardController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQQuickPaymentSignController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"

using namespace platform;

std::shared_ptr<WQAddBankCardController> WQAddBankCardController::create()
{
    return std::shared_ptr<WQAddBankCardController>(new WQAddBankCardController());
}

const std::shared_ptr<WQRexTextField>& WQAddBankCardController::bankCardInputItemView()
{
    if (!bankCardInputItemView_)
        bankCardInputItemView_ = WQCustomTextFieldFactory::createBankCardNumberInputView();
    return bankCardInputItemView_;
}

void WQAddBankCardController::viewDidLoad()
{
    WQBaseTableViewController::viewDidLoad();
    setTitle("添加新卡");
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    const double h = WQMainScreenManager::sharedInstance().deviceHeight();
    tableView()->setScrollEnabled(false);
    auto content = contentBgView();
    content->setFrame(gfx::Rect(0, 0, w, h - 64));
    content->setBackgroundColor(gfx::Color::clearColor());
    content->setImage(nullptr);
    view()->addSubview(content);
    std::weak_ptr<WQAddBankCardController> weak
        = std::static_pointer_cast<WQAddBankCardController>(sharedController());
    auto field = bankCardInputItemView();
    WQSignFormParts::configureCardNumberField(
        field, gfx::Rect(0.04375 * w, 14, 0.9125 * w, 40),
        [weak] {
            if (auto page = weak.lock())
                page->hideKeyboard();
        },
        [weak](ui::TextField* sender) {
            if (auto page = weak.lock())
                page->setNextButtonStaus(sender);
        });
    field->setAccessibilityIdentifier("WQAddBankCard.number");
    content->addSubview(field);
    auto next = createNextStepBtnWithTitle("下一步", [weak] {
        if (auto page = weak.lock())
            page->submitCardValidity();
    });
    next->setFrame(gfx::Rect(0.04375 * w, field->frame().maxY() + 30, 0.9125 * w, 40));
    next->setAccessibilityIdentifier("WQAddBankCard.next");
    content->addSubview(next);
}

void WQAddBankCardController::viewWillAppear(bool animated)
{
    WQBaseTableViewController::viewWillAppear(animated);
    WQStaticalTool::beginLogPage(kPageName);
}

void WQAddBankCardController::viewWillDisappear(bool animated)
{
    WQBaseTableViewController::viewWillDisappear(animated);
    hideKeyboard();
    WQStaticalTool::endLogPage(kPageName);
}

void WQAddBankCardController::submitCardValidity()
{
    tableView()->endEditing(true);
    showLoading();
    const std::string cardNo = WQSignFormParts::cardNumberWithoutBlanks(bankCardInputItemView()->text());
    const Value parameters = WQSignFormParts::cardCheckParameters(bankCardInputItemView()->text());
    std::weak_ptr<WQAddBankCardController> weak
        = std::static_pointer_cast<WQAddBankCardController>(sharedController());
    WQNetWorkClient::doQuickPayCheckCardBinWithParameters(
        parameters,
        [weak, cardNo](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            auto model = std::make_shared<WQMBankBinVerityModel>(reply);
            model->setCardNumber(cardNo);
            WQDataCenter::sharedInstance().setPayMoney(model->finalPayAmount());
            auto sign = WQQuickPaymentSignController::create();
            sign->setBankBinVerityInfoDto(model);
            if (auto nav = page->navigationController())
                nav->pushViewController(sign, true);
        },
        [weak](const std::string&, const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            page->presentSheet(message ? Value(*message) : Value());
        });
}
