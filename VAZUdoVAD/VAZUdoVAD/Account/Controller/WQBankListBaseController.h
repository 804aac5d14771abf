#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQSegmentView.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/TableView.h"

#include <memory>
#include <string>
#include <vector>

// What the legacy and transfer bank lists share ("银行列表"): the banks whose cards can be added, by card
// type (credit cards first, then debit cards) and index letter, with a switch between the types; "关闭"
// pops the page. The list comes from the cashier's own request, made once when the page loads; a failed
// request or a reply without lists leaves the page empty. Rows are not chosen. Main thread only.
class WQBankListBaseController : public WQBaseViewController,
                                 public platform::ui::TableViewDataSource,
                                 public platform::ui::TableViewDelegate,
                                 public WQSegmentViewDelegate {
public:
    static constexpr long kCreditCard = 2;
    static constexpr long kDebitCard = 1;

    const std::vector<long>& cardTypeList() const { return cardTypeList_; }
    const std::vector<std::string>& indexSource() const { return *indexSource_; }
    const std::vector<platform::Value>& dataSource() const { return *dataSource_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<WQSegmentView>& segmentView() const { return segmentView_; }

    // The reply's "creditBank" and "depositBank": index letter to banks (the name under bankNameKey(),
    // "bankIconUrl").
    void handleReply(const platform::Value& reply);
    void backAction();

    void didSelectedSegmentAtIndex(WQSegmentView& segmentView, long index) override;
    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeaderInSection(
        platform::ui::TableView& tableView, long section) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;

protected:
    WQBankListBaseController();
    void viewDidLoad() override;
    // Asks the cashier's server for the list and hands a reply to handleReply.
    virtual void requestBankList() = 0;
    // Where a bank entry of this cashier's reply keeps the name to show.
    virtual const char* bankNameKey() const { return "eBankName"; }
    // Banks the reply recommends for a card type, listed first under "推荐银行"; none by default.
    virtual platform::Value recommendedBanks(const platform::Value& reply, bool credit) const;

private:
    std::vector<long> cardTypeList_;
    std::vector<std::string> creditIndexSource_;
    std::vector<platform::Value> creditDataSource_;
    std::vector<std::string> depositIndexSource_;
    std::vector<platform::Value> depositDataSource_;
    const std::vector<std::string>* indexSource_;
    const std::vector<platform::Value>* dataSource_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<WQSegmentView> segmentView_;
};
