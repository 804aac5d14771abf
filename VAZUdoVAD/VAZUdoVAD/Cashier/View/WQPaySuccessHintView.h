#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The success mark of a payment, 70 x 90 points: a green disc grows in (1 s, overshooting to 1.2 before
// settling), the check mark fades in (0.5 s), then "支付成功" (0.5 s); the completion runs once the text
// is in. Each step follows the end of the one before, also when that one was cut short by stop(), so
// the chain always reaches its completion. The three parts are subviews animated on the clock.
class WQPaySuccessHintView : public platform::ui::View {
public:
    static constexpr double kStepOneDuration = 1.0;
    static constexpr double kStepDuration = 0.5;

    static std::shared_ptr<WQPaySuccessHintView> createPaySuccessHintView();

    bool isRuning() const { return isRuning_; }
    void setCompletion(std::function<void()> completion) { completion_ = std::move(completion); }
    void startAnimation();
    void stop();

    const std::shared_ptr<platform::ui::View>& roundLayer() const { return roundLayer_; }
    const std::shared_ptr<platform::ui::ImageView>& checkMarkLayer() const { return checkMarkLayer_; }
    const std::shared_ptr<platform::ui::Label>& textLayer() const { return textLayer_; }
    // The step running now: 0 none, 1 disc, 2 check mark, 3 text.
    int currentStep() const { return step_; }

protected:
    explicit WQPaySuccessHintView(const platform::gfx::Rect& frame);

private:
    void createSubLayer();
    void addStepOneAnimation();
    void addStepTwoAnimation();
    void addStepThreeAnimation();
    std::weak_ptr<WQPaySuccessHintView> weakSelf();

    bool isRuning_ = false;
    int step_ = 0;
    std::function<void()> completion_;
    std::shared_ptr<platform::ui::View> roundLayer_;
    std::shared_ptr<platform::ui::ImageView> checkMarkLayer_;
    std::shared_ptr<platform::ui::Label> textLayer_;
};
