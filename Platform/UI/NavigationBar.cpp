#include "Platform/UI/NavigationBar.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Toolbar.h"

#include <algorithm>

namespace platform::ui {

namespace {

constexpr double statusBarHeight = 20;
constexpr double sideMargin = 8;
constexpr double backButtonWidth = 80;

} // namespace

std::shared_ptr<NavigationBar> NavigationBar::create(const gfx::Rect& frame)
{
    auto bar = std::shared_ptr<NavigationBar>(new NavigationBar(frame));
    bar->build();
    return bar;
}

NavigationBar::NavigationBar(const gfx::Rect& frame)
    : View(frame)
{
    setOpaque(false);
}

void NavigationBar::build()
{
    if (titleLabel_)
        return;
    titleLabel_ = Label::create();
    titleLabel_->setFont(gfx::Font::boldSystemFontOfSize(17));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    addSubview(titleLabel_);
    backButton_ = Button::create({}, ButtonType::System);
    backButton_->setHidden(true);
    backButton_->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
    std::weak_ptr<NavigationBar> weak = std::static_pointer_cast<NavigationBar>(sharedView());
    backButton_->addAction(
        [weak](Control&) {
            auto bar = weak.lock();
            if (bar && bar->backAction_)
                bar->backAction_();
        },
        ControlEventTouchUpInside);
    addSubview(backButton_);
}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated)
{
    (void)animated;
    build();
    for (auto& item : items_)
        item->setChangeHandler({});
    items_ = std::move(items);
    if (auto top = topItem())
        watch(top);
    if (auto back = backItem())
        watch(back);
    refresh();
}

void NavigationBar::watch(const std::shared_ptr<NavigationItem>& item)
{
    std::weak_ptr<NavigationBar> weak = std::static_pointer_cast<NavigationBar>(sharedView());
    item->setChangeHandler([weak] {
        if (auto bar = weak.lock())
            bar->refresh();
    });
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const
{
    return items_.empty() ? nullptr : items_.back();
}

std::shared_ptr<NavigationItem> NavigationBar::backItem() const
{
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

void NavigationBar::setTranslucent(bool translucent)
{
    translucent_ = translucent;
    if (translucencyChanged_)
        translucencyChanged_();
}

std::shared_ptr<gfx::Image> NavigationBar::backgroundImageForBarMetrics(BarMetrics metrics) const
{
    return metrics == BarMetrics::Compact ? compactBackgroundImage_ : backgroundImage_;
}

void NavigationBar::setBackgroundImage(std::shared_ptr<gfx::Image> image, BarMetrics metrics)
{
    (metrics == BarMetrics::Compact ? compactBackgroundImage_ : backgroundImage_) = std::move(image);
}

void NavigationBar::setTitleTextAttributes(TitleTextAttributes attributes)
{
    titleAttributes_ = std::move(attributes);
    refresh();
}

void NavigationBar::refresh()
{
    build();
    auto top = topItem();
    auto back = backItem();
    titleLabel_->setFont(titleAttributes_.font.value_or(gfx::Font::boldSystemFontOfSize(17)));
    titleLabel_->setTextColor(titleAttributes_.color.value_or(gfx::Color::blackColor()));
    titleLabel_->setText(top ? top->title() : std::string());

    auto titleView = top ? top->titleView() : nullptr;
    if (shownTitleView_ && shownTitleView_ != titleView)
        shownTitleView_->removeFromSuperview();
    shownTitleView_ = titleView;
    if (titleView)
        addSubview(titleView);
    titleLabel_->setHidden(titleView != nullptr);

    for (auto& v : leftViews_)
        v->removeFromSuperview();
    for (auto& v : rightViews_)
        v->removeFromSuperview();
    leftViews_.clear();
    rightViews_.clear();
    auto viewFor = [](const std::shared_ptr<BarButtonItem>& item) -> std::shared_ptr<View> {
        if (auto custom = item->customView())
            return custom;
        return Toolbar::makeButtonForItem(item);
    };
    if (top) {
        for (auto& item : top->leftBarButtonItems())
            leftViews_.push_back(viewFor(item));
        for (auto& item : top->rightBarButtonItems())
            rightViews_.push_back(viewFor(item));
    }
    for (auto& v : leftViews_)
        addSubview(v);
    for (auto& v : rightViews_)
        addSubview(v);

    bool showBack = top && back && !top->hidesBackButton() && top->leftBarButtonItems().empty();
    backButton_->setHidden(!showBack);
    if (showBack) {
        std::string title = !back->backTitle().empty() ? back->backTitle() : back->title();
        backButton_->setTitle("\u2039 " + (title.empty() ? std::string("Back") : title));
    }
    setNeedsLayout();
}

void NavigationBar::layoutSubviews()
{
    build();
    gfx::Rect b = bounds();
    double left = sideMargin;
    double right = b.size.width - sideMargin;
    if (!backButton_->isHidden()) {
        backButton_->setFrame({ { left, 0 }, { backButtonWidth, b.size.height } });
        left += backButtonWidth;
    }
    auto widthOf = [&](const std::shared_ptr<View>& v) {
        double w = v->frame().size.width;
        return w > 0 ? w : v->sizeThatFits({ b.size.width, b.size.height }).width + 10;
    };
    for (auto& v : leftViews_) {
        double w = widthOf(v);
        double h
            = v->frame().size.height > 0 ? std::min(v->frame().size.height, b.size.height) : b.size.height;
        v->setFrame({ { left, (b.size.height - h) / 2 }, { w, h } });
        left += w;
    }
    for (auto& v : rightViews_) {
        double w = widthOf(v);
        double h
            = v->frame().size.height > 0 ? std::min(v->frame().size.height, b.size.height) : b.size.height;
        right -= w;
        v->setFrame({ { right, (b.size.height - h) / 2 }, { w, h } });
    }
    // The title is centred on the bar, narrowed only as far as the side items need.
    double inset = std::max(left, b.size.width - right);
    gfx::Rect titleFrame { { inset, 0 }, { std::max(0.0, b.size.width - 2 * inset), b.size.height } };
    titleLabel_->setFrame(titleFrame);
    if (shownTitleView_)
        shownTitleView_->setCenter({ b.size.width / 2, b.size.height / 2 });
}

void NavigationBar::drawRect(gfx::DrawingContext& context, const gfx::Rect& rect)
{
    (void)rect;
    gfx::Rect b = bounds();
    // Under the status bar as well when the bar sits just below it.
    double top = frame().origin.y >= statusBarHeight ? -statusBarHeight : 0;
    gfx::Rect area { { 0, top }, { b.size.width, b.size.height - top } };
    if (backgroundImage_) {
        context.drawImage(*backgroundImage_, area);
    } else {
        gfx::Color fill
            = barTintColor_.value_or(barStyle_ == BarStyle::Black ? gfx::Color::colorWithWhite(0.1)
                                                                  : gfx::Color::colorWithWhite(0.97));
        if (translucent_ && !barTintColor_)
            fill = gfx::Color(fill.red(), fill.green(), fill.blue(), 0.95);
        context.setFillColor(fill);
        context.fillRect(area);
    }
    gfx::Rect line { { 0, b.size.height }, { b.size.width, 0.5 } };
    if (shadowImage_) {
        context.drawImage(*shadowImage_, { { 0, b.size.height }, { b.size.width, 1 } });
    } else {
        context.setFillColor(gfx::Color::colorWithWhite(0.7));
        context.fillRect(line);
    }
}

} // namespace platform::ui
