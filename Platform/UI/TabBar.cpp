/*
 * Keeps one button per item and mirrors the items' state into them. Replacing the items rebuilds
 * the buttons, while a change of an item, the selection or the tint only refreshes them. buttons_
 * runs parallel to items_, so an index means the same tab in both. A touch travels from the button
 * through itemTouched to the select action, if there is one, and then to the delegate.
 */
#include "Platform/UI/TabBar.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TabBarItem.h"

namespace platform::ui {

namespace {

const gfx::Color defaultSelectedTint { 0, 122.0 / 255, 1, 1 };
const gfx::Color unselectedTint { 0.57, 0.57, 0.57, 1 };

// One item's button: image above the title, a red badge at the top right.
class TabBarButton : public Control {
public:
    static std::shared_ptr<TabBarButton> create(std::shared_ptr<TabBarItem> item)
    {
        auto button = std::shared_ptr<TabBarButton>(new TabBarButton());
        button->item_ = std::move(item);
        button->imageView_ = ImageView::create();
        button->imageView_->setContentMode(ContentMode::Center);
        button->addSubview(button->imageView_);
        button->titleLabel_ = Label::create();
        button->titleLabel_->setFont(gfx::Font::systemFontOfSize(10));
        button->titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
        button->addSubview(button->titleLabel_);
        button->badge_ = Label::create();
        button->badge_->setFont(gfx::Font::systemFontOfSize(11));
        button->badge_->setTextAlignment(gfx::TextAlignment::Center);
        button->badge_->setTextColor(gfx::Color::whiteColor());
        button->badge_->setBackgroundColor(gfx::Color::redColor());
        button->badge_->layer().setCornerRadius(9);
        // Added last, so the badge lies over the image and the title.
        button->addSubview(button->badge_);
        return button;
    }

    // Copies the item's present state into the subviews. The button does not watch its item; the
    // bar calls this when something changed.
    void refresh(bool selected, gfx::Color tint)
    {
        selected_ = selected;
        // A selected item without a selected image of its own keeps its normal one.
        auto image = selected && item_->selectedImage() ? item_->selectedImage() : item_->image();
        imageView_->setImage(image);
        titleLabel_->setText(item_->title());
        titleLabel_->setTextColor(selected ? tint : unselectedTint);
        // Only a missing value hides the badge; an empty text still shows it.
        badge_->setHidden(!item_->badgeValue());
        badge_->setText(item_->badgeValue().value_or(""));
        setEnabled(item_->isEnabled());
        setNeedsLayout();
    }

    std::string displayedText() const override { return item_->title(); }
    const std::shared_ptr<TabBarItem>& item() const { return item_; }

protected:
    TabBarButton()
        : Control({})
    {
    }
    void layoutSubviews() override
    {
        gfx::Rect b = bounds();
        imageView_->setFrame({ { 0, 4 }, { b.size.width, 28 } });
        titleLabel_->setFrame({ { 0, 33 }, { b.size.width, 14 } });
        // Never narrower than its height of 18, where the corner radius of 9 makes it a circle;
        // text 20 wide gives a badge of 30.
        double badgeWidth = std::max(18.0, badge_->sizeThatFits({ 100, 18 }).width + 10);
        badge_->setFrame({ { b.size.width / 2 + 6, 2 }, { badgeWidth, 18 } });
    }

private:
    std::shared_ptr<TabBarItem> item_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> badge_;
    bool selected_ = false;
};

} // namespace

std::shared_ptr<TabBar> TabBar::create(const gfx::Rect& frame)
{
    return std::shared_ptr<TabBar>(new TabBar(frame));
}

TabBar::TabBar(const gfx::Rect& frame)
    : View(frame)
{
    setOpaque(false);
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool animated)
{
    (void)animated;
    // Items that leave must stop refreshing this bar. Clearing comes before the new handlers are
    // set, so an item in both lists ends up with a working one. Items must not be null.
    for (auto& item : items_)
        item->setChangeHandler({});
    items_ = std::move(items);
    // The bar owns the items and the items own the handlers, so a strong pointer here would form a
    // cycle and keep the bar alive.
    std::weak_ptr<TabBar> weak = std::static_pointer_cast<TabBar>(sharedView());
    for (auto& item : items_) {
        item->setChangeHandler([weak] {
            if (auto bar = weak.lock())
                bar->refresh();
        });
    }
    // A selection missing from the new items is dropped before rebuild tints the buttons; one that
    // remains is kept.
    auto selected = selectedItem_.lock();
    if (selected && std::find(items_.begin(), items_.end(), selected) == items_.end())
        selectedItem_.reset();
    rebuild();
}

// Neither calls the select action nor tells the delegate. Null, or an item that is not in the bar,
// leaves no button tinted.
void TabBar::setSelectedItem(const std::shared_ptr<TabBarItem>& item)
{
    selectedItem_ = item;
    refresh();
}

std::shared_ptr<View> TabBar::viewForItem(const TabBarItem& item) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // The second test covers the time within setItems when the new items are in place but
        // their buttons are not all built.
        if (items_[i].get() == &item && i < buttons_.size())
            return buttons_[i];
    }
    return nullptr;
}

