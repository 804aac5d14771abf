#pragma once

#include "Platform/Graphics/Font.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::gfx {
class Image;
}

namespace platform::ui {

class Button;
class Label;
class NavigationItem;

enum class BarStyle { Default, Black };
enum class BarMetrics { Default, Compact };

// How the bar draws titles.
struct TitleTextAttributes {
    std::optional<gfx::Font> font;
    std::optional<gfx::Color> color;
};

// The bar above a navigation stack: it shows the top item's title (or title view) and bar button
// items, and a back button naming the item below unless the top item hides it or has a left item.
// Its background (bar tint colour or background image, then the shadow line) is drawn in drawRect,
// so a subclass that draws its own replaces it. The background reaches up under the status bar.
// Subclasses made with their own create get their title label and back button on first use.
class NavigationBar : public View {
public:
    static std::shared_ptr<NavigationBar> create(const gfx::Rect& frame = {});

    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated = false);
    std::shared_ptr<NavigationItem> topItem() const;
    std::shared_ptr<NavigationItem> backItem() const;
    // What the back button does (the navigation controller pops).
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style) { barStyle_ = style; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    std::optional<gfx::Color> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<gfx::Color> color) { barTintColor_ = color; }
    std::shared_ptr<gfx::Image> backgroundImageForBarMetrics(BarMetrics metrics = BarMetrics::Default) const;
    void setBackgroundImage(std::shared_ptr<gfx::Image> image, BarMetrics metrics = BarMetrics::Default);
    std::shared_ptr<gfx::Image> shadowImage() const { return shadowImage_; }
    void setShadowImage(std::shared_ptr<gfx::Image> image) { shadowImage_ = std::move(image); }
    const TitleTextAttributes& titleTextAttributes() const { return titleAttributes_; }
    void setTitleTextAttributes(TitleTextAttributes attributes);

    const std::shared_ptr<Button>& backButton()
    {
        build();
        return backButton_;
    }
    const std::shared_ptr<Label>& titleLabel()
    {
        build();
        return titleLabel_;
    }
    // The views showing the top item's bar button items (their custom views or buttons), in order.
    const std::vector<std::shared_ptr<View>>& leftItemViews() const { return leftViews_; }
    const std::vector<std::shared_ptr<View>>& rightItemViews() const { return rightViews_; }

    // Set by the navigation controller; a change lays the stack out again.
    void setTranslucencyHandler(std::function<void()> handler) { translucencyChanged_ = std::move(handler); }

    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;
    gfx::Size sizeThatFits(gfx::Size size) const override { return { size.width, 44 }; }

protected:
    explicit NavigationBar(const gfx::Rect& frame);
    void layoutSubviews() override;

private:
    void build();
    void refresh();
    void watch(const std::shared_ptr<NavigationItem>& item);

    std::vector<std::shared_ptr<NavigationItem>> items_;
    std::function<void()> backAction_;
    std::function<void()> translucencyChanged_;
    BarStyle barStyle_ = BarStyle::Default;
    bool translucent_ = true;
    std::optional<gfx::Color> barTintColor_;
    std::shared_ptr<gfx::Image> backgroundImage_;
    std::shared_ptr<gfx::Image> compactBackgroundImage_;
    std::shared_ptr<gfx::Image> shadowImage_;
    TitleTextAttributes titleAttributes_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Button> backButton_;
    std::vector<std::shared_ptr<View>> leftViews_;
    std::vector<std::shared_ptr<View>> rightViews_;
    std::shared_ptr<View> shownTitleView_;
};

} // namespace platform::ui
