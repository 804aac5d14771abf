#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQPayMethodListPage.h"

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
class WQTransSelectPayMethodController : public WQPayMethodListPage {
public:
    static constexpr long kNewCardCode = kNewCardIndex;
    static constexpr const char* kPageName = "sdk2.0-转账-选择支付方式";

    static std::shared_ptr<WQTransSelectPayMethodController> create();
    ~WQTransSelectPayMethodController() override;

    // The pay-mode index a row shows, given the new-card row (-1 for the new-card row itself).
    static long payModeIndexForRow(long row, long newCardRow);

    void selectRow(long row);
    void backToCashierDeskView() override;
    // Kept for the password page: back to the cashier, or the first screen's cancel.
    void backAction() { backToCashierDeskView(); }

    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    WQTransSelectPayMethodController();
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    const char* statisticsPageName() const override { return kPageName; }
    void registerCells(platform::ui::TableView& tableView) override;
    std::shared_ptr<platform::ui::ViewController> makeAddCardPage() override;
    // The transfer list reads the order's pay modes again each time it shows.
    bool reloadsOnAppear() const override { return true; }

private:
    long newCardRow() const;
};
