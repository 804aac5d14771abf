#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/TableView.h"

#include <functional>
#include <memory>
#include <vector>

class WQInstallmentController;
class WQMPayModeStamp;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// "选择支付方式" inside the half-screen cashier: the offered pay methods (usable ones, the new-card
// row, then the refused ones), the check on the chosen one, the consumer-credit method's instalment
// offer, the pay settings and a new card. Over the cashier (isFirstIn NO) its back arrow returns; opened
// first (YES) its close button cancels the payment once the popup has gone.
class WQSelectPayMethodController : public WQBaseViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate {
public:
    using SelectionHandler = std::function<void(long index)>;
    static constexpr const char* kPageName = "sdk2.0-支付-选择支付方式";
    static constexpr long kNewCardIndex = 444444;
    static constexpr const char* kCreditRefusedMessage = "青禾可用额度不足,请切换支付方式.";

    static std::shared_ptr<WQSelectPayMethodController> create();

    bool isFirstIn() const { return isFirstIn_; }
    void setIsFirstIn(bool first) { isFirstIn_ = first; }
    bool hasGotoInstallVc() const { return hasGotoInstallVc_; }
    const SelectionHandler& selectionPayMethodHandler() const { return selectionPayMethodHandler_; }
    void setSelectionPayMethodHandler(SelectionHandler handler)
    {
        selectionPayMethodHandler_ = std::move(handler);
    }
    const std::shared_ptr<WQInstallmentController>& installmentController() const
    {
        return installmentController_;
    }
    void setInstallmentController(std::shared_ptr<WQInstallmentController> page)
    {
        installmentController_ = std::move(page);
    }
    // The rows: pay modes and one null for the new-card row.
    const std::vector<std::shared_ptr<WQMPayModeStamp>>& payMehtodItems() const { return payMehtodItems_; }
    long selectIndex() const { return selectIndex_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

    void loadData();
    // Where the new-card row goes among modes of these usabilities.
    static std::size_t newCardRowFor(const std::vector<bool>& usable);
    void backToCashierDeskView();
    void addNewBankCard();
    void paySettingAction();
    void installmentActionWithSelectIndex(long row);
    void showInstallmentView();
    void redrawCheckWithIndex(long row);
    void rollBackCheckWithIndex(long row);

    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::IndexPath> willSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    WQSelectPayMethodController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<WQSelectPayMethodController> self();
    void popToCashier();
    std::shared_ptr<platform::ui::View> hudView();

    bool isFirstIn_ = false;
    bool hasGotoInstallVc_ = false;
    bool loaded_ = false;
    long selectIndex_ = 0;
    SelectionHandler selectionPayMethodHandler_;
    std::shared_ptr<WQInstallmentController> installmentController_;
    std::vector<std::shared_ptr<WQMPayModeStamp>> payMehtodItems_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::Button> closeCashierDeskButton_;
    std::shared_ptr<platform::ui::Label> navTitleLable_;
    std::shared_ptr<platform::ui::Button> paySettingButton_;
    std::shared_ptr<platform::ui::View> navLine_;
};
