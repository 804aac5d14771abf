#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVSelectPayMethodController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/View/QAVPayMethodCell.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <algorithm>

using namespace platform;

std::shared_ptr<QAVSelectPayMethodController> QAVSelectPayMethodController::create()
{
    return std::shared_ptr<QAVSelectPayMethodController>(new QAVSelectPayMethodController());
}

QAVSelectPayMethodController::~QAVSelectPayMethodController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<QAVSelectPayMethodController> QAVSelectPayMethodController::self()
{
    return std::static_pointer_cast<QAVSelectPayMethodController>(sharedController());
}

void QAVSelectPayMethodController::loadData()
{
    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    payMehtodItems_ = model ? model->payModeStamp() : std::vector<std::shared_ptr<WQMPayModeStamp>> {};
}

void QAVSelectPayMethodController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    loadData();
    view()->setFrame(gfx::Rect(0, 0, 300, 383));
    view()->setBackgroundColor(gfx::Color::clearColor());
    std::weak_ptr<QAVSelectPayMethodController> weak = self();

    navTitleLable_ = ui::Label::create(gfx::Rect(0, 0, 300, 50));
    navTitleLable_->setBackgroundColor(gfx::Color::clearColor());
    navTitleLable_->setTextColor(gfx::Color(0.6, 0.6, 0.6, 1));
    navTitleLable_->setTextAlignment(gfx::TextAlignment::Center);
    navTitleLable_->setFont(gfx::Font::systemFontOfSize(16));
    navTitleLable_->setText("选择支付方式");

    closeCashierDeskButton_ = ui::Button::create(gfx::Rect(0, 0, 50, 50));
    closeCashierDeskButton_->setImage(
        kvmpImageForName(isFirstIn_ ? "close_icon" : "select_back_icon"), ui::ControlStateNormal);
    closeCashierDeskButton_->setAccessibilityIdentifier("QAVSelectPayMethodController_close");
    closeCashierDeskButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->backToCashierDeskView();
        },
        ui::ControlEventTouchUpInside);

    addNewBankCardButton_ = ui::Button::create(gfx::Rect(0, 0, 300, kRowHeight));
    addNewBankCardButton_->setBackgroundColor(gfx::Color::clearColor());
    addNewBankCardButton_->setTitle(std::string("﹢使用新的银行卡支付"), ui::ControlStateNormal);
    addNewBankCardButton_->setTitleColor(gfx::Color(0.2, 0.2, 0.2, 1), ui::ControlStateNormal);
    addNewBankCardButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
    addNewBankCardButton_->setContentEdgeInsets(gfx::EdgeInsets(0, -95, 0, 0));
    addNewBankCardButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->addNewBankCard();
        },
        ui::ControlEventTouchUpInside);

    const double titleHeight = navTitleLable_->frame().size.height;
    const double tableHeight
        = std::min((static_cast<double>(payMehtodItems_.size()) + 1) * kRowHeight, 383 - titleHeight);
    tableView_
        = ui::TableView::create(gfx::Rect(0, titleHeight, 300, tableHeight), ui::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(gfx::Color::clearColor());
    tableView_->setRowHeight(kRowHeight);
    tableView_->registerCellFactory(
        QAVPayMethodCell::kReuseIdentifier, [] { return QAVPayMethodCell::create(); });
    tableView_->setTableFooterView(addNewBankCardButton_);
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self()));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self()));

    contentView_ = ui::ImageView::create(wqresizeImage("select_pay_mode_bg"));
    contentView_->setUserInteractionEnabled(true);
    contentView_->setBackgroundColor(gfx::Color::whiteColor());
    contentView_->setFrame(gfx::Rect(0, 0, view()->bounds().size.width, titleHeight + tableHeight));
    contentView_->addSubview(closeCashierDeskButton_);
    contentView_->addSubview(navTitleLable_);
    contentView_->addSubview(tableView_);
    tableView_->endEditing(true);
    view()->addSubview(contentView_);
}

void QAVSelectPayMethodController::viewWillAppear(bool animated)
{
    WQBaseViewController::viewWillAppear(animated);
    prepareForShowing();
}

void QAVSelectPayMethodController::prepareForShowing()
{
    loadViewIfNeeded();
    for (std::size_t i = 0; i < payMehtodItems_.size(); ++i) {
        if (payMehtodItems_[i] && payMehtodItems_[i]->isChecked()) {
            selectIndex_ = static_cast<long>(i);
            break;
        }
    }
    tableView_->reloadData();
}

long QAVSelectPayMethodController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(payMehtodItems_.size());
}

std::shared_ptr<ui::TableViewCell> QAVSelectPayMethodController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<QAVPayMethodCell>(
        table.dequeueReusableCellWithIdentifier(QAVPayMethodCell::kReuseIdentifier));
    if (!cell)
        cell = QAVPayMethodCell::create();
    const auto& mode = payMehtodItems_.at(static_cast<std::size_t>(indexPath.row));
    cell->setSelected(false);
    cell->setInfoModel(mode);
    if (mode && mode->isChecked()) {
        selectIndex_ = indexPath.row;
        cell->setSelected(true);
    }
    if (isFirstIn_)
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void QAVSelectPayMethodController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    selectRow(indexPath.row);
}

void QAVSelectPayMethodController::selectRow(long row)
{
    if (row < 0 || row >= static_cast<long>(payMehtodItems_.size()) || !payMehtodItems_[row]
        || !payMehtodItems_[row]->isUsable())
        return;
    if (!isFirstIn_ && row != selectIndex_) {
        if (tableView_)
            tableView_->deselectRowAtIndexPath(ui::IndexPath(selectIndex_, 0), true);
        WQDataCenter::sharedInstance().unSetCheckedIndex(selectIndex_);
        selectIndex_ = row;
    }
    std::weak_ptr<QAVSelectPayMethodController> weak = self();
    const bool firstIn = isFirstIn_;
    DispatchQueue::main().after(kTapDelay, [weak, row, firstIn] {
        auto page = weak.lock();
        if (!page || !page->selectionHandler_)
            return;
        auto handler = page->selectionHandler_;
        if (firstIn) {
            handler(kChosenCode);
            // The chosen mode becomes the only checked one, so the cashier opens on it whatever
            // was checked before.
            auto& dataCenter = WQDataCenter::sharedInstance();
            for (long i = 0; i < static_cast<long>(page->payMehtodItems_.size()); ++i)
                if (i != row)
                    dataCenter.unSetCheckedIndex(i);
            dataCenter.setSelectIndex(row);
        } else {
            handler(row);
        }
    });
}

void QAVSelectPayMethodController::backToCashierDeskView()
{
    if (selectionHandler_) {
        auto handler = selectionHandler_;
        handler(selectIndex_);
    }
}

void QAVSelectPayMethodController::addNewBankCard()
{
    if (isFirstIn_) {
        if (selectionHandler_) {
            auto handler = selectionHandler_;
            handler(kNewCardCode);
        }
    } else {
        NotificationCenter::defaultCenter().post(WQPayCommon::kDestoryCashierDeskNotification);
    }
    if (auto caller = WQDataCenter::sharedInstance().delegateController())
        caller->presentViewController(
            QAVBaseNavgationController::create(QAVAddBankCardController::create()), true);
}
