#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Transfer/Model/KVTransferBankListService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// "选择银行": the banks a transfer to a card can go to, by letter with the popular ones first, asked
// again each time the page will appear. A tap writes the bank into the shared card transfer form, runs
// the opener's block and pops; a failed list keeps what was shown and says why.
class KVTransferBankListViewController : public CommonViewController,
                                         public KVTransferBankListServiceDelegate {
public:
    static constexpr const char* kClassName = "KVTransferBankListViewController";
    static std::shared_ptr<KVTransferBankListViewController> create();
    static void registerClass();

    void receiveObject(std::function<void()> block) { block_ = std::move(block); }
    const KVTransferBankGroups& bankGroups() const { return bankGroups_; }
    void pickBank(long section, long row);

    void getBankListCompletionWithRequest(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<KVTransferBankGroups>& bankListArr) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeaderInSection(platform::ui::TableView&, long section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(platform::ui::TableView&) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 40;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 22; }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVTransferBankListViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    KVTransferBankListService& bankListService();

    std::unique_ptr<KVTransferBankListService> bankListService_;
    KVTransferBankGroups bankGroups_;
    std::function<void()> block_;
};
