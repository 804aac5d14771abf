/*
 * Draws a ring chart from stroked circle layers, each showing a fraction of one and the same
 * circle. setDataSource() cleans the values, has arcsFor() turn them into degrees and rebuilds one
 * layer per arc, gaps included. startAnimation() then reveals the ring by shrinking a white cover
 * that lies over the arcs. Setting data does not start the sweep; the caller does that separately.
 */
#include "Src/Assets/View/KVPieView.h"

#include "Platform/UI/Label.h"
#include "Platform/UI/LayerAnimation.h"
#include "Platform/UI/ShapeLayer.h"
#include "Src/Assets/View/AssetsCellParts.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

using namespace platform;

namespace {

gfx::Color emptyRingColor()
{
    return gfx::Color::fromHex(0xF2F2F2);
}

// A whole circle from twelve o'clock clockwise.
ui::ShapePath ringPath(gfx::Point centre, double radius)
{
    ui::ShapePath path;
    // Starting the path at the top makes stroke fractions read like a clock: 0.25 is three o'clock
    // and 0.5 is six.
    path.addArc(centre, radius, -std::numbers::pi / 2, 3 * std::numbers::pi / 2, true);
    return path;
}

} // namespace

std::shared_ptr<KVPieView> KVPieView::initWithFrame(const gfx::Rect& frame, double radius, double ringWidth)
{
    std::shared_ptr<KVPieView> view(new KVPieView(frame, radius, ringWidth));
    // The other methods use the labels and layers made in setUp(), so it has to run before the
    // view is handed out.
    view->setUp();
    return view;
}

KVPieView::KVPieView(const gfx::Rect& frame, double radius, double ringWidth)
    : View(frame)
    , radius_(radius)
    , ringWidth_(ringWidth)
{
}

void KVPieView::setUp()
{
    setBackgroundColor(gfx::Color::whiteColor());
    auto caption = AssetsCellParts::ringCaption(*this);
    titleLabel_ = std::move(caption.title);
    subTitleLabel_ = std::move(caption.subTitle);
    // A long figure shrinks to fit the hole.
    subTitleLabel_->setAdjustsFontSizeToFitWidth(true);
    subTitleLabel_->setMinimumScaleFactor(0.5);
    // The sweep: a ring that covers what its stroke has not reached, in the view's white.
    gradientMask_ = newCircleLayerWithRadius(
        radius_ - ringWidth_ / 2, ringWidth_, std::nullopt, gfx::Color::blackColor(), 0, 1);
    gradientMask_->setHidden(true);
    // Two units wider than the ring, so no coloured edge shows beside it. Start and end are both
    // 1, an empty stroke, so the cover hides nothing until it is animated.
    cover_ = newCircleLayerWithRadius(
        radius_ - ringWidth_ / 2, ringWidth_ + 2, std::nullopt, gfx::Color::whiteColor(), 1, 1);
}

std::vector<std::string> KVPieView::dataIfNegative(const std::vector<std::string>& values)
{
    std::vector<std::string> copy = values;
    // A lone value keeps its sign: "-5" then gives a total below zero, and arcsFor() answers with
    // the grey ring. With two values, "-1" and "3" become "1" and "3".
    if (copy.size() < 2)
        return copy;
    for (auto& value : copy)
        if (value.find('-') != std::string::npos)
            value.erase(0, 1);
    return copy;
}

std::vector<KVPieView::Arc> KVPieView::arcsFor(
    const std::vector<std::string>& values, const std::vector<gfx::Color>& colors, bool showSeparators)
{
    std::vector<std::string> data = values;
    std::vector<gfx::Color> palette = colors;
    double total = 0;
    // Text that does not start with a number counts as 0 and later yields an arc of no width.
    for (const auto& value : data)
        total += std::strtod(value.c_str(), nullptr);
    // No values, or values that add up to nothing, leave nothing to divide: the whole grey ring.
    if (data.empty() || !(total > 0)) {
        return { { 360.0, emptyRingColor() } };
    }
    const std::size_t n = data.size();
    // Gaps are taken out of the circle before it is shared. Values 1 and 3 with gaps leave 356
    // degrees, giving 2, 89, 2 and 267, which add up to 360. A single value gets no gap.
    const double available
        = showSeparators ? (n == 1 ? 360.0 : static_cast<float>(360.0f - 2.0f * n)) : 360.0;
    std::vector<Arc> arcs;
    for (std::size_t i = 0; i < n; ++i) {
        if (showSeparators && n >= 2)
            arcs.push_back({ 2.0, gfx::Color::whiteColor() });
        arcs.push_back({ std::strtod(data[i].c_str(), nullptr) / total * available, palette[i] });
    }
    return arcs;
}

