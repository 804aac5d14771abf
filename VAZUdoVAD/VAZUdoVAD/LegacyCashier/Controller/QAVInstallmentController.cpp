/*
 * Offers the ways to split a payment in a 300-point panel and passes the chosen number of
 * instalments to comfirmHandler_. setInstalmentResutl turns the model into rows, before or after
 * the view is loaded, and prepareForShowing picks the starting row. From then on selectIndex_
 * drives the row heights, the highlighting and what comfirmAction reports. The panel doesn't close
 * itself: confirming and going back both just call the handler, which decides what happens next.
 */
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVInstallmentController.h"

#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/QAVMInstalmentResutl.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/View/QAVInstallmentCell.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <algorithm>

using namespace platform;

std::shared_ptr<QAVInstallmentController> QAVInstallmentController::create()
{
    return std::shared_ptr<QAVInstallmentController>(new QAVInstallmentController());
}

// Compares pointers, so passing the same model again changes nothing, even if its contents have.
// Row 0 is added here and the model's plans follow, which puts plan i on row i + 1. A null model
// replacing an earlier one leaves row 0 alone.
void QAVInstallmentController::setInstalmentResutl(std::shared_ptr<QAVMInstalmentResutl> model)
{
    if (model == instalmentResutl_)
        return;
    instalmentResutl_ = std::move(model);
    instalmentInfos_.clear();
    // Paying at once is represented as a plan of one instalment over the order's full amount, so
    // the table and comfirmAction need no special row type.
    auto once = std::make_shared<QAVMInstalmentInfo>();
    once->setInstalments(1);
    once->setFinalAmount(wq_formatMoneyWithAmount(WQDataCenter::sharedInstance().orderInfo_totalFee()));
    instalmentInfos_.push_back(once);
    if (instalmentResutl_)
        for (const auto& plan : instalmentResutl_->instalmentInfos())
            instalmentInfos_.push_back(plan);
    // Without a table the view isn't loaded yet, and viewDidLoad will do the layout. With one, the
    // panel is resized too, because its height depends on the number of rows.
    if (tableView_) {
        layoutPanel();
        tableView_->reloadData();
    }
}

void QAVInstallmentController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    // -1 means that no row has been chosen yet; prepareForShowing replaces it with the default.
    selectIndex_ = -1;
    view()->setFrame(gfx::Rect(0, 0, 300, 383));
    view()->setBackgroundColor(gfx::Color::clearColor());
    std::weak_ptr<ui::ViewController> weak = sharedController();
    navTitleLable_ = ui::Label::create(gfx::Rect(0, 0, 300, 50));
    navTitleLable_->setBackgroundColor(gfx::Color::clearColor());
    navTitleLable_->setTextColor(gfx::Color(0.6, 0.6, 0.6, 1));
    navTitleLable_->setTextAlignment(gfx::TextAlignment::Center);
    navTitleLable_->setFont(gfx::Font::systemFontOfSize(16));
    navTitleLable_->setText("分期选项");
    backButton_ = ui::Button::create(gfx::Rect(0, 0, 50, 50));
    backButton_->setImage(kvmpImageForName("select_back_icon"), ui::ControlStateNormal);
    backButton_->setAccessibilityIdentifier("QAVInstallmentController_back");
    backButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = std::static_pointer_cast<QAVInstallmentController>(weak.lock()))
                page->backToCashierDeskView();
        },
        ui::ControlEventTouchUpInside);
    tableView_ = ui::TableView::create(gfx::Rect(), ui::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(gfx::Color::clearColor());
    tableView_->registerCellFactory(
        QAVInstallmentCell::kReuseIdentifier, [] { return QAVInstallmentCell::create(); });
    auto self = std::static_pointer_cast<QAVInstallmentController>(sharedController());
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    contentView_ = ui::ImageView::create(wqresizeImage("select_pay_mode_bg"));
    // The back button and the table sit inside this image view, so it has to let touches through
    // to them.
    contentView_->setUserInteractionEnabled(true);
    contentView_->setBackgroundColor(gfx::Color::whiteColor());
    contentView_->addSubview(backButton_);
    contentView_->addSubview(navTitleLable_);
    contentView_->addSubview(tableView_);
    tableView_->endEditing(true);
    view()->addSubview(contentView_);
    comfirmButton_ = ui::Button::create();
    comfirmButton_->setTitle(std::string("确认"), ui::ControlStateNormal);
    comfirmButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
    comfirmButton_->setTitleColor(gfx::Color(35 / 255.0, 130 / 255.0, 1, 1), ui::ControlStateNormal);
    comfirmButton_->setTitleColor(gfx::Color(0.8, 0.8, 0.8, 1), ui::ControlStateDisabled);
    comfirmButton_->setTitleColor(gfx::Color(0.8, 0.8, 0.8, 1), ui::ControlStateHighlighted);
    comfirmButton_->setAccessibilityIdentifier("QAVInstallmentController_confirm");
    auto line = ui::View::create(gfx::Rect(0, 0, 300, 0.6));
    line->setBackgroundColor(gfx::Color(0.8, 0.8, 0.8, 0.5));
    comfirmButton_->addSubview(line);
    comfirmButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = std::static_pointer_cast<QAVInstallmentController>(weak.lock()))
                page->comfirmAction();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(comfirmButton_);
    // Comes last because layoutPanel sets the frames of the views created above, using any rows
    // that were set before loading.
    layoutPanel();
}

