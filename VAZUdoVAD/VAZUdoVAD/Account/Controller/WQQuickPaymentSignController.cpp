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

std::shared_ptr<WQRexTextField> WQQuickPaymentSignController::fieldWithTag(long tag) const
{
    return WQSignFormParts::fieldWithTag(dataSourceViews_, tag);
}

Value WQQuickPaymentSignController::payModeList(const WQMBankBinVerityModel& model)
{
    Value list = Value::array();
    const auto sale = wqSignFirstSale(model);
    if (sale && !sale->isChannelSale())
        list.append(Value::dictionary({ { "salesId", wqSignText(sale->salesId()) },
            { "rcsCode", wqSignText(sale->rcsCode()) }, { "activityCode", wqSignText(sale->activityCode()) },
            { "providerCode", wqSignText(sale->providerCode()) }, { "payTypeCode", wqSignText(sale->payTypeCode()) },
            { "payChannelCode", wqSignText(sale->payChannelCode()) },
            { "payMoney", Value(wqSignText(sale->orderSaleAmount())).integerValue() } }));
    list.append(Value::dictionary({ { "rcsCode", wqSignText(model.rcsCode()) },
        { "providerCode", wqSignText(model.providerCode()) }, { "payTypeCode", wqSignText(model.payTypeCode()) },
        { "payChannelCode", wqSignText(model.payChannelCode()) }, { "payMoney", wqSignText(model.finalPayAmount()) },
        { "quickPayScene", "QuickSignPay" }, { "quickAuthId", "" } }));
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
    view()->setBackgroundColor(gfx::Color(238 / 255.0, 237 / 255.0, 238 / 255.0, 1));
    otherProtocoList_.clear();
    dataSourceHandle();
    auto header = WQSignFormParts::makeHeader(
        bankBinVerityInfoDto_, bankBinVerityInfoDto_ ? wqSignText(bankBinVerityInfoDto_->finalPayAmount()) : "0");
    headerLabel_ = header.label;
    auto table = tableView();
    table->setTableHeaderView(header.view);
    table->setTableFooterView(makeFooter());
    table->setRowHeight(50);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->reloadData();
    changeConfirmToPayButtonStatus();
}

std::shared_ptr<ui::View> WQQuickPaymentSignController::makeFooter()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    std::weak_ptr<WQQuickPaymentSignController> weak
        = std::static_pointer_cast<WQQuickPaymentSignController>(sharedController());
    if (bankBinVerityInfoDto_ && bankBinVerityInfoDto_->dealInfo())
        otherProtocoList_.push_back(
            std::make_shared<WQProtocolModel>(bankBinVerityInfoDto_->dealInfo()->dealName().value_or(""),
                bankBinVerityInfoDto_->dealInfo()->dealURL().value_or("")));
    std::vector<WQSignFormParts::FooterLink> links;
    for (std::size_t i = 0; i < otherProtocoList_.size(); ++i)
        links.push_back({ otherProtocoList_[i]->title(), static_cast<long>(i), [weak, i] {
                             auto page = weak.lock();
                             if (page && i < page->otherProtocoList_.size())
                                 page->openAgreement(page->otherProtocoList_[i]->title(),
                                     page->otherProtocoList_[i]->redirectUrl());
                         } });
    if (overseasProtocol())
        links.push_back({ kOverseasAgreementTitle, kOverseasTag, [weak] {
                             if (auto page = weak.lock())
                                 page->btnTargetAction(kOverseasTag);
                         } });
    auto footer = WQSignFormParts::makeFooter(
        w * 15 / 16, w * 3 / 64,
        [weak] {
            if (auto page = weak.lock())
                page->btnTargetAction(1);
        },
        [weak] {
            if (auto page = weak.lock())
                page->btnTargetAction(2);
        },
        std::move(links), 10);
    if (overseasProtocol())
        overseaButton_ = footer.links.back();
    confirmToPayButton_ = footer.confirmButton;
    confirmToPayButton_->setAccessibilityIdentifier("WQQuickPaymentSign.confirm");
    return footer.view;
}

void WQQuickPaymentSignController::viewWillAppear(bool animated)
{
    // Back from an agreement, which hides the bar for its own header.
    if (auto nav = navigationController())
        nav->setNavigationBarHidden(false);
    WQBaseTableViewController::viewWillAppear(animated);
    WQStaticalTool::beginLogPage(kPageName);
}

void WQQuickPaymentSignController::viewWillDisappear(bool animated)
{
    WQBaseTableViewController::viewWillDisappear(animated);
    WQStaticalTool::endLogPage(kPageName);
}

void WQQuickPaymentSignController::dataSourceHandle()
{
    dataSourceViews_.clear();
    if (!bankBinVerityInfoDto_)
        return;
    std::weak_ptr<WQQuickPaymentSignController> weak
        = std::static_pointer_cast<WQQuickPaymentSignController>(sharedController());
    auto rows = WQSignFormParts::makeRows(*bankBinVerityInfoDto_, "WQQuickPaymentSign.",
        std::static_pointer_cast<WQMontoYearPickViewDelegate>(
            std::static_pointer_cast<WQQuickPaymentSignController>(sharedController())),
        [weak] {
            if (auto page = weak.lock())
                page->changeConfirmToPayButtonStatus();
        },
        [weak] {
            if (auto page = weak.lock())
                page->hideKeyboard();
        });
    dataSourceViews_ = std::move(rows.views);
    mothYearPicker_ = std::move(rows.picker);
    expiryDateTextField_ = std::move(rows.expiryField);
    fullName_ = std::move(rows.fullName);
    credentialsNo_ = std::move(rows.credentialsNo);
    cellPhone_ = std::move(rows.cellPhone);
}

