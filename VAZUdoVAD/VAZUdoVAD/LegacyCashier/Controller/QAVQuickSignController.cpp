#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVQuickSignController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVBankAgreementServiceViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMSignQuickPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImageView+WQNetworking.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableViewCell.h"

#include <algorithm>
#include <cctype>

using namespace platform;

namespace {

std::string qavSignWithoutBlanks(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

} // namespace

std::shared_ptr<QAVQuickSignController> QAVQuickSignController::create()
{
    auto page = std::shared_ptr<QAVQuickSignController>(new QAVQuickSignController());
    page->setTitle("填写银行卡信息");
    return page;
}

std::shared_ptr<WQRexTextField> QAVQuickSignController::fieldWithTag(long tag) const
{
    for (const auto& field : dataSourceViews_)
        if (field->tag() == tag)
            return field;
    return nullptr;
}

void QAVQuickSignController::viewDidLoad()
{
    QAVBaseTableViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color(238 / 255.0, 237 / 255.0, 238 / 255.0, 1));
    buildFields();
    auto table = tableView();
    table->setTableHeaderView(makeHeader());
    table->setTableFooterView(makeFooter());
    table->setRowHeight(50);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->reloadData();
    changeConfirmToPayButtonStatus();
}

void QAVQuickSignController::viewWillAppear(bool animated)
{
    if (auto nav = navigationController())
        nav->setNavigationBarHidden(false);
    QAVBaseTableViewController::viewWillAppear(animated);
}

void QAVQuickSignController::buildFields()
{
    dataSourceViews_.clear();
    if (!bankBinVerityInfoDto_ || !bankBinVerityInfoDto_->bankPropertyInfoList())
        return;
    std::weak_ptr<QAVQuickSignController> weak
        = std::static_pointer_cast<QAVQuickSignController>(sharedController());
    const bool editable = !bankBinVerityInfoDto_->readOnly();
    for (const auto& element : *bankBinVerityInfoDto_->bankPropertyInfoList()) {
        const std::string key = element->elementKey().value_or("");
        std::shared_ptr<WQRexTextField> field;
        long tag = -1;
        if (key == "phoneValidateCode") {
            validateRule_ = element->validateRule();
            continue;
        }
        if (key == "fullName") {
            field = WQCustomTextFieldFactory::createHolderNameInputView();
            tag = kHolderNameTag;
            field->setEnabled(editable);
            fullName_ = element->defultVale();
        } else if (key == "credentialsNo") {
            field = WQCustomTextFieldFactory::createCertificateNumInputView();
            tag = kCertificateTag;
            field->setEnabled(editable);
            credentialsNo_ = element->defultVale();
        } else if (key == "CVV2") {
            field = WQCustomTextFieldFactory::createCVV2InputView();
            tag = kCVV2Tag;
        } else if (key == "expirationMonth") {
            field = WQCustomTextFieldFactory::createYearAndMonthInputView();
            tag = kExpiryTag;
            mothYearPicker_ = WQMonthYearPickerView::initWithDate(std::nullopt, true);
            mothYearPicker_->setDelegate(std::static_pointer_cast<WQMontoYearPickViewDelegate>(
                std::static_pointer_cast<QAVQuickSignController>(sharedController())));
            field->setInputView(mothYearPicker_);
            expiryDateTextField_ = field;
        } else if (key == "cellPhone") {
            field = WQCustomTextFieldFactory::createPhoneNumberInputView();
            tag = kPhoneTag;
        } else {
            continue;
        }
        field->setTag(tag);
        field->setAccessibilityIdentifier("QAVQuickSign." + key);
        field->setText(element->defultVale().value_or(""));
        field->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->changeConfirmToPayButtonStatus();
            },
            // A pattern's separators arrive after the edit, as a value change.
            ui::ControlEventEditingChanged | ui::ControlEventValueChanged);
        if (tag != kExpiryTag)
            field->displayDoneItem("完成", [weak] {
                if (auto page = weak.lock())
                    page->hideKeyboard();
            });
        dataSourceViews_.push_back(field);
    }
    std::stable_sort(dataSourceViews_.begin(), dataSourceViews_.end(),
        [](const auto& a, const auto& b) { return a->tag() < b->tag(); });
}

std::shared_ptr<ui::View> QAVQuickSignController::makeHeader()
{
    auto header = WQSignFormParts::makeHeader(
        bankBinVerityInfoDto_, WQDataCenter::sharedInstance().orderInfo_totalFee());
    headerLabel_ = header.label;
    return header.view;
}

std::shared_ptr<ui::View> QAVQuickSignController::makeFooter()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    std::weak_ptr<QAVQuickSignController> weak
        = std::static_pointer_cast<QAVQuickSignController>(sharedController());
    auto footer = WQSignFormParts::makeFooter(
        view()->frame().size.width, w / 64,
        [weak] {
            if (auto page = weak.lock())
                page->btnTargetAction(kAgreementButtonTag);
        },
        [weak] {
            if (auto page = weak.lock())
                page->btnTargetAction(kConfirmButtonTag);
        });
    confirmToPayButton_ = footer.confirmButton;
    confirmToPayButton_->setAccessibilityIdentifier("QAVQuickSign.confirm");
    return footer.view;
}

long QAVQuickSignController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

long QAVQuickSignController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(dataSourceViews_.size());
}

