#pragma once

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The logo loading view shown while a cashier is prepared: the component's logo, "特萨罗普路摩" and a
// thin bar under them in which a blue light sweeps from left to right in 2 s, then rests 0.5 s, until
// stopped. The sweep is a subview moved on the clock.
class WQSafeMountView : public platform::ui::View {
public:
    static constexpr double kSweepDuration = 2.0;
    static constexpr double kRestDuration = 0.5;

    static std::shared_ptr<WQSafeMountView> create(const platform::gfx::Rect& frame);
    ~WQSafeMountView() override;

    bool isRuning() const { return isRuning_; }
    void startAnimation();
    void stopAnimation();
    // Sweeps begun since the view was made.
    long sweepCount() const { return sweeps_; }

    const std::shared_ptr<platform::ui::ImageView>& imageLayer() const { return imageLayer_; }
    const std::shared_ptr<platform::ui::Label>& loadingTextLayer() const { return loadingTextLayer_; }
    const std::shared_ptr<platform::ui::View>& slideLayer() const { return slideLayer_; }

protected:
    explicit WQSafeMountView(const platform::gfx::Rect& frame);

private:
    void build();
    void sweep();
    void restore();

    bool isRuning_ = false;
    long sweeps_ = 0;
    platform::TimerId next_ = 0;
    std::shared_ptr<platform::ui::ImageView> imageLayer_;
    std::shared_ptr<platform::ui::Label> loadingTextLayer_;
    std::shared_ptr<platform::ui::View> slideLayer_;
    std::shared_ptr<platform::ui::View> light_;
};
