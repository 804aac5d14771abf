#pragma once

#include "Platform/UI/GestureRecognizer.h"

namespace platform::ui {

enum SwipeDirection : unsigned {
    SwipeDirectionRight = 1 << 0,
    SwipeDirectionLeft = 1 << 1,
    SwipeDirectionUp = 1 << 2,
    SwipeDirectionDown = 1 << 3,
};

// A discrete flick in one of the allowed directions: recognized once the finger travelled far
// enough, mostly along that direction; fails when it goes elsewhere or lifts too early.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<SwipeGestureRecognizer> create(Action action = {});

    unsigned direction() const { return direction_; }
    void setDirection(unsigned direction) { direction_ = direction; }
    long numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(long touches) { touchesRequired_ = std::max(1L, touches); }

    static constexpr double minimumDistance = 50;

protected:
    SwipeGestureRecognizer() = default;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    bool isDiscrete() const override { return true; }

private:
    void check(bool lifted);

    unsigned direction_ = SwipeDirectionRight;
    long touchesRequired_ = 1;
    gfx::Point start_;
};

} // namespace platform::ui
