#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>

// The transfer home page: its two entry rows, "转账到普路摩账户" (a new transfer to a wallet account)
// and "转账到银行卡" (a new transfer to a card). The recent payees come with their own service later.
class TransferAccountsHomepageViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "TransferAccountsHomepageViewController";
    static std::shared_ptr<TransferAccountsHomepageViewController> create();
    static void registerClass();

    bool isNeedRefresh() const { return isNeedRefresh_; }
    void setIsNeedRefresh(bool refresh) { isNeedRefresh_ = refresh; }
    void openTransferToAccount();
    void openTransferToCard();

protected:
    TransferAccountsHomepageViewController();
    void viewDidLoad() override;
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 2; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 63.0;
    }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    bool isNeedRefresh_ = false;
};

// "转账成功": no back button; "完成" goes back to the transfer home page when it is in the stack
// (telling it to refresh), else to the root page.
class TransferSuccessViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "TransferSuccessViewController";
    static std::shared_ptr<TransferSuccessViewController> create();
    static void registerClass();
    void finishAction();

protected:
    TransferSuccessViewController();
    void viewDidLoad() override;
};
