#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/NavigationController/RealNameDelegate.h"
#include "Src/NavigationController/SeniorRealNameDelegate.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The real-name home page: the user's level and masked identity, and the one next step of its state
// (0 not verified, 1 primary, 2 senior, 3 an application under review, 5 primary with an expired
// certificate, 6 senior with a certificate about to expire). Any flow it starts refreshes it when it
// reports back, whatever the result.
class RealNameHomePageViewController : public CommonViewController,
                                       public RealNameDelegate,
                                       public SeniorRealNameDelegate {
public:
    static constexpr const char* kClassName = "RealNameHomePageViewController";
    static std::shared_ptr<RealNameHomePageViewController> create();
    // Sends the status query and pushes the home page with the mapped state on `navigation`.
    static void openFrom(const std::shared_ptr<platform::ui::ViewController>& opener);

    int realNameType() const { return realNameType_; }
    void setRealNameType(int type) { realNameType_ = type; }
    const std::string& idNo() const { return idNo_; }
    void setIdNo(std::string idNo) { idNo_ = std::move(idNo); }
    long sectionCount() const { return sectionCount_; }
    const std::shared_ptr<platform::ui::Label>& realNameStatusLable() const { return realNameStatusLable_; }

    // The action row's title and footer texts of a state.
    static std::string actionTitle(int state, int identifyFlag);
    // The name as the row shows it: 8 characters and "***" past 8.
    static std::string shownName(const std::string& name);

    void RealNameMessageRequest();
    void helpBtnClick();
    void helpRightBtnClick();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return sectionCount_; }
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
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override
    {
        return section == 1 ? 44 : 1;
    }
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    void realNameFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;
    void seniorRealNameFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;

protected:
    RealNameHomePageViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void submitEvent(platform::ui::Button& sender) override;

private:
    void updateHeader();
    std::string helpAddress() const;

    int realNameType_ = 0;
    std::string idNo_;
    long sectionCount_ = 2;
    std::shared_ptr<platform::ui::ImageView> headerImageView_;
    std::shared_ptr<platform::ui::Label> realNameStatusLable_;
};
