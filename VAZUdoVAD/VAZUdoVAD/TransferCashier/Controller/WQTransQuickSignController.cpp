#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransQuickSignController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQProtocolModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransSMSValidationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableViewCell.h"

#include <algorithm>

using namespace platform;

std::shared_ptr<WQTransQuickSignController> WQTransQuickSignController::create()
{
    auto page = std::shared_ptr<WQTransQuickSignController>(new WQTransQuickSignController());
    page->setTitle("填写银行卡信息");
    return page;
}

void WQTransQuickSignController::viewDidLoad()
{
    WQBaseTableViewController::viewDidLoad();
    dataSourceHandle("WQTransQuickSign.");
    installForm(WQDataCenter::sharedInstance().orderInfo_totalFee(),
        WQMainScreenManager::sharedInstance().deviceWidth() * 15 / 16, {}, 30, "WQTransQuickSign.confirm");
}

Value WQTransQuickSignController::payModeEntry() const
{
    const auto& model = bankBinVerityInfoDto_;
    const auto init = WQDataCenter::sharedInstance().cashierInitModel();
    const auto order = init ? init->orderInfo() : nullptr;
    const long long total = order ? order->totalFee().integerValue() : 0;
    return Value::dictionary({ { "rcsCode", model ? model->rcsCode().value_or("") : "" },
        { "providerCode", model ? model->providerCode().value_or("") : "" },
        { "payTypeCode", model ? model->payTypeCode().value_or("") : "" },
        { "payChannelCode", model ? model->payChannelCode().value_or("") : "" }, { "payMoney", total },
        { "quickPayScene", "QuickSignPay" }, { "quickAuthId", "" } });
}

void WQTransQuickSignController::btnTargetAction(long tag)
{
    tableView()->endEditing(true);
    if (tag == 2) {
        doSignQuickPays();
    } else if (tag == 1) {
        const auto& model = bankBinVerityInfoDto_;
        openAgreement((model ? model->bankName().value_or("") : "") + "快捷支付协议",
            WQStaticPageBaseURL() + "/bank/QuickPayment/SigningDoc/"
                + (model ? model->bankNameAbbr().value_or("") : "") + ".htm");
    }
}

void WQTransQuickSignController::doSignQuickPays()
{
    const Value entry = payModeEntry();
    const Value signing = getBankSigningInfoDic();
    const long phoneLength
        = signing["retainPhoneNo"].isString() ? Text::length(signing["retainPhoneNo"].string()) : 0;
    if (phoneLength >= 1 && phoneLength <= 10) {
        presentSheet(Value("请输入正确的手机号"));
        return;
    }
    auto& dataCenter = WQDataCenter::sharedInstance();
    const Value parameters = Value::dictionary({ { "payOrderId", dataCenter.orderInfo_payOrderId() },
        { "merchantOrderIds", Value(dataCenter.orderInfo_merchantOrderIds()) },
        { "orderType", dataCenter.orderInfo_orderType() }, { "smsType", "SVS" },
        { "payMode", Value::array({ entry }) }, { "bankCardInfo", bankCardInfo() } });
    showLoading();
    std::weak_ptr<WQTransQuickSignController> weak
        = std::static_pointer_cast<WQTransQuickSignController>(sharedController());
    WQTransNetWorkClient::doTransSendSmsWithParameters(
        parameters,
        [weak, entry](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            auto model = page->signingSmsSent(reply);
            auto& center = WQDataCenter::sharedInstance();
            auto sms = WQTransSMSValidationController::create();
            sms->setValidationType(1);
            sms->setPayModel(std::string(WQPaySMSValidationViewController::kSignQuickPay));
            sms->setPaysModel(model);
            Value signed_ = entry;
            signed_.set("quickAuthId", model->quickAuthId().value_or(""));
            signed_.set("quickPayScene", model->quickPayScene().value_or(""));
            sms->setSmsPaymodeList({ signed_ });
            sms->setBankSigningInfoDic(page->bankCardInfo());
            center.setAuthPk(model->quickAuthId().value_or(""));
            if (auto nav = page->navigationController())
                nav->pushViewController(sms, true);
        },
        [weak](const std::string&, const std::optional<std::string>& message) {
            if (auto page = weak.lock())
                page->requestFailed(message);
        });
}

void WQTransQuickSignController::pickerDidPressDone()
{
    if (expiryDateTextField_ && expiryDateTextField_->text().empty() && mothYearPicker_) {
        const std::string year = Text::length(mothYearPicker_->year()) == 4 ? mothYearPicker_->year() : "19";
        pickerDidSelectMonth(mothYearPicker_->month(), year);
    }
    tableView()->endEditing(true);
    changeConfirmToPayButtonStatus();
}
