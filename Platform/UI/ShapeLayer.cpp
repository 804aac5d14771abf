#include "Platform/UI/ShapeLayer.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::ui {

namespace {

constexpr int shapeCurveSteps = 24;

double shapeDistance(gfx::Point a, gfx::Point b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The platform's ease-in-ease-out curve, the cubic Bezier (0.42, 0) (0.58, 1), solved for x by bisection.
double shapeEaseInOut(double t)
{
    auto bezier = [](double p1, double p2, double s) {
        double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    double lo = 0, hi = 1;
    for (int i = 0; i < 50; ++i) {
        double mid = (lo + hi) / 2;
        if (bezier(0.42, 0.58, mid) < t)
            lo = mid;
        else
            hi = mid;
    }
    return bezier(0.0, 1.0, (lo + hi) / 2);
}

bool shapeKeyIsPoint(const std::string& keyPath)
{
    return keyPath == "position";
}

bool shapeKeyIsKnown(const std::string& keyPath)
{
    static const char* const known[] = { "strokeStart", "strokeEnd", "opacity", "lineWidth",
        "transform.rotation", "transform.scale", "position" };
    return std::find(std::begin(known), std::end(known), keyPath) != std::end(known);
}

LayerAnimationValue shapeBlend(const LayerAnimationValue& from, const LayerAnimationValue& to, double f)
{
    if (auto* a = std::get_if<double>(&from))
        return *a + (std::get<double>(to) - *a) * f;
    auto a = std::get<gfx::Point>(from);
    auto b = std::get<gfx::Point>(to);
    return gfx::Point { a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f };
}

// Strokes the stretch [from, to] (in points of length along the path) of the subpaths.
void shapeStrokeStretch(gfx::DrawingContext& context, const ShapePath& path, double from, double to)
{
    context.beginPath();
    double walked = 0;
    for (auto& sub : path.subpaths()) {
        auto points = sub.points;
        if (sub.closed && points.size() > 1)
            points.push_back(points.front());
        bool open = false;
        double subpathStart = walked;
        for (std::size_t i = 1; i < points.size(); ++i) {
            double length = shapeDistance(points[i - 1], points[i]);
            double start = walked, end = walked + length;
            walked = end;
            if (end <= from || start >= to || length <= 0)
                continue;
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
    if (!context.isPathEmpty())
        context.strokePath();
}

} // namespace

void ShapePath::moveTo(gfx::Point point)
{
    subpaths_.push_back({ { point }, false });
}

void ShapePath::lineTo(gfx::Point point)
{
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
    gfx::Point p0 = current();
    for (int i = 1; i <= shapeCurveSteps; ++i) {
        double t = double(i) / shapeCurveSteps, u = 1 - t;
        lineTo({ u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * end.x,
            u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * end.y });
    }
}

void ShapePath::quadCurveTo(gfx::Point control, gfx::Point end)
{
    gfx::Point p0 = current();
    curveTo({ p0.x + 2.0 / 3 * (control.x - p0.x), p0.y + 2.0 / 3 * (control.y - p0.y) },
        { end.x + 2.0 / 3 * (control.x - end.x), end.y + 2.0 / 3 * (control.y - end.y) }, end);
}

void ShapePath::addArc(gfx::Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    constexpr double turn = 2 * std::numbers::pi;
    double sweep = endAngle - startAngle;
    if (clockwise) {
        while (sweep < 0)
            sweep += turn;
    } else {
        while (sweep > 0)
            sweep -= turn;
    }
    gfx::Point first { center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle) };
    if (subpaths_.empty() || subpaths_.back().closed)
        moveTo(first);
    else
        lineTo(first);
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
    for (int i = 1; i < steps; ++i) {
        double a = 2 * std::numbers::pi * i / steps;
        lineTo(
            { center.x + rect.size.width / 2 * std::cos(a), center.y + rect.size.height / 2 * std::sin(a) });
    }
    closePath();
}

void ShapePath::closePath()
{
    if (!subpaths_.empty())
        subpaths_.back().closed = true;
}

double ShapePath::length() const
{
    double total = 0;
    for (auto& sub : subpaths_) {
        for (std::size_t i = 1; i < sub.points.size(); ++i)
            total += shapeDistance(sub.points[i - 1], sub.points[i]);
        if (sub.closed && sub.points.size() > 1)
            total += shapeDistance(sub.points.back(), sub.points.front());
    }
    return total;
}

std::shared_ptr<ShapeLayer> ShapeLayer::create()
{
    return std::shared_ptr<ShapeLayer>(new ShapeLayer());
}

ShapeLayer::~ShapeLayer()
{
    // Timers hold only a weak reference; cancel them so nothing is left on the loop.
    for (auto& [key, running] : animations_) {
        if (running.startTimer)
            RunLoop::main().cancelTimer(running.startTimer);
        if (running.stopTimer)
            RunLoop::main().cancelTimer(running.stopTimer);
    }
}

gfx::Rect ShapeLayer::frame() const
{
    return { position_.x - bounds_.size.width * anchorPoint_.x,
        position_.y - bounds_.size.height * anchorPoint_.y, bounds_.size.width, bounds_.size.height };
}

void ShapeLayer::setFrame(const gfx::Rect& frame)
{
    bounds_.size = frame.size;
    position_ = { frame.origin.x + frame.size.width * anchorPoint_.x,
        frame.origin.y + frame.size.height * anchorPoint_.y };
}

std::optional<LayerAnimationValue> ShapeLayer::modelValue(const std::string& keyPath) const
{
    if (keyPath == "strokeStart")
        return strokeStart_;
    if (keyPath == "strokeEnd")
        return strokeEnd_;
    if (keyPath == "opacity")
        return opacity_;
    if (keyPath == "lineWidth")
        return lineWidth_;
    if (keyPath == "transform.rotation")
        return std::atan2(transform_.b, transform_.a);
    if (keyPath == "transform.scale")
        return std::hypot(transform_.a, transform_.b);
    if (keyPath == "position")
        return position_;
    return std::nullopt;
}

bool ShapeLayer::addAnimation(BasicAnimation animation, const std::string& key)
{
    if (!shapeKeyIsKnown(animation.keyPath))
        return false;
    bool point = shapeKeyIsPoint(animation.keyPath);
    for (auto* value : { &animation.fromValue, &animation.toValue }) {
        if (*value && std::holds_alternative<gfx::Point>(**value) != point)
            return false;
    }
    removeAnimationForKey(key);

    double now = Clock::current().monotonic();
    Running running;
    running.animation = std::move(animation);
    running.begin = running.animation.beginTime > 0 ? running.animation.beginTime : now;
    running.serial = nextSerial_++;
    double duration = std::max(0.0, running.animation.duration);
    std::weak_ptr<ShapeLayer> weak = weak_from_this();
    long serial = running.serial;
    if (running.animation.didStart) {
        running.startTimer
            = RunLoop::main().addTimer(std::max(0.0, running.begin - now), false, [weak, key, serial] {
                  auto self = weak.lock();
                  if (!self)
                      return;
                  for (auto& [k, r] : self->animations_) {
                      if (k == key && r.serial == serial) {
                          r.startTimer = 0;
                          if (auto started = r.animation.didStart)
                              started();
                          return;
                      }
                  }
              });
    }
    running.stopTimer
        = RunLoop::main().addTimer(std::max(0.0, running.begin + duration - now), false, [weak, key, serial] {
              if (auto self = weak.lock())
                  self->finish(key, serial);
          });
    animations_.emplace_back(key, std::move(running));
    return true;
}

void ShapeLayer::finish(const std::string& key, long serial)
{
    auto it = std::find_if(animations_.begin(), animations_.end(),
        [&](auto& entry) { return entry.first == key && entry.second.serial == serial; });
    if (it == animations_.end())
        return;
    it->second.stopTimer = 0;
    auto stopped = std::move(it->second.animation.didStop);
    it->second.animation.didStop = nullptr;
    if (it->second.animation.removedOnCompletion)
        animations_.erase(it);
    if (stopped)
        stopped(true);
}

void ShapeLayer::stop(Running& running, bool finished)
{
    if (running.startTimer)
        RunLoop::main().cancelTimer(running.startTimer);
    if (running.stopTimer)
        RunLoop::main().cancelTimer(running.stopTimer);
    running.startTimer = running.stopTimer = 0;
    auto stopped = std::move(running.animation.didStop);
    running.animation.didStop = nullptr;
    if (stopped)
        stopped(finished);
}

void ShapeLayer::removeAnimationForKey(const std::string& key)
{
    auto it = std::find_if(
        animations_.begin(), animations_.end(), [&](auto& entry) { return entry.first == key; });
    if (it == animations_.end())
        return;
    Running running = std::move(it->second);
    animations_.erase(it);
    stop(running, false);
}

void ShapeLayer::removeAllAnimations()
{
    auto removed = std::move(animations_);
    animations_.clear();
    for (auto& [key, running] : removed)
        stop(running, false);
}

const BasicAnimation* ShapeLayer::animationForKey(const std::string& key) const
{
    for (auto& [k, running] : animations_) {
        if (k == key)
            return &running.animation;
    }
    return nullptr;
}

std::vector<std::string> ShapeLayer::animationKeys() const
{
    std::vector<std::string> keys;
    for (auto& [k, running] : animations_)
        keys.push_back(k);
    return keys;
}

bool ShapeLayer::valueAt(const Running& running, double now, LayerAnimationValue& value) const
{
    const BasicAnimation& a = running.animation;
    auto model = *modelValue(a.keyPath);
    auto from = a.fromValue.value_or(model);
    auto to = a.toValue.value_or(model);
    double elapsed = now - running.begin;
    if (elapsed < 0) {
        if (a.fillMode != AnimationFillMode::Backwards && a.fillMode != AnimationFillMode::Both)
            return false;
        value = from;
        return true;
    }
    if (elapsed >= a.duration) {
        if (a.fillMode != AnimationFillMode::Forwards && a.fillMode != AnimationFillMode::Both)
            return false;
        value = to;
        return true;
    }
    double f = elapsed / a.duration;
    if (a.timingFunction == AnimationTimingFunction::EaseInEaseOut)
        f = shapeEaseInOut(f);
    value = shapeBlend(from, to, f);
    return true;
}

LayerAnimationValue ShapeLayer::presentationValue(const std::string& keyPath) const
{
    auto model = modelValue(keyPath);
    if (!model)
        return 0.0;
    LayerAnimationValue value = *model;
    double now = Clock::current().monotonic();
    // Later animations of the same key path draw over earlier ones.
    for (auto& [key, running] : animations_) {
        if (running.animation.keyPath == keyPath)
            valueAt(running, now, value);
    }
    return value;
}

gfx::AffineTransform ShapeLayer::presentationTransform() const
{
    bool animated = std::any_of(animations_.begin(), animations_.end(),
        [](auto& entry) { return entry.second.animation.keyPath.rfind("transform.", 0) == 0; });
    if (!animated)
        return transform_;
    double rotation = std::get<double>(presentationValue("transform.rotation"));
    double scale = std::get<double>(presentationValue("transform.scale"));
    auto t
        = gfx::AffineTransform::makeScale(scale, scale).concat(gfx::AffineTransform::makeRotation(rotation));
    t.tx = transform_.tx;
    t.ty = transform_.ty;
    return t;
}

void ShapeLayer::draw(gfx::DrawingContext& context) const
{
    double opacity = std::clamp(std::get<double>(presentationValue("opacity")), 0.0, 1.0);
    if (hidden_ || opacity <= 0.001)
        return;
    auto position = std::get<gfx::Point>(presentationValue("position"));
    context.save();
    context.translate(position.x, position.y);
    auto transform = presentationTransform();
    if (!transform.isIdentity())
        context.concat(transform);
    context.translate(-bounds_.origin.x - bounds_.size.width * anchorPoint_.x,
        -bounds_.origin.y - bounds_.size.height * anchorPoint_.y);
    bool layered = opacity < 0.999;
    if (layered) {
        context.setAlpha(context.alpha() * opacity);
        context.beginTransparencyLayer();
    }
    if (backgroundColor_ && !backgroundColor_->isClear()) {
        context.setFillColor(*backgroundColor_);
        context.fillRect(bounds_);
    }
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
    if (layered)
        context.endTransparencyLayer();
    context.restore();
}

} // namespace platform::ui
