#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQRefactorBaseTableViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Sms/WQSmsResendCountdown.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/AlertView.h"

#include <memory>
#include <string>
#include <vector>

class WQAccountNameView;
class WQRexTextField;
class WQTTInputTitleView;
namespace platform::ui {
class Button;
class Label;
class View;
} // namespace platform::ui

// "绑定账号": the wallet login password (and, when the order asks for it, an SMS code) binds the wallet
// account that has just paid to the shopping account, so that its later payments need no login. The
// payment is done already: success, the "0314" refusal and the coded refusals all close the pages and
// report the order paid, once; any other refusal leaves the page for another try. The typed password
// and code are cleared when the page goes.
class WQBindAccountViewController : public WQRefactorBaseTableViewController,
                                    public platform::ui::AlertViewDelegate {
public:
    static constexpr const char* kTitle = "绑定账号";
    static constexpr const char* kFetchTitle = "获取验证码";
    static constexpr long kCodeFieldTag = 101;
    static constexpr long kFetchButtonTag = 100;
    static constexpr long kRefusalAlertTag = 1112;
    static constexpr long kMinPasswordLength = 6;
    static constexpr double kCloseDelay = 2.0;

    static std::shared_ptr<WQBindAccountViewController> create();
    ~WQBindAccountViewController() override;

    // What the binding sends: the password's lower-case MD5 hex and the code as typed ("" when none).
    static platform::Value bindParameters(const std::string& loginPassword, const std::string& smsCode);
    // The refusals that end the order behind an alert.
    static bool isAlertRefusal(const std::string& code);

    const std::shared_ptr<WQAccountNameView>& accountNameView() const { return accountNameView_; }
    const std::shared_ptr<WQTTInputTitleView>& loginPwdInputView() const { return loginPwdInputView_; }
    const std::shared_ptr<platform::ui::View>& verifyCodeItemView();
    std::shared_ptr<WQRexTextField> verifyCodeTextField() const;
    std::shared_ptr<platform::ui::Button> fetchVerifyCodeBtn() const;
    const std::shared_ptr<platform::ui::Button>& compeleteBtn() const { return compeleteBtn_; }
    const std::vector<std::shared_ptr<platform::ui::View>>& tableViewDataSource() const
    {
        return tableViewDataSource_;
    }
    const WQSmsResendCountdown& countdown() const { return countdown_; }

    void setNextButtonStaus();
    void verifyButtonPressed();
    void nextStepAction();

    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;
    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    WQBindAccountViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<WQBindAccountViewController> self();
    std::shared_ptr<platform::ui::View> createHeaderView();
    std::shared_ptr<platform::ui::View> createFooterView();
    // Ends the order: the pages close (after `delay` seconds) and the caller hears of the payment.
    void closeOnce(double delay);
    void clearTypedFields();

    std::shared_ptr<WQAccountNameView> accountNameView_;
    std::shared_ptr<platform::ui::Label> plumoraLoginPwdInputHintLabel_;
    std::shared_ptr<WQTTInputTitleView> loginPwdInputView_;
    std::shared_ptr<platform::ui::View> verifyCodeItemView_;
    std::shared_ptr<platform::ui::Button> compeleteBtn_;
    std::vector<std::shared_ptr<platform::ui::View>> tableViewDataSource_;
    WQSmsResendCountdown countdown_ { kFetchTitle };
    bool closing_ = false;
};
