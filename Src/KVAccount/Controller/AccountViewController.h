#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Global/PageClass/KVObjectReceiver.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
}

// "账户", the signed-in user's settings hub on the "我的" tab: personal information, the real-name
// status (active accounts), password management, payment settings, security settings, the promotion
// entry (while the recommendation switch is "open" and the member check says so), message settings
// and the service centre, with the sign-in/out button below. After a logout, whether or not the
// passport answered yes, the page pops and tells its opener "1". Its "安全设置" row is the login
// security page; the other page of that title (password management and payment settings, which this
// page's own rows open) is offered nowhere, so a person meets one "安全设置". Main thread.
class AccountViewController : public CommonViewController,
                              public KVObjectReceiver,
                              public CompleteInfoDelegate {
public:
    static constexpr const char* kClassName = "AccountViewController";
    static std::shared_ptr<AccountViewController> create();

    bool hasInvitedSection() const { return hasInvitedSection_; }
    void setHasInvitedSection(bool shown) { hasInvitedSection_ = shown; }
    const std::shared_ptr<platform::ui::Button>& loginOrOutBtn();
    // The rows by section for the layout, as array indexes of the cell's titles.
    static std::vector<std::vector<long>> layout(bool active, bool promotion);

    void loginOutAction();
    void logout();
    void requestIsMember();
    void completeInfoFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 44;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 8; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    AccountViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<AccountViewController> self();
    std::vector<std::vector<long>> currentLayout() const;
    void push(const std::shared_ptr<platform::ui::ViewController>& page, bool hideTabBar);
    void pushByName(const std::string& className, bool hideTabBar);
    void completeData();

    bool hasInvitedSection_ = false;
    std::shared_ptr<platform::ui::View> footerView_;
    std::shared_ptr<platform::ui::Button> loginOrOutBtn_;
};

// Registers the account pages by class name; idempotent.
void registerAccountPages();
