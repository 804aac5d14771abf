#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/TextField.h"
#include "Src/Fund/Import/Model/FundBenefitsTimeService.h"
#include "Src/Fund/Import/View/FundProductSelectView.h"
#include "Src/Fund/Model/FundAccountServices.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class FundHomeDTO;
class FundProductFootView;
class FundPurchaseService;
class FundSelectImportView;
class OpenAccoutDTO;
struct FundPurchaseDTO;

// "转入", the purchase into the fund. State 0: the user picks one of the two companies (the higher
// seven-day return first; equal returns choose the first company); 1: the company is given but its
// account not yet confirmed; 2: the account is open. Submitting opens the account when needed, creates
// the order, hands it to the payment component's cashier (merchant app "120001") and, once paid, shows
// the success page.
class FundProductSelectViewController : public CommonViewController,
                                        public platform::ui::TextFieldDelegate,
                                        public platform::ui::ActionSheetDelegate,
                                        public FundBenefitsTimeDelegate,
                                        public QueryFundCompanyServiceDelegate,
                                        public QueryOpenAccountServiceDelegate,
                                        public OpenAccountServiceDelegate,
                                        public fundProductSelectViewDelegate,
                                        public VAZUdoVADDelegate {
public:
    static constexpr const char* kClassName = "FundProductSelectViewController";
    static constexpr const char* kProductCode = "051025";
    static std::shared_ptr<FundProductSelectViewController> initWithUserAccountState(int state);

    int fundSelectState() const { return fundSelectState_; }
    const std::shared_ptr<FundHomeDTO>& fundHomeDTO() const { return fundHomeDTO_; }
    void setFundHomeDTO(std::shared_ptr<FundHomeDTO> record);
    bool isFromeLicai() const { return isFromeLicai_; }
    void setIsFromeLicai(bool fromLicai) { isFromeLicai_ = fromLicai; }
    bool isAgreeProtocol() const { return isAgreeProtocol_; }
    bool currentCompanyIsOpened() const { return currentCompanyIsOpened_; }
    const std::shared_ptr<OpenAccoutDTO>& currentDto() const { return currentDto_; }
    const std::shared_ptr<FundPurchaseDTO>& purchaseDto() const { return purchaseDto_; }
    const std::string& profitTime() const { return profitTime_; }
    const std::string& orderInfo() const { return orderInfo_; }
    const std::string& orderNo() const { return orderNo_; }
    const std::shared_ptr<FundProductSelectView>& selectView() const { return selectView_; }
    const std::shared_ptr<FundSelectImportView>& importView() const { return importView_; }
    const std::shared_ptr<FundProductFootView>& footView() const { return footView_; }

    // The amount rules while typing (on the text before the change).
    static bool amountEditAllowed(
        const std::string& current, platform::Range range, const std::string& replacement);
    // The refusal of an amount text, or nothing when it is accepted.
    static std::optional<std::string> purchaseMoneyRefusal(const std::string& text);
    // Yuan to fen: the value times 100 printed with six decimals, then its whole part.
    static std::string fenOfYuan(const std::string& text);
    // The page's text for a refused opening by its code and message.
    static std::string openingRefusalText(
        const std::string& returnCode, const std::optional<std::string>& message);

    void purchaseInfoSubmit();
    bool checkPurchaseMoney(const std::string& text);
    void setProtocolButtonSelect();
    void fundPurchaseCompleted();
    void presentCashierDesk();
    void beginQueryGuangfaOppenAccount();
    void beginQueryHuitianfuOppenAccount();
    void doneButtonPressed();
    void fundSelectImport();
    void fundProductFootView(long tag);
    void backNavItemTapped() override;

    void fundProductSelectView(FundProductSelectView& view, long tag) override;
    void requestBenefitsTimeCompleted(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& benefitsTime) override;
    void getQueryFundCompanyCompletionWithResult(
        bool result, const std::optional<std::string>& errorMsg, QueryFundCompanyService& service) override;
    void getQueryOpenAccoutCompletionWithResult(
        bool result, const std::optional<std::string>& errorMsg, QueryOpenAccountService& service) override;
    void getOpenAccoutCompletionWithResult(
        bool result, const std::optional<std::string>& errorMsg, OpenAccountService& service) override;
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;

protected:
    explicit FundProductSelectViewController(int state);
    void viewDidLoad() override;

private:
    std::shared_ptr<FundProductSelectViewController> self();
    void queryAccount(const std::string& companyId);
    void askEarningsDate(const std::string& productId);
    void openAgreement(const std::string& url, const std::string& companyId);
    std::string amountText() const;

    int fundSelectState_ = 0;
    std::shared_ptr<FundHomeDTO> fundHomeDTO_;
    bool isFromeLicai_ = false;
    bool isAgreeProtocol_ = false;
    bool currentCompanyIsOpened_ = false;
    std::shared_ptr<OpenAccoutDTO> currentDto_;
    std::vector<std::shared_ptr<OpenAccoutDTO>> itemsList_;
    double importHeight_ = 90;
    std::shared_ptr<FundPurchaseDTO> purchaseDto_;
    std::string profitTime_;
    std::string orderInfo_;
    std::string orderNo_;
    std::shared_ptr<FundProductSelectView> selectView_;
    std::shared_ptr<FundSelectImportView> importView_;
    std::shared_ptr<FundProductFootView> footView_;
    std::shared_ptr<FundPurchaseService> purchaseService_;
    std::shared_ptr<FundBenefitsTimeService> timeService_;
    std::shared_ptr<QueryFundCompanyService> companyService_;
    std::shared_ptr<QueryOpenAccountService> queryService_;
    std::shared_ptr<OpenAccountService> openAccountService_;
};
