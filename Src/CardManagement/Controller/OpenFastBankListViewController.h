#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/Navigation/KVSegmentView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/TableView.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The banks that can be signed for quick pay ("银行列表"), for reading: credit-card and debit-card banks
// in letter groups behind a switch, with an A to Z index; only debit-card banks when a withdrawal
// card is being added. Queried once when the view loads.
class OpenFastBankListViewController : public CommonViewController, public KVSegmentViewDelegate {
public:
    static constexpr const char* kClassName = "OpenFastBankListViewController";
    static std::shared_ptr<OpenFastBankListViewController> create();

    // Before the page loads.
    void setIsDepositCard(bool isDepositCard) { isDepositCard_ = isDepositCard; }
    bool isDepositCard() const { return isDepositCard_; }

    // Per kind (0 credit, 1 debit, 2 unused) the groups of bank dictionaries and their keys.
    const std::array<std::vector<std::vector<platform::Value>>, 3>& myCardArr() const { return myCardArr_; }
    const std::array<std::vector<std::string>, 3>& myCardArrAllKey() const { return myCardArrAllKey_; }
    const std::vector<std::string>& indexList() const { return indexList_; }
    int segmentIndex() const { return segmentIndex_; }
    long sectionIndex() const { return sectionIndex_; }
    const std::shared_ptr<platform::ui::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<KVSegmentView>& segmentView() const { return segmentView_; }

    void parseBankListInfo(const platform::Value& reply);
    void queryBankCardListRequest();
    void segmentView(KVSegmentView& segmentView, long didSelectedSegmentAtIndex) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeaderInSection(platform::ui::TableView&, long section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(platform::ui::TableView&) override
    {
        return indexList_;
    }
    long sectionForSectionIndexTitle(platform::ui::TableView&, const std::string& title, long index) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 60;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 22; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& path) override;

    // The limit line of a bank: "%@元/笔，%@元/日" when both limits have text, else empty.
    static std::string limitText(const platform::Value& bank);

protected:
    OpenFastBankListViewController() = default;
    void viewDidLoad() override;

private:
    const std::vector<std::vector<platform::Value>>& shownGroups() const;

    bool isDepositCard_ = false;
    std::array<std::vector<std::vector<platform::Value>>, 3> myCardArr_;
    std::array<std::vector<std::string>, 3> myCardArrAllKey_;
    std::vector<std::string> indexList_;
    int segmentIndex_ = 0;
    long sectionIndex_ = 0;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    std::shared_ptr<KVSegmentView> segmentView_;
};
