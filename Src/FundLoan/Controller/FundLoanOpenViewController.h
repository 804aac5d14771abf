#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/ActionSheet.h"
#include "Src/FundLoan/Model/KVFundLoanService.h"

#include <memory>
#include <string>

class FundLoanOpenFootView;
class UserInfoDTO;
namespace platform::ui {
class Label;
}

// "开通朔月": the four masked account rows, the agreements (one loan agreement for fund-account holders,
// else three) and "确认开通", which opens the loan and returns to the loan home.
class FundLoanOpenViewController : public CommonViewController,
                                   public platform::ui::ActionSheetDelegate,
                                   public KVFundLoanServiceDelegate {
public:
    static constexpr const char* kClassName = "FundLoanOpenViewController";
    static std::shared_ptr<FundLoanOpenViewController> create();

    // The right-hand text of an account row (0 to 3) for the user.
    static std::string rowValue(const UserInfoDTO& user, long row);
    // The agreement pages of the sheet: {button, page title, address} in button order.
    struct Agreement {
        std::string button;
        std::string title;
        std::string url;
    };
    static std::vector<Agreement> agreements(bool holdsFundAccount, const std::string& staticBase);
    static std::string staticPageBase();

    bool isAgreeProtocol() const { return isAgreeProtocol_; }
    const std::shared_ptr<FundLoanOpenFootView>& footView() const { return footView_; }

    void rememberProtocol();
    void gotoFundLoanProtocolCtr();
    void beginOpenFundLoanRequest();
    void gotoNextCtr();

    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;
    void getOpenFundLoanInfoResult(bool result, const std::optional<std::string>& errorMsg) override;

protected:
    FundLoanOpenViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<FundLoanOpenViewController> self();

    bool isAgreeProtocol_ = true;
    std::shared_ptr<FundLoanOpenFootView> footView_;
    std::shared_ptr<KVFundLoanService> fundLoanService_;
    std::vector<Agreement> sheetAgreements_;
};
