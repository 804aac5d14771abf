#pragma once

#include "Platform/UI/LayerAnimation.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>

namespace platform::ui {
class ContentLayer;
class ShapeLayer;
class TextLayer;
} // namespace platform::ui

// The success mark of a payment, 70 x 90 points, drawn by three sublayers of the view's layer: a
// green disc grows in (1 s, overshooting to 1.2 before settling), the check-mark image fades in
// (0.5 s), then "支付成功" (0.5 s); the completion runs once the text is in. The view is the
// delegate of its layers' animations and chains the steps by their names: each step follows the
// stop of the one before, also when that one was cut short by stop(), so the chain always reaches
// its completion.
class WQPaySuccessHintView : public platform::ui::View, public platform::ui::LayerAnimationDelegate {
public:
    static constexpr double kStepOneDuration = 1.0;
    static constexpr double kStepDuration = 0.5;
    static constexpr const char* kStepOneName = "step1animGroup";
    static constexpr const char* kStepTwoName = "step2animation";
    static constexpr const char* kStepThreeName = "step3animation";

    static std::shared_ptr<WQPaySuccessHintView> createPaySuccessHintView();

    bool isRuning() const { return isRuning_; }
    void setCompletion(std::function<void()> completion) { completion_ = std::move(completion); }
    void startAnimation();
    void stop();

    const std::shared_ptr<platform::ui::ShapeLayer>& roundLayer() const { return roundLayer_; }
    const std::shared_ptr<platform::ui::ContentLayer>& checkMarkLayer() const { return checkMarkLayer_; }
    const std::shared_ptr<platform::ui::TextLayer>& textLayer() const { return textLayer_; }
    // The step running now: 0 none, 1 disc, 2 check mark, 3 text.
    int currentStep() const { return step_; }

    // The text once its layer is shown, so the page reads as it looks.
    std::string displayedText() const override;

    void animationDidStart(const platform::ui::LayerAnimation& animation) override;
    void animationDidStop(const platform::ui::LayerAnimation& animation, bool finished) override;

protected:
    explicit WQPaySuccessHintView(const platform::gfx::Rect& frame);

private:
    void createSubLayer();
    void addStepOneAnimation();
    void addStepTwoAnimation();
    void addStepThreeAnimation();
    std::weak_ptr<platform::ui::LayerAnimationDelegate> weakDelegate();

    bool isRuning_ = false;
    int step_ = 0;
    std::function<void()> completion_;
    std::shared_ptr<platform::ui::ShapeLayer> roundLayer_;
    std::shared_ptr<platform::ui::ContentLayer> checkMarkLayer_;
    std::shared_ptr<platform::ui::TextLayer> textLayer_;
};
