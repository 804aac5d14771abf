#pragma once

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/GestureRecognizer.h"

namespace platform::ui {

// A continuous gesture: Began once the fingers stayed down for the minimum duration (on the clock)
// without moving further than allowed, Changed as they move, Ended when they lift.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<LongPressGestureRecognizer> create(Action action = {});
    ~LongPressGestureRecognizer() override;

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }
    long numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(long touches) { touchesRequired_ = std::max(1L, touches); }

protected:
    LongPressGestureRecognizer() = default;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    void cancelTimer();

    double minimumPressDuration_ = 0.5;
    double allowableMovement_ = 10;
    long touchesRequired_ = 1;
    gfx::Point start_;
    TimerId timer_ = 0;
};

} // namespace platform::ui
