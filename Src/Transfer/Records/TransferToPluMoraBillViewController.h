#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Transfer/Model/KVTransferOrderListService.h"
#include "Src/Transfer/Model/KVTransferRefreshablePage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class KVCommonfreshHeader;
class KVRefreshAutoStateFooter;
class KVTransferAccountListManagerDTO;

// The transfers between the user and one wallet-account contact, by month as the back end sends the
// orders, 20 a page: the month query, then the page, with pull-down refresh and load-more; a row opens
// its bill detail, which after a re-payment asks this page to reload. Each load (month query and page)
// has a generation of its own: a load replaced by a newer one reaches no list.
class TransferToPluMoraBillViewController : public CommonViewController, public KVTransferRefreshablePage {
public:
    static constexpr const char* kClassName = "TransferToPluMoraBillViewController";
    static constexpr int kPageSize = 20;
    static std::shared_ptr<TransferToPluMoraBillViewController> create();
    static void registerClass();

    void setUserName(std::string name) { userName_ = std::move(name); }
    void setContactAccountNo(std::string number) { contactAccountNo_ = std::move(number); }
    void setContactAccountName(std::string name) { contactAccountName_ = std::move(name); }
    const std::string& userName() const { return userName_; }
    const std::string& contactAccountNo() const { return contactAccountNo_; }
    const std::string& contactAccountName() const { return contactAccountName_; }
    void setIsNeedRefresh(bool refresh) override { isNeedRefresh_ = refresh; }
    bool isNeedRefresh() const { return isNeedRefresh_; }
    std::int64_t currentPage() const { return currentPage_; }
    long loadGeneration() const { return generation_; }
    const std::shared_ptr<platform::ui::TableView>& transferToPluMoraUITableView() const { return table_; }
    const std::shared_ptr<KVRefreshAutoStateFooter>& footer() const { return footer_; }
    const std::shared_ptr<KVCommonfreshHeader>& header() const { return header_; }
    std::shared_ptr<platform::ui::View> shownTableFooterView() const;

    // "%@年%@月" of a "yyyyMM" key; a key too short for it as it came.
    static std::string sectionTitle(const std::string& monthAndYear);

    void getTransferCountQueryOrder();
    void getTransferQueryOrder();
    void refreshData();
    void loadMoreData();
    // The answers of the load `generation`.
    void countAnswered(long generation, bool result, const std::optional<std::string>& message);
    void pageAnswered(long generation, bool result, const std::optional<std::string>& message);

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 63.0;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 25.0; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 0.0; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    TransferToPluMoraBillViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    class LoadRelay;
    std::shared_ptr<TransferToPluMoraBillViewController> self();
    const std::shared_ptr<platform::ui::View>& tableFooterView();
    void endIndicators();

    std::string userName_;
    std::string contactAccountNo_;
    std::string contactAccountName_;
    bool isNeedRefresh_ = true;
    std::int64_t currentPage_ = 1;
    long generation_ = 0;
    KVTransferAccountListManagerDTO* list_ = nullptr;
    KVTransferHistoryOrderCountQueryService countService_;
    KVTransferOrderListService listService_;
    std::shared_ptr<LoadRelay> relay_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<KVCommonfreshHeader> header_;
    std::shared_ptr<KVRefreshAutoStateFooter> footer_;
    std::shared_ptr<platform::ui::View> tableFooterView_;
};
