#pragma once

#include "KVCommonLibs/KVBase/Controller/KVCustomRefreshTableViewController.h"
#include "Src/Transfer/Model/KVTransferBalanceInfoService.h"

#include <functional>
#include <memory>
#include <vector>

class KVTansferAccountDTO;
class PLMMobilQueryNumPriceInfoDTO;

// "历史联系人": the wallet accounts the user transferred to before, from the contact query, asked when the
// page loads and on each pull. A tap writes the contact into the shared account form (account name,
// name, member number; the rest of the form stays), runs the opener's block and pops. The bar's
// "通讯录" opens the address-book picker after a one-time consent; its pick goes to the opener's
// address-book block, so it always reaches the form that opened this page.
class KVTransferHistoryContactViewController : public KVCustomRefreshTableViewController,
                                               public KVTransferBalanceInfoServiceDelegate {
public:
    static constexpr const char* kClassName = "KVTransferHistoryContactViewController";
    static constexpr const char* kConsent = "此操作将启用本地通讯录功能,请问您是否确认操作";
    static constexpr long kTagAddressBook = 100;
    using ContactPicked = std::function<void(const PLMMobilQueryNumPriceInfoDTO& contact)>;
    static std::shared_ptr<KVTransferHistoryContactViewController> create();
    static void registerClass();

    void receiveObject(std::function<void()> block) { block_ = std::move(block); }
    // Where an address-book pick made from this page goes.
    void receiveAddressBookContact(ContactPicked block) { addressBookBlock_ = std::move(block); }
    const std::vector<std::shared_ptr<KVTansferAccountDTO>>& contacts() const { return historyAccountArr_; }
    void pickContact(long index);
    void getHistoryContanct();
    void goToContactView();
    void refreshData() override;

    void transferBalanceInfoWithResult(bool result,
        const std::optional<std::vector<std::shared_ptr<KVTansferAccountDTO>>>& contactArr,
        const std::optional<std::string>& errorCode) override;
    void alertViewDidDismissWithButtonIndex(BBAlertView& alertView, long buttonIndex) override;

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

protected:
    KVTransferHistoryContactViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<KVTransferHistoryContactViewController> self();
    void showContacts();

    std::vector<std::shared_ptr<KVTansferAccountDTO>> historyAccountArr_;
    std::function<void()> block_;
    ContactPicked addressBookBlock_;
    std::shared_ptr<platform::ui::View> emptyNote_;
    KVTransferBalanceInfoService balanceInfoService_;
};
