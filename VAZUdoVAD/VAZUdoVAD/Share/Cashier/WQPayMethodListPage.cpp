/*
 * Turns the order's pay modes into table rows and handles the ways out of the list. loadData fills
 * the rows on load, and again on each appearance if the subclass asks for it; viewWillAppear then
 * finds the checked row and reloads the table, in that order, so the cells are drawn from current
 * rows and selection. Row numbers include the null new-card row, so they can differ from positions
 * in the model. Leaving goes through the selection handler, the destroy notification or the
 * popup's dismissal.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQPayMethodListPage.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

using namespace platform;

// Counts the usable modes before the first refused one: {true, true, false, true} gives 2, {false,
// true} gives 0, and a list with no refused mode gives its size, which puts the row last.
std::size_t WQPayMethodListPage::newCardRowFor(const std::vector<bool>& usable)
{
    std::size_t run = 0;
    while (run < usable.size() && usable[run])
        ++run;
    return run;
}

void WQPayMethodListPage::loadData()
{
    payMehtodItems_.clear();
    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    std::vector<bool> usable;
    if (model)
        for (const auto& mode : model->payModeStamp()) {
            payMehtodItems_.push_back(mode);
            usable.push_back(mode && mode->isUsable());
        }
    // Without a model both lists are empty and the new-card row goes in at 0, so there is at least
    // one row after loading. The index never exceeds the size, since both vectors have one entry
    // per mode.
    payMehtodItems_.insert(payMehtodItems_.begin() + static_cast<long>(newCardRowFor(usable)), nullptr);
}

void WQPayMethodListPage::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    loadData();
    view()->setBackgroundColor(gfx::Color::clearColor());
    contentView_ = ui::View::create(
        gfx::Rect(0, 0, view()->bounds().size.width, WQMainScreenManager::sharedInstance().presentHeight()));
    contentView_->setBackgroundColor(gfx::Color::whiteColor());
    std::weak_ptr<WQPayMethodListPage> weak
        = std::static_pointer_cast<WQPayMethodListPage>(sharedController());
    closeCashierDeskButton_ = leftBtnWithImageName(isFirstIn_ ? "wq2_cashierclose" : "wq2_navback", [weak] {
        if (auto page = weak.lock())
            page->backToCashierDeskView();
    });
    closeCashierDeskButton_->setAccessibilityIdentifier(backButtonId_);
    navTitleLable_ = navigationLabelWithTitle("选择支付方式");
    navLine_ = navLineView();
    tableView_ = ui::TableView::create(gfx::Rect(), ui::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(gfx::Color::clearColor());
    tableView_->setRowHeight(60);
    registerCells(*tableView_);
    auto self = std::static_pointer_cast<WQPayMethodListPage>(sharedController());
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    contentView_->addSubview(closeCashierDeskButton_);
    contentView_->addSubview(navTitleLable_);
    addHeaderButtons(*contentView_);
    contentView_->addSubview(navLine_);
    contentView_->addSubview(tableView_);
    view()->addSubview(contentView_);
}

void WQPayMethodListPage::viewWillAppear(bool animated)
{
    WQBaseViewController::viewWillAppear(animated);
    hideWQKeyboard();
    WQStaticalTool::beginLogPage(statisticsPageName());
    if (reloadsOnAppear())
        loadData();
    for (std::size_t i = 0; i < payMehtodItems_.size(); ++i)
        if (payMehtodItems_[i] && payMehtodItems_[i]->isChecked()) {
            // With modes usable, usable, refused and usable, the last sits in row 4 because of the
            // new-card row at 2. If none is checked, the index stays as it was.
            selectIndex_ = static_cast<long>(i);
            break;
        }
    closeCashierDeskButton_->setImage(
        kvmpImageForName(isFirstIn_ ? "wq2_cashierclose" : "wq2_navback"), ui::ControlStateNormal);
    tableView_->reloadData();
}

long WQPayMethodListPage::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(payMehtodItems_.size());
}

std::optional<ui::IndexPath> WQPayMethodListPage::willSelectRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    const auto& mode = payMehtodItems_.at(static_cast<std::size_t>(indexPath.row));
    // The null new-card row passes this test and stays selectable.
    if (mode && !mode->isUsable())
        return std::nullopt;
    return indexPath;
}

void WQPayMethodListPage::reportSelection(long index)
{
    if (selectionPayMethodHandler_) {
        // A copy is called, so the handler may be replaced or the list closed while it runs.
        auto handler = selectionPayMethodHandler_;
        handler(index);
    }
}

void WQPayMethodListPage::addNewBankCard()
{
    // Reported before the notification, which closes a listening half-screen cashier.
    if (isFirstIn_)
        reportSelection(kNewCardIndex);
    NotificationCenter::defaultCenter().post(WQPayCommon::kDestoryCashierDeskNotification);
    if (auto caller = WQDataCenter::sharedInstance().delegateController())
        caller->presentViewController(WQBaseNavgationController::create(makeAddCardPage()), true);
    WQStaticalTool::endLogPage(statisticsPageName());
}

void WQPayMethodListPage::cancelFromFirstScreen()
{
    // The completion can run after this page is gone, so it captures the flow, which outlives the
    // page, and not this.
    const WQCashierFlow* flow = &flow_;
    auto caller = WQDataCenter::sharedInstance().delegateController();
    if (!caller) {
        flow->didCanceSDKPayment();
        return;
    }
    dismissPopupViewControllerWithanimationType(
        *caller, WQCashierFlow::kPopupAnimation, [flow] { flow->didCanceSDKPayment(); });
}
