#pragma once

#include "Src/Assets/Controller/AssetsLayoutViewController.h"

// Layout "A" of the Mine tab: a table of seven sections (head, total, the five main kinds, consumer
// credit, insurance, train tickets, group buying), each row opening its page or web page.
class AssetsListHomepageViewController : public AssetsLayoutViewController {
public:
    static constexpr const char* kClassName = "AssetsListHomepageViewController";
    static constexpr const char* kPageName = "普路摩-导航-我的（A方案）";
    // The last section: the one row "好友邀请".
    static constexpr long kInvitationSection = 7;
    static std::shared_ptr<AssetsListHomepageViewController> create();

    // Which entry a row opens.
    static std::optional<Entry> entryAt(const platform::ui::IndexPath& indexPath);
    void touchSectionTwoLogin(const platform::ui::IndexPath& indexPath);

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    AssetsListHomepageViewController();
};
