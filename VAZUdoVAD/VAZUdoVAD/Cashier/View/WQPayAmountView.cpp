/*
 * Builds and places two centred one-line labels and a bottom hairline. initWithFrame() runs
 * build() before it hands the view out, because layoutSubviews() dereferences the labels and the
 * line without a null check.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPayAmountView.h"

#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <cmath>

using namespace platform;

std::shared_ptr<WQPayAmountView> WQPayAmountView::initWithFrame(const gfx::Rect& frame)
{
    // The constructor is protected, so std::make_shared could not reach it; new is called here,
    // inside the class.
    auto view = std::shared_ptr<WQPayAmountView>(new WQPayAmountView(frame));
    view->build();
    return view;
}

WQPayAmountView::WQPayAmountView(const gfx::Rect& frame)
    : View(frame)
{
}

void WQPayAmountView::build()
{
    // One device pixel in points: 0.5 at scale 2, a third at scale 3.
    lineHeight_ = 1.0 / ui::Screen::mainScreen().scale();
    setBackgroundColor(gfx::Color::clearColor());
    amountLabel_ = ui::Label::create();
    amountLabel_->setBackgroundColor(gfx::Color::clearColor());
    amountLabel_->setNumberOfLines(1);
    amountLabel_->setTextAlignment(gfx::TextAlignment::Center);
    amountLabel_->setTextColor(gfx::Color(53 / 255.0, 61 / 255.0, 68 / 255.0, 1));
    amountLabel_->setFont(gfx::Font::systemFontOfSize(40));
    amountLabel_->setAccessibilityIdentifier("WQPayAmountView_amountLabel");
    originalCostLabel_ = ui::Label::create();
    originalCostLabel_->setBackgroundColor(gfx::Color::clearColor());
    originalCostLabel_->setNumberOfLines(1);
    originalCostLabel_->setTextAlignment(gfx::TextAlignment::Center);
    originalCostLabel_->setTextColor(gfx::Color(144 / 255.0, 144 / 255.0, 144 / 255.0, 1));
    originalCostLabel_->setFont(gfx::Font::systemFontOfSize(15));
    originalCostLabel_->setAccessibilityIdentifier("WQPayAmountView_originalCostLabel");
    line_ = ui::View::create();
    line_->setBackgroundColor(gfx::Color(220 / 255.0, 220 / 255.0, 220 / 255.0, 1));
    addSubview(amountLabel_);
    addSubview(originalCostLabel_);
    addSubview(line_);
}

// Derives the frames from the current bounds, so a changed width or height moves the hairline and
// re-centres the texts.
void WQPayAmountView::layoutSubviews()
{
    const double w = bounds().size.width;
    // The boxes grow about their centres to the fonts' line heights, so the large digits are never cut.
    auto box = [w](const ui::Label& label, double y, double height) {
        // Rounded up so a fractional line height still fits. A 48-point line in the 42-point row
        // at 17 gives y = 17 - 3 = 14 and height 48, and the centre stays at 38.
        const double line = std::ceil(label.font().lineHeight());
        return line <= height ? gfx::Rect(0, y, w, height) : gfx::Rect(0, y - (line - height) / 2, w, line);
    };
    amountLabel_->setFrame(box(*amountLabel_, 17, 42));
    originalCostLabel_->setFrame(box(*originalCostLabel_, 17 + 42 + 6, 18));
    line_->setFrame(gfx::Rect(0, bounds().size.height - lineHeight_, w, lineHeight_));
}
