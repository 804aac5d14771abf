#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQQuickPaymentSignController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQPromotion.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQProtocolModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavCouponsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableViewCell.h"

using namespace platform;

namespace {

std::string wqSignText(const std::optional<std::string>& text)
{
    return text.value_or("");
}

// The first sale of the check's promotion: the order's own sales list, else the plain one.
std::shared_ptr<WQSalesInfo> wqSignFirstSale(const WQMBankBinVerityModel& model)
{
    const auto& promotion = model.promotion();
    if (!promotion || !promotion->qavSalesInfo() || !promotion->qavSalesInfo()->salesInfo())
        return nullptr;
    const auto& sales = *promotion->qavSalesInfo()->salesInfo();
    return sales.empty() ? nullptr : sales.front();
}

} // namespace

std::shared_ptr<WQQuickPaymentSignController> WQQuickPaymentSignController::create()
{
    auto page = std::shared_ptr<WQQuickPaymentSignController>(new WQQuickPaymentSignController());
    page->setTitle("填写银行卡信息");
    return page;
}

Value WQQuickPaymentSignController::payModeList(const WQMBankBinVerityModel& model)
{
    Value list = Value::array();
    const auto sale = wqSignFirstSale(model);
    if (sale && !sale->isChannelSale())
        list.append(Value::dictionary({ { "salesId", wqSignText(sale->salesId()) },
            { "rcsCode", wqSignText(sale->rcsCode()) }, { "activityCode", wqSignText(sale->activityCode()) },
            { "providerCode", wqSignText(sale->providerCode()) },
            { "payTypeCode", wqSignText(sale->payTypeCode()) },
            { "payChannelCode", wqSignText(sale->payChannelCode()) },
            { "payMoney", Value(wqSignText(sale->orderSaleAmount())).integerValue() } }));
    list.append(Value::dictionary(
        { { "rcsCode", wqSignText(model.rcsCode()) }, { "providerCode", wqSignText(model.providerCode()) },
            { "payTypeCode", wqSignText(model.payTypeCode()) },
            { "payChannelCode", wqSignText(model.payChannelCode()) },
            { "payMoney", wqSignText(model.finalPayAmount()) }, { "quickPayScene", "QuickSignPay" },
            { "quickAuthId", "" } }));
    if (sale && sale->isChannelSale()) {
        const Value channel = sale->toPayModeDictionary();
        if (!channel.isNull())
            list.append(channel);
    }
    const auto& promotion = model.promotion();
    const auto coupons = promotion ? promotion->qavCouponsInfo() : nullptr;
    if (coupons && coupons->couponsInfo() && !coupons->couponsInfo()->empty()) {
        const Value entries = coupons->couponDictionaryList();
        for (std::size_t i = 0; i < entries.size(); ++i)
            list.append(entries[i]);
    }
    return list;
}

std::optional<std::string> WQQuickPaymentSignController::overseasProtocol()
{
    const auto init = WQDataCenter::sharedInstance().cashierInitModel();
    const auto order = init ? init->orderInfo() : nullptr;
    if (!order || !order->overseasProtocol() || order->overseasProtocol()->empty())
        return std::nullopt;
    return order->overseasProtocol();
}

void WQQuickPaymentSignController::viewDidLoad()
{
    WQBaseTableViewController::viewDidLoad();
    dataSourceHandle("WQQuickPaymentSign.");
    std::weak_ptr<WQQuickPaymentSignController> weak
        = std::static_pointer_cast<WQQuickPaymentSignController>(sharedController());
    std::vector<WQSignFormParts::FooterLink> links;
    if (overseasProtocol())
        links.push_back({ kOverseasAgreementTitle, kOverseasTag, [weak] {
                             if (auto page = weak.lock())
                                 page->btnTargetAction(kOverseasTag);
                         } });
    const auto footer
        = installForm(bankBinVerityInfoDto_ ? wqSignText(bankBinVerityInfoDto_->finalPayAmount()) : "0",
            WQMainScreenManager::sharedInstance().deviceWidth() * 15 / 16, std::move(links), 10,
            "WQQuickPaymentSign.confirm");
    if (overseasProtocol() && !footer.links.empty())
        overseaButton_ = footer.links.back();
}

