#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"
#include "Src/NavigationController/FindSimplePayPasswordDelegate.h"

#include <memory>
#include <string>

namespace platform::ui {
class Switch;
}

// "密码管理": the hub from which the signed-in user changes the login and the pay password, switches
// the six-digit password on or off (or opens it the first time) and resets it. The six-digit state is
// asked again each time the page appears: -1 never opened (or the query failed), 0 set and off, 1 on;
// a lock after too many wrong entries makes the switch offer the recovery instead. Opened by the
// pay-password link (marker 15), its back button closes the presented stack and clears the marker;
// the link itself never starts an action here. Main thread.
class NewPasswordManageViewController : public CommonViewController,
                                        public FindSimplePayPasswordDelegate,
                                        public CompleteInfoDelegate {
public:
    static constexpr const char* kClassName = "NewPasswordManageViewController";
    static constexpr const char* kLoginPasswordRowTitle = "修改登录密码";
    static constexpr const char* kPayPasswordRowTitle = "修改支付密码";
    static constexpr const char* kSixDigitRowTitle = "六位数支付密码";
    static constexpr const char* kResetRowTitle = "重置六位数支付密码";
    static constexpr const char* kLockedText = "六位数支付密码输入错误超限，已锁定";
    static std::shared_ptr<NewPasswordManageViewController> create();

    long phonePasswordStatues() const { return phonePasswordStatues_; }
    void setPhonePasswordStatues(long status);
    bool isLock() const { return isLock_; }
    void setIsLock(bool locked) { isLock_ = locked; }
    // Whether the reset row shows for the state.
    static bool showsResetRow(long status) { return status != -1 && status != 0; }
    // The six-digit switch, once the table has built it.
    std::shared_ptr<platform::ui::Switch> sixDigitSwitch() const { return switch_.lock(); }

    // Starts the recovery of the six-digit password (mode 1) or of the pay password (mode 2).
    void resetPayPassword(long mode);
    void switchChangeAction(platform::ui::Switch& sender);
    void queryPhonePasswordStatus();
    // The reply of the status query, read as the page does (tests call it directly).
    void applyStatusReply(const platform::Value& reply);

    void backNavItemTapped() override;
    void findSimplePaypasswordFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result,
        const platform::Value& data) override;
    void completeInfoFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 44;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override
    {
        return section == 1 ? 20 : 1;
    }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    NewPasswordManageViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<NewPasswordManageViewController> self();

    long phonePasswordStatues_ = 0;
    bool isLock_ = false;
    std::weak_ptr<platform::ui::Switch> switch_;
};
