#pragma once

#include "Src/Assets/Controller/AssetsLayoutViewController.h"
#include "Src/Assets/View/AssetsGongGeOneTableViewCell.h"
#include "Src/Assets/View/AssetsTwoTableViewCell.h"

// Layout "B" of the Mine tab: the head and total rows, then the assets as tiles two by two, each tile
// opening its page or web page.
class AssetsGongGeViewController : public AssetsLayoutViewController,
                                   public AssetsTwoTableViewCellDelegate,
                                   public AssetsGongGeOneTableViewCellDelegate {
public:
    static constexpr const char* kClassName = "AssetsGongGeViewController";
    static constexpr const char* kPageName = "普路摩-导航-我的（B方案）";
    // The last section: the one row "好友邀请".
    static constexpr long kInvitationSection = 5;
    static std::shared_ptr<AssetsGongGeViewController> create();

    // Which entry a tile of that tag opens; none for the hidden halves (2002, 5003) and other tags.
    static std::optional<Entry> entryForTag(long tag);

    void touchAllBtnInput(platform::ui::Button& button) override;
    void touchGongGeOneBtnInput(platform::ui::Button& button) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    AssetsGongGeViewController();
};