void TabBar::rebuild()
{
    for (auto& button : buttons_)
        button->removeFromSuperview();
    buttons_.clear();
    std::weak_ptr<TabBar> weak = std::static_pointer_cast<TabBar>(sharedView());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto button = TabBarButton::create(items_[i]);
        // The index can be captured for good, because a new list of items always gets new buttons.
        long index = static_cast<long>(i);
        button->addAction(
            [weak, index](Control&) {
                if (auto bar = weak.lock())
                    bar->itemTouched(index);
            },
            ControlEventTouchUpInside);
        // Below whatever the app laid over the bar.
        insertSubview(button, index);
        buttons_.push_back(button);
    }
    // Fresh buttons have no text, image or tint until this call.
    refresh();
}

void TabBar::refresh()
{
    auto selected = selectedItem_.lock();
    gfx::Color tint = selectedTint_.value_or(defaultSelectedTint);
    for (auto& view : buttons_) {
        // The cast holds because rebuild puts nothing but TabBarButton objects into buttons_.
        auto button = std::static_pointer_cast<TabBarButton>(view);
        button->refresh(button->item() == selected, tint);
    }
    setNeedsLayout();
}

void TabBar::itemTouched(long index)
{
    if (index < 0 || index >= static_cast<long>(items_.size()))
        return;
    // Held by a pointer of its own, since the action may replace items_ before the delegate gets
    // the item.
    auto item = items_[static_cast<std::size_t>(index)];
    // With an action set, the bar leaves its selection alone and the action decides; the delegate
    // is told of the touch either way.
    if (selectAction_)
        selectAction_(index);
    else
        setSelectedItem(item);
    if (auto delegate = delegate_.lock())
        delegate->didSelectItem(*this, *item);
}

void TabBar::layoutSubviews()
{
    // Also keeps the division below from dividing by zero. A bar 320 wide with 5 items gives each
    // button 64.
    if (buttons_.empty())
        return;
    gfx::Rect b = bounds();
    double width = b.size.width / static_cast<double>(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setFrame({ { width * static_cast<double>(i), 0 }, { width, b.size.height } });
}

void TabBar::drawRect(gfx::DrawingContext& context, const gfx::Rect& rect)
{
    (void)rect;
    gfx::Rect b = bounds();
    if (backgroundImage_) {
        context.drawImage(*backgroundImage_, b);
    } else {
        context.setFillColor(
            barTintColor_.value_or(gfx::Color::colorWithWhite(0.97, translucent_ ? 0.95 : 1)));
        context.fillRect(b);
    }
    if (shadowImage_) {
        // The image lies in the 1 point above the bar's top edge, whereas the default line is
        // drawn inside it.
        context.drawImage(*shadowImage_, { { 0, -1 }, { b.size.width, 1 } });
    } else {
        context.setFillColor(gfx::Color::colorWithWhite(0.7));
        context.fillRect({ { 0, 0 }, { b.size.width, 0.5 } });
    }
    auto selected = selectedItem_.lock();
    if (selectionImage_ && selected) {
        // The indicator follows the button's frame, which layoutSubviews sets in the bar's
        // coordinates.
        if (auto button = viewForItem(*selected))
            context.drawImage(*selectionImage_, button->frame());
    }
}

} // namespace platform::ui
