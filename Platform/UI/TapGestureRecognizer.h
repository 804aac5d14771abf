#pragma once

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/GestureRecognizer.h"

namespace platform::ui {

// Recognizes a number of taps with a number of fingers. Fails when a finger moves too far, when
// too many fingers land, or when the next tap does not come within a short interval on the clock.
class TapGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<TapGestureRecognizer> create(Action action = {});
    ~TapGestureRecognizer() override;

    long numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(long taps) { tapsRequired_ = std::max(1L, taps); }
    long numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(long touches) { touchesRequired_ = std::max(1L, touches); }

    static constexpr double maximumTapInterval = 0.35;
    static constexpr double allowableMovement = 10;

protected:
    TapGestureRecognizer() = default;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;
    bool isDiscrete() const override { return true; }

private:
    void cancelTimer();

    long tapsRequired_ = 1;
    long touchesRequired_ = 1;
    long taps_ = 0;
    long maxTouches_ = 0;
    gfx::Point start_;
    TimerId timer_ = 0;
};

} // namespace platform::ui
