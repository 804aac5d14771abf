#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <optional>

namespace platform::gfx {
class DrawingContext;
}

// A circular arc.
struct ZFArcPath {
    platform::gfx::Point center;
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
    bool clockwise = false;
};

// A half-transparent arc layer: no fill, opacity 0.5, the arc as its path. It draws nothing until it is
// given a stroke colour.
class ZFTranslucencePath {
public:
    static std::shared_ptr<ZFTranslucencePath> layerWithArcCenter(
        platform::gfx::Point center, double radius, double startAngle, double endAngle, bool clockwise);
    static ZFArcPath translucencePathWithArcCenter(
        platform::gfx::Point center, double radius, double startAngle, double endAngle, bool clockwise);

    const ZFArcPath& path() const { return path_; }
    const std::optional<platform::gfx::Color>& fillColor() const { return fillColor_; }
    double opacity() const { return opacity_; }
    void setOpacity(double opacity) { opacity_ = opacity; }
    const std::optional<platform::gfx::Color>& strokeColor() const { return strokeColor_; }
    void setStrokeColor(std::optional<platform::gfx::Color> color) { strokeColor_ = color; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) { lineWidth_ = width; }

    // Strokes the arc in the context at the layer's opacity; answers whether anything was drawn.
    bool drawInContext(platform::gfx::DrawingContext& context) const;

protected:
    ZFTranslucencePath(
        platform::gfx::Point center, double radius, double startAngle, double endAngle, bool clockwise);

private:
    ZFArcPath path_;
    std::optional<platform::gfx::Color> fillColor_;
    double opacity_ = 0.5;
    std::optional<platform::gfx::Color> strokeColor_;
    double lineWidth_ = 1;
};
