/*
 * Builds bar button items and runs their actions. The factories fill in a title, image, custom
 * view or system item; setTarget() and setAction() decide whether the action depends on a target's
 * life, and sendAction() checks that and the enabled flag before calling it.
 */
#include "Platform/UI/BarButtonItem.h"

#include "Platform/UI/View.h"

namespace platform::ui {

std::shared_ptr<BarButtonItem> BarButtonItem::create(
    std::string title, BarButtonItemStyle style, Action action)
{
    auto item = std::shared_ptr<BarButtonItem>(new BarButtonItem());
    item->title_ = std::move(title);
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::create(
    std::shared_ptr<gfx::Image> image, BarButtonItemStyle style, Action action)
{
    auto item = std::shared_ptr<BarButtonItem>(new BarButtonItem());
    item->image_ = std::move(image);
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::createWithCustomView(std::shared_ptr<View> view)
{
    auto item = std::shared_ptr<BarButtonItem>(new BarButtonItem());
    item->customView_ = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::createWithSystemItem(BarButtonSystemItem system, Action action)
{
    auto item = std::shared_ptr<BarButtonItem>(new BarButtonItem());
    item->systemItem_ = system;
    // Icons and spaces get an empty title here; the stored system item is what still identifies
    // them.
    item->title_ = titleForSystemItem(system);
    item->style_ = system == BarButtonSystemItem::Done ? BarButtonItemStyle::Done : BarButtonItemStyle::Plain;
    item->action_ = std::move(action);
    return item;
}

bool BarButtonItem::isSpace() const
{
    // An item made without a system item compares unequal to both, so it is no space.
    return systemItem_ == BarButtonSystemItem::FlexibleSpace
        || systemItem_ == BarButtonSystemItem::FixedSpace;
}

void BarButtonItem::setTarget(const std::shared_ptr<void>& target, Action action)
{
    target_ = target;
    // An expired weak pointer looks like one never set, so this flag tells them apart: a null
    // target puts no limit on the action, a dead one blocks it.
    hasTarget_ = target != nullptr;
    action_ = std::move(action);
}

void BarButtonItem::setAction(Action action)
{
    hasTarget_ = false;
    target_.reset();
    action_ = std::move(action);
}

void BarButtonItem::sendAction()
{
    if (!enabled_ || !action_)
        return;
    if (hasTarget_ && !target_.lock())
        return;
    // The item and a copy of its action are held through the call, so the action may drop the item
    // or set a new action without destroying what is running.
    auto self = shared_from_this();
    auto action = action_;
    action(*this);
}

std::string BarButtonItem::titleForSystemItem(BarButtonSystemItem item)
{
    switch (item) {
    case BarButtonSystemItem::Done:
        return "Done";
    case BarButtonSystemItem::Cancel:
        return "Cancel";
    case BarButtonSystemItem::Edit:
        return "Edit";
    case BarButtonSystemItem::Save:
        return "Save";
    case BarButtonSystemItem::Undo:
        return "Undo";
    case BarButtonSystemItem::Redo:
        return "Redo";
    default:
        return {};
    }
}

} // namespace platform::ui
