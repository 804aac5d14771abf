/*
 * Turns a list of bar items into subviews and lays them out in a single row. setItems rebuilds
 * items_ and itemViews_ together, with a null view standing for a plain space, so an index means
 * the same item in both; viewForItem and layoutSubviews depend on that. Views are made as soon as
 * the items are set, while their frames wait for the next layout pass.
 */
#include "Platform/UI/Toolbar.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <algorithm>

namespace platform::ui {

namespace {
constexpr double edgeMargin = 8;
constexpr double itemGap = 8;
} // namespace

std::shared_ptr<Toolbar> Toolbar::create(const gfx::Rect& frame)
{
    return std::shared_ptr<Toolbar>(new Toolbar(frame));
}

Toolbar::Toolbar(const gfx::Rect& frame)
    : View(frame)
{
    // While translucent, the default fill in drawRect has an alpha of 0.96, so what lies behind
    // the bar shows through.
    setOpaque(false);
}

std::shared_ptr<Button> Toolbar::makeButtonForItem(const std::shared_ptr<BarButtonItem>& item)
{
    auto button = Button::create({}, ButtonType::System);
    if (!item->title().empty())
        button->setTitle(item->title());
    if (item->image())
        button->setImage(item->image());
    button->titleLabel()->setFont(item->style() == BarButtonItemStyle::Done
            ? gfx::Font::boldSystemFontOfSize(17)
            : gfx::Font::systemFontOfSize(17));
    if (item->tintColor())
        button->setTintColor(item->tintColor());
    button->setEnabled(item->isEnabled());
    // The button's action holds the item weakly, so a button that outlives its item does nothing
    // when tapped.
    std::weak_ptr<BarButtonItem> weak = item;
    button->addAction(
        [weak](Control&) {
            if (auto item = weak.lock())
                item->sendAction();
        },
        ControlEventTouchUpInside);
    button->setAccessibilityLabel(item->title());
    return button;
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool)
{
    for (auto& view : itemViews_) {
        if (view)
            view->removeFromSuperview();
    }
    itemViews_.clear();
    items_ = std::move(items);
    for (auto& item : items_) {
        std::shared_ptr<View> view;
        if (item->customView())
            view = item->customView();
        else if (!item->isSpace())
            view = makeButtonForItem(item);
        if (view)
            addSubview(view);
        itemViews_.push_back(view);
    }
    setNeedsLayout();
}

std::shared_ptr<View> Toolbar::viewForItem(const BarButtonItem& item) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == &item)
            return itemViews_[i];
    }
    return nullptr;
}

void Toolbar::layoutSubviews()
{
    gfx::Rect b = bounds();
    std::vector<double> widths(items_.size(), 0);
    double used = 0;
    int flexible = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto& item = items_[i];
        if (item->systemItem() == BarButtonSystemItem::FlexibleSpace) {
            ++flexible;
            continue;
        }
        // A positive width set on the item wins. Otherwise a custom view keeps its frame's width
        // and a button is measured; a fixed space without a width takes 0 but still gets its gap.
        double w = item->width();
        if (w <= 0 && itemViews_[i])
            w = item->customView() ? itemViews_[i]->frame().size.width
                                   : itemViews_[i]->sizeThatFits({}).width;
        widths[i] = w;
        used += w;
    }
    double gaps = items_.empty() ? 0 : itemGap * static_cast<double>(items_.size() - 1);
    // In a bar 320 wide, items of 40 and 60 around one flexible space leave 320 - 16 - 100 - 16 =
    // 188 for the space. The second item then starts at 8 + 40 + 8 + 188 + 8 = 252 and ends at
    // 312, the right margin. Items that overfill the bar leave 0.
    double left = std::max(0.0, b.size.width - 2 * edgeMargin - used - gaps);
    double x = edgeMargin;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->systemItem() == BarButtonSystemItem::FlexibleSpace)
            widths[i] = flexible ? left / flexible : 0;
        if (auto& view = itemViews_[i]) {
            double h = items_[i]->customView() ? view->frame().size.height : b.size.height;
            view->setFrame({ x, (b.size.height - h) / 2, widths[i], h });
        }
        x += widths[i] + itemGap;
    }
}

void Toolbar::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    gfx::Rect b = bounds();
    context.setFillColor(barTintColor_.value_or(gfx::Color(0.97, 0.97, 0.97, translucent_ ? 0.96 : 1)));
    context.fillRect(b);
    context.setFillColor(gfx::Color(0.7, 0.7, 0.7));
    context.fillRect({ 0, 0, b.size.width, 0.5 });
}

} // namespace platform::ui
