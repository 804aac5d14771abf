#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Fund/Model/FundHomeService.h"
#include "Src/FundLoan/Model/KVFundLoanService.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"
#include "Src/NavigationController/RealNameDelegate.h"

#include <memory>
#include <string>
#include <vector>

class FundHomeDTO;
class FundLoanIntroduceView;
class KVFundLoanDTO;
class KVFundLoanFootView;
class KVFundLoanHeadView;

// "朔月", the fund-backed loan's home: for a loan account the available limit in the head, the total
// (available + used) and used limits and the rule, with "提高额度" (buying into the pay fund raises the
// limit); without one ("9440") the introduction with "立即开通", which passes the real-name checks to the
// opening page; any other answer offers to read again. Each appearance reads the account again.
class KVFundLoanRootViewController : public CommonViewController,
                                     public KVFundLoanServiceDelegate,
                                     public FundHomeServiceDelegate,
                                     public CompleteInfoDelegate,
                                     public RealNameDelegate {
public:
    static constexpr const char* kClassName = "KVFundLoanRootViewController";
    static constexpr const char* kRetryMessage = "服务器偷懒，数据没返回，重新获取？";
    static std::shared_ptr<KVFundLoanRootViewController> create();
    static void registerClass();

    // What the limits panel shows for a reading.
    struct LimitTexts {
        std::string available; // head, no unit
        std::string used; // "%@元"
        std::string total; // "%@元"
        std::string notice;
        bool raiseEnabled = true;
    };
    static LimitTexts limitTexts(const KVFundLoanDTO& record);
    // The purchase page's state and record for raising the limit: the second company's record when it is
    // the pay fund, else the first's; state 2 for an open fund, 1 for one not open that names its company,
    // 0 when the list gave nothing.
    struct RaiseTarget {
        int state = 0;
        std::shared_ptr<FundHomeDTO> record;
    };
    static RaiseTarget raiseTarget(const std::vector<std::shared_ptr<FundHomeDTO>>& records);

    void beginGetFundLoanInfoRequest();
    void beginGetFundHomeInfoRequest();
    void gotoNextCtr();
    void gotoCompleteInfoCtr();
    void gotoFundProductSelectCtr(const RaiseTarget& target);

    bool isGetFundLoanSuccess() const { return isGetFundLoanSuccess_; }
    const std::shared_ptr<KVFundLoanHeadView>& fundLoanHeadView() const { return fundLoanHeadView_; }
    const std::shared_ptr<KVFundLoanFootView>& fundLoanRootView() const { return fundLoanRootView_; }
    const std::shared_ptr<FundLoanIntroduceView>& fundLoanIntroduceView() const
    {
        return fundLoanIntroduceView_;
    }

    void getCheckFundLoanAccountInfoResult(bool result, const std::shared_ptr<KVFundLoanDTO>& fundLoanDto,
        const std::optional<std::string>& errorMsg) override;
    void getFundHomeRequestInfo(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails) override;
    void completeInfoFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;
    void realNameFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;

protected:
    KVFundLoanRootViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::shared_ptr<KVFundLoanRootViewController> self();
    void removeContent();
    void showAlertView();
    void presentPrimaryRealName();
    void pushOpenPage();

    bool isViewDisappear_ = false;
    bool isGetFundLoanSuccess_ = false;
    std::shared_ptr<KVFundLoanHeadView> fundLoanHeadView_;
    std::shared_ptr<KVFundLoanFootView> fundLoanRootView_;
    std::shared_ptr<FundLoanIntroduceView> fundLoanIntroduceView_;
    std::shared_ptr<KVFundLoanService> fundLoanService_;
    std::shared_ptr<FundHomeService> fundHomeService_;
    std::shared_ptr<KVFundLoanDTO> fundLoanDto_;
};
