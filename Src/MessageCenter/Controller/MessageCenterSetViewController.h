#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>

// "新消息通知": one row telling whether the system lets the app show notification alerts, "已打开" or
// "已关闭" (badges and sounds do not count). Opened from the account page.
class MessageCenterSetViewController : public CommonViewController {
public:
    static constexpr const char* kTitle = "新消息通知";
    static constexpr const char* kOnText = "已打开";
    static constexpr const char* kOffText = "已关闭";
    static constexpr long kStateTag = 100;

    static std::shared_ptr<MessageCenterSetViewController> create();
    // The alert bit (4) of what the user allowed.
    static bool getInformationSwitch();

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    MessageCenterSetViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
