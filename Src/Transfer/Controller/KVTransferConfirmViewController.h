#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertViewDelegate.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/TextField.h"
#include "Src/Transfer/Model/KVTransferCreateOrderService.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <memory>
#include <optional>
#include <string>

class KVTransferConfirmTableFooterView;
class KVTransferCustomCell;
class KVTransferWriteInfoDTO;

// "确认转账信息": the last look at a transfer to a bank card (payee, bank, amount and fee), an optional
// free SMS notice to the payee (mobile and message go together), the agreement with its consent box;
// "确认转账" creates the order, hands it to the cashier and, once paid, opens the transfer's progress.
// The footer is rebuilt by the table whenever it asks, and always shows the page's own consent.
class KVTransferConfirmViewController : public CommonViewController,
                                        public platform::ui::TextFieldDelegate,
                                        public platform::ui::AlertViewDelegate,
                                        public KVTransferCreateOrderDelegate,
                                        public VAZUdoVADDelegate {
public:
    static constexpr const char* kClassName = "KVTransferConfirmViewController";
    static constexpr const char* kMerchantAppId = "120001";
    static constexpr const char* kPhonePattern = "^(\\d{3}(?: ))(\\d{4}(?: )){1}\\d{4}$";
    static constexpr const char* kProtocolPath = "/transferPay/SigningDoc/QAVTransferPaySigning.htm";
    static constexpr long kTagAddressBook = 123;
    static constexpr long kTagRealName = 1002;
    static constexpr long kPhoneFieldTag = 1000;
    static constexpr long kRemarkFieldTag = 1001;
    static std::shared_ptr<KVTransferConfirmViewController> create();
    static void registerClass();

    // "手续费%.2f元" above 0, "免手续费" at 0, nothing below.
    static std::string serviceChargesText(double servicecharges);
    // "<bank, 14 characters and ...>  尾号<last four>"; missing texts count as empty.
    static std::string bankDetailText(const std::string& bankName, const std::string& cardNumber);
    // The phone and message go together: the refusal to show, or nothing with the digits to keep.
    static std::optional<std::string> phoneRefusal(
        const std::string& phoneText, const std::string& remarkText, std::string& phoneDigits);
    // The message: the refusal, or nothing with the text to keep ("&" and "=" removed, blanks only empty).
    static std::optional<std::string> remarkRefusal(const std::string& remarkText, std::string& remark);
    // The over-limit codes whose refusal offers the real-name verification.
    static bool isOverLimitCode(const std::string& code);

    bool isAgreeProtocol() const { return isAgreeProtocol_; }
    const std::string& outOrderNo() const { return outOrderNo_; }
    const std::shared_ptr<KVTransferCustomCell>& inputPhoneNumCell() const { return inputPhoneNumCell_; }
    const std::shared_ptr<KVTransferCustomCell>& inputRemarkCell() const { return inputRemarkCell_; }
    const std::shared_ptr<KVTransferConfirmTableFooterView>& footerConfirmView() const
    {
        return footerConfirmView_;
    }
    const std::shared_ptr<platform::ui::TableView>& myTableView() const { return myTableView_; }

    void confirmBtnClicked();
    void rememberProtocolBtnClick();
    void linkUrlBtnClick();
    void rightButtonClick();
    void keyBoardDoneButtonPressed();
    bool validePhoneNum();
    bool valideRemarks();
    // A footer as the table would ask for it, with the page's current consent.
    std::shared_ptr<KVTransferConfirmTableFooterView> createTableFooterView();

    void transferCreateOrderWithResult(bool result, const platform::Value& orderInfoDic,
        const std::optional<std::string>& errorCode,
        const std::optional<std::string>& overLimitCode) override;
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override { }
    void didDismissWithButtonIndex(platform::ui::AlertView& alertView, long buttonIndex) override;
    void alertViewDidDismissWithButtonIndex(BBAlertView& alertView, long buttonIndex) override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 4; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 0.1; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVTransferConfirmViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<KVTransferConfirmViewController> self();
    void setupView();
    void setRememberButtonImage();
    void transferCreateOrder();
    void presentCashierDesk(const std::string& orderInfo);
    void realNameMessageRequest();
    void moveTable(double y);

    bool isAgreeProtocol_ = true;
    std::shared_ptr<KVTransferConfirmTableFooterView> footerConfirmView_;
    std::shared_ptr<KVTransferCustomCell> inputPhoneNumCell_;
    std::shared_ptr<KVTransferCustomCell> inputRemarkCell_;
    KVTransferCreateOrderService createOrderService_;
    std::string outOrderNo_;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    KVTransferWriteInfoDTO* writeInfoDTO_ = nullptr;
};
