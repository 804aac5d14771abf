/*
 * Shows a drop-down menu as a clear control with a small table near its top right corner. Building
 * it wires the dismissal actions, adds the background and the table, loads the items and fits both
 * heights to the rows. Choosing a row runs the item's callbacks and takes the menu off its parent,
 * while a tap outside the table just hides it. The menu is its own data source, table delegate and
 * gesture delegate, and its subviews are created on first use.
 */
#include "KVCommonLibs/KVShared/Navigation/KVTopNavigationView.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVBase/Category/UIView+KVCategory.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TapGestureRecognizer.h"

#include <cmath>

using namespace platform;

namespace {

double screenWidth()
{
    return ui::Screen::mainScreen().bounds().size.width;
}

// The 5.5-inch phone's screen mode, whose icons are larger.
bool isLargePhoneMode()
{
    auto mode = ui::Screen::mainScreen().currentModeSize();
    return std::abs(mode.width - 1242) < 0.5 && std::abs(mode.height - 2208) < 0.5;
}

} // namespace

std::shared_ptr<KVTopNavigationView> KVTopNavigationView::initWithitems(ItemArray items)
{
    auto size = ui::Screen::mainScreen().bounds().size;
    return initWithFrame({ 0, 0, size.width, size.height }, std::move(items));
}

std::shared_ptr<KVTopNavigationView> KVTopNavigationView::showMenu(
    const std::vector<std::pair<std::string, std::string>>& items, std::function<void(long index)> chosen)
{
    auto list = std::make_shared<std::vector<std::shared_ptr<KVTopNavigationViewDTO>>>();
    // One shared copy of the callback serves all the rows, and each row captures its own index
    // with it.
    auto shared = std::make_shared<std::function<void(long)>>(std::move(chosen));
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto item = std::make_shared<KVTopNavigationViewDTO>();
        item->title = items[i].first;
        item->image = platform::gfx::Image::imageNamed(items[i].second);
        item->blockForCell = [shared, i] {
            // An empty callback is skipped here, yet the row's block itself is set, so choosing
            // the row still closes the menu.
            if (*shared)
                (*shared)(static_cast<long>(i));
        };
        list->push_back(item);
    }
    auto menu = initWithFrame(platform::ui::Screen::mainScreen().bounds(), list);
    menu->tableview()->reloadData();
    menu->showOnWindow();
    return menu;
}

std::shared_ptr<KVTopNavigationView> KVTopNavigationView::initWithFrame(
    const gfx::Rect& frame, ItemArray items)
{
    auto menu = std::shared_ptr<KVTopNavigationView>(new KVTopNavigationView(frame));
    // Kept out of the constructor because build calls sharedView(), which needs the shared_ptr
    // that owns the menu.
    menu->build(std::move(items));
    return menu;
}

void KVTopNavigationView::build(ItemArray items)
{
    auto self = std::static_pointer_cast<KVTopNavigationView>(sharedView());
    // The menu owns the recognizer and the actions below, so they hold it weakly to avoid a
    // reference cycle.
    std::weak_ptr<KVTopNavigationView> weakSelf = self;
    auto tap = ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
        if (auto menu = weakSelf.lock())
            menu->hide();
    });
    tap->setDelegate(std::static_pointer_cast<ui::GestureRecognizerDelegate>(self));
    addGestureRecognizer(tap);
    addAction(
        [weakSelf](ui::Control&) {
            if (auto menu = weakSelf.lock())
                menu->hide();
        },
        ui::ControlEventTouchUpInside);
    setBackgroundColor(gfx::Color::clearColor());

    // The background goes in first so that the table lies above it. These calls also create the
    // views that fitHeights uses directly through their fields.
    addSubview(backimageview());
    addSubview(tableview());
    backimageview()->addSubview(arrowImageview());

    arrayItem_ = std::move(items);
    tableview_->reloadData();
    fitHeights();
}

void KVTopNavigationView::fitHeights()
{
    // Layout is brought up to date first so that the content height reflects the rows just
    // reloaded.
    tableview_->layoutIfNeeded();
    double content = tableview_->contentSize().height;
    // The background starts 10 points above the table, at 64 against 74, and is 10 taller, so
    // their bottoms line up: content of 132 ends both at 206.
    setHeight(*backimageview_, content + 10);
    setHeight(*tableview_, content);
}

void KVTopNavigationView::setArrayItem(ItemArray items)
{
    // This compares the pointers, not the items: passing the same array again after changing it in
    // place does nothing, while a new array with equal items reloads.
    if (items == arrayItem_)
        return;
    arrayItem_ = std::move(items);
    tableview()->reloadData();
    fitHeights();
}

const std::shared_ptr<ui::TableView>& KVTopNavigationView::tableview()
{
    if (!tableview_) {
        // On a 375-point screen x is 242 and the right edge 367, which leaves an 8-point margin.
        // The height of 175 holds only until fitHeights replaces it.
        tableview_
            = ui::TableView::create({ screenWidth() - 125 - 8, 74, 125, 175 }, ui::TableViewStyle::Plain);
        auto self = std::static_pointer_cast<KVTopNavigationView>(sharedView());
        tableview_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        tableview_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        tableview_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
        tableview_->setBackgroundColor(gfx::Color::clearColor());
        tableview_->setBounces(false);
        tableview_->layer().setCornerRadius(2);
        // Clipping makes the rounded corners cut the rows as well as the table's own background.
        tableview_->setClipsToBounds(true);
    }
    return tableview_;
}

