/*
 * Builds a tab's face and changes it, each setter storing its value before calling notify, so the
 * change handler reads the new state; setting an equal value still calls the handler.
 */
#include "Platform/UI/TabBarItem.h"

namespace platform::ui {

std::shared_ptr<TabBarItem> TabBarItem::create(
    std::string title, std::shared_ptr<gfx::Image> image, std::shared_ptr<gfx::Image> selectedImage)
{
    // The constructor is private, so std::make_shared could not reach it; new inside a member
    // function can.
    auto item = std::shared_ptr<TabBarItem>(new TabBarItem());
    item->title_ = std::move(title);
    item->image_ = std::move(image);
    item->selectedImage_ = std::move(selectedImage);
    return item;
}

void TabBarItem::setTitle(std::string title)
{
    title_ = std::move(title);
    notify();
}

void TabBarItem::setImage(std::shared_ptr<gfx::Image> image)
{
    image_ = std::move(image);
    notify();
}

void TabBarItem::setSelectedImage(std::shared_ptr<gfx::Image> image)
{
    selectedImage_ = std::move(image);
    notify();
}

void TabBarItem::setBadgeValue(std::optional<std::string> value)
{
    badgeValue_ = std::move(value);
    notify();
}

void TabBarItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
    notify();
}

} // namespace platform::ui
