#pragma once

#include "Platform/UI/GestureRecognizer.h"

namespace platform::ui {

// A continuous drag: Began once the fingers moved past a small distance, Changed on every move,
// Ended on lift. Translation counts from the touch-down point (or from the last setTranslation);
// velocity comes from the last two moves' time stamps.
class PanGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<PanGestureRecognizer> create(Action action = {});

    long minimumNumberOfTouches() const { return minimumTouches_; }
    void setMinimumNumberOfTouches(long touches) { minimumTouches_ = std::max(1L, touches); }
    long maximumNumberOfTouches() const { return maximumTouches_; }
    void setMaximumNumberOfTouches(long touches) { maximumTouches_ = touches; }

    // In the view's coordinate system (null = window).
    gfx::Point translationInView(const View* view) const;
    void setTranslation(gfx::Point translation, const View* view);
    // Points per second in the view's coordinate system.
    gfx::Point velocityInView(const View* view) const;

    static constexpr double hysteresis = 10;

protected:
    PanGestureRecognizer() = default;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    gfx::Point current() const;
    gfx::Point toViewVector(gfx::Point vector, const View* view) const;

    long minimumTouches_ = 1;
    long maximumTouches_ = 1'000'000;
    gfx::Point start_; // window coordinates
    gfx::Point velocity_;
    gfx::Point lastPoint_;
    double lastTime_ = 0;
};

} // namespace platform::ui
