/*
 * Shows a two-row settings page whose switch reads and writes a flag in the shared data center
 * directly, with no save step. The table has two sections of one row each, so the section number
 * alone decides which cell is built. The page keeps no copy of the flag: a rebuilt switch takes
 * its state from the data center again.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPaySettingViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIView+WQAccessibility.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"

#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableViewCell.h"

using namespace platform;

namespace {

// The frame is left to the caller, because the widths depend on the table.
std::shared_ptr<ui::Label> wqPaySettingLabel(double size, gfx::Color color, gfx::TextAlignment alignment)
{
    auto label = ui::Label::create();
    label->setFont(gfx::Font::systemFontOfSize(size));
    label->setTextColor(color);
    label->setBackgroundColor(gfx::Color::clearColor());
    label->setTextAlignment(alignment);
    return label;
}

const gfx::Color kWQPaySettingText(53 / 255.0, 61 / 255.0, 68 / 255.0, 1);

} // namespace

std::shared_ptr<WQPaySettingViewController> WQPaySettingViewController::create()
{
    return std::shared_ptr<WQPaySettingViewController>(new WQPaySettingViewController());
}

void WQPaySettingViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    setTitle("支付设置");
    // Keeps the content from running under the navigation bar, so y 0 of the table lies below it.
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    view()->setBackgroundColor(gfx::Color(242 / 255.0, 242 / 255.0, 242 / 255.0, 1));
    // The back button belongs to the page's navigation item, so its handler holds the page weakly
    // to avoid a cycle.
    std::weak_ptr<WQPaySettingViewController> weak
        = std::static_pointer_cast<WQPaySettingViewController>(sharedController());
    auto back = ui::Button::create(gfx::Rect(0, 0, 10, 16), ui::ButtonType::Custom);
    back->setImage(kvmpImageForName("order_backbtn_icon"), ui::ControlStateNormal);
    back->setAccessibilityIdentifier("WQPaySettingViewController_back");
    back->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->backAction();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(back));
    navigationItem()->setHidesBackButton(true);
    const auto size = view()->bounds().size;
    // The size is taken from the view as it is at load, less 28 at the bottom: a view 667 high
    // gives a table of 639.
    tableView_
        = ui::TableView::create(gfx::Rect(0, 0, size.width, size.height - 28), ui::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(gfx::Color::clearColor());
    auto self = std::static_pointer_cast<WQPaySettingViewController>(sharedController());
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    view()->addSubview(tableView_);
}

std::shared_ptr<ui::TableViewCell> WQPaySettingViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    // Each call makes a new cell, so labels and switch are added to an empty content view.
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default,
        indexPath.section == 0 ? "WQPaySettingSwitchTableViewCell" : "WQPaySettingHintViewCell");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->textLabel()->setHidden(true);
    // h has to stay equal to the 40 that heightForRowAtIndexPath returns, since the switch is
    // centred by it.
    const double w = tableView_->bounds().size.width, h = 40;
    if (indexPath.section == 0) {
        auto label = wqPaySettingLabel(16, kWQPaySettingText, gfx::TextAlignment::Left);
        label->setText("使用青禾电子券");
        label->setFrame(gfx::Rect(15, 0, 200, h));
        auto control = ui::Switch::create();
        // The style is applied before the bounds are read below, so a size changed by it would be
        // taken into account.
        wq_loadDefaultStyle(*control);
        control->setOn(WQDataCenter::sharedInstance().isOpenInatallMentCoupon());
        const auto s = control->bounds().size;
        // Right-aligned with a margin of 15 and centred vertically: with w = 320 and a switch of
        // 51 by 31, x is 254 and y is 4.5.
        control->setFrame(gfx::Rect(w - 15 - s.width, (h - s.height) / 2, s.width, s.height));
        control->setAccessibilityIdentifier("WQPaySettingSwitchTableViewCell_hintSwitch");
        control->addAction(
            [](ui::Control& sender) {
                WQDataCenter::sharedInstance().setIsOpenInatallMentCoupon(
                    static_cast<ui::Switch&>(sender).isOn());
            },
            ui::ControlEventValueChanged);
        // Held weakly: the cell's content view owns the switch, and hintSwitch() returns null once
        // that cell is gone.
        hintSwitch_ = control;
        cell->contentView()->addSubview(label);
        cell->contentView()->addSubview(control);
    } else {
        auto label = wqPaySettingLabel(16, kWQPaySettingText, gfx::TextAlignment::Left);
        label->setText("使用普路摩电子券");
        // The two labels share the width between the margins: with w = 320 each is 145 wide, from
        // 15 to 160 and from 160 to 305.
        label->setFrame(gfx::Rect(15, 0, (w - 30) / 2, h));
        auto detail = wqPaySettingLabel(
            14, gfx::Color(153 / 255.0, 153 / 255.0, 153 / 255.0, 1), gfx::TextAlignment::Right);
        detail->setText("默认使用");
        detail->setFrame(gfx::Rect(15 + (w - 30) / 2, 0, (w - 30) / 2, h));
        cell->contentView()->addSubview(label);
        cell->contentView()->addSubview(detail);
    }
    return cell;
}

void WQPaySettingViewController::backAction()
{
    // The page is dismissed, not popped. When it sits in a navigation controller the request goes
    // to that controller, so the whole presented stack closes with it.
    if (auto navigation = navigationController())
        navigation->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}
