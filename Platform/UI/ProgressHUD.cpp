/*
 * Puts a rounded box with a spinner or a custom view and two labels over a host view, and fades
 * the whole overlay in and out. The setters that affect geometry store their value and ask for
 * layout; layoutSubviews then picks the indicator, sizes the box around its content and centres
 * it. show and hide first drop a waiting delayed hide and then advance a shared generation
 * counter, which lets the end of a fade-out tell whether it is still current. A hide that runs to
 * its end goes through finishHide, which may detach the overlay before it runs the completion.
 */
#include "Platform/UI/ProgressHUD.h"

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Label.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
// Between the indicator, the label and the details text.
constexpr double HUDPadding = 4;
} // namespace

ProgressHUD::ProgressHUD(const gfx::Rect& frame)
    : View(frame)
{
}

ProgressHUD::~ProgressHUD()
{
    // The timer's callback holds only a weak reference, so a waiting hide does not keep the
    // overlay alive, and its timer is dropped here along with it.
    if (delayedHide_)
        RunLoop::main().cancelTimer(delayedHide_);
}

std::shared_ptr<ProgressHUD> ProgressHUD::create(const std::shared_ptr<View>& host)
{
    // The constructor is protected, so make_shared cannot reach it. setUp must run before any
    // setter that touches the box or the labels, as these pointers are null until then.
    std::shared_ptr<ProgressHUD> hud(new ProgressHUD(host ? host->bounds() : gfx::Rect()));
    hud->setUp();
    return hud;
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const std::shared_ptr<View>& host, bool animated)
{
    if (!host)
        return nullptr;
    auto hud = create(host);
    host->addSubview(hud);
    hud->show(animated);
    return hud;
}

std::vector<std::shared_ptr<ProgressHUD>> ProgressHUD::allHUDsForView(const View& host)
{
    std::vector<std::shared_ptr<ProgressHUD>> huds;
    for (auto& subview : host.subviews()) {
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(subview))
            huds.push_back(hud);
    }
    return huds;
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(const View& host)
{
    auto huds = allHUDsForView(host);
    return huds.empty() ? nullptr : huds.back();
}

