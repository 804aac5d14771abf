#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>

class KVTransferOverInfoDTO;

// "转账进度": after a paid transfer to a bank card, one panel with the order's time and the back end's
// arrival notice, asked once when the page loads, and a button that ends the flow: back to the
// transfer home when it is in the stack (which then reloads), else to the root. No back button.
class KVTransferToBankDetailViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "KVTransferToBankDetailViewController";
    static std::shared_ptr<KVTransferToBankDetailViewController> create();
    static void registerClass();

    const std::shared_ptr<KVTransferOverInfoDTO>& overInfoDTO() const { return overInfoDTO_; }
    void setOverInfoDTO(std::shared_ptr<KVTransferOverInfoDTO> record) { overInfoDTO_ = std::move(record); }
    const std::shared_ptr<platform::ui::TableView>& myTableView() const { return myTableView_; }

    void getOrderPayType();
    void payFinish();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 300.0;
    }

protected:
    KVTransferToBankDetailViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<KVTransferOverInfoDTO> overInfoDTO_;
    std::shared_ptr<platform::ui::TableView> myTableView_;
};
