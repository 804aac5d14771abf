/*
 * Shows a list whose row counts come from a Value array and whose cells, heights and taps are
 * forwarded to a weakly held delegate. Creation loads the view and the table at once; the counts
 * given to reloadDataWithNumberOfRowAndSection() then decide what the table asks for. Showing and
 * hiding only move the view into and out of the superview given at creation, so counts and table
 * survive a dismissal.
 */
#include "Src/LoginAndUserInfo/Controller/KVDropDownMenuViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/View.h"

namespace ui = platform::ui;
namespace gfx = platform::gfx;
using platform::Value;

namespace {

// Guards both counting methods of the data source: anything but an array means no sections, so
// size() and indexing are reached only on an array.
bool dropDownCountsUsable(const Value& counts)
{
    if (counts.isString())
        return false; // "null", "(null)" and other texts are no list
    return counts.isArray();
}

} // namespace

std::shared_ptr<KVDropDownMenuViewController> KVDropDownMenuViewController::initWithSuperView(
    std::shared_ptr<ui::View> superView, const gfx::Rect& frame)
{
    std::shared_ptr<KVDropDownMenuViewController> menu(new KVDropDownMenuViewController());
    menu->superView_ = std::move(superView);
    // The view (and so the table) is made before the grouped style is stored: such a menu's table is
    // always a plain one.
    menu->loadViewIfNeeded();
    menu->view()->setFrame(frame);
    menu->view()->setBackgroundColor(gfx::Color::clearColor());
    menu->dropDownMenuViewStyle_ = 1;
    return menu;
}

void KVDropDownMenuViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    auto table = dropDownMenuView();
    table->setFrame(view()->bounds());
    view()->addSubview(table);
}

const std::shared_ptr<ui::TableView>& KVDropDownMenuViewController::dropDownMenuView()
{
    // The style is read only when the table is made; setting it later changes the stored number
    // and not the existing table.
    if (!dropDownMenuView_) {
        dropDownMenuView_ = ui::TableView::create(
            {}, dropDownMenuViewStyle_ == 1 ? ui::TableViewStyle::Grouped : ui::TableViewStyle::Plain);
        auto self = std::static_pointer_cast<KVDropDownMenuViewController>(sharedController());
        dropDownMenuView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        dropDownMenuView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        dropDownMenuView_->setBackgroundView(nullptr);
        dropDownMenuView_->setBackgroundColor(gfx::Color::clearColor());
        dropDownMenuView_->setSeparatorInset({ 0, 0, 0, 0 });
        dropDownMenuView_->setBounces(false);
    }
    return dropDownMenuView_;
}

void KVDropDownMenuViewController::reloadDataWithNumberOfRowAndSection(const Value& counts)
{
    // Stored before the reload, because the table fetches the counts through the data source
    // methods below.
    sectionRowCountArr_ = counts;
    dropDownMenuView()->reloadData();
}

void KVDropDownMenuViewController::displayMenuAtFrame(const gfx::Rect& frame, long)
{
    isHidden_ = false;
    const double height = view()->frame().size.height;
    view()->setFrame({ frame.origin, { frame.size.width, height } });
    // Without a superview the menu counts as shown although its view is added nowhere.
    if (superView_)
        superView_->addSubview(view());
}

void KVDropDownMenuViewController::redrawDropViewAtFrame(const gfx::Rect& frame)
{
    view()->setFrame(frame);
    // Follows the view's new bounds, not its frame: a view placed at (20, 218) holds its table at
    // (0, 0) with the same size.
    dropDownMenuView()->setFrame(view()->bounds());
}

void KVDropDownMenuViewController::dismissMenuWithAnimation(long)
{
    isHidden_ = true;
    view()->removeFromSuperview();
}

long KVDropDownMenuViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return dropDownCountsUsable(sectionRowCountArr_) ? static_cast<long>(sectionRowCountArr_.size()) : 0;
}

long KVDropDownMenuViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    if (!dropDownCountsUsable(sectionRowCountArr_) || section < 0
        || static_cast<std::size_t>(section) >= sectionRowCountArr_.size())
        return 0;
    const Value& count = sectionRowCountArr_[static_cast<std::size_t>(section)];
    // Counts may be text or numbers: ["3", 2] gives three rows in section 0 and two in section 1.
    // Text without leading digits reads as 0, so the section is empty.
    if (count.isString())
        return std::atol(count.string().c_str());
    return count.isNumber() ? static_cast<long>(count.integerValue()) : 0;
}

std::shared_ptr<ui::TableViewCell> KVDropDownMenuViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    if (auto target = delegate_.lock()) {
        if (auto cell = target->dropDownMenuCellForRowAtIndextPath(tableView, indexPath))
            return cell;
    }
    // The table needs a cell for each row it asks about, so a blank one fills in when the delegate
    // is gone or gives none.
    return ui::TableViewCell::create();
}

std::optional<double> KVDropDownMenuViewController::heightForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    if (auto target = delegate_.lock()) {
        if (auto height = target->dropDownMenuHeghtForRowAtIndextPath(tableView, indexPath))
            return height;
    }
    // A row for which nobody gives a height collapses to nothing.
    return 0.0;
}

void KVDropDownMenuViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    if (auto target = delegate_.lock())
        target->dropDownMenuDidSelectRowAtIndextPath(tableView, indexPath);
}
