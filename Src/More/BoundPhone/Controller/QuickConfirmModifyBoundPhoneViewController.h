#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>

// "修改绑定手机": whether the current phone still receives messages. Usable: its SMS check. Not
// usable (offered unless the server's "ModifyTel" switch is closed): the identity check by one of the
// account's quick-pay cards, or the offer to add one when there is none. The card pages return here.
// Main thread.
class QuickConfirmModifyBoundPhoneViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "QuickConfirmModifyBoundPhoneViewController";
    static std::shared_ptr<QuickConfirmModifyBoundPhoneViewController> create();

    void queryQuickBankCardListRequest();
    void backNavItemTapped() override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 44;
    }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    QuickConfirmModifyBoundPhoneViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<QuickConfirmModifyBoundPhoneViewController> self();
};
