/*
 * Builds outlines as lists of points and draws them filled and stroked. Curves, arcs and ellipses
 * are turned into short straight edges through moveTo and lineTo as they are added, so later steps
 * handle only points and a closed flag. Drawing fills the subpaths first, then turns the stroke
 * fractions into distances along the total length and walks the edges to stroke the part between
 * them. That walk and the length sum must count the same edges, the closing ones included, or the
 * fractions would land in the wrong place.
 */
#include "Platform/UI/ShapeLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::ui {

namespace {

// Edges per curve and per quarter turn of an arc or ellipse; a higher value is smoother but adds
// points to every fill, stroke and length sum.
constexpr int shapeCurveSteps = 24;

double shapeDistance(gfx::Point a, gfx::Point b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Strokes the stretch [from, to] (in points of length along the path) of the subpaths.
void shapeStrokeStretch(gfx::DrawingContext& context, const ShapePath& path, double from, double to)
{
    // Distances run on from one subpath to the next. For a 10 by 10 closed square stroked from 10
    // to 30, the first edge ends at 10 and is skipped, the second and third are drawn, and the
    // closing edge starts at 30 and is skipped.
    context.beginPath();
    double walked = 0;
    for (auto& sub : path.subpaths()) {
        // A copy, because the closing point added below must not get into the stored path.
        auto points = sub.points;
        if (sub.closed && points.size() > 1)
            points.push_back(points.front());
        // One moveTo per subpath: the edges after it continue the same line and meet in joins, not
        // caps.
        bool open = false;
        // Kept to tell, after the walk, whether the stretch covers this subpath from its very
        // start; the small tolerance there absorbs rounding in the summed lengths.
        double subpathStart = walked;
        for (std::size_t i = 1; i < points.size(); ++i) {
            double length = shapeDistance(points[i - 1], points[i]);
            double start = walked, end = walked + length;
            walked = end;
            if (end <= from || start >= to || length <= 0)
                continue;
            // Maps a distance along the path to a point on this edge. Zero-length edges were
            // skipped above, so the division has a positive divisor.
            auto at = [&](double along) {
                double f = std::clamp((along - start) / length, 0.0, 1.0);
                return gfx::Point { points[i - 1].x + (points[i].x - points[i - 1].x) * f,
                    points[i - 1].y + (points[i].y - points[i - 1].y) * f };
            };
            if (!open) {
                context.moveTo(at(std::max(from, start)));
                open = true;
            }
            context.lineTo(at(std::min(to, end)));
        }
        // A whole closed subpath joins at its start instead of showing two caps.
        if (open && sub.closed && from <= subpathStart + 1e-9 && walked <= to + 1e-9)
            context.closePath();
    }
    // Nothing is stroked when no edge overlapped the stretch, as with a path of single points.
    if (!context.isPathEmpty())
        context.strokePath();
}

} // namespace

void ShapePath::moveTo(gfx::Point point)
{
    // A subpath never lacks a first point, which current() relies on. A lone moveTo makes the path
    // non-empty but adds no length.
    subpaths_.push_back({ { point }, false });
}

void ShapePath::lineTo(gfx::Point point)
{
    // Without an open subpath a line needs a start: the origin on an empty path, or the first
    // point of the subpath just closed.
    if (subpaths_.empty() || subpaths_.back().closed)
        moveTo(current());
    subpaths_.back().points.push_back(point);
}

gfx::Point ShapePath::current() const
{
    if (subpaths_.empty())
        return {};
    auto& last = subpaths_.back();
    return last.closed ? last.points.front() : last.points.back();
}

void ShapePath::curveTo(gfx::Point c1, gfx::Point c2, gfx::Point end)
{
    // Taken before the loop, since every lineTo moves the current point while the formula needs
    // the original start.
    gfx::Point p0 = current();
    for (int i = 1; i <= shapeCurveSteps; ++i) {
        double t = double(i) / shapeCurveSteps, u = 1 - t;
        lineTo({ u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * end.x,
            u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * end.y });
    }
}

void ShapePath::quadCurveTo(gfx::Point control, gfx::Point end)
{
    // Raises the quadratic to an equal cubic by moving each end two thirds of the way to the
    // control point. From (0,0) with control (3,3) to (6,0), the cubic controls are (2,2) and
    // (4,2).
    gfx::Point p0 = current();
    curveTo({ p0.x + 2.0 / 3 * (control.x - p0.x), p0.y + 2.0 / 3 * (control.y - p0.y) },
        { end.x + 2.0 / 3 * (control.x - end.x), end.y + 2.0 / 3 * (control.y - end.y) }, end);
}

void ShapePath::addArc(gfx::Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    constexpr double turn = 2 * std::numbers::pi;
    // Whole turns are added until the sweep has the sign of the asked direction: clockwise from 0
    // to -π/2 becomes three quarters of a turn. A sweep that already has the right sign is kept,
    // even beyond a full turn.
    double sweep = endAngle - startAngle;
    if (clockwise) {
        while (sweep < 0)
            sweep += turn;
    } else {
        while (sweep > 0)
            sweep -= turn;
    }
    gfx::Point first { center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle) };
    // An open subpath is joined to the arc's start by a straight line; otherwise the arc begins a
    // new one.
    if (subpaths_.empty() || subpaths_.back().closed)
        moveTo(first);
    else
        lineTo(first);
    // A quarter turn gives 24 steps. At least one step keeps the division below valid when the
    // sweep is zero.
    int steps = std::max(1, int(std::ceil(std::fabs(sweep) / turn * 4 * shapeCurveSteps)));
    for (int i = 1; i <= steps; ++i) {
        double a = startAngle + sweep * i / steps;
        lineTo({ center.x + radius * std::cos(a), center.y + radius * std::sin(a) });
    }
}

