#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQSafeMountView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

namespace {

const gfx::Color kWQMountRest(0.251, 0.251, 0.251, 1);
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
    imageLayer_ = ui::ImageView::create(gfx::Rect((w - size.width) / 2, 15, size.width, size.height));
    imageLayer_->setImage(logo);
    loadingTextLayer_ = ui::Label::create(gfx::Rect(0, 15 + size.height + 4, w, 14));
    loadingTextLayer_->setFont(gfx::Font::systemFontOfSize(11));
    loadingTextLayer_->setTextAlignment(gfx::TextAlignment::Center);
    loadingTextLayer_->setTextColor(gfx::Color::whiteColor());
    loadingTextLayer_->setBackgroundColor(gfx::Color::clearColor());
    loadingTextLayer_->setText("特萨罗普路摩");
    slideLayer_ = ui::View::create(gfx::Rect(0, 15 + size.height + 4 + 14 + 8, w, 2));
    slideLayer_->setBackgroundColor(kWQMountRest);
    slideLayer_->setClipsToBounds(true);
    light_ = ui::View::create(gfx::Rect(0, 0, 0, 2));
    light_->setBackgroundColor(kWQMountBlue);
    slideLayer_->addSubview(light_);
    addSubview(imageLayer_);
    addSubview(loadingTextLayer_);
    addSubview(slideLayer_);
    restore();
}

void WQSafeMountView::restore()
{
    auto light = light_;
    ui::View::performWithoutAnimation([light] { light->setFrame(gfx::Rect(0, 0, 0, 2)); });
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
    restore();
    const double w = slideLayer_->bounds().size.width;
    auto light = light_;
    std::weak_ptr<WQSafeMountView> weak = std::static_pointer_cast<WQSafeMountView>(sharedView());
    ui::View::animateWithDuration(
        kSweepDuration, 0, ui::AnimationOptionCurveLinear,
        [light, w] { light->setFrame(gfx::Rect(0, 0, w, 2)); },
        [weak](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            self->restore();
            if (!self->isRuning_)
                return;
            self->next_ = RunLoop::main().addTimer(kRestDuration, false, [weak] {
                auto view = weak.lock();
                if (!view)
                    return;
                view->next_ = 0;
                if (view->isRuning_)
                    view->sweep();
            });
        });
}

void WQSafeMountView::stopAnimation()
{
    if (next_) {
        RunLoop::main().cancelTimer(next_);
        next_ = 0;
    }
    isRuning_ = false;
    light_->removeAllAnimations();
}
