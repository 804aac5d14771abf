#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

class RegisteSuccessHeadTableViewCellDelegate {
public:
    virtual ~RegisteSuccessHeadTableViewCellDelegate() = default;
    virtual void touchAllBtnClick(platform::ui::Button& button) = 0;
};

// The one row of the success page: the picture, "注册成功", "账户名为 %@", the real-name invitation, the
// verify-now button (tag 1000) and the go-on button (tag 2000).
class RegisteSuccessHeadTableViewCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<RegisteSuccessHeadTableViewCell> create();
    void setCell(const std::string& account);
    void setDelegate(std::weak_ptr<RegisteSuccessHeadTableViewCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<platform::ui::Label>& successAccountLb() const { return successAccountLb_; }
    const std::shared_ptr<platform::ui::Button>& immediateAuthenticationBtn() const { return immediateBtn_; }
    const std::shared_ptr<platform::ui::Button>& goFirstBtn() const { return goFirstBtn_; }

    static constexpr const char* kInvitation
        = "为保障您的账户安全，请进行实名认证，享受高额度转账汇款、购买理财、开通青禾等权益";

private:
    RegisteSuccessHeadTableViewCell()
        : TableViewCell(platform::ui::TableViewCellStyle::Default, "RegisteSuccessHeadTableViewCell")
    {
    }
    std::shared_ptr<platform::ui::Label> successAccountLb_;
    std::shared_ptr<platform::ui::Button> immediateBtn_;
    std::shared_ptr<platform::ui::Button> goFirstBtn_;
    std::weak_ptr<RegisteSuccessHeadTableViewCellDelegate> delegate_;
};

// The page after a registration, without a way back to the form. Signed in: go on opens the
// gesture-lock setting and closes registration and login page once a gesture is set; verify now
// presents the real-name flow. Signed out (the automatic login failed): both lead back to the login
// page with the number filled in, never to its finish block. Main thread.
class RegisteSuccessViewController : public CommonViewController,
                                     public RegisteSuccessHeadTableViewCellDelegate,
                                     public CompleteInfoDelegate {
public:
    static constexpr const char* kClassName = "RegisteSuccessViewController";
    static std::shared_ptr<RegisteSuccessViewController> create();

    void setRegisterBackqavAccoutNO(std::string number) { registerBackqavAccoutNO_ = std::move(number); }
    const std::string& registerBackqavAccoutNO() const { return registerBackqavAccoutNO_; }
    const std::shared_ptr<RegisteSuccessHeadTableViewCell>& headCell();

    void touchAllBtnClick(platform::ui::Button& button) override;
    void setGesturePassword(std::function<void()> completion);
    void dismissRegisterModule();
    void completeInfoFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 243;
    }

protected:
    RegisteSuccessViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void backToLoginPage();

    std::string registerBackqavAccoutNO_;
    std::shared_ptr<RegisteSuccessHeadTableViewCell> headCell_;
    std::shared_ptr<platform::ui::View> footerView_;
};
