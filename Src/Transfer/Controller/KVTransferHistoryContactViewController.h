#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Transfer/Model/KVTransferAccountInfoService.h"

#include <functional>
#include <memory>
#include <vector>

// "历史联系人": the recent payees of transfers to wallet accounts. A tap writes the contact into the
// shared account form (account name, name, member number), runs the opener's block and pops. The
// list is what the opener or the recent-payees service hands in; without one it shows a note.
class KVTransferHistoryContactViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "KVTransferHistoryContactViewController";
    static std::shared_ptr<KVTransferHistoryContactViewController> create();
    static void registerClass();

    void receiveObject(std::function<void()> block) { block_ = std::move(block); }
    void setContacts(std::vector<std::shared_ptr<KVTansferAccountDTO>> contacts);
    const std::vector<std::shared_ptr<KVTansferAccountDTO>>& contacts() const { return contacts_; }
    void pickContact(long index);

protected:
    KVTransferHistoryContactViewController();
    void viewDidLoad() override;
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::vector<std::shared_ptr<KVTansferAccountDTO>> contacts_;
    std::function<void()> block_;
    std::shared_ptr<platform::ui::View> emptyNote_;
};