void ShapePath::addRect(const gfx::Rect& rect)
{
    moveTo(rect.origin);
    lineTo({ rect.origin.x + rect.size.width, rect.origin.y });
    lineTo({ rect.origin.x + rect.size.width, rect.origin.y + rect.size.height });
    lineTo({ rect.origin.x, rect.origin.y + rect.size.height });
    closePath();
}

void ShapePath::addEllipseInRect(const gfx::Rect& rect)
{
    gfx::Point center { rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2 };
    int steps = 4 * shapeCurveSteps;
    moveTo({ center.x + rect.size.width / 2, center.y });
    // Stops one step short of the full turn, because closing the subpath supplies the last edge
    // back to the start.
    for (int i = 1; i < steps; ++i) {
        double a = 2 * std::numbers::pi * i / steps;
        lineTo(
            { center.x + rect.size.width / 2 * std::cos(a), center.y + rect.size.height / 2 * std::sin(a) });
    }
    closePath();
}

void ShapePath::closePath()
{
    // Only sets the flag and repeats no point; length, fill and stroke each add the closing edge
    // themselves. The next lineTo then starts a new subpath.
    if (!subpaths_.empty())
        subpaths_.back().closed = true;
}

double ShapePath::length() const
{
    double total = 0;
    for (auto& sub : subpaths_) {
        for (std::size_t i = 1; i < sub.points.size(); ++i)
            total += shapeDistance(sub.points[i - 1], sub.points[i]);
        // A 10 by 5 rectangle has four points whose edges sum to 25; the closing edge brings it to
        // 30.
        if (sub.closed && sub.points.size() > 1)
            total += shapeDistance(sub.points.back(), sub.points.front());
    }
    return total;
}

std::shared_ptr<ShapeLayer> ShapeLayer::create()
{
    return std::shared_ptr<ShapeLayer>(new ShapeLayer());
}

std::optional<LayerAnimationValue> ShapeLayer::modelValue(const std::string& keyPath) const
{
    // The stored values behind the animatable keys, each a double because drawContent reads them
    // back with std::get<double>, which throws on another type.
    if (keyPath == "strokeStart")
        return strokeStart_;
    if (keyPath == "strokeEnd")
        return strokeEnd_;
    if (keyPath == "lineWidth")
        return lineWidth_;
    return ContentLayer::modelValue(keyPath);
}

void ShapeLayer::drawContent(gfx::DrawingContext& context) const
{
    // The fill goes first so that the stroke lies on top of it. All subpaths go into one context
    // path and are filled together, open ones being closed for the fill alone.
    if (fillColor_ && !fillColor_->isClear() && !path_.isEmpty()) {
        context.setFillColor(*fillColor_);
        context.beginPath();
        for (auto& sub : path_.subpaths()) {
            if (sub.points.empty())
                continue;
            context.moveTo(sub.points.front());
            for (std::size_t i = 1; i < sub.points.size(); ++i)
                context.lineTo(sub.points[i]);
            context.closePath();
        }
        context.fillPath();
    }
    // Presentation values, not the fields, so a running animation shows. The setters accept any
    // number, so the fractions are limited to 0...1 here.
    double lineWidth = std::get<double>(presentationValue("lineWidth"));
    double start = std::clamp(std::get<double>(presentationValue("strokeStart")), 0.0, 1.0);
    double end = std::clamp(std::get<double>(presentationValue("strokeEnd")), 0.0, 1.0);
    if (strokeColor_ && !strokeColor_->isClear() && lineWidth > 0 && end > start && !path_.isEmpty()) {
        context.setStrokeColor(*strokeColor_);
        context.setLineWidth(lineWidth);
        context.setLineCap(lineCap_);
        context.setLineJoin(lineJoin_);
        double length = path_.length();
        shapeStrokeStretch(context, path_, start * length, end * length);
    }
}

} // namespace platform::ui
