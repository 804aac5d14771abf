#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/TableView.h"

#include <functional>
#include <memory>
#include <vector>

class WQCashierFlow;
class WQMPayModeStamp;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The pay-method list ("选择支付方式") both half-screen cashiers push inside their popup: the order's pay
// modes with one new-card row after the leading usable ones, the refused modes not selectable. Over
// the cashier (isFirstIn NO) the back arrow returns; opened first (YES) the close button ends the order
// as cancelled once the popup has gone. The new-card row closes the cashier and opens the cashier's
// card adding, telling the cashier 444444 first in first-screen mode. A list gives its cells, what a
// row does, its card-adding page, its statistics page and the extra header buttons it has.
class WQPayMethodListPage : public WQBaseViewController,
                            public platform::ui::TableViewDataSource,
                            public platform::ui::TableViewDelegate {
public:
    using SelectionHandler = std::function<void(long index)>;
    static constexpr long kNewCardIndex = 444444;

    bool isFirstIn() const { return isFirstIn_; }
    void setIsFirstIn(bool first) { isFirstIn_ = first; }
    const SelectionHandler& selectionPayMethodHandler() const { return selectionPayMethodHandler_; }
    void setSelectionPayMethodHandler(SelectionHandler handler)
    {
        selectionPayMethodHandler_ = std::move(handler);
    }
    // The rows: the pay modes and one null for the new-card row.
    const std::vector<std::shared_ptr<WQMPayModeStamp>>& payMehtodItems() const { return payMehtodItems_; }
    // The row of the checked pay mode.
    long selectIndex() const { return selectIndex_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

    void loadData();
    // Where the new-card row goes among modes of these usabilities.
    static std::size_t newCardRowFor(const std::vector<bool>& usable);
    void addNewBankCard();
    virtual void backToCashierDeskView() = 0;

    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::optional<platform::ui::IndexPath> willSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    WQPayMethodListPage(const WQCashierFlow& flow, const char* backButtonId)
        : flow_(flow)
        , backButtonId_(backButtonId)
    {
    }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    virtual const char* statisticsPageName() const = 0;
    virtual void registerCells(platform::ui::TableView& tableView) = 0;
    // Buttons of the header between the title and the line.
    virtual void addHeaderButtons(platform::ui::View&) { }
    virtual std::shared_ptr<platform::ui::ViewController> makeAddCardPage() = 0;
    // Whether the rows are read again each time the list shows.
    virtual bool reloadsOnAppear() const { return false; }

    // Tells the cashier, through the handler the cashier set.
    void reportSelection(long index);
    // The first screen's close: the popup goes, then the order ends as cancelled.
    void cancelFromFirstScreen();

    bool isFirstIn_ = false;
    long selectIndex_ = 0;
    std::vector<std::shared_ptr<WQMPayModeStamp>> payMehtodItems_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::Button> closeCashierDeskButton_;
    std::shared_ptr<platform::ui::Label> navTitleLable_;
    std::shared_ptr<platform::ui::View> navLine_;

private:
    const WQCashierFlow& flow_;
    const char* backButtonId_;
    SelectionHandler selectionPayMethodHandler_;
};
