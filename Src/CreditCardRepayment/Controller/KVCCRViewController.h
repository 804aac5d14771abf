#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/TextField.h"
#include "Src/CreditCardRepayment/Model/KVCCRServices.h"
#include "Src/CreditCardRepayment/Model/KVRepaymentCardForm.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <memory>
#include <string>

class KVCCRView;
class KVMyCreditCardQueryDTO;

// The repayment form of one saved card: the amount in yuan, the server's fee and the total, the
// agreement, the SMS to the bank, the order and its hand-over to the payment component; a paid order
// opens the result page.
class KVCCRViewController : public CommonViewController,
                            public platform::ui::TextFieldDelegate,
                            public platform::ui::AlertViewDelegate,
                            public VAZUdoVADDelegate,
                            public KVCCRProductConfigServiceDelegate,
                            public KVCCRFeeServiceDelegate,
                            public RepayRiskControlDelegate,
                            public RepayCreateOrderDelegate,
                            public KVRepaymentCardForm {
public:
    static constexpr const char* kTitle = "信用卡还款";
    static constexpr const char* kPageName = "信用卡还款-卡详情-确认还款";
    static constexpr const char* kProductCode = "021016";
    static constexpr const char* kMerchantAppId = "120001";
    static constexpr long kRealNameAlertTag = 1000;

    static std::shared_ptr<KVCCRViewController> create();

    const std::shared_ptr<KVMyCreditCardQueryDTO>& repaymentDTO() const { return repaymentDTO_; }
    void setRepaymentDTO(std::shared_ptr<KVMyCreditCardQueryDTO> card) override
    {
        repaymentDTO_ = std::move(card);
    }
    const KVCCSMSTemplateDTO& smsTemplateDto() const { return smsTemplateDto_; }
    bool isAgree() const { return isAgree_; }
    const std::string& outOrderNo() const { return outOrderNo_; }
    const std::shared_ptr<KVCCRView>& repaymentView();

    // Whether a limit code of an order refusal asks for real-name verification.
    static bool isRealNameLimitCode(const std::string& code);
    // The order number the result page gets: a leading "PCR" removed.
    static std::string resultOrderNo(const std::string& outOrderNo);

    void doneClick();
    void repaymentBtnClick();
    void agreeBtn();
    void protocolBtnClick();
    void onSMSSendBtnClicked();
    void nextBtnEnable();

    // Services' replies.
    void repaymentProductConfigWithResult(bool result, const std::shared_ptr<KVCCRConfigDTO>& data,
        const std::optional<std::string>& errorMsg) override;
    void repaymentCalculateFeeWithResult(bool result, const std::optional<std::string>& repayFee,
        const std::optional<std::string>& errorCode) override;
    void repayRiskControlWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& overLimitCode) override;
    void repayCreateOrderWithReuslt(bool result, const std::optional<std::string>& errorMsg,
        const std::shared_ptr<KVRepayCreateOrderDTO>& dto,
        const std::optional<std::string>& overLimitCode) override;

    // The payment component's outcomes.
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override;

    // The amount field.
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;
    void realNameMessageRequest();

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override;

    void submitEvent(platform::ui::Button& sender) override;
    ~KVCCRViewController() override;

protected:
    KVCCRViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<KVCCRViewController> self();
    std::string amountText() const;
    void getRepaymentFee();
    void getCreateOrder();
    void presentCashierDesk(const std::string& orderInfo);
    void showRealNameAlert(const std::string& message);
    void updateFee(bool show, const std::string& fee = {});

    std::shared_ptr<KVMyCreditCardQueryDTO> repaymentDTO_;
    KVCCSMSTemplateDTO smsTemplateDto_;
    bool isAgree_ = true;
    bool isDoneClick_ = false;
    std::string outOrderNo_;
    std::unique_ptr<KVCCRProductConfigService> productConfigService_;
    std::unique_ptr<KVCCRFeeService> feeService_;
    std::unique_ptr<KVRepayCreateOrderService> createOrderService_;
    std::unique_ptr<KVRepayRiskControlService> riskControlService_;
    std::shared_ptr<KVCCRView> repaymentView_;
    platform::ObserverToken textChangeToken_;
};
