#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQRefactorBaseTableViewController.h"

#include <memory>
#include <optional>
#include <string>

class WQLoginInputView;
namespace platform::ui {
class Button;
class LinkLabel;
} // namespace platform::ui

// The component's wallet login ("登录普路摩"), the root of a component navigation controller over the
// caller's page when the cashier data says the payer must sign in first. The typed account is checked
// by the server ("showCashier/validateMemberID.do"), whose password type opens the pay-password login
// (six digits or the complex password), which opens the cashier. Back, and the registration link of the
// hint (which opens only the configured registration address in the browser), end the order as
// cancelled. The account lives in the field only. Main thread only.
class WQLoginViewController : public WQRefactorBaseTableViewController {
public:
    static constexpr const char* kTitle = "登录普路摩";
    static constexpr const char* kElevenDigitsToast = "对不起,登录若为手机号,则应输入11位的数字!";
    static constexpr const char* kHintText
        = "若无账号,请前往普路摩门户或下载普路摩钱包注册。完成注册后,返回巴扎罗继续支付";

    static std::shared_ptr<WQLoginViewController> create();

    // The "memberID" sent for a typed account: trimmed, the null markers as empty text; nothing when an
    // all-digit account is not 11 digits long (it can only be a mistyped phone number).
    static std::optional<std::string> memberIDForAccount(const std::string& typed);

    const std::shared_ptr<platform::ui::Button>& nextBtn() const { return nextBtn_; }
    const std::shared_ptr<platform::ui::LinkLabel>& bottomHintLabel() const { return bottomHintLabel_; }
    const std::shared_ptr<WQLoginInputView>& loginInputView() const { return loginInputView_; }
    const std::optional<std::string>& pwdType() const { return pwdType_; }

    void setNextButtonStaus();
    void nextAction();
    void backAction() override;
    // A tap on the hint's link: only the exact registration address is opened; the order ends either way.
    void linkTapped(const std::string& url);

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    WQLoginViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::View> makeHeader() const;
    std::shared_ptr<platform::ui::View> makeFooter();

    std::shared_ptr<platform::ui::Button> nextBtn_;
    std::shared_ptr<platform::ui::LinkLabel> bottomHintLabel_;
    std::shared_ptr<WQLoginInputView> loginInputView_;
    std::optional<std::string> pwdType_;
};
