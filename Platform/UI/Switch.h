#pragma once

#include "Platform/UI/Control.h"

#include <memory>
#include <optional>

namespace platform::ui {

// An on/off switch of the platform's fixed size (51 x 31). A tap flips it and sends value changed;
// setting it from code sends nothing. Animated changes take their value at once, as every
// animation here does.
class Switch : public Control {
public:
    static std::shared_ptr<Switch> create(const gfx::Rect& frame = {});

    bool isOn() const { return on_; }
    void setOn(bool on) { on_ = on; }
    void setOn(bool on, bool animated);

    std::optional<gfx::Color> onTintColor() const { return onTintColor_; }
    void setOnTintColor(std::optional<gfx::Color> color) { onTintColor_ = color; }
    std::optional<gfx::Color> thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(std::optional<gfx::Color> color) { thumbTintColor_ = color; }

    void setFrame(const gfx::Rect& frame) override;
    gfx::Size sizeThatFits(gfx::Size size) const override;
    std::string displayedText() const override { return on_ ? "1" : "0"; }
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

    static constexpr double width = 51;
    static constexpr double height = 31;

protected:
    explicit Switch(const gfx::Rect& frame);
    void endTracking(const Touch& touch, const Event& event) override;

private:
    bool on_ = false;
    std::optional<gfx::Color> onTintColor_;
    std::optional<gfx::Color> thumbTintColor_;
};

} // namespace platform::ui
