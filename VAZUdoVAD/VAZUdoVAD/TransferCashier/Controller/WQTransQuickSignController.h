#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQMonthYearPickerView.h"

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WQMBankBinVerityModel;
class WQProtocolModel;
class WQRexTextField;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The transfer cashier's signing form of a new card ("填写银行卡信息"): the card and the amount, one row
// per input the bank wants (name, ID number, the bank's tip, CVV2, expiry, phone, in that order),
// the agreements and "确认开通并支付" (every row filled). Confirming sends the signing SMS
// ("sdkSendSms/sendTransSms.do" with the card record and the one quick-pay entry of the whole total)
// and pushes the transfer SMS page, which signs the card and pays; the page itself never pays and
// never ends the order. The typed card data lives in the rows only; the SMS page gets a copy.
class WQTransQuickSignController : public WQBaseTableViewController, public WQMontoYearPickViewDelegate {
public:
    static constexpr long kHolderNameTag = WQSignFormParts::kHolderNameTag;
    static constexpr long kCertificateTag = WQSignFormParts::kCertificateTag;
    static constexpr long kTipTag = WQSignFormParts::kTipTag;
    static constexpr long kCVV2Tag = WQSignFormParts::kCVV2Tag;
    static constexpr long kExpiryTag = WQSignFormParts::kExpiryTag;
    static constexpr long kPhoneTag = WQSignFormParts::kPhoneTag;
    static constexpr const char* kPageName = "sdk2.0-转账-添加新卡（身份证)";

    static std::shared_ptr<WQTransQuickSignController> create();

    const std::shared_ptr<WQMBankBinVerityModel>& bankBinVerityInfoDto() const
    {
        return bankBinVerityInfoDto_;
    }
    void setBankBinVerityInfoDto(std::shared_ptr<WQMBankBinVerityModel> model)
    {
        bankBinVerityInfoDto_ = std::move(model);
    }
    const std::vector<std::shared_ptr<platform::ui::View>>& dataSourceViews() const
    {
        return dataSourceViews_;
    }
    std::shared_ptr<WQRexTextField> fieldWithTag(long tag) const;
    const std::shared_ptr<platform::ui::Button>& confirmToPayButton() const { return confirmToPayButton_; }
    const std::shared_ptr<platform::ui::Label>& headerLabel() const { return headerLabel_; }
    const std::shared_ptr<WQMonthYearPickerView>& mothYearPicker() const { return mothYearPicker_; }
    const std::vector<std::shared_ptr<WQProtocolModel>>& otherProtocoList() const
    {
        return otherProtocoList_;
    }
    const std::string& expYear() const { return expYear_; }
    const std::string& expMonth() const { return expMonth_; }

    platform::Value getBankSigningInfoDic();
    // The nine-text card record of the signing SMS and the SMS page's resend.
    platform::Value bankCardInfo();
    platform::Value payModeEntry() const;
    void changeConfirmToPayButtonStatus();
    void btnTargetAction(long tag);
    void doSignQuickPays();

    void pickerDidSelectMonth(const std::string& month, const std::string& year) override;
    void pickerDidPressDone() override;
    void pickerDidPressCancel() override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    WQTransQuickSignController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void dataSourceHandle();
    void openAgreement(const std::string& title, const std::string& url);

    std::shared_ptr<WQMBankBinVerityModel> bankBinVerityInfoDto_;
    std::vector<std::shared_ptr<platform::ui::View>> dataSourceViews_;
    std::shared_ptr<WQMonthYearPickerView> mothYearPicker_;
    std::shared_ptr<WQRexTextField> expiryDateTextField_;
    std::shared_ptr<platform::ui::Button> confirmToPayButton_;
    std::shared_ptr<platform::ui::Label> headerLabel_;
    std::vector<std::shared_ptr<WQProtocolModel>> otherProtocoList_;
    std::optional<std::string> fullName_;
    std::optional<std::string> credentialsNo_;
    std::optional<std::string> cellPhone_;
    std::string expYear_;
    std::string expMonth_;
};
