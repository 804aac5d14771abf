#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransSelectPayMethodController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"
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

WQTransSelectPayMethodController::~WQTransSelectPayMethodController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

std::size_t WQTransSelectPayMethodController::newCardRowFor(const std::vector<bool>& usable)
{
    std::size_t run = 0;
    while (run < usable.size() && usable[run])
        ++run;
    return run;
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

void WQTransSelectPayMethodController::loadData()
{
    payMehtodItems_.clear();
    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    std::vector<bool> usable;
    if (model)
        for (const auto& mode : model->payModeStamp()) {
            payMehtodItems_.push_back(mode);
            usable.push_back(mode && mode->isUsable());
        }
    payMehtodItems_.insert(payMehtodItems_.begin() + static_cast<long>(newCardRowFor(usable)), nullptr);
}

void WQTransSelectPayMethodController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    loadData();
    view()->setBackgroundColor(gfx::Color::clearColor());
    contentView_ = ui::View::create(
        gfx::Rect(0, 0, view()->bounds().size.width, WQMainScreenManager::sharedInstance().presentHeight()));
    contentView_->setBackgroundColor(gfx::Color::whiteColor());
    std::weak_ptr<ui::ViewController> weak = sharedController();
    closeCashierDeskButton_ = leftBtnWithImageName(isFirstIn_ ? "wq2_cashierclose" : "wq2_navback", [weak] {
        if (auto page = std::static_pointer_cast<WQTransSelectPayMethodController>(weak.lock()))
            page->backToCashierDeskView();
    });
    closeCashierDeskButton_->setAccessibilityIdentifier("WQTransSelectPayMethod.back");
    tableView_ = ui::TableView::create(gfx::Rect(), ui::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(gfx::Color::clearColor());
    tableView_->setRowHeight(60);
    tableView_->registerCellFactory(
        WQTransMethodCell::kReuseIdentifier, [] { return WQTransMethodCell::create(); });
    tableView_->registerCellFactory(
        WQTransAddBankCardCell::kReuseIdentifier, [] { return WQTransAddBankCardCell::create(); });
    auto self = std::static_pointer_cast<WQTransSelectPayMethodController>(sharedController());
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    contentView_->addSubview(closeCashierDeskButton_);
    contentView_->addSubview(navigationLabelWithTitle("选择支付方式"));
    contentView_->addSubview(navLineView());
    contentView_->addSubview(tableView_);
    tableView_->endEditing(true);
    view()->addSubview(contentView_);
}

void WQTransSelectPayMethodController::viewDidLayoutSubviews()
{
    WQBaseViewController::viewDidLayoutSubviews();
    if (tableView_)
        tableView_->setFrame(
            gfx::Rect(0, 50, view()->bounds().size.width, view()->bounds().size.height - 50));
}

void WQTransSelectPayMethodController::viewWillAppear(bool animated)
{
    WQBaseViewController::viewWillAppear(animated);
    hideWQKeyboard();
    WQStaticalTool::beginLogPage(kPageName);
    loadData();
    for (std::size_t i = 0; i < payMehtodItems_.size(); ++i)
        if (payMehtodItems_[i] && payMehtodItems_[i]->isChecked()) {
            selectIndex_ = static_cast<long>(i);
            break;
        }
    closeCashierDeskButton_->setImage(
        kvmpImageForName(isFirstIn_ ? "wq2_cashierclose" : "wq2_navback"), ui::ControlStateNormal);
    tableView_->reloadData();
}

void WQTransSelectPayMethodController::viewWillDisappear(bool animated)
{
    WQBaseViewController::viewWillDisappear(animated);
    WQStaticalTool::endLogPage(kPageName);
}

long WQTransSelectPayMethodController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(payMehtodItems_.size());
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

std::optional<ui::IndexPath> WQTransSelectPayMethodController::willSelectRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    const auto& mode = payMehtodItems_.at(static_cast<std::size_t>(indexPath.row));
    if (mode && !mode->isUsable())
        return std::nullopt;
    return indexPath;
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
    if (selectionHandler_) {
        auto handler = selectionHandler_;
        handler(index);
        isFirstIn_ = false;
        if (auto nav = navigationController())
            nav->popToRootViewControllerAnimated(true);
    }
}

void WQTransSelectPayMethodController::addNewBankCard()
{
    if (isFirstIn_ && selectionHandler_) {
        auto handler = selectionHandler_;
        handler(kNewCardCode);
    }
    NotificationCenter::defaultCenter().post(WQPayCommon::kDestoryCashierDeskNotification);
    if (auto caller = WQDataCenter::sharedInstance().delegateController())
        caller->presentViewController(
            WQBaseNavgationController::create(WQTransAddBankCardController::create()), true);
    WQStaticalTool::endLogPage(kPageName);
}

void WQTransSelectPayMethodController::backToCashierDeskView()
{
    if (selectionHandler_) {
        auto handler = selectionHandler_;
        // Before any mode is checked the first pay mode stands, whichever row it is on.
        handler(std::max(0L, payModeIndexForRow(selectIndex_, newCardRow())));
    }
    if (isFirstIn_) {
        auto caller = WQDataCenter::sharedInstance().delegateController();
        if (!caller) {
            WQTransCommon::didCanceSDKPayment();
            return;
        }
        dismissPopupViewControllerWithanimationType(
            *caller, WQTransCommon::kPopupAnimation, [] { WQTransCommon::didCanceSDKPayment(); });
        return;
    }
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}
