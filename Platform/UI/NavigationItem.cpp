/*
 * Stores a page's bar contents and, in each setter here, runs the change handler once the new
 * value is in place. The handler is called synchronously within the setter, so it can read the
 * item back and see the change. No setter compares old with new: setting an equal value runs the
 * handler again. The single-item setters go through the list setters, so one call gives one
 * notification.
 */
#include "Platform/UI/NavigationItem.h"

namespace platform::ui {

std::shared_ptr<NavigationItem> NavigationItem::create(std::string title)
{
    // The title is written straight to the field: a new item has no handler to notify yet.
    auto item = std::shared_ptr<NavigationItem>(new NavigationItem());
    item->title_ = std::move(title);
    return item;
}

void NavigationItem::setTitle(std::string title)
{
    title_ = std::move(title);
    notify();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view)
{
    titleView_ = std::move(view);
    notify();
}

std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const
{
    return leftItems_.empty() ? nullptr : leftItems_.front();
}

// Replaces the whole left list, not just its first entry; null leaves the list empty.
void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated)
{
    std::vector<std::shared_ptr<BarButtonItem>> items;
    if (item)
        items.push_back(std::move(item));
    setLeftBarButtonItems(std::move(items), animated);
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated)
{
    (void)animated;
    leftItems_ = std::move(items);
    notify();
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const
{
    return rightItems_.empty() ? nullptr : rightItems_.front();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated)
{
    std::vector<std::shared_ptr<BarButtonItem>> items;
    if (item)
        items.push_back(std::move(item));
    setRightBarButtonItems(std::move(items), animated);
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated)
{
    (void)animated;
    rightItems_ = std::move(items);
    notify();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item)
{
    backItem_ = std::move(item);
    notify();
}

void NavigationItem::setBackTitle(std::string title)
{
    backTitle_ = std::move(title);
    notify();
}

void NavigationItem::setHidesBackButton(bool hides, bool animated)
{
    (void)animated;
    hidesBackButton_ = hides;
    notify();
}

} // namespace platform::ui