void QAVInstallmentController::layoutPanel()
{
    if (!tableView_)
        return;
    const double titleHeight = navTitleLable_->frame().size.height;
    // Each row takes 44 points, and the extra 20 cover the selected row, which is 64 high. Four
    // rows give 196, so with the 50-point title and 50-point button the content is 296 high. Eight
    // rows would need 372 and are held to 383 - 50 = 333.
    const double tableHeight
        = std::min(static_cast<double>(instalmentInfos_.size()) * 44 + 20, 383 - titleHeight);
    tableView_->setFrame(gfx::Rect(0, titleHeight, 300, tableHeight));
    const double contentHeight = titleHeight + tableHeight + 50;
    contentView_->setFrame(gfx::Rect(0, 0, view()->bounds().size.width, contentHeight));
    comfirmButton_->setFrame(gfx::Rect(0, contentHeight - 50, view()->bounds().size.width, 50));
}

void QAVInstallmentController::viewDidAppear(bool animated)
{
    WQBaseViewController::viewDidAppear(animated);
    prepareForShowing();
}

// Loads the view first, since viewDidLoad creates the table and resets selectIndex_; choosing a
// row earlier would lose it. A row already chosen is kept when the panel is shown again.
void QAVInstallmentController::prepareForShowing()
{
    loadViewIfNeeded();
    if (selectIndex_ < 0 && !instalmentInfos_.empty()) {
        // The model's default index is used directly as a row number, so 0 means paying at once
        // and 1 the first plan. Without a model, row 0 is taken.
        long row = instalmentResutl_ ? instalmentResutl_->defaultSelectIndex() : 0;
        // A reply without the proposed plan starts on paying at once rather than on a row that is not there.
        if (row >= static_cast<long>(instalmentInfos_.size()))
            row = 0;
        selectIndex_ = row;
    }
    tableView_->reloadData();
}

long QAVInstallmentController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(instalmentInfos_.size());
}

// The selected row is 20 points taller, which makes room for the info label that
// cellForRowAtIndexPath shows only there. layoutPanel counts on these same heights.
std::optional<double> QAVInstallmentController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    return indexPath.row == selectIndex_ ? 64 : 44;
}

std::shared_ptr<ui::TableViewCell> QAVInstallmentController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<QAVInstallmentCell>(
        table.dequeueReusableCellWithIdentifier(QAVInstallmentCell::kReuseIdentifier));
    if (!cell)
        cell = QAVInstallmentCell::create();
    cell->setInfoModel(instalmentInfos_.at(static_cast<std::size_t>(indexPath.row)));
    const bool selected = indexPath.row == selectIndex_;
    // Cells are reused, so background and label visibility are set for both cases; otherwise a
    // cell could keep the look of a formerly selected row.
    cell->setBackgroundColor(
        selected ? gfx::Color(248 / 255.0, 248 / 255.0, 248 / 255.0, 1) : gfx::Color::clearColor());
    cell->infoLabel()->setHidden(!selected);
    return cell;
}

void QAVInstallmentController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    selectRow(indexPath.row);
}

// Ignores the current row and rows outside the list. A change reloads the table, because the old
// and the new row both change height and look.
void QAVInstallmentController::selectRow(long row)
{
    if (row == selectIndex_ || row < 0 || row >= static_cast<long>(instalmentInfos_.size()))
        return;
    selectIndex_ = row;
    if (tableView_)
        tableView_->reloadData();
}

// Writes the button text into the model, where others holding the same model can read it, then
// reports the number of instalments rather than the row. A row with 6 instalments gives "分6期>" and
// calls the handler with 6; row 0 restores "我要分期>" and passes 1.
void QAVInstallmentController::comfirmAction()
{
    if (selectIndex_ < 0 || selectIndex_ >= static_cast<long>(instalmentInfos_.size()))
        return;
    const auto& plan = instalmentInfos_[static_cast<std::size_t>(selectIndex_)];
    if (instalmentResutl_)
        instalmentResutl_->setInstalmentButtonText(selectIndex_ != 0
                ? "分" + std::to_string(plan->instalments()) + "期>"
                : std::string("我要分期>"));
    if (comfirmHandler_) {
        // Calling a copy keeps the function alive while it runs, even if it replaces or clears
        // comfirmHandler_.
        auto handler = comfirmHandler_;
        handler(plan->instalments());
    }
}

// Passes -1 to say that no plan was confirmed. The highlighted row and the model's button text
// stay as they were.
void QAVInstallmentController::backToCashierDeskView()
{
    if (comfirmHandler_) {
        auto handler = comfirmHandler_;
        handler(-1);
    }
}
