#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"

#include <memory>
#include <string>
#include <vector>

// "安全设置": password management and the payment settings, the latter behind the real-name gate
// (after a completed information the small no-password payments open instead); "手机云令" is shown
// and does nothing. Main thread.
class SecuritySettingsViewController : public CommonViewController, public CompleteInfoDelegate {
public:
    static constexpr const char* kClassName = "SecuritySettingsViewController";
    static constexpr const char* kPaySettingKey = "kCellPaysetting";
    static std::shared_ptr<SecuritySettingsViewController> create();
    ~SecuritySettingsViewController() override;

    const std::vector<std::string>& sIlistInfoNSArray() const { return titles_; }

    void completeInfoFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override
    {
        return section == 0 ? 2 : 1;
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 44;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long section) override
    {
        return section == 0 ? 15 : 0.1;
    }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 10; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(platform::ui::TableView&, long) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    SecuritySettingsViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<SecuritySettingsViewController> self();
    void push(const std::shared_ptr<platform::ui::ViewController>& page);

    std::shared_ptr<platform::ui::TableView> securityInfoUITableView_;
    std::vector<std::string> titles_ { "密码管理", "支付设置", "手机云令" };
};
