#pragma once

#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/Control.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
class Image;
}

namespace platform::ui {

class ImageView;
class Label;

enum class ButtonType {
    Custom,
    System,
    DetailDisclosure,
    InfoLight,
    InfoDark,
    ContactAdd,
    RoundedRect = System
};

// A push button: a title, an image and a background image for each control state (a state with
// none falls back to the normal one), laid out side by side within the content edge insets and
// moved by the title and image edge insets. System buttons take the tint colour and dim while
// touched; custom buttons show exactly what they are given.
class Button : public Control {
public:
    static std::shared_ptr<Button> buttonWithType(ButtonType type);
    static std::shared_ptr<Button> create(const gfx::Rect& frame = {}, ButtonType type = ButtonType::Custom);

    ButtonType buttonType() const { return type_; }

    void setTitle(std::optional<std::string> title, unsigned state = ControlStateNormal);
    std::optional<std::string> titleForState(unsigned state) const;
    void setTitleColor(std::optional<gfx::Color> color, unsigned state = ControlStateNormal);
    std::optional<gfx::Color> titleColorForState(unsigned state) const;
    void setTitleShadowColor(std::optional<gfx::Color> color, unsigned state = ControlStateNormal);
    void setImage(std::shared_ptr<gfx::Image> image, unsigned state = ControlStateNormal);
    std::shared_ptr<gfx::Image> imageForState(unsigned state) const;
    void setBackgroundImage(std::shared_ptr<gfx::Image> image, unsigned state = ControlStateNormal);
    std::shared_ptr<gfx::Image> backgroundImageForState(unsigned state) const;
    void setAttributedTitle(std::optional<gfx::AttributedString> title, unsigned state = ControlStateNormal);
    std::optional<gfx::AttributedString> attributedTitleForState(unsigned state) const;

    // What the current state shows.
    std::string currentTitle() const;
    gfx::Color currentTitleColor() const;
    std::shared_ptr<gfx::Image> currentImage() const;
    std::shared_ptr<gfx::Image> currentBackgroundImage() const;

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    gfx::EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(gfx::EdgeInsets insets)
    {
        contentInsets_ = insets;
        setNeedsLayout();
    }
    gfx::EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(gfx::EdgeInsets insets)
    {
        titleInsets_ = insets;
        setNeedsLayout();
    }
    gfx::EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(gfx::EdgeInsets insets)
    {
        imageInsets_ = insets;
        setNeedsLayout();
    }
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsImageWhenHighlighted_ = adjusts; }
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts) { adjustsImageWhenDisabled_ = adjusts; }
    bool showsTouchWhenHighlighted() const { return showsTouch_; }
    void setShowsTouchWhenHighlighted(bool shows) { showsTouch_ = shows; }

    // Where the title and image go for the bounds (after layout they are the subviews' frames).
    gfx::Rect titleRectForContentRect(const gfx::Rect& contentRect) const;
    gfx::Rect imageRectForContentRect(const gfx::Rect& contentRect) const;
    gfx::Rect contentRectForBounds(const gfx::Rect& bounds) const;

    gfx::Size sizeThatFits(gfx::Size size) const override;
    gfx::Size intrinsicContentSize() const override { return sizeThatFits({}); }
    std::string displayedText() const override { return currentTitle(); }
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

protected:
    Button(const gfx::Rect& frame, ButtonType type);
    // Puts the image view and the title label into the button; a subclass made with its own
    // factory calls it once the object is owned, as create() does.
    void installContentViews();
    void layoutSubviews() override;
    void stateDidChange() override;

private:
    template <class T> static std::optional<T> lookup(const std::map<unsigned, T>& table, unsigned state);
    void applyState();
    gfx::Size titleSize() const;
    gfx::Size imageSize() const;
    void placeContent(const gfx::Rect& contentRect, gfx::Rect* imageRect, gfx::Rect* titleRect) const;

    ButtonType type_;
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, gfx::Color> titleColors_;
    std::map<unsigned, gfx::Color> titleShadowColors_;
    std::map<unsigned, std::shared_ptr<gfx::Image>> images_;
    std::map<unsigned, std::shared_ptr<gfx::Image>> backgroundImages_;
    std::map<unsigned, gfx::AttributedString> attributedTitles_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    gfx::EdgeInsets contentInsets_;
    gfx::EdgeInsets titleInsets_;
    gfx::EdgeInsets imageInsets_;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
    bool showsTouch_ = false;
};

} // namespace platform::ui
