#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <vector>

namespace platform::ui {

class BarButtonItem;
class Button;

// A bar of items along the bottom of a page (or above a keyboard): each item becomes a button
// (or its custom view), flexible spaces share what is left, fixed spaces take their width.
class Toolbar : public View {
public:
    static std::shared_ptr<Toolbar> create(const gfx::Rect& frame = {});

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    std::optional<gfx::Color> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<gfx::Color> color) { barTintColor_ = color; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    // The view that shows an item (its button or custom view), once laid out.
    std::shared_ptr<View> viewForItem(const BarButtonItem& item) const;

    gfx::Size sizeThatFits(gfx::Size size) const override { return { size.width, 44 }; }
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

    // A button that shows a bar item and sends its action (shared with other bars).
    static std::shared_ptr<Button> makeButtonForItem(const std::shared_ptr<BarButtonItem>& item);

protected:
    explicit Toolbar(const gfx::Rect& frame);
    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<BarButtonItem>> items_;
    std::vector<std::shared_ptr<View>> itemViews_;
    std::optional<gfx::Color> barTintColor_;
    bool translucent_ = true;
};

} // namespace platform::ui
