#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQInstallmentController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMInstalmentInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMInstalmentResutl.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQInstallmentCell.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace platform;

std::shared_ptr<WQInstallmentController> WQInstallmentController::create()
{
    return std::shared_ptr<WQInstallmentController>(new WQInstallmentController());
}

std::shared_ptr<WQInstallmentController> WQInstallmentController::self()
{
    return std::static_pointer_cast<WQInstallmentController>(sharedController());
}

void WQInstallmentController::setInstalmentResutl(std::shared_ptr<WQMInstalmentResutl> offer)
{
    if (offer == instalmentResutl_)
        return;
    instalmentResutl_ = std::move(offer);
    instalmentInfos_.clear();
    if (instalmentResutl_ && instalmentResutl_->instalmentInfos())
        instalmentInfos_ = *instalmentResutl_->instalmentInfos();
}

void WQInstallmentController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    selectIndex_ = -1;
    view()->setBackgroundColor(gfx::Color::clearColor());
    contentView_ = ui::View::create(
        gfx::Rect(0, 0, view()->bounds().size.width, WQMainScreenManager::sharedInstance().presentHeight()));
    contentView_->setBackgroundColor(gfx::Color::whiteColor());
    contentView_->setUserInteractionEnabled(true);
    std::weak_ptr<WQInstallmentController> weak = self();
    backButton_ = leftBtnWithImageName("wq2_navback", [weak] {
        auto page = weak.lock();
        if (page && page->navigationController())
            page->navigationController()->popViewControllerAnimated(true);
    });
    backButton_->setAccessibilityIdentifier("WQInstallmentController_back");
    navTitleLable_ = navigationLabelWithTitle("分期选项");
    navLine_ = navLineView();
    tableView_ = ui::TableView::create(gfx::Rect(), ui::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(gfx::Color::clearColor());
    tableView_->registerCellFactory(
        WQInstallmentCell::kReuseIdentifier, [] { return WQInstallmentCell::create(); });
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self()));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self()));
    for (const auto& v : std::initializer_list<std::shared_ptr<ui::View>> {
             backButton_, navTitleLable_, navLine_, tableView_ })
        contentView_->addSubview(v);
    view()->addSubview(contentView_);
}

void WQInstallmentController::viewDidLayoutSubviews()
{
    WQBaseViewController::viewDidLayoutSubviews();
    if (!tableView_)
        return;
    const double top = navLine_->frame().origin.y + navLine_->frame().size.height;
    tableView_->setFrame(gfx::Rect(0, top, view()->bounds().size.width, view()->bounds().size.height - top));
}

void WQInstallmentController::viewWillAppear(bool animated)
{
    WQBaseViewController::viewWillAppear(animated);
    WQStaticalTool::beginLogPage(kPageName);
    installPayModeStamp_ = WQDataCenter::sharedInstance().searchInstallPayModeStamp();
    if (selectIndex_ < 0)
        selectIndex_ = instalmentResutl_ ? instalmentResutl_->defaultSelectIndex() : 0;
    tableView_->reloadData();
}

void WQInstallmentController::viewDidDisappear(bool animated)
{
    WQBaseViewController::viewDidDisappear(animated);
    WQStaticalTool::endLogPage(kPageName);
}

long WQInstallmentController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(instalmentInfos_.size());
}

std::shared_ptr<ui::TableViewCell> WQInstallmentController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<WQInstallmentCell>(
        table.dequeueReusableCellWithIdentifier(WQInstallmentCell::kReuseIdentifier));
    if (!cell)
        cell = WQInstallmentCell::create();
    cell->setRowSelected(indexPath.row == selectIndex_);
    cell->setInfoModel(instalmentInfos_.at(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

std::optional<double> WQInstallmentController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    return WQInstallmentCell::heightFor(*instalmentInfos_.at(static_cast<std::size_t>(indexPath.row)));
}

void WQInstallmentController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    confirmRow(indexPath.row);
}

void WQInstallmentController::confirmRow(long row)
{
    if (row < 0 || row >= static_cast<long>(instalmentInfos_.size()))
        return;
    selectIndex_ = row;
    const auto& info = instalmentInfos_[static_cast<std::size_t>(row)];
    // Without a credit pay mode there is nothing to confirm the row for: only go back.
    long index = kNotFound;
    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    if (installPayModeStamp_ && model) {
        installPayModeStamp_->setFinalPayAmount(info->finalPayAmount());
        installPayModeStamp_->setPromotion(info->promotion());
        const auto& modes = model->payModeStamp();
        for (std::size_t i = 0; i < modes.size(); ++i)
            if (modes[i] == installPayModeStamp_)
                index = static_cast<long>(i);
    }
    if (index != kNotFound && comfirmHandler_)
        comfirmHandler_(info->instalments(), index);
    if (auto navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
}
