#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/NavigationController/FindSimplePayPasswordDelegate.h"
#include "Src/PhonePassword/View/PasswordTextFiledView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Value;
} // namespace platform

// The one page behind every change of the six-digit password. `type` 0 takes a new password (refusing
// one the server's rule, the ID number or the bound mobile gives away), 1 confirms it and registers it
// or, inside a six-digit recovery, resets it; 2 and 3 take the current digits to switch the password
// on or off. The digits leave the page only as their MD5 inside the encrypted `data`.
class SetPhonePaymentPasswordViewController : public CommonViewController,
                                              public PasswordTextFiledViewDelegate,
                                              public FindSimplePayPasswordDelegate {
public:
    static constexpr const char* kClassName = "SetPhonePaymentPasswordViewController";
    static constexpr const char* kTooSimpleText = "您的密码设置过于简单，请重新设置";
    static constexpr const char* kMismatchText = "两次输入不一致";
    static constexpr const char* kLockedText = "密码已被锁，请找回密码或明日重试";
    static std::shared_ptr<SetPhonePaymentPasswordViewController> create();
    ~SetPhonePaymentPasswordViewController() override;

    long type() const { return type_; }
    void setType(long type) { type_ = type; }
    const std::string& lastPassword() const { return lastPassword_; }
    void setLastPassword(std::string digits) { lastPassword_ = std::move(digits); }
    const std::optional<std::string>& paymentPassword() const { return paymentPassword_; }
    void setPaymentPassword(std::optional<std::string> password) { paymentPassword_ = std::move(password); }
    long iputCount() const { return iputCount_; }
    void setIputCount(long count) { iputCount_ = count; }
    const std::optional<std::string>& simplepwdReg() const { return simplepwdReg_; }

    // The digit row of the page's panel.
    std::shared_ptr<PasswordTextFiledView> digitRow();
    // Whether six digits are refused as too simple under the rule.
    static bool isTooSimple(const std::string& digits, const std::optional<std::string>& rule,
        const std::string& idNo, const std::string& bindMobile);

    void passwordTextFiledDidComplete(long delegateType) override;
    void findSimplePaypasswordFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result,
        const platform::Value& data) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override;

protected:
    SetPhonePaymentPasswordViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<platform::ui::View> panel();
    std::string typedDigits();
    void registPhonePassword();
    void resetPhonePassword();
    void openPhonePassword(const std::string& digits);
    void closePhonePassword();
    void resetPhonePaymentPassword();
    // One signed simple-password operation with the overlay; `onReply` sees only dictionary replies
    // of a page still alive. Busy replies and transport failures show their text here.
    void sendSimplePasswordOperation(const char* path, const char* service, const std::string& plain,
        bool clearDigitsOnFailure,
        std::function<void(SetPhonePaymentPasswordViewController&, const platform::Value&)> onReply);
    void finishSwitch(const char* status, const char* tip);
    void jmpPasswordList();
    void showLockedAlert();

    long type_ = 0;
    std::string lastPassword_;
    std::optional<std::string> paymentPassword_;
    long iputCount_ = 0;
    std::optional<std::string> simplepwdReg_;
    std::shared_ptr<SetPhonePaymentPasswordFirstView> firstView_;
    std::shared_ptr<ConfirmPhonePasswordView> confirmView_;
    std::shared_ptr<ResetPhonePasswordView> resetView_;
};
