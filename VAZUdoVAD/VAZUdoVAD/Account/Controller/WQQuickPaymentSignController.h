#pragma once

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

// The 2.0 cashier's signing form of a new card ("填写银行卡信息"): the card and the amount, one row per
// input the card's bank wants (name, ID number, the bank's tip, CVV2, expiry, phone, in that order
// whatever order the check lists them in), the bank's, the card's and the overseas agreements and
// "确认开通并支付" (every row filled). Confirming checks the phone and the holder name, sends the signing
// SMS ("sdkSendSms/sendSms.do", "SVS") with the card record and the pay-mode list (the order's sale,
// the quick-pay entry, a channel sale, the coupons) and pushes the SMS page, which signs the card and
// pays. The typed card data lives in the rows; the SMS page gets its own copy, wiped with it.
class WQQuickPaymentSignController : public WQBaseTableViewController, public WQMontoYearPickViewDelegate {
public:
    static constexpr const char* kPageName = "sdk2.0-支付-添加新卡 (身份证)";
    static constexpr const char* kOverseasAgreementTitle = "普路摩代理购结汇协议";
    static constexpr long kOverseasTag = 123123;
    static constexpr const char* kWrongPhoneToast = "请输入正确的手机号";
    static constexpr const char* kWrongNameToast = "请输入合法的开户姓名";

    static std::shared_ptr<WQQuickPaymentSignController> create();

    const std::shared_ptr<WQMBankBinVerityModel>& bankBinVerityInfoDto() const
    {
        return bankBinVerityInfoDto_;
    }
    void setBankBinVerityInfoDto(std::shared_ptr<WQMBankBinVerityModel> model)
    {
        bankBinVerityInfoDto_ = std::move(model);
    }
    const std::shared_ptr<platform::ui::Label>& headerLabel() const { return headerLabel_; }
    const std::vector<std::shared_ptr<platform::ui::View>>& dataSourceViews() const { return dataSourceViews_; }
    std::shared_ptr<WQRexTextField> fieldWithTag(long tag) const;
    const std::shared_ptr<platform::ui::Button>& confirmToPayButton() const { return confirmToPayButton_; }
    const std::shared_ptr<platform::ui::Button>& overseaButton() const { return overseaButton_; }
    const std::shared_ptr<WQMonthYearPickerView>& mothYearPicker() const { return mothYearPicker_; }
    const std::vector<std::shared_ptr<WQProtocolModel>>& otherProtocoList() const { return otherProtocoList_; }
    const std::string& expYear() const { return expYear_; }
    const std::string& expMonth() const { return expMonth_; }

    // The pay-mode list of the card check's result: the order's sale (not a channel sale), the quick-pay
    // entry, a channel sale, the coupons.
    static platform::Value payModeList(const WQMBankBinVerityModel& model);
    // The signing values read from the rows; also keeps the typed phone as the order's reserved phone.
    platform::Value getBankSigningInfoDic();
    // The nine-text card record of the signing SMS and the SMS page's resend.
    platform::Value bankCardInfo();
    void changeConfirmToPayButtonStatus();
    void btnTargetAction(long tag);
    void doSignQuickPays();

    void pickerDidSelectMonth(const std::string& month, const std::string& year) override;
    void pickerDidPressDone() override;
    void pickerDidPressCancel() override;
    bool textFieldShouldReturn(platform::ui::TextField& textField) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    WQQuickPaymentSignController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void dataSourceHandle();
    std::shared_ptr<platform::ui::View> makeFooter();
    std::shared_ptr<platform::ui::Button> agreementLink(const std::string& title, double x, double y, long tag);
    void openAgreement(const std::string& title, const std::string& url);
    static std::optional<std::string> overseasProtocol();

    std::shared_ptr<WQMBankBinVerityModel> bankBinVerityInfoDto_;
    std::vector<std::shared_ptr<platform::ui::View>> dataSourceViews_;
    std::shared_ptr<WQMonthYearPickerView> mothYearPicker_;
    std::shared_ptr<WQRexTextField> expiryDateTextField_;
    std::shared_ptr<platform::ui::Button> confirmToPayButton_;
    std::shared_ptr<platform::ui::Button> overseaButton_;
    std::shared_ptr<platform::ui::Label> headerLabel_;
    std::vector<std::shared_ptr<WQProtocolModel>> otherProtocoList_;
    std::optional<std::string> fullName_;
    std::optional<std::string> credentialsNo_;
    std::optional<std::string> cellPhone_;
    std::string expYear_;
    std::string expMonth_;
};
