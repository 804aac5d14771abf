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
class WQSubmitPaysMode;
class WQRexTextField;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// What the signing forms of a new card (the 2.0 cashier's and the transfer cashier's) share: the rows
// of the card check, the table that shows them, the signing values read from them, the month-year
// picker and the footer's agreements and confirm button. A form says what its buttons do
// (`btnTargetAction`: 1 the bank's agreement, 2 confirm, others its own), its statistics page name and
// the prefix of its accessibility ids. Main thread only.
class WQSignFormPage : public WQBaseTableViewController, public WQMontoYearPickViewDelegate {
public:
    static constexpr long kHolderNameTag = WQSignFormParts::kHolderNameTag;
    static constexpr long kCertificateTag = WQSignFormParts::kCertificateTag;
    static constexpr long kTipTag = WQSignFormParts::kTipTag;
    static constexpr long kCVV2Tag = WQSignFormParts::kCVV2Tag;
    static constexpr long kExpiryTag = WQSignFormParts::kExpiryTag;
    static constexpr long kPhoneTag = WQSignFormParts::kPhoneTag;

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

    // The signing values read from the rows (a default the check sent goes back as the empty text);
    // also keeps the typed phone as the order's reserved phone.
    platform::Value getBankSigningInfoDic();
    // The nine-text card record of the signing SMS and the SMS page's resend.
    platform::Value bankCardInfo();
    void changeConfirmToPayButtonStatus();
    virtual void btnTargetAction(long tag) = 0;

    void pickerDidSelectMonth(const std::string& month, const std::string& year) override;
    void pickerDidPressCancel() override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    WQSignFormPage() = default;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    virtual const char* statisticsPageName() const = 0;

    // The rows of the card check, ids under `idPrefix`.
    void dataSourceHandle(const std::string& idPrefix);
    // The page's background, the footer (the check's own agreement, then `extraLinks`) and the header of
    // `totalFeeFen`, set on the table, which then shows the rows.
    WQSignFormParts::Footer installForm(const std::string& totalFeeFen, double footerWidth,
        std::vector<WQSignFormParts::FooterLink> extraLinks, double confirmGap, const std::string& confirmId);
    void openAgreement(const std::string& title, const std::string& url);
    // The signing SMS went out: the loading ends, the toast shows, and the reply's pay order id, when it
    // names one, becomes the order's. Returns the reply's payment modes.
    std::shared_ptr<WQSubmitPaysMode> signingSmsSent(const platform::Value& reply);
    // A failed request: the loading ends and its message shows.
    void requestFailed(const std::optional<std::string>& message);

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
