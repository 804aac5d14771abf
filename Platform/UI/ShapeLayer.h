#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/ContentLayer.h"

#include <memory>
#include <optional>
#include <string>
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

// A layer that fills and strokes a path in its bounds. Over the keys of every layer it animates
// "strokeStart", "strokeEnd" and "lineWidth".
class ShapeLayer : public ContentLayer {
public:
    static std::shared_ptr<ShapeLayer> create();

    // The outline in the layer's bounds coordinates; an empty path fills / strokes nothing.
    const ShapePath& path() const { return path_; }
    void setPath(ShapePath path) { path_ = std::move(path); }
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

    std::optional<LayerAnimationValue> modelValue(const std::string& keyPath) const override;

protected:
    ShapeLayer() = default;
    void drawContent(gfx::DrawingContext& context) const override;

private:
    ShapePath path_;
    std::optional<gfx::Color> fillColor_ = gfx::Color::blackColor();
    std::optional<gfx::Color> strokeColor_;
    double lineWidth_ = 1;
    gfx::LineCap lineCap_ = gfx::LineCap::Butt;
    gfx::LineJoin lineJoin_ = gfx::LineJoin::Miter;
    double strokeStart_ = 0;
    double strokeEnd_ = 1;
};

} // namespace platform::ui
