#include "Src/KVQRCodeScan/View/ScanAnimationView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ContentLayer.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayerAnimation.h"
#include "Platform/UI/Screen.h"

using namespace platform;

namespace {

const gfx::Point kLineRest { 80, -40 };

} // namespace

std::shared_ptr<ScanActivityView> ScanActivityView::initWithFrame(const gfx::Rect& frame)
{
    auto panel = std::shared_ptr<ScanActivityView>(new ScanActivityView(frame));
    panel->build();
    return panel;
}

ScanActivityView::ScanActivityView(const gfx::Rect& frame)
    : View(frame)
{
}

void ScanActivityView::build()
{
    const double w = bounds().size.width;
    const double h = bounds().size.height;
    auto spinner = activityView();
    spinner->setCenter({ w / 2, h / 2 - 60 });
    addSubview(spinner);
    spinner->startAnimating();
    auto label = messageTitle();
    label->setCenter({ w / 2, spinner->frame().origin.y + spinner->frame().size.height + 20 });
    addSubview(label);
    setBackgroundColor(gfx::Color::blackColor().colorWithAlphaComponent(0.5));
}

const std::shared_ptr<ui::Label>& ScanActivityView::messageTitle()
{
    if (!messageTitle_) {
        messageTitle_ = ui::Label::create({ { 0, 0 }, { bounds().size.width, 34 } });
        messageTitle_->setBackgroundColor(gfx::Color::clearColor());
        messageTitle_->setTextAlignment(gfx::TextAlignment::Center);
        messageTitle_->setTextColor(gfx::Color::whiteColor());
        messageTitle_->setNumberOfLines(0);
        messageTitle_->setFont(gfx::Font::boldSystemFontOfSize(16));
        messageTitle_->setText(kStarting);
    }
    return messageTitle_;
}

const std::shared_ptr<ui::ActivityIndicatorView>& ScanActivityView::activityView()
{
    if (!activityView_) {
        activityView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::WhiteLarge);
        activityView_->setHidesWhenStopped(true);
    }
    return activityView_;
}

void ScanActivityView::startActivityViewAnimating()
{
    activityView()->startAnimating();
}

void ScanActivityView::stopActivityViewAnimating()
{
    activityView()->stopAnimating();
}

std::shared_ptr<ScanAnimationView> ScanAnimationView::initWithFrame(const gfx::Rect& frame)
{
    auto overlay = std::shared_ptr<ScanAnimationView>(new ScanAnimationView(frame));
    overlay->commonInit();
    return overlay;
}

ScanAnimationView::ScanAnimationView(const gfx::Rect& frame)
    : View(frame)
{
}

void ScanAnimationView::commonInit()
{
    setBackgroundColor(gfx::Color::clearColor());
    const float screenWidth = static_cast<float>(ui::Screen::mainScreen().bounds().size.width);
    const float side = screenWidth * 3 * 0.25f;
    const auto size = bounds().size;
    scanFrame_ = { { (size.width - side) * 0.5, (size.height - side) * 2 / 5 }, { side, side } };

    // The window clips the line, which enters above it and leaves below it.
    clipView_ = ui::View::create(scanFrame_);
    clipView_->setBackgroundColor(gfx::Color::clearColor());
    clipView_->setClipsToBounds(true);
    clipView_->setUserInteractionEnabled(false);
    scanLine_ = ui::ContentLayer::create();
    scanLine_->setFrame({ { 0, 0 }, { screenWidth * 0.75, screenWidth * 0.15625 } });
    scanLine_->setContents(gfx::Image::imageNamed("QRScanLine"));
    scanLine_->setPosition(kLineRest);
    clipView_->layer().addSublayer(scanLine_);
    addSubview(clipView_);

    addSubview(titleView());
}

const std::shared_ptr<ScanActivityView>& ScanAnimationView::titleView()
{
    if (!titleView_) {
        titleView_ = ScanActivityView::initWithFrame(scanFrame_);
        titleView_->setBackgroundColor(gfx::Color::blackColor().colorWithAlphaComponent(0.5));
    }
    return titleView_;
}

void ScanAnimationView::startScanAnimation()
{
    stopScanAnimation();
    const double w = ui::Screen::mainScreen().bounds().size.width;
    // The window's values taken as they are into the clipping view's coordinates: the line enters
    // above the window and leaves below it.
    const double midX = scanFrame_.origin.x + scanFrame_.size.width / 2;
    const double minY = scanFrame_.origin.y;
    const double maxY = scanFrame_.origin.y + scanFrame_.size.height;
    auto sweep = ui::BasicAnimation::basic(kSweepKey,
        ui::LayerAnimationValue(gfx::Point { midX - w * 0.125, minY - w * 0.5 }),
        ui::LayerAnimationValue(gfx::Point { midX - w * 0.125, maxY - w * 0.25 }), kSweepDuration);
    sweep.repeatCount = kSweepRepeats;
    scanLine_->addAnimation(std::move(sweep), kSweepKey);
}

void ScanAnimationView::stopScanAnimation()
{
    if (scanLine_->animationForKey(kSweepKey))
        scanLine_->removeAnimationForKey(kSweepKey);
}

bool ScanAnimationView::isScanning() const
{
    return scanLine_->animationForKey(kSweepKey) != nullptr;
}

void ScanAnimationView::showLoading()
{
    titleView()->messageTitle()->setText(kLoading);
    titleView()->setHidden(false);
}

void ScanAnimationView::stopLoading()
{
    titleView()->setHidden(true);
    titleView()->activityView()->setHidden(false);
}

void ScanAnimationView::showNetWorkException()
{
    titleView()->messageTitle()->setText(kNetworkException);
    titleView()->activityView()->setHidden(true);
    titleView()->setHidden(false);
}

void ScanAnimationView::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    // Darkened all round, the window left clear.
    context.setFillColor(gfx::Color::blackColor().colorWithAlphaComponent(0.5));
    context.beginPath();
    context.addRect(bounds());
    context.addRect(scanFrame_);
    context.fillPath(true);

    context.setStrokeColor(gfx::Color::whiteColor());
    context.setLineWidth(0.1);
    context.strokeRect(scanFrame_);

    const double x0 = scanFrame_.origin.x + 1;
    const double y0 = scanFrame_.origin.y + 1;
    const double x1 = scanFrame_.origin.x + scanFrame_.size.width - 1;
    const double y1 = scanFrame_.origin.y + scanFrame_.size.height - 1;
    constexpr double arm = 15;
    context.setLineWidth(2);
    const gfx::Point marks[4][3] = {
        { { x0, y0 + arm }, { x0, y0 }, { x0 + arm, y0 } },
        { { x1 - arm, y0 }, { x1, y0 }, { x1, y0 + arm } },
        { { x1, y1 - arm }, { x1, y1 }, { x1 - arm, y1 } },
        { { x0, y1 - arm }, { x0, y1 }, { x0 + arm, y1 } },
    };
    context.beginPath();
    for (const auto& mark : marks) {
        context.moveTo(mark[0]);
        context.lineTo(mark[1]);
        context.lineTo(mark[2]);
    }
    context.strokePath();
}
