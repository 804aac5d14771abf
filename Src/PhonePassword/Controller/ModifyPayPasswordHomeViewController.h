#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/NavigationController/FindComplexPayPasswordDelegate.h"

#include <memory>

// The choice before a pay-password change: "我记得原支付密码" (the SMS page in its change mode, then
// the old and new password) or "我不记得原支付密码" (the recovery of the pay password). A finished
// recovery returns to the password hub. Main thread.
class ModifyPayPasswordHomeViewController : public CommonViewController,
                                            public FindComplexPayPasswordDelegate {
public:
    static constexpr const char* kClassName = "ModifyPayPasswordHomeViewController";
    static constexpr const char* kRemember = "我记得原支付密码";
    static constexpr const char* kForgot = "我不记得原支付密码";
    static std::shared_ptr<ModifyPayPasswordHomeViewController> create();

    void resetPayPassword(long mode);
    void findComplexPaypasswordFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result,
        const platform::Value& data) override;
    void backNavItemTapped() override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 2; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 44;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 8; }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    ModifyPayPasswordHomeViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
