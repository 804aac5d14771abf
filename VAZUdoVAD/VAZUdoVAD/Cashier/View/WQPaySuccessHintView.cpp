#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPaySuccessHintView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

namespace {

// The green disc: a filled circle of the view's size.
class WQSuccessDiscView : public ui::View {
public:
    static std::shared_ptr<WQSuccessDiscView> create(const gfx::Rect& frame)
    {
        return std::shared_ptr<WQSuccessDiscView>(new WQSuccessDiscView(frame));
    }
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override
    {
        (void)rect;
        const auto b = bounds();
        context.setFillColor(gfx::Color(0, 202 / 255.0, 116 / 255.0, 1));
        context.fillEllipseInRect(gfx::Rect(0, 0, b.size.width, b.size.height));
    }

private:
    explicit WQSuccessDiscView(const gfx::Rect& frame)
        : View(frame)
    {
        setBackgroundColor(gfx::Color::clearColor());
    }
};

} // namespace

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

std::weak_ptr<WQPaySuccessHintView> WQPaySuccessHintView::weakSelf()
{
    return std::static_pointer_cast<WQPaySuccessHintView>(sharedView());
}

void WQPaySuccessHintView::createSubLayer()
{
    const double w = bounds().size.width;
    roundLayer_ = WQSuccessDiscView::create(gfx::Rect((w - 60) / 2, 0, 60, 60));
    checkMarkLayer_ = ui::ImageView::create(gfx::Rect((w - 34) / 2, 17, 34, 26));
    checkMarkLayer_->setImage(kvmpImageForName("wq2_checkMark"));
    textLayer_ = ui::Label::create(gfx::Rect(0, 60 + 18, w, 20));
    textLayer_->setText("支付成功");
    textLayer_->setFont(gfx::Font::systemFontOfSize(17));
    textLayer_->setTextAlignment(gfx::TextAlignment::Center);
    textLayer_->setTextColor(gfx::Color(53 / 255.0, 61 / 255.0, 68 / 255.0, 1));
    textLayer_->setBackgroundColor(gfx::Color::clearColor());
}

void WQPaySuccessHintView::startAnimation()
{
    if (isRuning_)
        return;
    roundLayer_->removeFromSuperview();
    checkMarkLayer_->removeFromSuperview();
    textLayer_->removeFromSuperview();
    addStepOneAnimation();
}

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
    addSubview(roundLayer_);
    isRuning_ = true;
    step_ = 1;
    auto disc = roundLayer_;
    ui::View::performWithoutAnimation([disc] {
        disc->setAlpha(0);
        disc->setTransform(gfx::AffineTransform::makeScale(0.2, 0.2));
    });
    static constexpr double kScales[] = { 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.1, 1.2, 1 };
    auto weak = weakSelf();
    ui::View::animateKeyframesWithDuration(
        kStepOneDuration, 0, 0,
        [disc] {
            const double step = 1.0 / 10;
            for (int i = 0; i < 10; ++i) {
                const double scale = kScales[i];
                ui::View::addKeyframeWithRelativeStartTime(i * step, step, [disc, scale, i] {
                    disc->setTransform(gfx::AffineTransform::makeScale(scale, scale));
                    disc->setAlpha(std::min(1.0, (i + 1) / 10.0));
                });
            }
        },
        [weak](bool) {
            if (auto self = weak.lock())
                self->addStepTwoAnimation();
        });
}

void WQPaySuccessHintView::addStepTwoAnimation()
{
    addSubview(checkMarkLayer_);
    step_ = 2;
    auto mark = checkMarkLayer_;
    ui::View::performWithoutAnimation([mark] { mark->setAlpha(0); });
    auto weak = weakSelf();
    ui::View::animateWithDuration(
        kStepDuration, 0, ui::AnimationOptionCurveEaseIn, [mark] { mark->setAlpha(1); },
        [weak](bool) {
            if (auto self = weak.lock())
                self->addStepThreeAnimation();
        });
}

void WQPaySuccessHintView::addStepThreeAnimation()
{
    addSubview(textLayer_);
    step_ = 3;
    auto text = textLayer_;
    ui::View::performWithoutAnimation([text] { text->setAlpha(0); });
    auto weak = weakSelf();
    ui::View::animateWithDuration(
        kStepDuration, 0, ui::AnimationOptionCurveEaseIn, [text] { text->setAlpha(1); },
        [weak](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            self->isRuning_ = false;
            self->step_ = 0;
            if (self->completion_) {
                auto completion = self->completion_;
                completion();
            }
        });
}
