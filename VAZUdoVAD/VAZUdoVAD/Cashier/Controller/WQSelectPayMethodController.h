#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQPayMethodListPage.h"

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
class WQSelectPayMethodController : public WQPayMethodListPage {
public:
    static constexpr const char* kPageName = "sdk2.0-支付-选择支付方式";
    static constexpr const char* kCreditRefusedMessage = "青禾可用额度不足,请切换支付方式.";

    static std::shared_ptr<WQSelectPayMethodController> create();

    bool hasGotoInstallVc() const { return hasGotoInstallVc_; }
    const std::shared_ptr<WQInstallmentController>& installmentController() const
    {
        return installmentController_;
    }
    void setInstallmentController(std::shared_ptr<WQInstallmentController> page)
    {
        installmentController_ = std::move(page);
    }
    void backToCashierDeskView() override;
    void paySettingAction();
    void installmentActionWithSelectIndex(long row);
    void showInstallmentView();
    void redrawCheckWithIndex(long row);
    void rollBackCheckWithIndex(long row);

    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    WQSelectPayMethodController();
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    const char* statisticsPageName() const override { return kPageName; }
    void registerCells(platform::ui::TableView& tableView) override;
    void addHeaderButtons(platform::ui::View& header) override;
    std::shared_ptr<platform::ui::ViewController> makeAddCardPage() override;

private:
    std::shared_ptr<WQSelectPayMethodController> self();
    void popToCashier();
    std::shared_ptr<platform::ui::View> hudView();

    bool hasGotoInstallVc_ = false;
    std::shared_ptr<WQInstallmentController> installmentController_;
    std::shared_ptr<platform::ui::Button> paySettingButton_;
};
