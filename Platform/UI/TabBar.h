#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::gfx {
class Image;
}

namespace platform::ui {

class TabBar;
class TabBarItem;

class TabBarDelegate {
public:
    virtual ~TabBarDelegate() = default;
    virtual void didSelectItem(TabBar& tabBar, TabBarItem& item) { (void)tabBar, (void)item; }
};

// The bar of tabs at the bottom of a tab bar controller: one button per item (image, title, badge),
// the selected one tinted. Views the app adds to the bar lie above the item buttons, so a custom bar
// can cover it completely and select tabs itself.
class TabBar : public View {
public:
    static std::shared_ptr<TabBar> create(const gfx::Rect& frame = {});

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool animated = false);
    std::shared_ptr<TabBarItem> selectedItem() const { return selectedItem_.lock(); }
    void setSelectedItem(const std::shared_ptr<TabBarItem>& item);

    void setDelegate(std::weak_ptr<TabBarDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<TabBarDelegate> delegate() const { return delegate_.lock(); }
    // Called with the index of an item the user touched (the tab bar controller decides).
    void setSelectAction(std::function<void(long index)> action) { selectAction_ = std::move(action); }

    std::optional<gfx::Color> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<gfx::Color> color) { barTintColor_ = color; }
    std::optional<gfx::Color> selectedImageTintColor() const { return selectedTint_; }
    void setSelectedImageTintColor(std::optional<gfx::Color> color)
    {
        selectedTint_ = color;
        refresh();
    }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    std::shared_ptr<gfx::Image> backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<gfx::Image> image) { backgroundImage_ = std::move(image); }
    std::shared_ptr<gfx::Image> selectionIndicatorImage() const { return selectionImage_; }
    void setSelectionIndicatorImage(std::shared_ptr<gfx::Image> image)
    {
        selectionImage_ = std::move(image);
        refresh();
    }
    std::shared_ptr<gfx::Image> shadowImage() const { return shadowImage_; }
    void setShadowImage(std::shared_ptr<gfx::Image> image) { shadowImage_ = std::move(image); }

    // The button showing an item (for tests and drivers).
    std::shared_ptr<View> viewForItem(const TabBarItem& item) const;

    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;
    gfx::Size sizeThatFits(gfx::Size size) const override { return { size.width, 49 }; }

protected:
    explicit TabBar(const gfx::Rect& frame);
    void layoutSubviews() override;

private:
    void rebuild();
    void refresh();
    void itemTouched(long index);

    std::vector<std::shared_ptr<TabBarItem>> items_;
    std::vector<std::shared_ptr<View>> buttons_;
    std::weak_ptr<TabBarItem> selectedItem_;
    std::weak_ptr<TabBarDelegate> delegate_;
    std::function<void(long)> selectAction_;
    std::optional<gfx::Color> barTintColor_;
    std::optional<gfx::Color> selectedTint_;
    bool translucent_ = true;
    std::shared_ptr<gfx::Image> backgroundImage_;
    std::shared_ptr<gfx::Image> selectionImage_;
    std::shared_ptr<gfx::Image> shadowImage_;
};

} // namespace platform::ui