// True means an overlay was found, even one already fading out. hide then returns early, but the
// removal flag still counts, because finishHide reads it when the fade ends.
bool ProgressHUD::hideHUDForView(const View& host, bool animated)
{
    auto hud = HUDForView(host);
    if (!hud)
        return false;
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

long ProgressHUD::hideAllHUDsForView(const View& host, bool animated)
{
    // Collected first: hiding without animation takes them out of the list being read.
    auto huds = allHUDsForView(host);
    for (auto& hud : huds) {
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(animated);
    }
    return static_cast<long>(huds.size());
}

void ProgressHUD::setUp()
{
    setOpaque(false);
    setBackgroundColor(gfx::Color::clearColor());
    setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // Invisible until show raises the alpha.
    setAlpha(0);
    box_ = View::create();
    box_->setBackgroundColor(color_);
    box_->layer().setCornerRadius(cornerRadius_);
    addSubview(box_);
    spinner_ = ActivityIndicatorView::create(ActivityIndicatorViewStyle::WhiteLarge);
    box_->addSubview(spinner_);
    label_ = Label::create();
    label_->setFont(gfx::Font::boldSystemFontOfSize(16));
    label_->setTextColor(gfx::Color::whiteColor());
    label_->setTextAlignment(gfx::TextAlignment::Center);
    label_->setBackgroundColor(gfx::Color::clearColor());
    box_->addSubview(label_);
    detailsLabel_ = Label::create();
    detailsLabel_->setFont(gfx::Font::boldSystemFontOfSize(12));
    detailsLabel_->setTextColor(gfx::Color::whiteColor());
    detailsLabel_->setTextAlignment(gfx::TextAlignment::Center);
    detailsLabel_->setBackgroundColor(gfx::Color::clearColor());
    detailsLabel_->setNumberOfLines(0);
    box_->addSubview(detailsLabel_);
}

void ProgressHUD::setMode(Mode mode)
{
    mode_ = mode;
    setNeedsLayout();
}

void ProgressHUD::setLabelText(std::string text)
{
    labelText_ = std::move(text);
    label_->setText(labelText_);
    setNeedsLayout();
}

void ProgressHUD::setDetailsLabelText(std::string text)
{
    detailsText_ = std::move(text);
    detailsLabel_->setText(detailsText_);
    setNeedsLayout();
}

void ProgressHUD::setLabelFont(gfx::Font font)
{
    label_->setFont(std::move(font));
    setNeedsLayout();
}

void ProgressHUD::setDetailsLabelFont(gfx::Font font)
{
    detailsLabel_->setFont(std::move(font));
    setNeedsLayout();
}

void ProgressHUD::setLabelColor(gfx::Color color)
{
    label_->setTextColor(color);
}

void ProgressHUD::setDetailsLabelColor(gfx::Color color)
{
    detailsLabel_->setTextColor(color);
}

// The new view is only stored here; layoutSubviews adds it to the box once the mode is CustomView.
// Null takes the old view away, and passing the current view again leaves it where it is.
void ProgressHUD::setCustomView(std::shared_ptr<View> view)
{
    if (customView_ && customView_ != view)
        customView_->removeFromSuperview();
    customView_ = std::move(view);
    setNeedsLayout();
}

void ProgressHUD::setColor(gfx::Color color)
{
    color_ = color;
    box_->setBackgroundColor(color_);
}

void ProgressHUD::setMargin(double margin)
{
    margin_ = margin;
    setNeedsLayout();
}

void ProgressHUD::setXOffset(double offset)
{
    xOffset_ = offset;
    setNeedsLayout();
}

void ProgressHUD::setYOffset(double offset)
{
    yOffset_ = offset;
    setNeedsLayout();
}

void ProgressHUD::setCornerRadius(double radius)
{
    cornerRadius_ = radius;
    box_->layer().setCornerRadius(radius);
}

void ProgressHUD::setMinSize(gfx::Size size)
{
    minSize_ = size;
    setNeedsLayout();
}

void ProgressHUD::layoutSubviews()
{
    // The indicator of the mode; the others are hidden.
    View* indicator = nullptr;
    if (mode_ == Mode::Indeterminate) {
        spinner_->setHidden(false);
        spinner_->startAnimating();
        indicator = spinner_.get();
    } else {
        spinner_->stopAnimating();
        spinner_->setHidden(true);
    }
    // Outside CustomView mode the view stays stored but hidden. In that mode without a view,
    // indicator stays null and the box holds only the texts.
    if (customView_) {
        bool shows = mode_ == Mode::CustomView;
        if (shows && customView_->superview().get() != box_.get())
            box_->addSubview(customView_);
        customView_->setHidden(!shows);
        if (shows)
            indicator = customView_.get();
    }

    gfx::Rect host = bounds();
    // Four margins: two inside the box and two between it and the host's edges. A host 320 wide
    // with margin 20 leaves 240 for text.
    double maxWidth = std::max(0.0, host.size.width - 4 * margin_);
    // The indicator keeps the size its frame already has, so a custom view has to be sized by the
    // caller.
    gfx::Size indicatorSize = indicator ? indicator->frame().size : gfx::Size();
    gfx::Size labelSize = labelText_.empty() ? gfx::Size() : label_->sizeThatFits({ 0, 0 });
    labelSize.width = std::min(labelSize.width, maxWidth);
    gfx::Size detailsSize = detailsText_.empty() ? gfx::Size() : detailsLabel_->sizeThatFits({ maxWidth, 0 });
    detailsSize.width = std::min(detailsSize.width, maxWidth);
    label_->setHidden(labelText_.empty());
    detailsLabel_->setHidden(detailsText_.empty());

    // A 40 by 40 indicator over a 100 by 20 label gives content of 100 by 64 (40 + 4 + 20). With
    // margin 20 the box is 140 by 104, and in a 320 by 480 host without offsets it lands at 90,
    // 188.
    double contentWidth = std::max({ indicatorSize.width, labelSize.width, detailsSize.width });
    double contentHeight = indicatorSize.height;
    if (labelSize.height > 0)
        contentHeight += (contentHeight > 0 ? HUDPadding : 0) + labelSize.height;
    if (detailsSize.height > 0)
        contentHeight += (contentHeight > 0 ? HUDPadding : 0) + detailsSize.height;
    double w = std::max(contentWidth + 2 * margin_, minSize_.width);
    double h = std::max(contentHeight + 2 * margin_, minSize_.height);
    double x = std::round((host.size.width - w) / 2 + xOffset_);
    double y = std::round((host.size.height - h) / 2 + yOffset_);
    box_->setFrame({ x, y, w, h });

    // Centred in the final height rather than set to the margin, as minSize_ may have made the box
    // taller: content of 64 starts at 20 in a box of 104, but at 50 in one of 164.
    double top = std::round((h - contentHeight) / 2);
    if (indicator) {
        indicator->setFrame(
            { std::round((w - indicatorSize.width) / 2), top, indicatorSize.width, indicatorSize.height });
        top += indicatorSize.height + HUDPadding;
    }
    if (labelSize.height > 0) {
        label_->setFrame({ std::round((w - labelSize.width) / 2), top, labelSize.width, labelSize.height });
        top += labelSize.height + HUDPadding;
    }
    if (detailsSize.height > 0)
        detailsLabel_->setFrame(
            { std::round((w - detailsSize.width) / 2), top, detailsSize.width, detailsSize.height });
}

void ProgressHUD::cancelDelayedHide()
{
    if (!delayedHide_)
        return;
    RunLoop::main().cancelTimer(delayedHide_);
    // Zero stands for no timer, which hasPendingHide and the destructor rely on.
    delayedHide_ = 0;
}

void ProgressHUD::show(bool animated)
{
    cancelDelayedHide();
    showing_ = true;
    // Makes the end of any fade-out still running stale.
    ++generation_;
    setHidden(false);
    setNeedsLayout();
    if (!animated) {
        setAlpha(1);
        return;
    }
    auto self = std::static_pointer_cast<ProgressHUD>(sharedView());
    View::animateWithDuration(FadeDuration, [self] { self->setAlpha(1); });
}

void ProgressHUD::hide(bool animated)
{
    cancelDelayedHide();
    // A repeated hide stops here, so the completion does not run twice for one showing.
    if (!showing_)
        return;
    showing_ = false;
    // If this hide takes number 2 and a show during the fade makes it 3, the callback compares 3
    // with 2 and leaves the overlay in place.
    long generation = ++generation_;
    if (!animated) {
        setAlpha(0);
        // Without animation the removal and the completion happen before hide returns.
        finishHide();
        return;
    }
    auto self = std::static_pointer_cast<ProgressHUD>(sharedView());
    View::animateWithDuration(
        FadeDuration, [self] { self->setAlpha(0); },
        [self, generation](bool) {
            // A show during the fade keeps the overlay.
            if (self->generation_ == generation)
                self->finishHide();
        });
}

// The overlay still counts as showing until the timer fires.
void ProgressHUD::hide(bool animated, double delay)
{
    cancelDelayedHide();
    std::weak_ptr<View> weakSelf = sharedView();
    delayedHide_ = RunLoop::main().addTimer(delay, false, [weakSelf, animated] {
        auto self = std::static_pointer_cast<ProgressHUD>(weakSelf.lock());
        if (!self)
            return;
        // The one-shot timer has fired, so its id is cleared before hide, which would otherwise
        // cancel it.
        self->delayedHide_ = 0;
        self->hide(animated);
    });
}

void ProgressHUD::finishHide()
{
    spinner_->stopAnimating();
    // Held here: leaving the superview may drop the last owner.
    auto self = sharedView();
    // Detached before the completion runs, so the completion finds the host already without this
    // overlay.
    if (removeOnHide_)
        removeFromSuperview();
    if (completion_) {
        // Runs from a copy, so the block may replace or clear completion_ while it executes. The
        // stored one stays for the next hide.
        auto completion = completion_;
        completion();
    }
}

} // namespace platform::ui
