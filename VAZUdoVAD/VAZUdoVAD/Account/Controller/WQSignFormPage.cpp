#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQSignFormPage.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQProtocolModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableViewCell.h"

using namespace platform;

std::shared_ptr<WQRexTextField> WQSignFormPage::fieldWithTag(long tag) const
{
    return WQSignFormParts::fieldWithTag(dataSourceViews_, tag);
}

void WQSignFormPage::viewWillAppear(bool animated)
{
    // Back from an agreement, which hides the bar for its own header.
    if (auto nav = navigationController())
        nav->setNavigationBarHidden(false);
    WQBaseTableViewController::viewWillAppear(animated);
    WQStaticalTool::beginLogPage(statisticsPageName());
}

void WQSignFormPage::viewWillDisappear(bool animated)
{
    WQBaseTableViewController::viewWillDisappear(animated);
    WQStaticalTool::endLogPage(statisticsPageName());
}

void WQSignFormPage::dataSourceHandle(const std::string& idPrefix)
{
    dataSourceViews_.clear();
    if (!bankBinVerityInfoDto_)
        return;
    auto self = std::static_pointer_cast<WQSignFormPage>(sharedController());
    std::weak_ptr<WQSignFormPage> weak = self;
    auto rows = WQSignFormParts::makeRows(
        *bankBinVerityInfoDto_, idPrefix, std::static_pointer_cast<WQMontoYearPickViewDelegate>(self),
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

WQSignFormParts::Footer WQSignFormPage::installForm(const std::string& totalFeeFen, double footerWidth,
    std::vector<WQSignFormParts::FooterLink> extraLinks, double confirmGap, const std::string& confirmId)
{
    view()->setBackgroundColor(gfx::Color(238 / 255.0, 237 / 255.0, 238 / 255.0, 1));
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    std::weak_ptr<WQSignFormPage> weak = std::static_pointer_cast<WQSignFormPage>(sharedController());
    auto header = WQSignFormParts::makeHeader(bankBinVerityInfoDto_, totalFeeFen);
    headerLabel_ = header.label;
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
    for (auto& link : extraLinks)
        links.push_back(std::move(link));
    auto footer = WQSignFormParts::makeFooter(
        footerWidth, w * 3 / 64,
        [weak] {
            if (auto page = weak.lock())
                page->btnTargetAction(1);
        },
        [weak] {
            if (auto page = weak.lock())
                page->btnTargetAction(2);
        },
        std::move(links), confirmGap);
    confirmToPayButton_ = footer.confirmButton;
    confirmToPayButton_->setAccessibilityIdentifier(confirmId);
    auto table = tableView();
    table->setTableHeaderView(header.view);
    table->setTableFooterView(footer.view);
    table->setRowHeight(50);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->reloadData();
    changeConfirmToPayButtonStatus();
    return footer;
}

void WQSignFormPage::openAgreement(const std::string& title, const std::string& url)
{
    auto agreement = WQBankAgreementServiceViewController::create();
    agreement->setTitleString(title);
    agreement->setProtocolURLString(url);
    if (auto nav = navigationController())
        nav->pushViewController(agreement, true);
}

std::shared_ptr<WQSubmitPaysMode> WQSignFormPage::signingSmsSent(const Value& reply)
{
    dismissHuD();
    presentSheet(Value("短信发送成功"));
    auto model = std::make_shared<WQSubmitPaysMode>(reply);
    if (model->payOrderId() && !model->payOrderId()->empty())
        WQDataCenter::sharedInstance().updatePayOrderIdWith(Value(*model->payOrderId()));
    return model;
}

void WQSignFormPage::requestFailed(const std::optional<std::string>& message)
{
    dismissHuD();
    presentSheet(message ? Value(*message) : Value());
}

long WQSignFormPage::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

long WQSignFormPage::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(dataSourceViews_.size());
}

std::optional<double> WQSignFormPage::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    const bool tip = indexPath.row >= 0 && indexPath.row < static_cast<long>(dataSourceViews_.size())
        && dataSourceViews_[static_cast<std::size_t>(indexPath.row)]->tag() == kTipTag;
    return tip ? 20.0 : 50.0;
}

std::shared_ptr<ui::TableViewCell> WQSignFormPage::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    std::shared_ptr<ui::View> row;
    if (indexPath.row >= 0 && indexPath.row < static_cast<long>(dataSourceViews_.size()))
        row = dataSourceViews_[static_cast<std::size_t>(indexPath.row)];
    return WQSignFormParts::cellWithRow(tableView, row, row && row->tag() == kTipTag ? 20 : 50);
}

void WQSignFormPage::changeConfirmToPayButtonStatus()
{
    if (confirmToPayButton_)
        confirmToPayButton_->setEnabled(WQSignFormParts::rowsFilled(dataSourceViews_));
}

Value WQSignFormPage::getBankSigningInfoDic()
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

Value WQSignFormPage::bankCardInfo()
{
    return WQSignFormParts::cardRecord(
        getBankSigningInfoDic(), bankBinVerityInfoDto_.get(), expYear_, expMonth_);
}

void WQSignFormPage::pickerDidSelectMonth(const std::string& month, const std::string& year)
{
    expMonth_ = month;
    expYear_ = WQSignFormParts::shortYear(year);
    if (expiryDateTextField_)
        expiryDateTextField_->setText(month + "/" + expYear_);
}

void WQSignFormPage::pickerDidPressCancel()
{
    changeConfirmToPayButtonStatus();
    tableView()->endEditing(true);
}
