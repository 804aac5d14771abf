/*
 * Draws the success mark with three layers that are created up front but attached one at a time.
 * startAnimation() detaches them and starts the first step; from there animationDidStop() moves
 * the chain on by animation name and finally calls the completion. isRuning_ spans the whole chain
 * and blocks a second start, while step_ tells which part is playing.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPaySuccessHintView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"

#include "Platform/Graphics/Font.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ShapeLayer.h"
#include "Platform/UI/TextLayer.h"

#include <algorithm>
#include <numbers>

using namespace platform;

std::shared_ptr<WQPaySuccessHintView> WQPaySuccessHintView::createPaySuccessHintView()
{
    auto view = std::shared_ptr<WQPaySuccessHintView>(new WQPaySuccessHintView(gfx::Rect(0, 0, 70, 90)));
    view->setBackgroundColor(gfx::Color::clearColor());
    view->createSubLayer();
    return view;
}

WQPaySuccessHintView::WQPaySuccessHintView(const gfx::Rect& frame)
    : View(frame)
{
}

// The cast goes to this class first, because View and LayerAnimationDelegate are separate bases.
// The pointer is weak so that an animation on a layer the view owns does not in turn keep the view
// alive.
std::weak_ptr<ui::LayerAnimationDelegate> WQPaySuccessHintView::weakDelegate()
{
    return std::static_pointer_cast<WQPaySuccessHintView>(sharedView());
}

// Leaves the layers unattached: each is added by its own step, so nothing is drawn before the
// first start.
void WQPaySuccessHintView::createSubLayer()
{
    const double w = bounds().size.width;
    const double scale = ui::Screen::mainScreen().scale();
    // The disc's layer is centred on the view, with the circle at its own centre, so it grows and
    // settles about the middle of the disc.
    roundLayer_ = ui::ShapeLayer::create();
    roundLayer_->setFrame(gfx::Rect((w - 60) / 2, 0, 60, 60));
    ui::ShapePath circle;
    circle.addArc(gfx::Point(30, 30), 30, 0, 2 * std::numbers::pi, true);
    roundLayer_->setPath(circle);
    roundLayer_->setLineWidth(1);
    roundLayer_->setLineCap(gfx::LineCap::Round);
    roundLayer_->setStrokeColor(std::nullopt);
    roundLayer_->setFillColor(gfx::Color(0, 202 / 255.0, 116 / 255.0, 1));

    checkMarkLayer_ = ui::ContentLayer::create();
    // Centred on the disc: in a 70-point view the image's middle is x = 18 + 17 = 35 and y = 17 +
    // 13 = 30, the same as the disc's 5 + 30 and 30.
    checkMarkLayer_->setFrame(gfx::Rect((w - 34) / 2, 17, 34, 26));
    checkMarkLayer_->setContents(kvmpImageForName("wq2_checkMark"));
    checkMarkLayer_->setContentsScale(scale);

    textLayer_ = ui::TextLayer::create();
    textLayer_->setFrame(gfx::Rect(0, 60 + 18, w, 20));
    textLayer_->setString("支付成功");
    textLayer_->setFont(gfx::Font::systemFontOfSize(17));
    textLayer_->setAlignmentMode(gfx::TextAlignment::Center);
    textLayer_->setForegroundColor(gfx::Color(53 / 255.0, 61 / 255.0, 68 / 255.0, 1));
    textLayer_->setContentsScale(scale);
}

std::string WQPaySuccessHintView::displayedText() const
{
    const auto& shown = layer().sublayers();
    // Compares layer pointers, so the text counts from the moment step three attaches its layer,
    // while it is still fading in.
    bool hasText = std::any_of(shown.begin(), shown.end(), [&](const auto& l) { return l == textLayer_; });
    return hasText ? textLayer_->string() : std::string();
}

void WQPaySuccessHintView::startAnimation()
{
    // A call during a running chain is ignored; it neither restarts the steps nor queues another
    // run.
    if (isRuning_)
        return;
    // After an earlier run the layers are still attached. Taking them off lets a replay build up
    // from an empty view and makes displayedText() empty again until step three.
    layer().removeSublayer(*roundLayer_);
    layer().removeSublayer(*checkMarkLayer_);
    layer().removeSublayer(*textLayer_);
    addStepOneAnimation();
}

// Cuts the current step short, not the whole chain. Stopped during the disc, the two half-second
// fades still play, so the completion comes about a second later; stopped during the text, no step
// is left to play.
void WQPaySuccessHintView::stop()
{
    // A removed step hands on to the next at once; going from the last layer to the first cuts only
    // the step that was running, not the one it starts.
    textLayer_->removeAllAnimations();
    checkMarkLayer_->removeAllAnimations();
    roundLayer_->removeAllAnimations();
}

void WQPaySuccessHintView::addStepOneAnimation()
{
    layer().addSublayer(roundLayer_);
    // Running from now, not only once the loop tells of the start: a second start in between must
    // not begin a second chain.
    isRuning_ = true;
    step_ = 1;
    // Scale and opacity both end at 1.0, the layer's normal look, so nothing jumps when the
    // animation is gone.
    auto scale = ui::LayerAnimation::keyframe(
        "transform.scale", { 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.1, 1.2, 1.0 }, kStepOneDuration);
    scale.timingFunction = ui::AnimationTimingFunction::EaseIn;
    auto fade = ui::LayerAnimation::basic("opacity", 0.0, 1.0, kStepOneDuration);
    fade.timingFunction = ui::AnimationTimingFunction::EaseIn;
    auto group = ui::LayerAnimation::group({ scale, fade }, kStepOneDuration);
    group.fillMode = ui::AnimationFillMode::Forwards;
    // The name travels with the animation to the delegate, and animationDidStop() picks the next
    // step by it; a group without it would end the chain here.
    group.name = kStepOneName;
    group.delegate = weakDelegate();
    roundLayer_->addAnimation(group, kStepOneName);
}

void WQPaySuccessHintView::addStepTwoAnimation()
{
    layer().addSublayer(checkMarkLayer_);
    step_ = 2;
    auto fade = ui::LayerAnimation::basic("opacity", 0.0, 1.0, kStepDuration);
    fade.timingFunction = ui::AnimationTimingFunction::EaseIn;
    fade.name = kStepTwoName;
    fade.delegate = weakDelegate();
    checkMarkLayer_->addAnimation(fade, kStepTwoName);
}

void WQPaySuccessHintView::addStepThreeAnimation()
{
    layer().addSublayer(textLayer_);
    step_ = 3;
    auto fade = ui::LayerAnimation::basic("opacity", 0.0, 1.0, kStepDuration);
    fade.timingFunction = ui::AnimationTimingFunction::EaseIn;
    fade.name = kStepThreeName;
    fade.delegate = weakDelegate();
    textLayer_->addAnimation(fade, kStepThreeName);
}

void WQPaySuccessHintView::animationDidStart(const ui::LayerAnimation& animation)
{
    if (animation.name == kStepOneName)
        isRuning_ = true;
}

// Ignores whether the animation finished, so a step cut short leads on just like a completed one.
void WQPaySuccessHintView::animationDidStop(const ui::LayerAnimation& animation, bool finished)
{
    (void)finished;
    if (animation.name == kStepOneName) {
        addStepTwoAnimation();
    } else if (animation.name == kStepTwoName) {
        addStepThreeAnimation();
    } else if (animation.name == kStepThreeName) {
        // Cleared before the completion runs, so the completion may itself call startAnimation()
        // and is not turned away.
        isRuning_ = false;
        step_ = 0;
        if (completion_) {
            // Runs a copy, because the completion may call setCompletion(), which would otherwise
            // replace the function object while it is executing.
            auto completion = completion_;
            completion();
        }
    }
}
