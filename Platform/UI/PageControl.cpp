/*
 * Keeps a clamped page index, draws it as a centred row of dots and moves it by one when a touch
 * ends inside. The drawn index, displayedPage_, is separate from currentPage_: setCurrentPage
 * moves both, while a tap leaves the drawn one behind when display is deferred. A tap that changes
 * the page sends ControlEventValueChanged; setting the page from code does not.
 */
#include "Platform/UI/PageControl.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/UI/Touch.h"

#include <algorithm>

namespace platform::ui {

namespace {

constexpr double dotSize = 7;
constexpr double dotSpacing = 9;

} // namespace

std::shared_ptr<PageControl> PageControl::create(const gfx::Rect& frame)
{
    return std::shared_ptr<PageControl>(new PageControl(frame));
}

PageControl::PageControl(const gfx::Rect& frame)
    : Control(frame)
{
    setOpaque(false);
}

void PageControl::setNumberOfPages(long pages)
{
    numberOfPages_ = std::max(0L, pages);
    // Clamps the current page again: going from 5 pages to 3 with page 4 current gives page 2.
    setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(long page)
{
    currentPage_ = std::clamp(page, 0L, std::max(0L, numberOfPages_ - 1));
    displayedPage_ = currentPage_;
}

gfx::Size PageControl::sizeForNumberOfPages(long pages) const
{
    pages = std::max(0L, pages);
    // Three pages take 3 * 7 + 2 * 9 + 2 * 9 = 57, the last term being one gap of margin at either
    // end.
    return { pages ? pages * dotSize + (pages - 1) * dotSpacing + 2 * dotSpacing : 0, 37 };
}

bool PageControl::pointInside(gfx::Point point, const Event* event) const
{
    return !hiddenForSinglePage() && Control::pointInside(point, event);
}

void PageControl::endTracking(const Touch& touch, const Event&)
{
    if (!isTouchInside() || numberOfPages_ == 0)
        return;
    gfx::Point p = touch.locationInView(this);
    long page = currentPage_ + (p.x >= bounds().midX() ? 1 : -1);
    page = std::clamp(page, 0L, numberOfPages_ - 1);
    // On the first or last page an outward tap clamps back to the same page and sends nothing.
    if (page == currentPage_)
        return;
    currentPage_ = page;
    if (!defersDisplay_)
        displayedPage_ = page;
    sendActionsForControlEvents(ControlEventValueChanged);
}

void PageControl::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    if (hiddenForSinglePage() || numberOfPages_ == 0)
        return;
    gfx::Rect b = bounds();
    double total = numberOfPages_ * dotSize + (numberOfPages_ - 1) * dotSpacing;
    // Three dots span 39, so in a width of 57 they start at 9, 25 and 41.
    double x = b.midX() - total / 2;
    double y = b.midY() - dotSize / 2;
    gfx::Color other = pageTint_.value_or(gfx::Color(1, 1, 1, 0.35));
    gfx::Color current = currentTint_.value_or(gfx::Color::whiteColor());
    for (long i = 0; i < numberOfPages_; ++i) {
        context.setFillColor(i == displayedPage_ ? current : other);
        context.fillEllipseInRect({ x + i * (dotSize + dotSpacing), y, dotSize, dotSize });
    }
}

} // namespace platform::ui
