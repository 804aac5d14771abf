#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
class Image;
}

namespace platform::ui {

// One tab's face in the tab bar: title, image, selected image and badge. The tab bar showing it
// hears of every change. Owned by its view controller.
class TabBarItem {
public:
    static std::shared_ptr<TabBarItem> create(std::string title = {},
        std::shared_ptr<gfx::Image> image = nullptr, std::shared_ptr<gfx::Image> selectedImage = nullptr);

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    std::shared_ptr<gfx::Image> image() const { return image_; }
    void setImage(std::shared_ptr<gfx::Image> image);
    std::shared_ptr<gfx::Image> selectedImage() const { return selectedImage_; }
    void setSelectedImage(std::shared_ptr<gfx::Image> image);
    // Absent: no badge.
    const std::optional<std::string>& badgeValue() const { return badgeValue_; }
    void setBadgeValue(std::optional<std::string> value);
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    TabBarItem() = default;
    void notify() const
    {
        if (changed_)
            changed_();
    }

    std::string title_;
    std::shared_ptr<gfx::Image> image_;
    std::shared_ptr<gfx::Image> selectedImage_;
    std::optional<std::string> badgeValue_;
    long tag_ = 0;
    bool enabled_ = true;
    std::function<void()> changed_;
};

} // namespace platform::ui
