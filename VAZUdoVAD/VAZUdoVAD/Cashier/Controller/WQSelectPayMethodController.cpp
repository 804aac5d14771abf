#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSelectPayMethodController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQInstallmentController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPaySettingViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMInstalmentResutl.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQAddBankCardCell.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPayMethodCell.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAddBankCardController.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace platform;

std::shared_ptr<WQSelectPayMethodController> WQSelectPayMethodController::create()
{
    return std::shared_ptr<WQSelectPayMethodController>(new WQSelectPayMethodController());
}

std::shared_ptr<WQSelectPayMethodController> WQSelectPayMethodController::self()
{
    return std::static_pointer_cast<WQSelectPayMethodController>(sharedController());
}

WQSelectPayMethodController::WQSelectPayMethodController()
    : WQPayMethodListPage(WQCashierFlow::payment(), "WQSelectPayMethodController_back")
{
}

void WQSelectPayMethodController::registerCells(ui::TableView& table)
{
    table.registerCellFactory(WQPayMethodCell::kReuseIdentifier, [] { return WQPayMethodCell::create(); });
    table.registerCellFactory(
        WQAddBankCardCell::kReuseIdentifier, [] { return WQAddBankCardCell::create(); });
}

void WQSelectPayMethodController::addHeaderButtons(ui::View& header)
{
    std::weak_ptr<WQSelectPayMethodController> weak = self();
    paySettingButton_ = rightBtnWithTitle("支付设置", [weak] {
        if (auto page = weak.lock())
            page->paySettingAction();
    });
    header.addSubview(paySettingButton_);
}

std::shared_ptr<ui::ViewController> WQSelectPayMethodController::makeAddCardPage()
{
    return WQAddBankCardController::create();
}

void WQSelectPayMethodController::viewDidLayoutSubviews()
{
    WQBaseViewController::viewDidLayoutSubviews();
    if (!tableView_)
        return;
    const double top = navLine_->frame().origin.y + navLine_->frame().size.height;
    tableView_->setFrame(gfx::Rect(0, top, view()->bounds().size.width, view()->bounds().size.height - top));
}

void WQSelectPayMethodController::viewDidDisappear(bool animated)
{
    WQBaseViewController::viewDidDisappear(animated);
    WQStaticalTool::endLogPage(kPageName);
}

std::shared_ptr<ui::TableViewCell> WQSelectPayMethodController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath)
{
    const auto& mode = payMehtodItems_.at(static_cast<std::size_t>(indexPath.row));
    if (!mode) {
        auto cell = std::static_pointer_cast<WQAddBankCardCell>(
            table.dequeueReusableCellWithIdentifier(WQAddBankCardCell::kReuseIdentifier));
        if (!cell)
            cell = WQAddBankCardCell::create();
        cell->createContent();
        return cell;
    }
    auto cell = std::static_pointer_cast<WQPayMethodCell>(
        table.dequeueReusableCellWithIdentifier(WQPayMethodCell::kReuseIdentifier));
    if (!cell)
        cell = WQPayMethodCell::create();
    cell->setInfoModel(mode);
    if (mode->isChecked())
        selectIndex_ = indexPath.row;
    if (hasGotoInstallVc_)
        cell->redDotView()->setHidden(true);
    return cell;
}

std::optional<double> WQSelectPayMethodController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    const auto& mode = payMehtodItems_.at(static_cast<std::size_t>(indexPath.row));
    if (!mode)
        return 60.0;
    return WQPayMethodCell::isHiddenDiscountViewWithInfoModel(*mode) ? 60.0 : 80.0;
}

void WQSelectPayMethodController::didSelectRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath)
{
    const long row = indexPath.row;
    const auto& mode = payMehtodItems_.at(static_cast<std::size_t>(row));
    if (!mode) {
        addNewBankCard();
        return;
    }
    if (mode->isInstallMentPay()) {
        installmentActionWithSelectIndex(row);
        return;
    }
    auto& center = WQDataCenter::sharedInstance();
    if (isFirstIn_ || row != selectIndex_) {
        if (row != selectIndex_)
            table.deselectRowAtIndexPath(ui::IndexPath(selectIndex_, 0), true);
        center.unSetCheckedIndex(selectIndex_);
        selectIndex_ = row;
        reportSelection(row);
        center.setSelectIndex(row);
    }
    popToCashier();
}

