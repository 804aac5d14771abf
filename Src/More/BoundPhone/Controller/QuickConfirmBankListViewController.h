#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/Value.h"
#include "Src/Global/PageClass/KVObjectReceiver.h"

#include <memory>

// The list of the user's quick-pay cards that can prove identity: asks the back end for them on load,
// shows each by its bank icon, bank name and tail only, and hands the chosen record to the opener's block
// before it goes back (through KVObjectReceiver, so openers that make it by its class name reach it too). The
// records leave with the page.
class QuickConfirmBankListViewController : public CommonViewController, public KVObjectReceiver {
public:
    static constexpr const char* kClassName = "QuickConfirmBankListViewController";
    static constexpr const char* kTitle = "选择验证银行卡";
    static constexpr const char* kHeader = "以下银行卡为您普路摩账户绑定银行卡";
    static constexpr const char* kPageName = "账户-修改绑定手机-选择验证银行卡";
    static constexpr const char* kCellIdentifier = "KVTransferBankInfoCellIdentifier";
    static std::shared_ptr<QuickConfirmBankListViewController> create();
    static void registerClass();

    const platform::Value& cards() const { return cards_; }
    // The card number's last four characters, or all of a shorter one.
    static std::string tailNumber(const platform::Value& card);

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 65;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 30; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    QuickConfirmBankListViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    platform::Value cards_ = platform::Value::array();
};
