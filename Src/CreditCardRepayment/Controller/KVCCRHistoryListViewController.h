/*
 * Declares a paged table page that builds on a refreshable base class and receives the order
 * query's reply itself. The owner hands over the card first, then loads the view; the view's
 * loading creates the service and arms one automatic query, which the first appearance sends. From
 * then on the rows come from list_ alone, and the two cached views below the table depend on what
 * the last reply held.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/KVCustomRefreshTableViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRHistoryOrderListDTO.h"
#include "Src/CreditCardRepayment/Model/KVCCROrderListService.h"

#include <memory>

class KVMyCreditCardQueryDTO;

// One saved card's repayments of the last 90 days, ten a page, in month groups under a head showing the
// card; pull to refresh, drag past the end for more. Without orders it offers "立即还款". An order opens
// its bill detail.
class KVCCRHistoryListViewController : public KVCustomRefreshTableViewController,
                                       public KVCCROrderListServiceDelegate {
public:
    static constexpr const char* kClassName = "KVCCRHistoryListViewController";
    static constexpr const char* kEmptyText = "近90天暂无记录";
    static std::shared_ptr<KVCCRHistoryListViewController> create();

    // To be called before the view loads: the head is filled once in viewDidLoad, and a card set
    // later would change only the queries.
    void setHistoryListDTO(std::shared_ptr<KVMyCreditCardQueryDTO> card)
    {
        historyListDTO_ = std::move(card);
    }
    const KVCCRHistoryOrderListDTO& historyOrderList() const { return list_; }
    const std::shared_ptr<platform::ui::View>& noRecordView() const { return noRecordView_; }
    const std::shared_ptr<platform::ui::View>& tableViewFooterView();

    void getCCRQueryOrder();
    void refreshData() override;
    void loadMoreData() override;
    void repaymentBtnAction();

    void repaymentOrderListWithResult(bool result, const std::optional<platform::Value>& data,
        long totalCount, const std::optional<std::string>& errorCode) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 63;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override
    {
        // Without groups the header takes no room, so the empty view starts at the table's top.
        return list_.historyOrderInfoArr.empty() ? 0 : 25;
    }
    // A tenth of a point, too thin to be noticed between two month groups.
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 0.1; }
    std::optional<std::string> titleForHeaderInSection(platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVCCRHistoryListViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    const std::shared_ptr<platform::ui::View>& makeNoRecordView();

    std::shared_ptr<KVMyCreditCardQueryDTO> historyListDTO_;
    KVCCRHistoryOrderListDTO list_;
    // Null until viewDidLoad, so no query can be sent before the view is loaded.
    std::unique_ptr<KVCCROrderListService> listService_;
    // True only between viewDidLoad and the first appearance.
    bool isNeedRefresh_ = false;
    std::shared_ptr<platform::ui::View> tableViewFooterView_;
    std::shared_ptr<platform::ui::View> noRecordView_;
};
