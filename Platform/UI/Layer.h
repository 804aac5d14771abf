#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::ui {

class ContentLayer;
class View;

// The drawing style of a view's backing layer: rounded corners, border, shadow and clipping. It
// belongs to one view (view.layer()) and is read by the renderer; masksToBounds is the view's
// clipsToBounds. removeAllAnimations ends the view's running animations as not finished.
class Layer {
public:
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { change(cornerRadius_, radius); }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { change(borderWidth_, width); }
    gfx::Color borderColor() const { return borderColor_; }
    void setBorderColor(gfx::Color color) { change(borderColor_, color); }

    std::optional<gfx::Color> shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<gfx::Color> color) { change(shadowColor_, color); }
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity) { change(shadowOpacity_, opacity); }
    gfx::Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(gfx::Size offset) { change(shadowOffset_, offset); }
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius) { change(shadowRadius_, radius); }

    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks) { change(masksToBounds_, masks); }

    // The point of the bounds (in unit coordinates, (0.5, 0.5) the middle) that sits at the view's
    // centre and about which its transform turns and scales. Changing it keeps the centre, so the
    // frame moves, as on the platform.
    gfx::Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(gfx::Point point) { change(anchorPoint_, point); }

    // The layer's own opacity, multiplied with the view's alpha when drawn.
    double opacity() const { return opacity_; }
    void setOpacity(double opacity) { change(opacity_, opacity); }

    // Sublayers (plain, shape, text, gradient) drawn over the view's own drawing and under its subviews,
    // first added lowest, in the view's bounds coordinates. Adding one already here moves it to the top.
    const std::vector<std::shared_ptr<ContentLayer>>& sublayers() const { return sublayers_; }
    void addSublayer(std::shared_ptr<ContentLayer> layer)
    {
        if (!layer)
            return;
        removeSublayer(*layer);
        sublayers_.push_back(std::move(layer));
        changed();
    }
    void removeSublayer(const ContentLayer& layer)
    {
        if (std::erase_if(sublayers_, [&](const auto& s) { return s.get() == &layer; }) > 0)
            changed();
    }

private:
    friend class View;
    // Tells the owning view its drawing changed.
    void changed();
    template <typename T> void change(T& member, const T& value)
    {
        member = value;
        changed();
    }

    View* owner_ = nullptr;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    gfx::Color borderColor_ = gfx::Color::blackColor();
    std::optional<gfx::Color> shadowColor_; // black when drawn and absent
    double shadowOpacity_ = 0;
    gfx::Size shadowOffset_ { 0, -3 };
    double shadowRadius_ = 3;
    bool masksToBounds_ = false;
    double opacity_ = 1;
    gfx::Point anchorPoint_ { 0.5, 0.5 };
    std::vector<std::shared_ptr<ContentLayer>> sublayers_;
};

} // namespace platform::ui
