#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/NavigationController/FindComplexPayPasswordDelegate.h"
#include "Src/NavigationController/FindSimplePayPasswordDelegate.h"

#include <memory>
#include <string>

// The password hub the pay-password link opens: the six-digit password's state (asked again each time
// the page appears) and two rows that start the recovery of the pay password (kind 2) and of the
// six-digit password (kind 1). A finished recovery comes back here. Opened by the link (marker 15),
// its back button closes the presented stack and clears the marker. The full management page will
// take its place.
class NewPasswordManageViewController : public CommonViewController,
                                        public FindSimplePayPasswordDelegate,
                                        public FindComplexPayPasswordDelegate {
public:
    static constexpr const char* kClassName = "NewPasswordManageViewController";
    static constexpr const char* kComplexRowTitle = "找回支付密码";
    static constexpr const char* kSimpleRowTitle = "找回六位数支付密码";
    static std::shared_ptr<NewPasswordManageViewController> create();

    // 1 on, 0 off, -1 not known yet.
    long phonePasswordStatues() const { return phonePasswordStatues_; }
    void setPhonePasswordStatues(long status);
    // The recovery of a kind (1 six-digit, 2 pay password), as the rows run it.
    void startRecovery(long kind);

    void backNavItemTapped() override;
    void findSimplePaypasswordFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result,
        const platform::Value& data) override;
    void findComplexPaypasswordFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result,
        const platform::Value& data) override;

    // The third section holds the login password's change.
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 3; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override
    {
        return section == 1 ? 2 : 1;
    }
    static constexpr const char* kLoginPasswordRowTitle = "修改登录密码";
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 50;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 15; }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    NewPasswordManageViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void queryStatus();

    long phonePasswordStatues_ = -1;
};