const std::shared_ptr<ui::ImageView>& KVTopNavigationView::backimageview()
{
    if (!backimageview_) {
        backimageview_ = ui::ImageView::create({ screenWidth() - 125 - 8, 64, 125, 185 });
        backimageview_->setBackgroundColor(gfx::Color::clearColor());
    }
    return backimageview_;
}

const std::shared_ptr<ui::ImageView>& KVTopNavigationView::arrowImageview()
{
    if (!arrowImageview_) {
        arrowImageview_ = ui::ImageView::create({ 100, 0, 18, 10 });
        arrowImageview_->setImage(kvCommonImage("table_bg_arrow.png"));
        arrowImageview_->setAlpha(0.9);
    }
    return arrowImageview_;
}

void KVTopNavigationView::setArrowImageViewLeft(bool left)
{
    // The position is relative to the background image, 125 wide, and replaces the starting x of
    // 100.
    setLeft(*arrowImageview(), left ? 39 : 85);
}

void KVTopNavigationView::showOnWindow()
{
    // Without a key window nothing is shown and the caller gets no sign of it.
    if (auto window = ui::Application::shared().keyWindow())
        window->addSubview(sharedView());
}

void KVTopNavigationView::hide()
{
    removeFromSuperview();
}

bool KVTopNavigationView::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer)
{
    // Refusing to begin inside the table leaves those touches to the rows; otherwise a tap on a
    // row could hide the menu instead of choosing it.
    return !tableview()->frame().contains(recognizer.locationInView(this));
}

long KVTopNavigationView::numberOfRowsInSection(ui::TableView&, long)
{
    return itemCount();
}

std::shared_ptr<ui::TableViewCell> KVTopNavigationView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // Subviews are built only for a new cell; a reused one keeps them, and they are found again
    // below by tags 100 and 101.
    auto cell = tableView.dequeueReusableCellWithIdentifier(cellIdentifier);
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, cellIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(gfx::Color::clearColor());
        cell->contentView()->setBackgroundColor(gfx::Color::colorWithRed(71 / 255.0, 78 / 255.0, 84 / 255.0));
        // Both icon sizes are centred at y = 22: 9.5 + 12.5 and 12 + 10.
        gfx::Rect iconFrame
            = isLargePhoneMode() ? gfx::Rect { 16, 9.5, 25, 25 } : gfx::Rect { 16, 12, 20, 20 };
        auto icon = EGOImageView::create(iconFrame);
        icon->setTag(100);
        cell->contentView()->addSubview(icon);
        // The title starts 14 points after the icon, at 50 or 55, so its 70 points end at 120 or
        // 125, within the menu's width.
        auto title = ui::Label::create({ iconFrame.origin.x + iconFrame.size.width + 14, 12, 70, 20 });
        title->setTag(101);
        title->setBackgroundColor(gfx::Color::clearColor());
        title->setTextColor(gfx::Color::whiteColor());
        title->setFont(gfx::Font::systemFontOfSize(15));
        cell->contentView()->addSubview(title);
        auto separator = ui::View::create({ 0, 43.5, 125, 0.5 });
        separator->setBackgroundColor(gfx::Color::colorWithWhite(1, 0.1));
        cell->contentView()->addSubview(separator);
    }
    long row = indexPath.row;
    if (row < itemCount()) {
        auto& item = (*arrayItem_)[static_cast<std::size_t>(row)];
        auto icon = std::dynamic_pointer_cast<EGOImageView>(cell->contentView()->viewWithTag(100));
        auto title = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(101));
        if (icon) {
            // A non-empty URL takes precedence over the item's local image.
            if (item->imageURL && !item->imageURL->empty()) {
                icon->setImageURL(item->imageURL);
            } else {
                // A reused cell may still hold another row's URL, so it is cleared before the
                // local image is set.
                icon->setImageURL(std::nullopt);
                icon->setImage(item->image);
            }
        }
        if (title)
            title->setText(item->title);
    }
    return cell;
}

void KVTopNavigationView::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    long row = indexPath.row;
    if (row >= itemCount())
        return;
    // Holding the item and the menu here keeps both alive if a callback replaces the array or
    // drops the last outside reference to the menu.
    auto item = (*arrayItem_)[static_cast<std::size_t>(row)];
    auto self = sharedView();
    // Callbacks run while the menu is still on its parent, and it is removed afterwards. An item
    // with both blocks runs this one first, then the other; an item with neither leaves the menu
    // open.
    if (item->blockForCell) {
        item->blockForCell();
        removeFromSuperview();
    }
    if (item->customButtonsBlock) {
        item->customButtonsBlock(item->blockString);
        removeFromSuperview();
    }
}