void KVPieView::setTitle(const std::string& title, const std::string& subTitle)
{
    titleLabel_->setText(title);
    subTitleLabel_->setText(subTitle);
}

void KVPieView::setDataSource(const std::vector<std::string>& values, const std::vector<gfx::Color>& colors)
{
    if (values.size() != colors.size())
        return;
    dataSource_ = dataIfNegative(values);
    colorArray_ = colors;
    // The layer tree holds the slices as well, so they must be detached before the list is
    // cleared, or the old ring would stay on screen.
    for (const auto& slice : slices_)
        layer().removeSublayer(*slice);
    slices_.clear();
    // An empty set is stored as one grey value, so dataSource() then returns one entry, not none.
    if (dataSource_.empty()) {
        dataSource_.push_back("1.00");
        colorArray_.push_back(emptyRingColor());
    }
    // The separator flag is read only here; changing it shows at the next setDataSource().
    const auto arcs = arcsFor(dataSource_, colorArray_, isShowSeperate_);
    degreeArray_.clear();
    degreeColorArray_.clear();
    double angle = 0;
    for (const auto& arc : arcs) {
        degreeArray_.push_back(arc.degrees);
        degreeColorArray_.push_back(arc.color);
        // Degrees become fractions of the circle: arcs of 90 and 270 run from 0 to 0.25 and from
        // 0.25 to 1.
        auto slice = newCircleLayerWithRadius(radius_ - ringWidth_ / 2, ringWidth_, std::nullopt, arc.color,
            angle / 360.0, (angle + arc.degrees) / 360.0);
        angle += arc.degrees;
        slices_.push_back(slice);
        layer().addSublayer(slice);
    }
    // The cover stays above the slices.
    layer().addSublayer(cover_);
}

void KVPieView::startAnimation()
{
    auto sweep = ui::BasicAnimation::basic("strokeEnd", 0.0, 1.0, 1.0);
    sweep.timingFunction = ui::AnimationTimingFunction::EaseInEaseOut;
    (void)gradientMask_->addAnimation(sweep, "strokeEndAnimation");
    // Moving the cover's start from 0 to 1 uncovers the ring clockwise, in step with the other
    // sweep because duration and timing match. The layer's own value is already 1, so nothing
    // jumps at the end.
    auto uncover = ui::BasicAnimation::basic("strokeStart", 0.0, 1.0, 1.0);
    uncover.timingFunction = ui::AnimationTimingFunction::EaseInEaseOut;
    (void)cover_->addAnimation(uncover, "strokeEndAnimation");
    layer().addSublayer(cover_);
}

std::shared_ptr<ui::ShapeLayer> KVPieView::newCircleLayerWithRadius(double radius, double borderWidth,
    std::optional<gfx::Color> fillColor, gfx::Color borderColor, double startPercentage,
    double endPercentage) const
{
    auto slice = ui::ShapeLayer::create();
    // Frame and centre come from the bounds at this moment; a later resize does not move layers
    // already made.
    slice->setFrame(bounds());
    slice->setPath(ringPath({ bounds().size.width / 2, bounds().size.height / 2 }, radius));
    slice->setFillColor(fillColor);
    slice->setStrokeColor(borderColor);
    slice->setStrokeStart(startPercentage);
    slice->setStrokeEnd(endPercentage);
    slice->setLineWidth(borderWidth);
    // Flat ends keep an arc within its own fraction; rounded ones would spill over the narrow
    // gaps.
    slice->setLineCap(gfx::LineCap::Butt);
    return slice;
}
