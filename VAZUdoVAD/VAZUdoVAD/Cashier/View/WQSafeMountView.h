#pragma once

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/LayerAnimation.h"
#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class ContentLayer;
class GradientLayer;
class TextLayer;
} // namespace platform::ui

// The logo loading view shown while a cashier is prepared, drawn by three sublayers of its layer:
// the component's logo, "特萨罗普路摩" and a thin gradient bar under them in which a blue light
// sweeps from left to right in 2 s (an animation of the gradient's locations), then rests 0.5 s,
// until stopped. The view is the delegate of the sweep and starts the next one when it stops.
class WQSafeMountView : public platform::ui::View, public platform::ui::LayerAnimationDelegate {
public:
    static constexpr double kSweepDuration = 2.0;
    static constexpr double kRestDuration = 0.5;
    static constexpr const char* kSweepName = "onestep";
    static constexpr const char* kSweepKey = "animilocation";

    static std::shared_ptr<WQSafeMountView> create(const platform::gfx::Rect& frame);
    ~WQSafeMountView() override;

    bool isRuning() const { return isRuning_; }
    void startAnimation();
    void stopAnimation();
    // Sweeps begun since the view was made.
    long sweepCount() const { return sweeps_; }

    const std::shared_ptr<platform::ui::ContentLayer>& imageLayer() const { return imageLayer_; }
    const std::shared_ptr<platform::ui::TextLayer>& loadingTextLayer() const { return loadingTextLayer_; }
    const std::shared_ptr<platform::ui::GradientLayer>& slideLayer() const { return slideLayer_; }

    void animationDidStop(const platform::ui::LayerAnimation& animation, bool finished) override;

protected:
    explicit WQSafeMountView(const platform::gfx::Rect& frame);

private:
    void build();
    void sweep();
    void restore();

    bool isRuning_ = false;
    long sweeps_ = 0;
    platform::TimerId next_ = 0;
    std::shared_ptr<platform::ui::ContentLayer> imageLayer_;
    std::shared_ptr<platform::ui::TextLayer> loadingTextLayer_;
    std::shared_ptr<platform::ui::GradientLayer> slideLayer_;
};