void WQSelectPayMethodController::popToCashier()
{
    if (auto navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
}

std::shared_ptr<ui::View> WQSelectPayMethodController::hudView()
{
    if (auto navigation = navigationController())
        return navigation->view();
    return view();
}

void WQSelectPayMethodController::installmentActionWithSelectIndex(long row)
{
    tableView_->deselectRowAtIndexPath(ui::IndexPath(row, 0), true);
    const auto& mode = payMehtodItems_.at(static_cast<std::size_t>(row));
    const auto offer = installmentController_ ? installmentController_->instalmentResutl() : nullptr;
    if (offer && offer->instalmentInfos() && !offer->instalmentInfos()->empty()) {
        redrawCheckWithIndex(row);
        showInstallmentView();
        return;
    }
    if (!mode->canInstallment()) {
        redrawCheckWithIndex(row);
        if (installmentController_ && installmentController_->comfirmHandler())
            installmentController_->comfirmHandler()(1, row);
        popToCashier();
        return;
    }
    auto& center = WQDataCenter::sharedInstance();
    Value merchantOrderIds = Value::array();
    for (const auto& id : center.orderInfo_merchantOrderIds())
        merchantOrderIds.append(id);
    const Value parameters = Value::dictionary(
        { { "payOrderId", center.orderInfo_payOrderId() }, { "merchantOrderIds", merchantOrderIds } });
    auto hud = hudView();
    WQPayCommon::showLoadingViewOn(hud);
    std::weak_ptr<WQSelectPayMethodController> weak = self();
    WQNetWorkClient::fetchInstallmentInfoWithParameters(
        parameters,
        [weak, row](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            auto hudOn = page->hudView();
            WQPayCommon::dismissHuDForView(hudOn);
            auto offer = std::make_shared<WQMInstalmentResutl>(reply);
            const auto& chosen = page->payMehtodItems_.at(static_cast<std::size_t>(row));
            if (!offer->canInstalment()) {
                WQPayCommon::presentSheet(std::string(kCreditRefusedMessage), hudOn);
                page->rollBackCheckWithIndex(row);
                return;
            }
            offer->setDefaultInstalments(chosen ? chosen->installments() : std::nullopt);
            if (page->installmentController_)
                page->installmentController_->setInstalmentResutl(offer);
            page->redrawCheckWithIndex(row);
            page->showInstallmentView();
        },
        [weak, row](const std::string&, const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            auto hudOn = page->hudView();
            WQPayCommon::dismissHuDForView(hudOn);
            WQPayCommon::presentSheet(message, hudOn);
            page->rollBackCheckWithIndex(row);
        });
}

void WQSelectPayMethodController::redrawCheckWithIndex(long row)
{
    auto& center = WQDataCenter::sharedInstance();
    tableView_->deselectRowAtIndexPath(ui::IndexPath(selectIndex_, 0), true);
    center.unSetCheckedIndex(selectIndex_);
    selectIndex_ = row;
    center.setSelectIndex(row);
    tableView_->selectRowAtIndexPath(ui::IndexPath(row, 0), true, ui::TableViewScrollPosition::None);
}

void WQSelectPayMethodController::rollBackCheckWithIndex(long row)
{
    tableView_->deselectRowAtIndexPath(ui::IndexPath(row, 0), true);
    tableView_->selectRowAtIndexPath(ui::IndexPath(selectIndex_, 0), true, ui::TableViewScrollPosition::None);
}

void WQSelectPayMethodController::showInstallmentView()
{
    hasGotoInstallVc_ = true;
    if (auto cell = std::dynamic_pointer_cast<WQPayMethodCell>(
            tableView_->cellForRowAtIndexPath(ui::IndexPath(selectIndex_, 0))))
        cell->redDotView()->setHidden(true);
    if (!installmentController_)
        return;
    installmentController_->setIsFirstIn(isFirstIn_);
    if (auto navigation = navigationController())
        navigation->pushViewController(installmentController_, true);
}

void WQSelectPayMethodController::backToCashierDeskView()
{
    reportSelection(selectIndex_);
    if (isFirstIn_) {
        cancelFromFirstScreen();
        return;
    }
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void WQSelectPayMethodController::paySettingAction()
{
    if (auto caller = WQDataCenter::sharedInstance().delegateController())
        caller->presentViewController(
            WQBaseNavgationController::create(WQPaySettingViewController::create()), true);
    WQStaticalTool::endLogPage(kPageName);
}
