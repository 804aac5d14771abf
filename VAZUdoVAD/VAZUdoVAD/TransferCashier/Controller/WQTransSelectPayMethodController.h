#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/TableView.h"

#include <functional>
#include <memory>
#include <vector>

class WQMPayModeStamp;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The transfer cashier's pay-method list ("选择支付方式") inside its popup: the order's pay modes
// (usable ones first) with the new-card row between the usable and the unusable ones. A picked mode
// becomes the order's checked one, is reported to the cashier and the list goes back to it; the new-card
// row closes the cashier and opens the card adding (444444 first in first-screen mode); closing reports
// the current pay mode and, as the first screen, ends the order as cancelled once the popup is gone.
// Rows and pay-mode indexes differ past the new-card row (a row there is its mode's index + 1): the
// order state and the cashier always hear pay-mode indexes.
class WQTransSelectPayMethodController : public WQBaseViewController,
                                         public platform::ui::TableViewDataSource,
                                         public platform::ui::TableViewDelegate {
public:
    static constexpr long kNewCardCode = 444444;
    static constexpr const char* kPageName = "sdk2.0-转账-选择支付方式";

    static std::shared_ptr<WQTransSelectPayMethodController> create();
    ~WQTransSelectPayMethodController() override;

    bool isFirstIn() const { return isFirstIn_; }
    void setIsFirstIn(bool first) { isFirstIn_ = first; }
    void setSelectionPayMethodHandler(std::function<void(long index)> handler)
    {
        selectionHandler_ = std::move(handler);
    }
    // The rows: the pay modes and one null for the new-card row.
    const std::vector<std::shared_ptr<WQMPayModeStamp>>& payMehtodItems() const { return payMehtodItems_; }
    // The row of the checked pay mode.
    long selectIndex() const { return selectIndex_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    // Where the new-card row goes among modes of these usabilities.
    static std::size_t newCardRowFor(const std::vector<bool>& usable);
    // The pay-mode index a row shows, given the new-card row (-1 for the new-card row itself).
    static long payModeIndexForRow(long row, long newCardRow);

    void loadData();
    void selectRow(long row);
    void addNewBankCard();
    void backToCashierDeskView();
    // Kept for the password page: back to the cashier, or the first screen's cancel.
    void backAction() { backToCashierDeskView(); }

    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::IndexPath> willSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    WQTransSelectPayMethodController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    bool isFirstIn_ = false;
    std::function<void(long)> selectionHandler_;
    long newCardRow() const;

    std::vector<std::shared_ptr<WQMPayModeStamp>> payMehtodItems_;
    long selectIndex_ = 0;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::Button> closeCashierDeskButton_;
    std::shared_ptr<platform::ui::TableView> tableView_;
};
