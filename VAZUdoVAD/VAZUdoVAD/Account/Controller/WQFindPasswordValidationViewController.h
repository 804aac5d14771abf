#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQRefactorBaseTableViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Sms/WQSmsResendCountdown.h"

#include <memory>
#include <optional>
#include <string>

class WQRexTextField;
namespace platform::ui {
class Button;
class View;
} // namespace platform::ui

// Pay-password recovery by ID number and SMS code: the ID field, the code with "获取校验码" and its
// 60-second wait, and "下一步", which has the server check both (with the card number the card page
// proved, on that route) and then opens the new-password page of the cashier's password kind. The wait
// keeps its deadline while the page is hidden or the app is away. The typed numbers are cleared when
// the page goes.
class WQFindPasswordValidationViewController : public WQRefactorBaseTableViewController {
public:
    static constexpr const char* kTitle = "找回支付密码";
    static constexpr const char* kPageName = "sdk2.0-支付-找回密码（身+验)";
    static constexpr long kCodeFieldTag = 101;
    static constexpr long kVerifyButtonTag = 100;

    static std::shared_ptr<WQFindPasswordValidationViewController> create();
    ~WQFindPasswordValidationViewController() override;

    bool isSendsmsSuccess() const { return isSendsmsSuccess_; }
    void setIsSendsmsSuccess(bool sent) { isSendsmsSuccess_ = sent; }
    const std::optional<std::string>& quickCardNo() const { return quickCardNo_; }
    void setQuickCardNo(std::optional<std::string> cardNo) { quickCardNo_ = std::move(cardNo); }

    const std::shared_ptr<WQRexTextField>& personalIDTextField();
    const std::shared_ptr<platform::ui::View>& verifyCodeItemView();
    std::shared_ptr<WQRexTextField> verifyCodeTextField() const;
    std::shared_ptr<platform::ui::Button> fetchVerifyCodeBtn() const;
    const std::shared_ptr<platform::ui::Button>& compeleteBtn() const { return compeleteBtn_; }
    const WQSmsResendCountdown& countdown() const { return countdown_; }

    std::string certFieldTrimSpaceText() const;
    void setNextButtonStaus();
    void doneButtonPressed();
    void verifyButtonPressed();
    void setupSendQuickSmsBtn(const std::shared_ptr<platform::ui::Button>& button);
    void nextStepAction();

protected:
    WQFindPasswordValidationViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<WQFindPasswordValidationViewController> self();
    void clearTypedFields();

    bool isSendsmsSuccess_ = false;
    bool visible_ = false;
    std::optional<std::string> quickCardNo_;
    std::shared_ptr<WQRexTextField> personalIDTextField_;
    std::shared_ptr<platform::ui::View> verifyCodeItemView_;
    std::shared_ptr<platform::ui::Button> compeleteBtn_;
    WQSmsResendCountdown countdown_;
};
