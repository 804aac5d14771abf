#pragma once

#include "KVCommonLibs/KVBase/Controller/KVCustomRefreshTableViewController.h"
#include "KVCommonLibs/KVShared/Navigation/KVSegmentView.h"
#include "Src/Transfer/Model/KVTransferHistoryService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// "收款银行卡": the payee card of a transfer to a bank card, picked from one of two segments:
// "历史收款银行卡", the cards paid before (10 a page, more by pulling up, each removable by a swipe), and
// "我的银行卡", the user's own quick-pay savings cards. A pick writes the card into the shared card
// form, runs the opener's block and pops.
//
// The own cards come from the card feature's contract query, which that feature hands in through
// KVTransferOwnCards (it builds on these pages, not the other way round); without it the segment fails
// with the list message. That feature names their banks' icons too, through the same seam. Each
// history load has a generation: the answer of a load that a newer one replaced changes no list. A
// removal keeps the record it asks about and removes that record.
class KVTransferReceiveBankCardViewController : public KVCustomRefreshTableViewController,
                                                public KVSegmentViewDelegate,
                                                public KVTransferCardHistoryDelegate,
                                                public KVQuickPayBankCardQueryDelegate {
public:
    static constexpr const char* kClassName = "KVTransferReceiveBankCardViewController";
    static constexpr const char* kCellIdentifier = "KVTransferBankInfoCellIdentifier";
    static constexpr const char* kRemoveQuestion = "确认从列表中移除吗?";
    static constexpr const char* kListFailure = "银行列表没刷出来，等下再试试呢";
    static constexpr int kIconPixel = 80;
    static std::shared_ptr<KVTransferReceiveBankCardViewController> create();
    static void registerClass();

    // The icon address of a bank from its abbreviation, 80 px; empty when the name cannot be a path or
    // no icon naming was handed in.
    static std::string bankIconURLOfAbbreviation(const std::string& abbreviation);
    // A row's texts: the bank name cut to 14 characters ("..." after), and "尾号%@  %@".
    static std::string rowTitle(const std::string& bankName);
    static std::string rowDetail(const std::string& cardNumber, const std::string& holderName);

    void receiveObject(std::function<void()> block) { block_ = std::move(block); }
    void sendObject();

    long segmentIndex() const { return segmentIndex_; }
    bool isMyBankCardOk() const { return isMyBankCardOk_; }
    bool isHistoryReceiveCardOk() const { return isHistoryReceiveCardOk_; }
    const std::vector<std::shared_ptr<KVTransferHistoryDTO>>& historyCardArr() const
    {
        return historyCardArr_;
    }
    const std::vector<std::shared_ptr<KVTransferHistoryDTO>>& myCardArr() const { return myCardArr_; }
    const std::vector<std::shared_ptr<KVTransferHistoryDTO>>& dataSource() const;
    const std::shared_ptr<KVSegmentView>& segmentView() const { return segmentView_; }
    // The pick of row `row` of the list shown.
    void pickCard(long row);
    // The removal question for row `row` of the history; "是" removes that record.
    void askRemoval(long row);
    void removeCard(const std::shared_ptr<KVTransferHistoryDTO>& record);

    void getHistoryBankCardInfo();
    void getMyBankCardInfo();

    // Delegates.
    void segmentView(KVSegmentView& segmentView, long didSelectedSegmentAtIndex) override;
    void fetchTransferHistoryWithResult(bool result, int totalCount,
        const std::optional<std::vector<std::shared_ptr<KVTransferHistoryDTO>>>& dataArr,
        const std::optional<std::string>& errorCode) override;
    void quickPayBankCardQueryWithResult(bool result,
        const std::optional<std::vector<std::shared_ptr<KVTransferHistoryDTO>>>& dataArr,
        const std::optional<std::string>& errorCode) override;
    void refreshData() override;
    void loadMoreData() override;

    // Table.
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 65;
    }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return segmentIndex_ == 0;
    }
    bool answersCommitEditingStyle() const override { return true; }
    void commitEditingStyle(platform::ui::TableView& tableView, platform::ui::TableViewCellEditingStyle style,
        const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return std::string("删除");
    }

    // The history answer of the load `generation`; a superseded load's answer ends its overlay only.
    void historyAnswered(long generation, bool result, int totalCount,
        const std::optional<std::vector<std::shared_ptr<KVTransferHistoryDTO>>>& dataArr,
        const std::optional<std::string>& errorCode);
    long historyGeneration() const { return historyGeneration_; }

protected:
    KVTransferReceiveBankCardViewController();
    void viewDidLoad() override;

private:
    class HistoryRelay;
    void dropRelay(long generation);
    std::shared_ptr<KVTransferReceiveBankCardViewController> self();
    void setupView();
    void loadFinished();

    std::vector<std::shared_ptr<KVTransferHistoryDTO>> historyCardArr_;
    std::vector<std::shared_ptr<KVTransferHistoryDTO>> myCardArr_;
    KVTransferCardHistoryService transferHistoryService_;
    bool isMyBankCardOk_ = false;
    bool isHistoryReceiveCardOk_ = false;
    bool myCardsLoading_ = false;
    long segmentIndex_ = 0;
    std::function<void()> block_;
    std::shared_ptr<KVSegmentView> segmentView_;
    // One relay per history load in flight, so an answer names the load it belongs to; each is kept
    // until its load answered, so every load ends its share of the overlay.
    std::vector<std::shared_ptr<HistoryRelay>> historyRelays_;
    long historyGeneration_ = 0;
    int pendingLoads_ = 0;
};
