/*
 * Draws a ring chart directly in drawRect(), as filled wedges with a white disc over their middle.
 * setDataSource() works out the degrees in advance and requests a redraw, and drawRect() only
 * walks the stored lists. Title labels are made when a title is first set.
 */
#include "Src/Assets/View/LLPieView.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/UI/Label.h"
#include "Src/Assets/View/AssetsCellParts.h"

#include <cstdlib>
#include <numbers>

using namespace platform;

std::shared_ptr<LLPieView> LLPieView::create(const gfx::Rect& frame)
{
    return std::shared_ptr<LLPieView>(new LLPieView(frame));
}

LLPieView::LLPieView(const gfx::Rect& frame)
    : View(frame)
{
}

void LLPieView::setDataSource(const std::vector<std::string>& values, const std::vector<gfx::Color>& colors)
{
    dataSource_ = values;
    colorArray_ = colors;
    degreeArray_.clear();
    gapArray_.clear();
    allCount_ = 0;
    for (const auto& value : values)
        allCount_ += std::strtod(value.c_str(), nullptr);
    // Without values or a positive total the degree list stays empty, which drawRect() takes as
    // the sign to draw a plain grey ring.
    if (!values.empty() && allCount_ > 0) {
        const std::size_t n = values.size();
        const double available = isShowSeperate_ && n > 1 ? 360.0 - 2.0 * n : 360.0;
        for (std::size_t i = 0; i < n; ++i) {
            // Each share is followed by its gap: values 1 and 3 with gaps store 89, 2, 267 and 2.
            // gapArray_ grows in step with degreeArray_, and drawRect() relies on equal lengths.
            degreeArray_.push_back(std::strtod(values[i].c_str(), nullptr) / allCount_ * available);
            gapArray_.push_back(false);
            if (isShowSeperate_ && n > 1) {
                degreeArray_.push_back(2.0);
                gapArray_.push_back(true);
            }
        }
    }
    setNeedsDisplay();
}

void LLPieView::setTitle(const std::string& title, const std::string& subTitle)
{
    // Later calls reuse the labels, so captions do not pile up.
    if (!titleLabel_) {
        auto caption = AssetsCellParts::ringCaption(*this);
        titleLabel_ = std::move(caption.title);
        subTitleLabel_ = std::move(caption.subTitle);
    }
    titleLabel_->setText(title);
    subTitleLabel_->setText(subTitle);
}

void LLPieView::drawRect(gfx::DrawingContext& context, const gfx::Rect& rect)
{
    View::drawRect(context, rect);
    const gfx::Point centre { bounds().size.width / 2, bounds().size.height / 2 };
    // Sizes that are unset or not positive fall back to a radius of 30 and a ring 10 thick.
    const double radius = radius_ > 0 ? radius_ : 30;
    const double thickness = circularRingRadius_ > 0 ? circularRingRadius_ : 10;
    const gfx::Color empty = gfx::Color::fromHex(0xEFEFF4);
    auto wedge = [&](double from, double to, const gfx::Color& color) {
        context.beginPath();
        context.moveTo(centre);
        context.addArc(centre, radius, from * std::numbers::pi / 180, to * std::numbers::pi / 180, true);
        context.closePath();
        context.setFillColor(color);
        context.fillPath();
    };
    if (degreeArray_.empty()) {
        wedge(0, 360, empty);
    } else {
        double angle = 90;
        // Counts the values only, as colours have no entries for gaps. A value beyond the last
        // colour is drawn in the empty grey.
        std::size_t slice = 0;
        for (std::size_t i = 0; i < degreeArray_.size(); ++i) {
            const gfx::Color color
                = gapArray_[i] ? empty : (slice < colorArray_.size() ? colorArray_[slice] : empty);
            if (!gapArray_[i])
                ++slice;
            wedge(angle, angle + degreeArray_[i], color);
            angle += degreeArray_[i];
        }
    }
    // Must come last: the wedges reach the centre, and this disc cuts the hole. With the fallback
    // sizes its radius is 20.
    context.setFillColor(gfx::Color::whiteColor());
    context.fillEllipseInRect({ { centre.x - (radius - thickness), centre.y - (radius - thickness) },
        { 2 * (radius - thickness), 2 * (radius - thickness) } });
}
