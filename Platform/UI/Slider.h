#pragma once

#include "Platform/UI/Control.h"

#include <memory>
#include <optional>

namespace platform::ui {

// A value between a minimum and a maximum chosen by dragging the thumb along a track. The value
// is always kept within the range (also when the range changes). A drag that starts on the thumb
// moves it with the finger and sends value changed at every move when continuous, else once when
// the finger lifts, and only when the value moved. Setting the value from code sends nothing.
class Slider : public Control {
public:
    static std::shared_ptr<Slider> create(const gfx::Rect& frame = {});

    double value() const { return value_; }
    void setValue(double value);
    void setValue(double value, bool animated);
    double minimumValue() const { return minimum_; }
    void setMinimumValue(double minimum);
    double maximumValue() const { return maximum_; }
    void setMaximumValue(double maximum);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    std::optional<gfx::Color> minimumTrackTintColor() const { return minimumTrackTint_; }
    void setMinimumTrackTintColor(std::optional<gfx::Color> color) { minimumTrackTint_ = color; }
    std::optional<gfx::Color> maximumTrackTintColor() const { return maximumTrackTint_; }
    void setMaximumTrackTintColor(std::optional<gfx::Color> color) { maximumTrackTint_ = color; }
    std::optional<gfx::Color> thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(std::optional<gfx::Color> color) { thumbTint_ = color; }

    // Geometry hooks, as subclasses of the platform's slider override them.
    virtual gfx::Rect trackRectForBounds(const gfx::Rect& bounds) const;
    virtual gfx::Rect thumbRectForBounds(const gfx::Rect& bounds, const gfx::Rect& track, double value) const;

    gfx::Size sizeThatFits(gfx::Size size) const override;
    std::string displayedText() const override;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

    static constexpr double thumbSize = 28;

protected:
    explicit Slider(const gfx::Rect& frame);
    bool beginTracking(const Touch& touch, const Event& event) override;
    bool continueTracking(const Touch& touch, const Event& event) override;
    void endTracking(const Touch& touch, const Event& event) override;

private:
    double clamped(double value) const;
    double valueForThumbX(double x) const;

    double value_ = 0;
    double minimum_ = 0;
    double maximum_ = 1;
    bool continuous_ = true;
    std::optional<gfx::Color> minimumTrackTint_;
    std::optional<gfx::Color> maximumTrackTint_;
    std::optional<gfx::Color> thumbTint_;
    double grabOffset_ = 0; // finger x minus the thumb's centre at touch-down
    double valueAtTouchDown_ = 0;
};

} // namespace platform::ui
