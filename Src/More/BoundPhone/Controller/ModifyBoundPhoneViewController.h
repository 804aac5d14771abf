#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>

// "绑定手机", the entry of the bound-phone change: the masked bound phone and "修改绑定手机"; a login
// name that is the bound phone is told it will follow the change. Main thread.
class ModifyBoundPhoneViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "ModifyBoundPhoneViewController";
    static constexpr const char* kFooterText = "修改绑定手机后，登录账号会自动更新为最新绑定手机号";
    static std::shared_ptr<ModifyBoundPhoneViewController> create();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 2; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 44;
    }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    ModifyBoundPhoneViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
};
