/*
 * Lays a centred box with an indicator and a text over a host and fades it in and out. setUp()
 * builds the subviews once; setters store their value and ask for a layout, in which
 * layoutSubviews() picks the spinner or the custom view and sizes the box around the contents. The
 * caller adds the overlay to a view itself, because show() changes only its visibility. show() and
 * hide() share a counter that tells a finished fade-out whether it is still the latest request.
 */
#include "KVCommonLibs/KVShared/Tip/KVProgressHUD.h"

#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Label.h"

using platform::gfx::Color;
using platform::gfx::Rect;

namespace {
constexpr double FadeDuration = 0.3;
constexpr double Margin = 20;
} // namespace

KVProgressHUD::KVProgressHUD(const Rect& frame)
    : View(frame)
{
}

std::shared_ptr<KVProgressHUD> KVProgressHUD::initWithView(const std::shared_ptr<platform::ui::View>& host)
{
    std::shared_ptr<KVProgressHUD> hud(new KVProgressHUD(host ? host->bounds() : Rect()));
    hud->setUp();
    return hud;
}

void KVProgressHUD::setUp()
{
    setOpaque(false);
    setBackgroundColor(Color::clearColor());
    setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
    // Starts transparent, so an overlay already added to its host stays unseen until show().
    setAlpha(0);
    box_ = View::create();
    box_->setBackgroundColor(Color(0, 0, 0, 0.8));
    box_->layer().setCornerRadius(10);
    addSubview(box_);
    spinner_
        = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::WhiteLarge);
    box_->addSubview(spinner_);
    label_ = platform::ui::Label::create();
    label_->setFont(platform::gfx::Font::boldSystemFontOfSize(16));
    label_->setTextColor(Color::whiteColor());
    label_->setTextAlignment(platform::gfx::TextAlignment::Center);
    label_->setBackgroundColor(Color::clearColor());
    box_->addSubview(label_);
}

void KVProgressHUD::setLabelText(std::string text)
{
    labelText_ = std::move(text);
    label_->setText(labelText_);
    setNeedsLayout();
}

void KVProgressHUD::setMode(Mode mode)
{
    mode_ = mode;
    setNeedsLayout();
}

void KVProgressHUD::setCustomView(std::shared_ptr<platform::ui::View> view)
{
    // Only the old view is taken out here; the new one enters the box at the next layout, and only
    // in CustomView mode.
    if (customView_)
        customView_->removeFromSuperview();
    customView_ = std::move(view);
    setNeedsLayout();
}

void KVProgressHUD::layoutSubviews()
{
    platform::ui::View* indicator = spinner_.get();
    // CustomView mode without a view falls back to the spinner.
    if (mode_ == Mode::CustomView && customView_) {
        spinner_->stopAnimating();
        spinner_->setHidden(true);
        if (customView_->superview().get() != box_.get())
            box_->addSubview(customView_);
        indicator = customView_.get();
    } else {
        spinner_->setHidden(false);
        spinner_->startAnimating();
    }
    platform::gfx::Size indicatorSize = indicator->frame().size;
    platform::gfx::Size textSize = labelText_.empty()
        ? platform::gfx::Size()
        : platform::gfx::TextLayout::sizeOfLine(labelText_, label_->font());
    // Long text is cut to the room left by four margins. On a host 320 wide, a text of 400 is
    // limited to 240, which makes the box 280 wide and leaves 20 on each side.
    double contentWidth
        = std::max(indicatorSize.width, std::min(textSize.width, bounds().size.width - 4 * Margin));
    double gap = labelText_.empty() ? 0 : 8;
    // The second term keeps a box without text from being narrower than it is tall.
    double w = std::max(contentWidth + 2 * Margin, indicatorSize.height + 2 * Margin);
    double h = indicatorSize.height + gap + textSize.height + 2 * Margin;
    box_->setFrame({ (bounds().size.width - w) / 2, (bounds().size.height - h) / 2, w, h });
    indicator->setFrame({ (w - indicatorSize.width) / 2, Margin, indicatorSize.width, indicatorSize.height });
    label_->setFrame({ Margin, Margin + indicatorSize.height + gap, w - 2 * Margin, textSize.height });
}

void KVProgressHUD::show(bool animated)
{
    showing_ = true;
    // Makes the number held by a running fade-out stale, so its completion skips done().
    ++hideGeneration_;
    setHidden(false);
    auto self = std::static_pointer_cast<KVProgressHUD>(sharedView());
    if (animated)
        View::animateWithDuration(FadeDuration, [self] { self->setAlpha(1); });
    else
        setAlpha(1);
}

void KVProgressHUD::hide(bool animated)
{
    if (!showing_)
        return;
    // Lowered when the fade begins, not when it ends, so isShowing() is already false during it
    // and a second hide() returns above.
    showing_ = false;
    long generation = ++hideGeneration_;
    auto self = std::static_pointer_cast<KVProgressHUD>(sharedView());
    if (!animated) {
        setAlpha(0);
        done();
        return;
    }
    View::animateWithDuration(
        FadeDuration, [self] { self->setAlpha(0); },
        [self, generation](bool) {
            // A show during the fade keeps the overlay.
            if (self->hideGeneration_ == generation)
                self->done();
        });
}

void KVProgressHUD::done()
{
    spinner_->stopAnimating();
    // The self pointer held in hide() or its completion keeps the overlay alive if the superview
    // had the last reference.
    if (removeOnHide_)
        removeFromSuperview();
}
