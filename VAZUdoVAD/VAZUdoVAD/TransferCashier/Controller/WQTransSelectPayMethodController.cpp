#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransSelectPayMethodController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/View/WQTransAddBankCardCell.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/View/WQTransMethodCell.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

#include <algorithm>

using namespace platform;

std::shared_ptr<WQTransSelectPayMethodController> WQTransSelectPayMethodController::create()
{
    return std::shared_ptr<WQTransSelectPayMethodController>(new WQTransSelectPayMethodController());
}

WQTransSelectPayMethodController::WQTransSelectPayMethodController()
    : WQPayMethodListPage(WQCashierFlow::transfer(), "WQTransSelectPayMethod.back")
{
}

WQTransSelectPayMethodController::~WQTransSelectPayMethodController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

long WQTransSelectPayMethodController::payModeIndexForRow(long row, long newCardRow)
{
    if (row == newCardRow)
        return -1;
    return row > newCardRow ? row - 1 : row;
}

long WQTransSelectPayMethodController::newCardRow() const
{
    for (std::size_t i = 0; i < payMehtodItems_.size(); ++i)
        if (!payMehtodItems_[i])
            return static_cast<long>(i);
    return static_cast<long>(payMehtodItems_.size());
}

void WQTransSelectPayMethodController::viewDidLoad()
{
    WQPayMethodListPage::viewDidLoad();
    tableView_->endEditing(true);
}

void WQTransSelectPayMethodController::registerCells(ui::TableView& table)
{
    table.registerCellFactory(
        WQTransMethodCell::kReuseIdentifier, [] { return WQTransMethodCell::create(); });
    table.registerCellFactory(
        WQTransAddBankCardCell::kReuseIdentifier, [] { return WQTransAddBankCardCell::create(); });
}

std::shared_ptr<ui::ViewController> WQTransSelectPayMethodController::makeAddCardPage()
{
    return WQTransAddBankCardController::create();
}

void WQTransSelectPayMethodController::viewDidLayoutSubviews()
{
    WQBaseViewController::viewDidLayoutSubviews();
    if (tableView_)
        tableView_->setFrame(
            gfx::Rect(0, 50, view()->bounds().size.width, view()->bounds().size.height - 50));
}

void WQTransSelectPayMethodController::viewWillDisappear(bool animated)
{
    WQBaseViewController::viewWillDisappear(animated);
    WQStaticalTool::endLogPage(kPageName);
}

std::shared_ptr<ui::TableViewCell> WQTransSelectPayMethodController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath)
{
    const auto& mode = payMehtodItems_.at(static_cast<std::size_t>(indexPath.row));
    if (!mode) {
        auto cell = table.dequeueReusableCellWithIdentifier(WQTransAddBankCardCell::kReuseIdentifier);
        return cell ? cell : WQTransAddBankCardCell::create();
    }
    auto cell = std::dynamic_pointer_cast<WQTransMethodCell>(
        table.dequeueReusableCellWithIdentifier(WQTransMethodCell::kReuseIdentifier));
    if (!cell)
        cell = WQTransMethodCell::create();
    cell->setSelected(false);
    cell->setInfoModel(mode);
    if (mode->isChecked()) {
        selectIndex_ = indexPath.row;
        cell->setSelected(true);
    }
    return cell;
}

void WQTransSelectPayMethodController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    selectRow(indexPath.row);
}

void WQTransSelectPayMethodController::selectRow(long row)
{
    if (row < 0 || row >= static_cast<long>(payMehtodItems_.size()))
        return;
    const auto& mode = payMehtodItems_[static_cast<std::size_t>(row)];
    if (!mode) {
        addNewBankCard();
        return;
    }
    if (!mode->isUsable())
        return;
    auto& dataCenter = WQDataCenter::sharedInstance();
    const long marker = newCardRow();
    const long index = payModeIndexForRow(row, marker);
    if (isFirstIn_ || row != selectIndex_) {
        if (tableView_)
            tableView_->deselectRowAtIndexPath(ui::IndexPath(selectIndex_, 0), true);
        if (const long previous = payModeIndexForRow(selectIndex_, marker); previous >= 0)
            dataCenter.unSetCheckedIndex(previous);
        selectIndex_ = row;
        dataCenter.setSelectIndex(index);
    }
    if (selectionPayMethodHandler()) {
        reportSelection(index);
        isFirstIn_ = false;
        if (auto nav = navigationController())
            nav->popToRootViewControllerAnimated(true);
    }
}

void WQTransSelectPayMethodController::backToCashierDeskView()
{
    // Before any mode is checked the first pay mode stands, whichever row it is on.
    reportSelection(std::max(0L, payModeIndexForRow(selectIndex_, newCardRow())));
    if (isFirstIn_) {
        cancelFromFirstScreen();
        return;
    }
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}