bool WQQuickPaymentSignController::textFieldShouldReturn(ui::TextField&)
{
    tableView()->endEditing(true);
    return true;
}

long WQQuickPaymentSignController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

long WQQuickPaymentSignController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(dataSourceViews_.size());
}

std::optional<double> WQQuickPaymentSignController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    const bool tip = indexPath.row >= 0 && indexPath.row < static_cast<long>(dataSourceViews_.size())
        && dataSourceViews_[static_cast<std::size_t>(indexPath.row)]->tag() == WQSignFormParts::kTipTag;
    return tip ? 20.0 : 50.0;
}

std::shared_ptr<ui::TableViewCell> WQQuickPaymentSignController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    std::shared_ptr<ui::View> row;
    if (indexPath.row >= 0 && indexPath.row < static_cast<long>(dataSourceViews_.size()))
        row = dataSourceViews_[static_cast<std::size_t>(indexPath.row)];
    return WQSignFormParts::cellWithRow(
        tableView, row, row && row->tag() == WQSignFormParts::kTipTag ? 20 : 50);
}

void WQQuickPaymentSignController::changeConfirmToPayButtonStatus()
{
    if (confirmToPayButton_)
        confirmToPayButton_->setEnabled(WQSignFormParts::rowsFilled(dataSourceViews_));
}

Value WQQuickPaymentSignController::getBankSigningInfoDic()
{
    Value info = Value::dictionary();
    for (const auto& row : dataSourceViews_) {
        auto field = std::dynamic_pointer_cast<WQRexTextField>(row);
        if (!field)
            continue;
        const std::string text = field->text();
        switch (field->tag()) {
        case WQSignFormParts::kHolderNameTag:
            info.set("cardHolderName", fullName_ && text == *fullName_ ? std::string() : text);
            break;
        case WQSignFormParts::kCertificateTag:
            info.set("certificateNum", credentialsNo_ && text == *credentialsNo_ ? std::string() : text);
            break;
        case WQSignFormParts::kPhoneTag:
            WQDataCenter::sharedInstance().setSignQuickPay_retainPhoneNum(text);
            info.set("retainPhoneNo",
                cellPhone_ && text == *cellPhone_ ? std::string() : WQSignFormParts::cardNumberWithoutBlanks(text));
            break;
        case WQSignFormParts::kCVV2Tag:
            info.set("cvv2", text);
            break;
        default:
            break;
        }
    }
    info.set("cardNum", bankBinVerityInfoDto_ ? wqSignText(bankBinVerityInfoDto_->bankCardNum()) : "");
    info.set("cardType", bankBinVerityInfoDto_ ? wqSignText(bankBinVerityInfoDto_->cardType()) : "");
    return info;
}

Value WQQuickPaymentSignController::bankCardInfo()
{
    return WQSignFormParts::cardRecord(getBankSigningInfoDic(), bankBinVerityInfoDto_.get(), expYear_, expMonth_);
}

void WQQuickPaymentSignController::btnTargetAction(long tag)
{
    tableView()->endEditing(true);
    const auto& model = bankBinVerityInfoDto_;
    if (tag == 2) {
        doSignQuickPays();
    } else if (tag == 1) {
        openAgreement((model ? wqSignText(model->bankName()) : "") + "快捷支付协议",
            WQStaticPageBaseURL() + "/bank/QuickPayment/SigningDoc/" + (model ? wqSignText(model->bankNameAbbr()) : "")
                + ".htm");
    } else if (tag == kOverseasTag) {
        if (const auto protocol = overseasProtocol())
            openAgreement(kOverseasAgreementTitle, *protocol);
    }
}

void WQQuickPaymentSignController::openAgreement(const std::string& title, const std::string& url)
{
    auto agreement = WQBankAgreementServiceViewController::create();
    agreement->setTitleString(title);
    agreement->setProtocolURLString(url);
    if (auto nav = navigationController())
        nav->pushViewController(agreement, true);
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
        { "bankCardInfo", WQSignFormParts::cardRecord(signing, bankBinVerityInfoDto_.get(), expYear_, expMonth_) } });
    showLoading();
    std::weak_ptr<WQQuickPaymentSignController> weak
        = std::static_pointer_cast<WQQuickPaymentSignController>(sharedController());
    WQNetWorkClient::doSendSmsWithParameters(
        parameters,
        [weak, payMode](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            page->presentSheet(Value("短信发送成功"));
            auto model = std::make_shared<WQSubmitPaysMode>(reply);
            auto& center = WQDataCenter::sharedInstance();
            if (model->payOrderId())
                center.updatePayOrderIdWith(Value(*model->payOrderId()));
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
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            page->presentSheet(message ? Value(*message) : Value());
        });
}

void WQQuickPaymentSignController::pickerDidSelectMonth(const std::string& month, const std::string& year)
{
    expMonth_ = month;
    expYear_ = WQSignFormParts::shortYear(year);
    if (expiryDateTextField_)
        expiryDateTextField_->setText(month + "/" + expYear_);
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

void WQQuickPaymentSignController::pickerDidPressCancel()
{
    changeConfirmToPayButtonStatus();
    tableView()->endEditing(true);
}
