#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVFoundation/Pinyin/PLMChineseToPinyin.h"
#include "KVCommonLibs/KVShared/Contacts/PLMContactPicker.h"
#include "KVCommonLibs/KVShared/Contacts/PLMPhoneAddressBookCell.h"
#include "Platform/UI/SearchBar.h"
#include "Src/Global/PageClass/KVObjectReceiver.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PLMMobilQueryNumPriceInfoDTO;

// "手机联系人": the address book's valid mobile numbers in sections by the name's initial with an A-Z
// index and the search "搜索联系人" (name part, its pinyin in any case, or leading digits). A row hands
// its record to the block once, then the page pops itself. Other features make the page by its class
// name and hear the chosen contact's number through KVObjectReceiver, as {"mobileNum"}. Main thread.
class PLMPhoneAddressBookViewController : public CommonViewController,
                                          public platform::ui::SearchBarDelegate,
                                          public KVObjectReceiver {
public:
    static constexpr const char* kClassName = "PLMPhoneAddressBookViewController";
    static constexpr const char* kTitle = "手机联系人";
    using Receiver = std::function<void(const PLMMobilQueryNumPriceInfoDTO& record)>;
    static std::shared_ptr<PLMPhoneAddressBookViewController> create();

    void receiveObject(Receiver block) { receiver_ = std::move(block); }
    // To the record's block, then to the class-name opener's block.
    void sendObject(const PLMMobilQueryNumPriceInfoDTO& record);
    // The records matching a keyword, in section order, each once.
    std::vector<std::shared_ptr<PLMMobilQueryNumPriceInfoDTO>> filterArrayWithKeyword(
        const std::string& keyword) const;
    // Sets the sections as the page reads them (the address book) and the titles.
    void setMobileInfoArr(std::vector<PLMMobileInfoSection> sections);

    const std::vector<PLMMobileInfoSection>& mobileInfoArr() const { return mobileInfoArr_; }
    const std::vector<std::string>& titlekeyArr() const { return titlekeyArr_; }
    const std::vector<std::shared_ptr<PLMMobilQueryNumPriceInfoDTO>>& allsearchResultArr() const
    {
        return search_.results();
    }
    bool isInSearch() const { return search_.isInSearch(); }
    const std::shared_ptr<platform::ui::SearchBar>& phoneNumberSeachBar();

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
    std::vector<std::string> sectionIndexTitlesForTableView(platform::ui::TableView&) override;
    long sectionForSectionIndexTitle(platform::ui::TableView&, const std::string& title, long index) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;

    // Search bar.
    void textDidChange(platform::ui::SearchBar& bar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(platform::ui::SearchBar& bar) override;
    void searchBarCancelButtonClicked(platform::ui::SearchBar& bar) override;
    // As a change to the bar's text, but an empty text leaves the keyboard up.
    void searchBarBookmarkButtonClicked(platform::ui::SearchBar& bar) override;

protected:
    PLMPhoneAddressBookViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<PLMMobilQueryNumPriceInfoDTO> recordAt(const platform::ui::IndexPath& indexPath) const;
    Receiver receiver_;
    std::vector<PLMMobileInfoSection> mobileInfoArr_;
    std::vector<std::string> titlekeyArr_;
    // Per record, in section order: the name and its pinyin in lower case, made once per list so a
    // keystroke's search only compares.
    struct SearchKey {
        std::string name;
        std::string pinyin;
    };
    std::vector<std::vector<SearchKey>> searchKeys_;
    PLMContactPicker::Search search_;
    long lastIndexSection_ = 0;
    std::shared_ptr<PLMMobilQueryNumPriceInfoDTO> mobileInfoDto_;
    std::shared_ptr<platform::ui::SearchBar> phoneNumberSeachBar_;
};
