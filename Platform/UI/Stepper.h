#pragma once

#include "Platform/UI/Control.h"

#include <memory>

namespace platform::ui {

// A minus and a plus button that step a value within a range. A tap on a half steps once and
// sends value changed when the value moved; at an end the value stays there, or, when it wraps,
// goes round to the other end. Holding a finger down does not repeat (autorepeat is kept as a
// setting only).
class Stepper : public Control {
public:
    static std::shared_ptr<Stepper> create(const gfx::Rect& frame = {});

    double value() const { return value_; }
    void setValue(double value);
    double minimumValue() const { return minimum_; }
    void setMinimumValue(double minimum);
    double maximumValue() const { return maximum_; }
    void setMaximumValue(double maximum);
    double stepValue() const { return step_; }
    // Steps of 0 or less are ignored.
    void setStepValue(double step);
    bool wraps() const { return wraps_; }
    void setWraps(bool wraps) { wraps_ = wraps; }
    bool autorepeat() const { return autorepeat_; }
    void setAutorepeat(bool autorepeat) { autorepeat_ = autorepeat; }
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    // One step down or up as a tap does (sends value changed when the value moved).
    void decrement();
    void increment();

    gfx::Rect decrementRect() const;
    gfx::Rect incrementRect() const;
    void setFrame(const gfx::Rect& frame) override;
    gfx::Size sizeThatFits(gfx::Size size) const override;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

    static constexpr double width = 94;
    static constexpr double height = 29;

protected:
    explicit Stepper(const gfx::Rect& frame);
    bool beginTracking(const Touch& touch, const Event& event) override;
    void endTracking(const Touch& touch, const Event& event) override;
    void cancelTracking(const Event& event) override;

private:
    void stepBy(int direction);

    double value_ = 0;
    double minimum_ = 0;
    double maximum_ = 100;
    double step_ = 1;
    bool wraps_ = false;
    bool autorepeat_ = true;
    bool continuous_ = true;
    int pressed_ = 0; // -1 minus, +1 plus
};

} // namespace platform::ui
