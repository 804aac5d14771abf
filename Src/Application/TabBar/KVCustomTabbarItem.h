#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui
class KVCustomTabbarItem;
class KVTabBarDTO;

class KVCustomTabBarItemDelegate {
public:
    virtual ~KVCustomTabBarItemDelegate() = default;
    virtual void selectTabBarItem(KVCustomTabbarItem& item) = 0;
};

// One tab of the custom bar: a button with the icon above the title, and a red dot hidden until a
// caller shows it. A touch tells the delegate.
class KVCustomTabbarItem : public platform::ui::View {
public:
    static std::shared_ptr<KVCustomTabbarItem> initWithFrame(
        const platform::gfx::Rect& frame, const std::shared_ptr<KVTabBarDTO>& data, long index);

    const std::shared_ptr<platform::ui::Button>& tabButton() const { return tabButton_; }
    const std::shared_ptr<platform::ui::ImageView>& redImageView() const { return redImageView_; }
    void setDelegate(std::weak_ptr<KVCustomTabBarItemDelegate> delegate) { delegate_ = std::move(delegate); }

    void tabButtonPressed();
    // Stacks the icon above the title for the button's current image and title.
    void stackIconAboveTitle();

protected:
    explicit KVCustomTabbarItem(const platform::gfx::Rect& frame);

private:
    void build(const std::shared_ptr<KVTabBarDTO>& data);

    std::shared_ptr<platform::ui::Button> tabButton_;
    std::shared_ptr<platform::ui::ImageView> redImageView_;
    std::weak_ptr<KVCustomTabBarItemDelegate> delegate_;
};
