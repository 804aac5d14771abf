/*
 * Builds two labels, an arrow and a spinner and switches them to match the state a caller sets.
 * create() runs setUp, which makes the subviews and ends in Normal; setState, setCurrentDate and
 * the layout use those subviews without null checks, so they must come after it. Texts and
 * visibility change in setState, while positions come only from layoutSubviews.
 */
#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <numbers>

using platform::gfx::Color;

namespace {
const Color TextColor(87 / 255.0, 108 / 255.0, 137 / 255.0, 1);
}

KVRefreshTableHeaderView::KVRefreshTableHeaderView(const platform::gfx::Rect& frame)
    : View(frame)
{
}

std::shared_ptr<KVRefreshTableHeaderView> KVRefreshTableHeaderView::create(const platform::gfx::Rect& frame)
{
    // The constructor is protected, so make_shared cannot be used here.
    std::shared_ptr<KVRefreshTableHeaderView> header(new KVRefreshTableHeaderView(frame));
    header->setUp();
    return header;
}

void KVRefreshTableHeaderView::setUp()
{
    setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth);
    statusLabel_ = platform::ui::Label::create();
    statusLabel_->setFont(platform::gfx::Font::boldSystemFontOfSize(13));
    statusLabel_->setTextColor(TextColor);
    statusLabel_->setTextAlignment(platform::gfx::TextAlignment::Center);
    statusLabel_->setBackgroundColor(Color::clearColor());
    addSubview(statusLabel_);
    lastUpdatedLabel_ = platform::ui::Label::create();
    lastUpdatedLabel_->setFont(platform::gfx::Font::systemFontOfSize(12));
    lastUpdatedLabel_->setTextColor(TextColor);
    lastUpdatedLabel_->setTextAlignment(platform::gfx::TextAlignment::Center);
    lastUpdatedLabel_->setBackgroundColor(Color::clearColor());
    lastUpdatedLabel_->setText("最后更新：无记录");
    addSubview(lastUpdatedLabel_);
    arrow_ = platform::ui::ImageView::create(kvCommonImage("refresh_arrow.png"));
    addSubview(arrow_);
    spinner_ = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::Gray);
    addSubview(spinner_);
    // state_ already starts as Normal, but setState has no early return for an equal state, so
    // this call does fill in the text and hide the idle spinner.
    setState(Normal);
}

void KVRefreshTableHeaderView::layoutSubviews()
{
    double w = bounds().size.width;
    double h = bounds().size.height;
    // Rows are measured up from the bottom edge, so a taller header keeps them next to the table's
    // content. With h = 60 the status row covers 12 to 32 and the date row 32 to 52, leaving 8
    // points below.
    statusLabel_->setFrame({ 0, h - 48, w, 20 });
    lastUpdatedLabel_->setFrame({ 0, h - 28, w, 20 });
    platform::gfx::Size arrowSize = arrow_->image() ? arrow_->image()->size() : platform::gfx::Size(15, 40);
    // Bounds and centre are set rather than the frame, because the arrow may carry the half turn
    // of Pulling and a frame describes the box after the transform.
    arrow_->setBounds({ 0, 0, arrowSize.width, arrowSize.height });
    arrow_->setCenter({ w / 2 - 90, h - 33 });
    // The spinner shares the arrow's centre, as it takes the arrow's place while loading.
    spinner_->setCenter({ w / 2 - 90, h - 33 });
}

void KVRefreshTableHeaderView::setState(State state)
{
    state_ = state;
    switch (state) {
    case Pulling:
        statusLabel_->setText("松开即可刷新...");
        arrow_->setHidden(false);
        spinner_->stopAnimating();
        // The block holds its own reference to the arrow, so it does not depend on the header
        // staying alive.
        View::animateWithDuration(0.18, [arrow = arrow_] {
            arrow->setTransform(platform::gfx::AffineTransform::makeRotation(std::numbers::pi));
        });
        break;
    case Normal:
        statusLabel_->setText("下拉可以刷新...");
        arrow_->setHidden(false);
        // The arrow turns back at once, without animation. Loading only hides it, so a half turn
        // left from Pulling is undone here before the next pull.
        arrow_->setTransform(platform::gfx::AffineTransform::identity());
        spinner_->stopAnimating();
        break;
    case Loading:
        statusLabel_->setText("加载中...");
        arrow_->setHidden(true);
        spinner_->startAnimating();
        break;
    }
}

void KVRefreshTableHeaderView::setCurrentDate()
{
    double now = platform::Clock::current().now();
    // One clock reading serves both the stored time and the text, so the two agree; the text shows
    // it only to the minute.
    lastUpdate_ = now;
    lastUpdatedLabel_->setText("最后更新："
        + platform::DateFormatter::string(
            platform::Date::fromTimeIntervalSince1970(now), "yyyy-MM-dd HH:mm"));
}
