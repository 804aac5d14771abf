/*
 * Builds a page with its own navigation bar and a plain table, and fills the table from two
 * sources. The discount lines come from dataList_, which the caller hands over, while the order's
 * total is read from the shared data center whenever row 0 is made. rowTexts turns a row number
 * into two strings and cellForRowAtIndexPath only lays them out. Nothing here reloads the table,
 * so the list has to be set before the table first asks for its rows.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayCouponDetailViewController.h"

#include "Platform/Foundation/ValueText.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableViewCell.h"

using namespace platform;

std::shared_ptr<WQPayCouponDetailViewController> WQPayCouponDetailViewController::create()
{
    // The constructor is protected, so std::make_shared could not reach it; a static member can.
    return std::shared_ptr<WQPayCouponDetailViewController>(new WQPayCouponDetailViewController());
}

void WQPayCouponDetailViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    auto self = std::static_pointer_cast<WQPayCouponDetailViewController>(sharedController());
    // The page owns its view and through it the button, so a strong pointer in the tap handler
    // would keep the page alive for good.
    std::weak_ptr<WQPayCouponDetailViewController> weak = self;
    auto back = leftBtnWithImageName("wq2_navback", [weak] {
        if (auto page = weak.lock())
            page->backAction();
    });
    back->setAccessibilityIdentifier("WQPayCouponDetailViewController_back");
    view()->addSubview(back);
    view()->addSubview(navigationLabelWithTitle("优惠详情"));
    navLine_ = navLineView();
    view()->addSubview(navLine_);
    tableView_ = ui::TableView::create(gfx::Rect(), ui::TableViewStyle::Plain);
    tableView_->setBackgroundColor(gfx::Color::clearColor());
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    view()->addSubview(tableView_);
}

void WQPayCouponDetailViewController::viewDidLayoutSubviews()
{
    WQBaseViewController::viewDidLayoutSubviews();
    // A layout pass can come before the table exists. navLine_ is assigned earlier than tableView_
    // in viewDidLoad, so this test also covers its use below.
    if (!tableView_)
        return;
    // The table takes what is left under the bar's line: a line at y 63.5 that is 0.5 high gives
    // top 64, and a view 667 high leaves 603.
    const double top = navLine_->frame().origin.y + navLine_->frame().size.height;
    tableView_->setFrame(gfx::Rect(0, top, view()->bounds().size.width, view()->bounds().size.height - top));
}

void WQPayCouponDetailViewController::viewWillAppear(bool animated)
{
    WQBaseViewController::viewWillAppear(animated);
    // Pairs with endLogPage in viewWillDisappear, which has to use the same page name.
    WQStaticalTool::beginLogPage(kPageName);
}

void WQPayCouponDetailViewController::viewWillDisappear(bool animated)
{
    WQBaseViewController::viewWillDisappear(animated);
    WQStaticalTool::endLogPage(kPageName);
}

// Valid rows run from 0 to dataList_.size(), matching numberOfRowsInSection.
std::pair<std::string, std::string> WQPayCouponDetailViewController::rowTexts(long row) const
{
    if (row == 0) {
        auto model = WQDataCenter::sharedInstance().cashierInitModel();
        std::string fen;
        // The total may arrive as text or as a number, and both end up as text for the formatter.
        // Without a model or an order, fen stays empty and the row is still shown.
        if (model && model->orderInfo())
            fen = model->orderInfo()->totalFee().isString()
                ? model->orderInfo()->totalFee().string()
                : std::to_string(model->orderInfo()->totalFee().integerValue());
        return { "订单金额", wq_formatMoneyWithAmount(fen) };
    }
    // Row 0 is taken by the total, so three lines fill rows 1 to 3 and are read at 0 to 2. A row
    // outside the list makes at() throw std::out_of_range.
    const Value& line = dataList_.at(static_cast<std::size_t>(row - 1));
    const std::string title = platform::stringOnly(line, "title");
    const long long type = line["type"].integerValue();
    // For these two types any saveMoney in the line is ignored.
    if (type == 1 || type == 4)
        return { title, "金额随机" };
    // Unlike the total, this text does not pass through wq_formatMoneyWithAmount.
    return { title, platform::stringOnly(line, "saveMoney") };
}

std::shared_ptr<ui::TableViewCell> WQPayCouponDetailViewController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath)
{
    // A new cell is made on each call instead of a reused one, so the subviews added below cannot
    // pile up.
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "WQPayCouponDetailCell");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(gfx::Color::clearColor());
    cell->textLabel()->setHidden(true);
    const auto [name, amount] = rowTexts(indexPath.row);
    // h has to equal the 49 that heightForRowAtIndexPath returns, or the line at the bottom would
    // be misplaced. With w = 320 the name spans 14 to about 213 and the amount goes on from there
    // to 306.
    const double w = table.bounds().size.width, h = 49;
    const gfx::Color grey(144 / 255.0, 144 / 255.0, 144 / 255.0, 1);
    auto nameLabel = ui::Label::create(gfx::Rect(14, 0, w * 2 / 3 - 14, h));
    nameLabel->setFont(gfx::Font::systemFontOfSize(15));
    nameLabel->setTextColor(grey);
    // A long title shrinks to at most half size, 7.5 points, before it is cut off.
    nameLabel->setAdjustsFontSizeToFitWidth(true);
    nameLabel->setMinimumScaleFactor(0.5);
    nameLabel->setText(name);
    auto amountLabel = ui::Label::create(gfx::Rect(w * 2 / 3, 0, w / 3 - 14, h));
    amountLabel->setFont(gfx::Font::systemFontOfSize(15));
    amountLabel->setTextColor(grey);
    amountLabel->setTextAlignment(gfx::TextAlignment::Right);
    amountLabel->setText(amount);
    // One device pixel: at scale 2 this is 0.5 point, so the line sits at y 48.5.
    const double hairline = 1 / ui::Screen::mainScreen().scale();
    auto line = ui::View::create(gfx::Rect(14, h - hairline, w - 14, hairline));
    line->setBackgroundColor(gfx::Color(232 / 255.0, 232 / 255.0, 232 / 255.0, 1));
    cell->contentView()->addSubview(nameLabel);
    cell->contentView()->addSubview(amountLabel);
    cell->contentView()->addSubview(line);
    return cell;
}

void WQPayCouponDetailViewController::backAction()
{
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
