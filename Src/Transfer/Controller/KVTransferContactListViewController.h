#pragma once

#include "KVCommonLibs/KVBase/Controller/KVCustomRefreshTableViewController.h"
#include "KVCommonLibs/KVFoundation/Pinyin/PLMChineseToPinyin.h"
#include "KVCommonLibs/KVShared/Contacts/PLMContactPicker.h"
#include "Platform/UI/SearchBar.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Label;
}
class PLMMobilQueryNumPriceInfoDTO;

// "选择联系人": the phone's address book as the payee's mobile numbers of a transfer to a wallet account,
// in sections by the pinyin initial of the name (A to Z, then the other keys, "#" last) with an A-Z
// index, and the search "搜索联系人" over names (as written, any letter case) and digits anywhere in a
// number. A pick hands the contact (name and 11-digit number) to the opener's block and goes back to
// the to-account form. The book is read once, when the view loads; nothing of it leaves the page but the
// picked contact, and nothing of it is logged.
class KVTransferContactListViewController : public KVCustomRefreshTableViewController,
                                            public platform::ui::SearchBarDelegate {
public:
    static constexpr const char* kClassName = "KVTransferContactListViewController";
    static constexpr const char* kCellIdentifier = "MobileInfoIdentifier";
    using Receiver = std::function<void(const PLMMobilQueryNumPriceInfoDTO& contact)>;
    static std::shared_ptr<KVTransferContactListViewController> create();
    static void registerClass();

    void receiveObject(Receiver block) { block_ = std::move(block); }
    // The sections in the page's order: A-Z, other keys, "#" last; numbers that are no mainland mobile
    // numbers left out.
    void setMobileInfoArr(std::vector<PLMMobileInfoSection> sections);
    const std::vector<PLMMobileInfoSection>& mobileInfoArr() const { return mobileInfoArr_; }
    const std::vector<std::string>& titlekeyArr() const { return titlekeyArr_; }
    const std::vector<std::shared_ptr<PLMMobilQueryNumPriceInfoDTO>>& allsearchResultArr() const
    {
        return search_.results();
    }
    bool isInSearch() const { return search_.isInSearch(); }
    long sectionIndex() const { return sectionIndex_; }
    const std::shared_ptr<PLMMobilQueryNumPriceInfoDTO>& mobileInfoDto() const { return mobileInfoDto_; }
    const std::shared_ptr<platform::ui::SearchBar>& phoneNumberSeachBar();

    std::vector<std::shared_ptr<PLMMobilQueryNumPriceInfoDTO>> filterArrayWithKeyword(
        const std::string& keyword) const;
    static platform::gfx::Rect getFrameByLabel(const platform::ui::Label& label);
    static void resignKeyBoardInView(platform::ui::View& view);
    void pickContact(const platform::ui::IndexPath& indexPath);

    // Table.
    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 40;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 0.1; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView&, long section) override;
    std::optional<std::string> titleForHeaderInSection(platform::ui::TableView&, long section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(platform::ui::TableView&) override;
    long sectionForSectionIndexTitle(platform::ui::TableView&, const std::string& title, long index) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;

    // Search bar.
    void textDidChange(platform::ui::SearchBar& bar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(platform::ui::SearchBar& bar) override;
    void searchBarCancelButtonClicked(platform::ui::SearchBar& bar) override;
    void searchBarBookmarkButtonClicked(platform::ui::SearchBar& bar) override;
    void searchBarTextDidEndEditing(platform::ui::SearchBar& bar) override;

protected:
    KVTransferContactListViewController();
    void viewDidLoad() override;

private:
    bool searchMode() const { return search_.isInSearch() || !search_.results().empty(); }
    std::shared_ptr<PLMMobilQueryNumPriceInfoDTO> recordAt(const platform::ui::IndexPath& indexPath) const;

    Receiver block_;
    std::vector<PLMMobileInfoSection> mobileInfoArr_;
    std::vector<std::string> titlekeyArr_;
    PLMContactPicker::Search search_;
    long sectionIndex_ = 0;
    std::shared_ptr<PLMMobilQueryNumPriceInfoDTO> mobileInfoDto_;
    std::shared_ptr<platform::ui::SearchBar> phoneNumberSeachBar_;
};
