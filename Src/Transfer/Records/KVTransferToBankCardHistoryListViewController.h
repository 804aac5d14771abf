#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Transfer/Model/KVTransferRefreshablePage.h"

#include <memory>
#include <string>

class KVCommonfreshHeader;
class KVRefreshAutoStateFooter;
class KVTransferHistoryOrderListDTO;
namespace platform::ui {
class Label;
}

// "转账记录": the transfers to one card (the shared list's card, set by the form before the push), month
// by month, 20 a page, with pull-to-refresh and load-more; a row opens its bill detail. Page 1 loads
// on the first appearance and whenever the bill detail asked for it. Each load carries a number, and a
// reply of a load that a later one replaced is dropped (its overlay and indicators still end).
class KVTransferToBankCardHistoryListViewController : public CommonViewController,
                                                      public KVTransferRefreshablePage {
public:
    static constexpr const char* kClassName = "KVTransferToBankCardHistoryListViewController";
    static std::shared_ptr<KVTransferToBankCardHistoryListViewController> create();
    static void registerClass();

    void setIsNeedRefresh(bool refresh) override { isNeedRefresh_ = refresh; }
    bool isNeedRefresh() const { return isNeedRefresh_; }
    long currentPage() const { return currentPage_; }
    const std::shared_ptr<platform::ui::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<KVRefreshAutoStateFooter>& footer() const { return footer_; }
    const std::shared_ptr<KVCommonfreshHeader>& header() const { return header_; }
    // The information footer when shown, else nothing.
    std::shared_ptr<platform::ui::View> shownTableFooterView() const;
    bool isNoOrderViewShown() const;
    const std::shared_ptr<platform::ui::Label>& holderLabel() const { return holderLabel_; }
    const std::shared_ptr<platform::ui::Label>& cardLabel() const { return cardLabel_; }

    // "%@年%@月" of a month key ("yyyy-MM"); a shorter key as it is.
    static std::string sectionTitle(const std::string& monthKey);
    // "<bank, 15 characters and ...>  尾号<tail>".
    static std::string cardText(const std::string& bankName, const std::string& cardNumber);

    void getTransferQueryOrder();
    void loadMoreData();
    void refreshData();
    void queryOrderListRequestSueccessDeal(const platform::Value& reply);

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 70.0;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 25.0; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVTransferToBankCardHistoryListViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void request(bool more);
    const std::shared_ptr<platform::ui::View>& noOrderView();
    const std::shared_ptr<platform::ui::View>& tableFooterView();

    KVTransferHistoryOrderListDTO* list_ = nullptr;
    bool isNeedRefresh_ = true;
    long currentPage_ = 1;
    unsigned long generation_ = 0;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    std::shared_ptr<KVCommonfreshHeader> header_;
    std::shared_ptr<KVRefreshAutoStateFooter> footer_;
    std::shared_ptr<platform::ui::View> noOrderView_;
    std::shared_ptr<platform::ui::View> tableFooterView_;
    std::shared_ptr<platform::ui::Label> holderLabel_;
    std::shared_ptr<platform::ui::Label> cardLabel_;
};