std::shared_ptr<ui::TableViewCell> QAVQuickSignController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    std::shared_ptr<ui::View> row;
    if (indexPath.row >= 0 && indexPath.row < static_cast<long>(dataSourceViews_.size()))
        row = dataSourceViews_[static_cast<std::size_t>(indexPath.row)];
    return WQSignFormParts::cellWithRow(tableView, row, 50);
}

void QAVQuickSignController::changeConfirmToPayButtonStatus()
{
    if (!confirmToPayButton_)
        return;
    bool enabled = true;
    for (const auto& field : dataSourceViews_) {
        if (field->text().empty())
            enabled = false;
        if (field->tag() == kPhoneTag) {
            const std::string phone = qavSignWithoutBlanks(field->text());
            if (phone.size() < 11 || phone[0] != '1')
                enabled = false;
        }
    }
    confirmToPayButton_->setEnabled(enabled);
}

Value QAVQuickSignController::getBankSigningInfoDic()
{
    Value info = Value::dictionary();
    for (const auto& field : dataSourceViews_) {
        const std::string text = field->text();
        switch (field->tag()) {
        case kHolderNameTag:
            info.set("cardHolderName", fullName_ && text == *fullName_ ? std::string() : text);
            break;
        case kCertificateTag:
            info.set("certificateNum", credentialsNo_ && text == *credentialsNo_ ? std::string() : text);
            break;
        case kCVV2Tag:
            info.set("cvv2", text);
            break;
        case kExpiryTag:
            info.set("overdue", text);
            break;
        case kPhoneTag:
            WQDataCenter::sharedInstance().setSignQuickPay_retainPhoneNum(text);
            info.set("retainPhoneNo", qavSignWithoutBlanks(text));
            break;
        default:
            break;
        }
    }
    info.set("cardNum", bankBinVerityInfoDto_ ? bankBinVerityInfoDto_->bankCardNum().value_or("") : "");
    info.set("cardType", bankBinVerityInfoDto_ ? bankBinVerityInfoDto_->cardType().value_or("") : "");
    return info;
}

void QAVQuickSignController::btnTargetAction(long tag)
{
    if (tag == kConfirmButtonTag)
        confirmToPay();
    else if (tag == kAgreementButtonTag)
        openAgreement();
}

void QAVQuickSignController::confirmToPay()
{
    tableView()->endEditing(true);
    showLoading();
    auto& dataCenter = WQDataCenter::sharedInstance();
    const std::string bankRescId
        = std::to_string(bankBinVerityInfoDto_ ? bankBinVerityInfoDto_->bankRescId() : 0);
    const Value parameters = Value::dictionary(
        { { "smsType", "signQuickPay" }, { "payOrderId", dataCenter.orderInfo_payOrderId() },
            { "orderType", dataCenter.orderInfo_orderType() },
            { "tradeOrderId", dataCenter.orderInfo_tradeOrderId() }, { "payMode", "SignQuickPay" },
            { "quickPayInfo", Value::dictionary({ { "authPK", "" }, { "bankRescId", bankRescId } }) },
            { "bankSigningInfo", getBankSigningInfoDic() } });
    std::weak_ptr<QAVQuickSignController> weak
        = std::static_pointer_cast<QAVQuickSignController>(sharedController());
    WQHTTPClient::sendQuickSmsWith(
        parameters,
        [weak, bankRescId](const std::optional<std::string>& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            auto record = std::make_shared<WQMSignQuickPay>(wqDictionaryFromJson(reply));
            record->setBankRescId(bankRescId);
            auto sms = QAVPaySMSValidationViewController::create();
            sms->setValidationType(1);
            sms->setSignQuickPayDto(record);
            sms->setBankSigningInfoDic(page->getBankSigningInfoDic());
            sms->setPayModel(std::string(QAVPaySMSValidationViewController::kSignQuickPay));
            sms->setValidateRule(page->validateRule_);
            // No key in the reply leaves the order's authorisation unset rather than "0".
            WQDataCenter::sharedInstance().setAuthPk(record->authPK());
            if (auto nav = page->navigationController())
                nav->pushViewController(sms, true);
        },
        [weak](const WQError& error) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            page->presentSheet(error.errorMsg() ? Value(*error.errorMsg()) : Value());
        });
}

void QAVQuickSignController::openAgreement()
{
    auto agreement = QAVBankAgreementServiceViewController::create();
    const auto& model = bankBinVerityInfoDto_;
    agreement->setTitleString((model ? model->bankName().value_or("") : "") + "快捷支付协议");
    agreement->setProtocolURLString(WQStaticPageBaseURL() + "/bank/QuickPayment/SigningDoc/"
        + (model ? model->bankNameAbbr().value_or("") : "") + ".htm");
    if (auto nav = navigationController())
        nav->pushViewController(agreement, true);
}

void QAVQuickSignController::pickerDidSelectMonth(const std::string& month, const std::string& year)
{
    if (!expiryDateTextField_)
        return;
    const std::string shortYear = year.size() == 4 ? year.substr(2) : year;
    expiryDateTextField_->setText(month + "/" + shortYear);
}

void QAVQuickSignController::pickerDidPressDone()
{
    if (expiryDateTextField_ && expiryDateTextField_->text().empty() && mothYearPicker_)
        pickerDidSelectMonth(mothYearPicker_->month(), mothYearPicker_->year());
    tableView()->endEditing(true);
    changeConfirmToPayButtonStatus();
}

void QAVQuickSignController::pickerDidPressCancel()
{
    tableView()->endEditing(true);
    changeConfirmToPayButtonStatus();
}
