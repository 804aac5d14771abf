#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Balance/Model/PayServicePaymentService.h"
#include "Src/Balance/View/AuthAndLevelView.h"
#include "Src/NavigationController/RealNameDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class KVBalanceView;
class KVRefreshUserInfoService;
class PayServiceDTO;
class UserAuthAndLevelDTO;

// The balance home ("账户余额"): a verified user sees the available balance, the limit strip, the
// unavailable amount as a row when it is not zero and the withdraw and recharge buttons; an
// unverified user sees the unavailable amount as the figure, a help button and the real-name panel.
// Every appearance queries the figures again (verified: limit level, available balance and
// unavailable amount; unverified: the unavailable amount only). The automatic limit alert of level
// "0" comes once per page instance.
class KVBanlanceViewController : public CommonViewController,
                                 public RealNameDelegate,
                                 public AuthAndLevelViewConfirmDelegate,
                                 public PayServicePaymentServiceDelegate {
public:
    static constexpr const char* kClassName = "KVBanlanceViewController";
    static constexpr const char* kTitle = "账户余额";
    static constexpr const char* kRowIdentifier = "KVBanlanceViewControllerIdentifier";
    static constexpr const char* kHelpPath = "/qavClientApp/html/help/index.html?helpType=2#0";
    static constexpr const char* kUpgradePath = "/qvwm/category/doAccountCategoryInit.htm?terminalType=qavs";
    static std::shared_ptr<KVBanlanceViewController> create();
    static void registerClass();
    ~KVBanlanceViewController() override;

    // Whether the amount text stands for zero (absent, "0.00", "0", "00.00", "null", "(null)").
    static bool isZeroAmount(const std::optional<std::string>& yuan);
    static std::string helpURL();
    // Hears each click code the page reports to analytics (tests and the app host); empty: none.
    static void setEventRecorder(std::function<void(const std::string& code)> recorder);
    static std::string upgradeURL();

    KVBalanceView& balanceView() { return *balanceView_; }
    const std::shared_ptr<UserAuthAndLevelDTO>& authAndLevelSource() const { return authAndLevelSource_; }
    const std::optional<std::string>& yuan() const { return yuan_; }
    bool isFirstAlertView() const { return isFirstAlertView_; }
    const std::shared_ptr<AuthAndLevelView>& authAndLevelAlterView() const { return authAndLevelAlterView_; }
    bool isVerifiedUser() const;

    // The page's actions.
    void gotoBalanceDetailCtr();
    void onHelpBtnClicked();
    void gotoTakeCashCtr();
    void gotoBalaceRechargeCtr();
    void btnTargetOpenRealName();
    void btnTargeOpenZeroCharge();
    void gotoAuthAndLevelBtn();
    void backNavItemTapped() override;
    void submitEvent(platform::ui::Button& sender) override;

    // Delegates.
    void getPLumoroCompleteWithService(
        PayServicePaymentService& service, bool result, const std::optional<std::string>& errorMsg) override;
    void AuthAndLevelButtonClicked(platform::ui::Button& button) override;
    bool textViewShouldInteractWithURL(const std::string& url) override;
    void realNameFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVBanlanceViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<KVBanlanceViewController> self();
    void requestAuthAndLevel();
    void requestPLumoroInfo();
    void requestFreezefund();
    void getAccountInfoRequest();
    void goToTakeCashView();
    void logoutAction();
    void showAlert(bool twoButtons);
    void hideAlert();
    void showFigure(const std::string& yuan);
    void pushWebPage(const std::string& url);
    bool increaseSwitchClosed() const;

    std::unique_ptr<KVBalanceView> balanceView_;
    std::shared_ptr<KVRefreshUserInfoService> refreshUserInfoService_;
    bool isFirstAlertView_ = true;
    bool largeFigure_ = false;
    std::shared_ptr<PayServicePaymentService> refreshBalanceService_;
    std::shared_ptr<PayServiceDTO> payDataSource_;
    std::shared_ptr<UserAuthAndLevelDTO> authAndLevelSource_;
    std::optional<std::string> yuan_;
    std::shared_ptr<AuthAndLevelView> authAndLevelAlterView_;
};