bool WQQuickPaymentSignController::textFieldShouldReturn(ui::TextField&)
{
    tableView()->endEditing(true);
    return true;
}

void WQQuickPaymentSignController::btnTargetAction(long tag)
{
    tableView()->endEditing(true);
    const auto& model = bankBinVerityInfoDto_;
    if (tag == 2) {
        doSignQuickPays();
    } else if (tag == 1) {
        openAgreement((model ? wqSignText(model->bankName()) : "") + "快捷支付协议",
            WQStaticPageBaseURL() + "/bank/QuickPayment/SigningDoc/"
                + (model ? wqSignText(model->bankNameAbbr()) : "") + ".htm");
    } else if (tag == kOverseasTag) {
        if (const auto protocol = overseasProtocol())
            openAgreement(kOverseasAgreementTitle, *protocol);
    }
}

void WQQuickPaymentSignController::doSignQuickPays()
{
    if (!bankBinVerityInfoDto_)
        return;
    const Value payMode = payModeList(*bankBinVerityInfoDto_);
    const Value signing = getBankSigningInfoDic();
    const long phoneLength
        = signing["retainPhoneNo"].isString() ? Text::length(signing["retainPhoneNo"].string()) : 0;
    if (phoneLength >= 1 && phoneLength <= 10) {
        presentSheet(Value(kWrongPhoneToast));
        return;
    }
    if (signing["cardHolderName"].isString() && Text::length(signing["cardHolderName"].string()) > 20) {
        presentSheet(Value(kWrongNameToast));
        return;
    }
    auto& dataCenter = WQDataCenter::sharedInstance();
    const Value parameters = Value::dictionary({ { "payOrderId", dataCenter.orderInfo_payOrderId() },
        { "merchantOrderIds", Value(dataCenter.orderInfo_merchantOrderIds()) },
        { "orderType", dataCenter.orderInfo_orderType() }, { "smsType", "SVS" }, { "payMode", payMode },
        { "bankCardInfo",
            WQSignFormParts::cardRecord(signing, bankBinVerityInfoDto_.get(), expYear_, expMonth_) } });
    showLoading();
    std::weak_ptr<WQQuickPaymentSignController> weak
        = std::static_pointer_cast<WQQuickPaymentSignController>(sharedController());
    WQNetWorkClient::doSendSmsWithParameters(
        parameters,
        [weak, payMode](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            auto model = page->signingSmsSent(reply);
            auto& center = WQDataCenter::sharedInstance();
            auto sms = WQPaySMSValidationViewController::create();
            sms->setValidationType(1);
            sms->setInstallments(1);
            sms->setPayModel(std::string(WQPaySMSValidationViewController::kSignQuickPay));
            // Only the quick-pay entry takes the reply's authorisation and scene.
            std::vector<Value> list;
            bool replaced = false;
            for (std::size_t i = 0; i < payMode.size(); ++i) {
                Value entry = payMode[i];
                if (!replaced && entry.contains("quickAuthId")) {
                    entry.set("quickAuthId", model->quickAuthId().value_or(""));
                    entry.set("quickPayScene", model->quickPayScene().value_or(""));
                    replaced = true;
                }
                list.push_back(std::move(entry));
            }
            sms->setSmsPaymodeList(std::move(list));
            sms->setPaysModel(model);
            sms->setBankSigningInfoDic(page->bankCardInfo());
            center.setPayMoney(page->bankBinVerityInfoDto_->finalPayAmount());
            center.setAuthPk(model->quickAuthId());
            if (auto nav = page->navigationController())
                nav->pushViewController(sms, true);
        },
        [weak](const std::string&, const std::optional<std::string>& message) {
            if (auto page = weak.lock())
                page->requestFailed(message);
        });
}

void WQQuickPaymentSignController::pickerDidPressDone()
{
    tableView()->endEditing(true);
    if (expiryDateTextField_ && expiryDateTextField_->text().empty() && mothYearPicker_) {
        const std::string& year = mothYearPicker_->year();
        expMonth_ = mothYearPicker_->month();
        expYear_ = Text::length(year) >= 3 ? Text::substringFrom(year, 2) : std::string();
        expiryDateTextField_->setText(expMonth_ + "/" + expYear_);
    }
    changeConfirmToPayButtonStatus();
}
