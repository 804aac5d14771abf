#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/KeyframeAnimation.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::ui {

// An outline kept as points: lines, curves and arcs are flattened when added, so the length of a
// stroke (and so strokeStart / strokeEnd) is measured on the same points that are drawn.
class ShapePath {
public:
    struct Subpath {
        std::vector<gfx::Point> points;
        bool closed = false;
    };

    void moveTo(gfx::Point point);
    void lineTo(gfx::Point point);
    void curveTo(gfx::Point control1, gfx::Point control2, gfx::Point end);
    void quadCurveTo(gfx::Point control, gfx::Point end);
    // Angles in radians, 0 along +x, growing clockwise on screen, as the drawing context's arcs.
    void addArc(gfx::Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void addRect(const gfx::Rect& rect);
    void addEllipseInRect(const gfx::Rect& rect);
    void closePath();

    bool isEmpty() const { return subpaths_.empty(); }
    const std::vector<Subpath>& subpaths() const { return subpaths_; }
    // The length of every subpath together, closing segments included.
    double length() const;

private:
    gfx::Point current() const;
    std::vector<Subpath> subpaths_;
};

// The value of an animated key path: a number, or a point for "position".
using LayerAnimationValue = std::variant<double, gfx::Point>;

// How an animation shows outside its active time: backwards shows fromValue before the begin
// time, forwards keeps toValue once ended (while the animation stays on the layer).
enum class AnimationFillMode { Removed, Forwards, Backwards, Both };

// A from/to animation of one key path of a shape layer on the platform clock. Supported key paths:
// "strokeStart", "strokeEnd", "opacity", "lineWidth", "transform.rotation", "transform.scale" and
// "position". An absent from or to value stands for the layer's model value.
struct BasicAnimation {
    std::string keyPath;
    std::optional<LayerAnimationValue> fromValue;
    std::optional<LayerAnimationValue> toValue;
    double duration = 0.25;
    // Monotonic clock seconds (Clock::current().monotonic()); 0 starts it when added.
    double beginTime = 0;
    AnimationTimingFunction timingFunction = AnimationTimingFunction::Linear;
    AnimationFillMode fillMode = AnimationFillMode::Removed;
    bool removedOnCompletion = true;
    // Told once when the active time begins, and once when it stops: finished true when it ran its
    // duration, false when removed or replaced before that.
    std::function<void()> didStart;
    std::function<void(bool finished)> didStop;
};

// A layer drawn over its view's own drawing: a filled and stroked path in its bounds, placed with
// position (its anchor point in the view's coordinates), transform and opacity. Animations added to
// it change only what is drawn (the presentation); the model values stay as set.
class ShapeLayer : public std::enable_shared_from_this<ShapeLayer> {
public:
    static std::shared_ptr<ShapeLayer> create();
    ~ShapeLayer();
    ShapeLayer(const ShapeLayer&) = delete;
    ShapeLayer& operator=(const ShapeLayer&) = delete;

    // The frame is the bounds placed by position and anchor point (without the transform).
    gfx::Rect frame() const;
    void setFrame(const gfx::Rect& frame);
    gfx::Rect bounds() const { return bounds_; }
    void setBounds(const gfx::Rect& bounds) { bounds_ = bounds; }
    gfx::Point position() const { return position_; }
    void setPosition(gfx::Point position) { position_ = position; }
    gfx::Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(gfx::Point point) { anchorPoint_ = point; }
    gfx::AffineTransform transform() const { return transform_; }
    void setTransform(const gfx::AffineTransform& transform) { transform_ = transform; }
    double opacity() const { return opacity_; }
    void setOpacity(double opacity) { opacity_ = opacity; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    // The outline in the layer's bounds coordinates; an empty path fills / strokes nothing.
    const ShapePath& path() const { return path_; }
    void setPath(ShapePath path) { path_ = std::move(path); }
    std::optional<gfx::Color> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<gfx::Color> color) { backgroundColor_ = color; }
    std::optional<gfx::Color> fillColor() const { return fillColor_; }
    void setFillColor(std::optional<gfx::Color> color) { fillColor_ = color; }
    std::optional<gfx::Color> strokeColor() const { return strokeColor_; }
    void setStrokeColor(std::optional<gfx::Color> color) { strokeColor_ = color; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) { lineWidth_ = width; }
    gfx::LineCap lineCap() const { return lineCap_; }
    void setLineCap(gfx::LineCap cap) { lineCap_ = cap; }
    gfx::LineJoin lineJoin() const { return lineJoin_; }
    void setLineJoin(gfx::LineJoin join) { lineJoin_ = join; }
    // The part of the path's length that is stroked, as fractions 0...1.
    double strokeStart() const { return strokeStart_; }
    void setStrokeStart(double start) { strokeStart_ = start; }
    double strokeEnd() const { return strokeEnd_; }
    void setStrokeEnd(double end) { strokeEnd_ = end; }

    // Animations by key; adding under a key in use stops the old one (finished false). An unknown
    // key path or a value of the wrong kind is refused (false).
    bool addAnimation(BasicAnimation animation, const std::string& key);
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();
    const BasicAnimation* animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;

    // The value of a key path as drawn now: the model value with the running animations applied.
    LayerAnimationValue presentationValue(const std::string& keyPath) const;
    // The model value of a key path; none for an unknown key path.
    std::optional<LayerAnimationValue> modelValue(const std::string& keyPath) const;
    // The transform as drawn: the model transform with animated rotation and scale applied.
    gfx::AffineTransform presentationTransform() const;

    // Draws the presentation of the layer into the context, whose user space is its superlayer's.
    void draw(gfx::DrawingContext& context) const;

private:
    ShapeLayer() = default;
    struct Running {
        BasicAnimation animation;
        double begin = 0;
        std::uint64_t startTimer = 0;
        std::uint64_t stopTimer = 0;
        long serial = 0;
    };
    void finish(const std::string& key, long serial);
    void stop(Running& running, bool finished);
    bool valueAt(const Running& running, double now, LayerAnimationValue& value) const;

    gfx::Rect bounds_;
    gfx::Point position_;
    gfx::Point anchorPoint_ { 0.5, 0.5 };
    gfx::AffineTransform transform_;
    double opacity_ = 1;
    bool hidden_ = false;
    ShapePath path_;
    std::optional<gfx::Color> backgroundColor_;
    std::optional<gfx::Color> fillColor_ = gfx::Color::blackColor();
    std::optional<gfx::Color> strokeColor_;
    double lineWidth_ = 1;
    gfx::LineCap lineCap_ = gfx::LineCap::Butt;
    gfx::LineJoin lineJoin_ = gfx::LineJoin::Miter;
    double strokeStart_ = 0;
    double strokeEnd_ = 1;
    std::vector<std::pair<std::string, Running>> animations_; // in the order added
    long nextSerial_ = 1;
};

} // namespace platform::ui
