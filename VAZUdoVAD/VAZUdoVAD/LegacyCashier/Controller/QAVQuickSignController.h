#pragma once

#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseTableViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQMonthYearPickerView.h"

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WQMBankBinVerityModel;
class WQRexTextField;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The legacy signing form of a new card ("填写银行卡信息"): from the card check's result it shows the
// bank, the card's tail and the amount, and one row per input the bank wants, always in the order
// name, ID number, CVV2, expiry, phone. "确认开通并支付" (every row filled, a phone of 11 digits from
// "1") asks for the signing SMS and pushes the SMS page, which signs the card and pays; the link opens
// the bank's agreement. The typed card data lives in the rows only; the SMS page gets a copy of its own.
class QAVQuickSignController : public QAVBaseTableViewController, public WQMontoYearPickViewDelegate {
public:
    static constexpr long kHolderNameTag = 0;
    static constexpr long kCertificateTag = 1;
    static constexpr long kCVV2Tag = 2;
    static constexpr long kExpiryTag = 4;
    static constexpr long kPhoneTag = 8;
    static constexpr long kAgreementButtonTag = 1;
    static constexpr long kConfirmButtonTag = 2;

    static std::shared_ptr<QAVQuickSignController> create();

    const std::shared_ptr<WQMBankBinVerityModel>& bankBinVerityInfoDto() const
    {
        return bankBinVerityInfoDto_;
    }
    void setBankBinVerityInfoDto(std::shared_ptr<WQMBankBinVerityModel> model)
    {
        bankBinVerityInfoDto_ = std::move(model);
    }
    const std::vector<std::shared_ptr<WQRexTextField>>& dataSourceViews() const { return dataSourceViews_; }
    std::shared_ptr<WQRexTextField> fieldWithTag(long tag) const;
    const std::shared_ptr<platform::ui::Button>& confirmToPayButton() const { return confirmToPayButton_; }
    const std::shared_ptr<platform::ui::Label>& headerLabel() const { return headerLabel_; }
    const std::shared_ptr<WQMonthYearPickerView>& mothYearPicker() const { return mothYearPicker_; }
    const std::optional<std::string>& validateRule() const { return validateRule_; }

    platform::Value getBankSigningInfoDic();
    void changeConfirmToPayButtonStatus();
    void btnTargetAction(long tag);

    void pickerDidSelectMonth(const std::string& month, const std::string& year) override;
    void pickerDidPressDone() override;
    void pickerDidPressCancel() override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    QAVQuickSignController() = default;
    void viewDidLoad() override;
    // Back from the agreement, which hides the bar for its own header.
    void viewWillAppear(bool animated) override;

private:
    void buildFields();
    std::shared_ptr<platform::ui::View> makeHeader();
    std::shared_ptr<platform::ui::View> makeFooter();
    void confirmToPay();
    void openAgreement();

    std::shared_ptr<WQMBankBinVerityModel> bankBinVerityInfoDto_;
    std::vector<std::shared_ptr<WQRexTextField>> dataSourceViews_;
    std::shared_ptr<WQMonthYearPickerView> mothYearPicker_;
    std::shared_ptr<WQRexTextField> expiryDateTextField_;
    std::shared_ptr<platform::ui::Button> confirmToPayButton_;
    std::shared_ptr<platform::ui::Label> headerLabel_;
    std::optional<std::string> fullName_;
    std::optional<std::string> credentialsNo_;
    std::optional<std::string> validateRule_;
};
