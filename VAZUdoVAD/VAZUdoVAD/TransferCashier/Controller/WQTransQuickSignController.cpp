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

std::shared_ptr<WQRexTextField> WQTransQuickSignController::fieldWithTag(long tag) const
{
    return WQSignFormParts::fieldWithTag(dataSourceViews_, tag);
}

void WQTransQuickSignController::viewDidLoad()
{
    WQBaseTableViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color(238 / 255.0, 237 / 255.0, 238 / 255.0, 1));
    dataSourceHandle();
    auto header = WQSignFormParts::makeHeader(
        bankBinVerityInfoDto_, WQDataCenter::sharedInstance().orderInfo_totalFee());
    headerLabel_ = header.label;
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    std::weak_ptr<WQTransQuickSignController> weak
        = std::static_pointer_cast<WQTransQuickSignController>(sharedController());
    // The bank's own agreement, when the check names one, as a further link.
    otherProtocoList_.clear();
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
    auto footer = WQSignFormParts::makeFooter(
        w * 0.9375, w * 3 / 64,
        [weak] {
            if (auto page = weak.lock())
                page->btnTargetAction(1);
        },
        [weak] {
            if (auto page = weak.lock())
                page->btnTargetAction(2);
        },
        std::move(links));
    confirmToPayButton_ = footer.confirmButton;
    confirmToPayButton_->setAccessibilityIdentifier("WQTransQuickSign.confirm");
    auto table = tableView();
    table->setTableHeaderView(header.view);
    table->setTableFooterView(footer.view);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->reloadData();
    changeConfirmToPayButtonStatus();
}

void WQTransQuickSignController::viewWillAppear(bool animated)
{
    // Back from an agreement, which hides the bar for its own header.
    if (auto nav = navigationController())
        nav->setNavigationBarHidden(false);
    WQBaseTableViewController::viewWillAppear(animated);
    WQStaticalTool::beginLogPage(kPageName);
}

void WQTransQuickSignController::viewWillDisappear(bool animated)
{
    WQBaseTableViewController::viewWillDisappear(animated);
    WQStaticalTool::endLogPage(kPageName);
}

void WQTransQuickSignController::dataSourceHandle()
{
    dataSourceViews_.clear();
    if (!bankBinVerityInfoDto_)
        return;
    std::weak_ptr<WQTransQuickSignController> weak
        = std::static_pointer_cast<WQTransQuickSignController>(sharedController());
    auto rows = WQSignFormParts::makeRows(*bankBinVerityInfoDto_, "WQTransQuickSign.",
        std::static_pointer_cast<WQMontoYearPickViewDelegate>(
            std::static_pointer_cast<WQTransQuickSignController>(sharedController())),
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

long WQTransQuickSignController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

long WQTransQuickSignController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(dataSourceViews_.size());
}

std::optional<double> WQTransQuickSignController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    const bool tip = indexPath.row >= 0 && indexPath.row < static_cast<long>(dataSourceViews_.size())
        && dataSourceViews_[static_cast<std::size_t>(indexPath.row)]->tag() == kTipTag;
    return tip ? 20.0 : 50.0;
}

std::shared_ptr<ui::TableViewCell> WQTransQuickSignController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    std::shared_ptr<ui::View> row;
    if (indexPath.row >= 0 && indexPath.row < static_cast<long>(dataSourceViews_.size()))
        row = dataSourceViews_[static_cast<std::size_t>(indexPath.row)];
    return WQSignFormParts::cellWithRow(tableView, row, row && row->tag() == kTipTag ? 20 : 50);
}

void WQTransQuickSignController::changeConfirmToPayButtonStatus()
{
    if (confirmToPayButton_)
        confirmToPayButton_->setEnabled(WQSignFormParts::rowsFilled(dataSourceViews_));
}

Value WQTransQuickSignController::getBankSigningInfoDic()
{
    Value info = Value::dictionary();
    for (const auto& row : dataSourceViews_) {
        auto field = std::dynamic_pointer_cast<WQRexTextField>(row);
        if (!field)
            continue;
        const std::string text = field->text();
        switch (field->tag()) {
        case kHolderNameTag:
            info.set("cardHolderName", fullName_ && text == *fullName_ ? std::string() : text);
            break;
        case kCertificateTag:
            info.set("certificateNum", credentialsNo_ && text == *credentialsNo_ ? std::string() : text);
            break;
        case kPhoneTag: {
            WQDataCenter::sharedInstance().setSignQuickPay_retainPhoneNum(text);
            const std::string phone = WQSignFormParts::cardNumberWithoutBlanks(text);
            info.set("retainPhoneNo", cellPhone_ && phone == *cellPhone_ ? std::string() : phone);
            break;
        }
        case kExpiryTag:
            info.set("overdue", text);
            break;
        case kCVV2Tag:
            info.set("cvv2", text);
            break;
        default:
            break;
        }
    }
    info.set("cardNum", bankBinVerityInfoDto_ ? bankBinVerityInfoDto_->bankCardNum().value_or("") : "");
    info.set("cardType", bankBinVerityInfoDto_ ? bankBinVerityInfoDto_->cardType().value_or("") : "");
    return info;
}

Value WQTransQuickSignController::bankCardInfo()
{
    return WQSignFormParts::cardRecord(getBankSigningInfoDic(), bankBinVerityInfoDto_.get(), expYear_, expMonth_);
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

void WQTransQuickSignController::openAgreement(const std::string& title, const std::string& url)
{
    auto agreement = WQBankAgreementServiceViewController::create();
    agreement->setTitleString(title);
    agreement->setProtocolURLString(url);
    if (auto nav = navigationController())
        nav->pushViewController(agreement, true);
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
            page->dismissHuD();
            page->presentSheet(Value("短信发送成功"));
            auto model = std::make_shared<WQSubmitPaysMode>(reply);
            auto& center = WQDataCenter::sharedInstance();
            if (model->payOrderId() && !model->payOrderId()->empty())
                center.updatePayOrderIdWith(Value(*model->payOrderId()));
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
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            page->presentSheet(message ? Value(*message) : Value());
        });
}

void WQTransQuickSignController::pickerDidSelectMonth(const std::string& month, const std::string& year)
{
    const std::string shortYear = WQSignFormParts::shortYear(year);
    expMonth_ = month;
    expYear_ = shortYear;
    if (expiryDateTextField_)
        expiryDateTextField_->setText(month + "/" + shortYear);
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

void WQTransQuickSignController::pickerDidPressCancel()
{
    changeConfirmToPayButtonStatus();
    tableView()->endEditing(true);
}
