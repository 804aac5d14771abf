#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/AlertView.h"
#include "Src/Transfer/Model/KVTransferHistoryService.h"

#include <memory>

class KVCommonfreshHeader;
class KVTopNavigationView;

// The transfer home page: its two entry rows, "转账到普路摩" (a new transfer to a wallet account)
// and "转账到银行卡" (a new transfer to a card), and the recent payees of both kinds, fetched whenever
// the page is shown or pulled. A recent card opens the card form with the card filled in and fixed; a
// row swiped away leaves the list at once after "确认从列表中移除吗?" and the back end is told. The
// "more" button's menu opens the bills of transfers to cards ("转账记录") and the help ("帮助中心").
class TransferAccountsHomepageViewController : public CommonViewController,
                                               public TransferHistoryDelegate,
                                               public platform::ui::AlertViewDelegate {
public:
    static constexpr const char* kClassName = "TransferAccountsHomepageViewController";
    static std::shared_ptr<TransferAccountsHomepageViewController> create();
    static void registerClass();

    bool isNeedRefresh() const { return isNeedRefresh_; }
    void setIsNeedRefresh(bool refresh) { isNeedRefresh_ = refresh; }
    void openTransferToAccount();
    void openTransferToCard();
    // A recent payee row: a card opens the card form fixed on that card, an account the fixed-payee page.
    void openRecent(const KVTransferCardAndAccountDTO& record);
    void fetchTransferHistory();
    const KVTransferRecentList& recentList() const { return recentList_; }
    static constexpr const char* kDeleteQuestion = "确认从列表中移除吗?";
    static constexpr long kTagDelete = 300;
    static constexpr const char* kPageName = "转账-转账首页-转账首页";
    // The bill list's kind of the transfers to bank cards, and the help centre under the static base.
    static constexpr long kCardTransferBillKind = 4;
    static constexpr const char* kHelpPath = "/qavClientApp/html/help/index.html?helpType=7#0";

    // The navigation bar's "more" button and its menu (built anew on every tap).
    void moreBtnClick();
    void rightButtonTable(long index);
    void helpClickBtn();
    const std::shared_ptr<KVTopNavigationView>& moreView() const { return moreView_; }

    void fetchTransferHistoryWithResult(bool result, const std::optional<KVTransferRecentList>& list,
        const std::optional<std::string>& message) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    TransferAccountsHomepageViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    long numberOfSectionsInTableView(platform::ui::TableView&) override
    {
        return recentList_.empty() ? 1 : 2;
    }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override
    {
        return section == 0 ? 2 : static_cast<long>(recentList_.size());
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 63.0;
    }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override
    {
        return section == 0 ? 14.0 : 0.1;
    }
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override
    {
        return indexPath.section == 1;
    }
    bool answersCommitEditingStyle() const override { return true; }
    void commitEditingStyle(platform::ui::TableView& tableView, platform::ui::TableViewCellEditingStyle style,
        const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return std::string("删除");
    }

private:
    void deleteRecent(long row);

    bool isNeedRefresh_ = false;
    KVTransferRecentList recentList_;
    KVTransferHistoryService historyService_;
    std::shared_ptr<KVCommonfreshHeader> header_;
    std::shared_ptr<KVTopNavigationView> moreView_;
    // The record the open question is about; the row may have moved by the answer.
    std::shared_ptr<KVTransferCardAndAccountDTO> pendingDelete_;
};

// "转账成功": no back button; "完成" goes back to the transfer home page when it is in the stack
// (telling it to refresh), else to the root page.
class TransferSuccessViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "TransferSuccessViewController";
    static std::shared_ptr<TransferSuccessViewController> create();
    static void registerClass();
    void finishAction();
    const std::shared_ptr<platform::ui::Button>& completeBtn() const { return completeBtn_; }

protected:
    TransferSuccessViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 124.0;
    }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 91.0; }
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView&, long section) override;

private:
    std::shared_ptr<platform::ui::View> footer_;
    std::shared_ptr<platform::ui::Button> completeBtn_;
};
