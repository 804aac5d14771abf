#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQSafeMountView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextLayer.h"

using namespace platform;

namespace {

const gfx::Color kWQMountRest(0.251, 0.251, 0.251, 1);
const gfx::Color kWQMountLightBlue(0.651, 0.827, 1.0, 0.9);
const gfx::Color kWQMountBlue(0.122, 0.525, 0.929, 0.9);

} // namespace

std::shared_ptr<WQSafeMountView> WQSafeMountView::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<WQSafeMountView>(new WQSafeMountView(frame));
    view->build();
    return view;
}

WQSafeMountView::WQSafeMountView(const gfx::Rect& frame)
    : View(frame)
{
}

WQSafeMountView::~WQSafeMountView()
{
    if (next_)
        RunLoop::main().cancelTimer(next_);
}

void WQSafeMountView::build()
{
    const double w = bounds().size.width;
    setBackgroundColor(gfx::Color::clearColor());
    layer().setCornerRadius(3);
    setClipsToBounds(true);
    auto logo = kvmpImageForName("pm_log");
    const auto size = logo ? logo->size() : gfx::Size(0, 0);
    imageLayer_ = ui::ContentLayer::create();
    imageLayer_->setFrame(gfx::Rect((w - size.width) / 2, 15, size.width, size.height));
    imageLayer_->setContents(logo);
    loadingTextLayer_ = ui::TextLayer::create();
    loadingTextLayer_->setFrame(gfx::Rect(0, 15 + size.height + 4, w, 14));
    loadingTextLayer_->setContentsScale(ui::Screen::mainScreen().scale());
    loadingTextLayer_->setFont(gfx::Font::systemFontOfSize(11));
    loadingTextLayer_->setAlignmentMode(gfx::TextAlignment::Center);
    loadingTextLayer_->setForegroundColor(gfx::Color::whiteColor());
    loadingTextLayer_->setString("特萨罗普路摩");
    slideLayer_ = ui::GradientLayer::create();
    slideLayer_->setFrame(gfx::Rect(0, 15 + size.height + 4 + 14 + 8, w, 2));
    slideLayer_->setStartPoint(gfx::Point(0, 0));
    slideLayer_->setEndPoint(gfx::Point(1, 0));
    layer().addSublayer(imageLayer_);
    layer().addSublayer(loadingTextLayer_);
    layer().addSublayer(slideLayer_);
    restore();
}

void WQSafeMountView::restore()
{
    // Three resting locations for two colours: the third is unused, the bar is plain grey.
    slideLayer_->setLocations({ 0, 0, 1 });
    slideLayer_->setColors({ kWQMountRest, kWQMountRest });
}

void WQSafeMountView::startAnimation()
{
    if (isRuning_)
        return;
    isRuning_ = true;
    sweep();
}

void WQSafeMountView::sweep()
{
    ++sweeps_;
    slideLayer_->setColors({ kWQMountLightBlue, kWQMountBlue, kWQMountBlue, kWQMountRest });
    auto animation = ui::LayerAnimation::basic("locations", std::vector<double> { 0.02, 0.05, 0.1, 0.105, 1 },
        std::vector<double> { 0.1, 0.7, 0.98, 0.99999, 1 }, kSweepDuration);
    animation.name = kSweepName;
    animation.delegate = std::static_pointer_cast<WQSafeMountView>(sharedView());
    slideLayer_->addAnimation(animation, kSweepKey);
}

void WQSafeMountView::animationDidStop(const ui::LayerAnimation& animation, bool finished)
{
    (void)finished;
    if (animation.name != kSweepName)
        return;
    restore();
    if (!isRuning_ || next_)
        return;
    std::weak_ptr<WQSafeMountView> weak = std::static_pointer_cast<WQSafeMountView>(sharedView());
    next_ = RunLoop::main().addTimer(kRestDuration, false, [weak] {
        auto view = weak.lock();
        if (!view)
            return;
        view->next_ = 0;
        if (view->isRuning_)
            view->sweep();
    });
}

void WQSafeMountView::stopAnimation()
{
    if (next_) {
        RunLoop::main().cancelTimer(next_);
        next_ = 0;
    }
    isRuning_ = false;
    slideLayer_->removeAllAnimations();
}
