#pragma once

#include "Platform/Graphics/Color.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
class Image;
}

namespace platform::ui {

class View;

enum class BarButtonItemStyle { Plain, Bordered, Done };
enum class BarButtonSystemItem {
    Done,
    Cancel,
    Edit,
    Save,
    Add,
    FlexibleSpace,
    FixedSpace,
    Compose,
    Reply,
    Action,
    Organize,
    Bookmarks,
    Search,
    Refresh,
    Stop,
    Camera,
    Trash,
    Play,
    Pause,
    Rewind,
    FastForward,
    Undo,
    Redo,
};

// A button description for navigation bars and toolbars: a title or image (or a custom view)
// with a style, and a target-action. The bar that shows it makes the real view; the item only
// describes it. Flexible and fixed spaces take room between items.
class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    using Action = std::function<void(BarButtonItem& sender)>;

    static std::shared_ptr<BarButtonItem> create(
        std::string title, BarButtonItemStyle style = BarButtonItemStyle::Plain, Action action = {});
    static std::shared_ptr<BarButtonItem> create(std::shared_ptr<gfx::Image> image,
        BarButtonItemStyle style = BarButtonItemStyle::Plain, Action action = {});
    static std::shared_ptr<BarButtonItem> createWithCustomView(std::shared_ptr<View> view);
    static std::shared_ptr<BarButtonItem> createWithSystemItem(BarButtonSystemItem item, Action action = {});

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    std::shared_ptr<gfx::Image> image() const { return image_; }
    void setImage(std::shared_ptr<gfx::Image> image) { image_ = std::move(image); }
    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle style) { style_ = style; }
    std::optional<BarButtonSystemItem> systemItem() const { return systemItem_; }
    std::shared_ptr<View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view) { customView_ = std::move(view); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    std::optional<gfx::Color> tintColor() const { return tintColor_; }
    void setTintColor(std::optional<gfx::Color> color) { tintColor_ = color; }
    // For fixed spaces, and the width a bar gives the item (0 = fit the content).
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    bool isSpace() const;

    // The action runs while the target is alive (no target: always).
    void setTarget(const std::shared_ptr<void>& target, Action action);
    void setAction(Action action);
    // What a tap on the item's button does; nothing when disabled.
    void sendAction();

    // The title a system item shows ("Done", "Cancel" ...), empty for icons and spaces.
    static std::string titleForSystemItem(BarButtonSystemItem item);

private:
    BarButtonItem() = default;

    std::string title_;
    std::shared_ptr<gfx::Image> image_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    std::optional<BarButtonSystemItem> systemItem_;
    std::shared_ptr<View> customView_;
    bool enabled_ = true;
    std::optional<gfx::Color> tintColor_;
    double width_ = 0;
    long tag_ = 0;
    std::weak_ptr<void> target_;
    bool hasTarget_ = false;
    Action action_;
};

} // namespace platform::ui
