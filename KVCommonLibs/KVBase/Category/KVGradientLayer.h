#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <vector>

namespace platform::gfx {
class DrawingContext;
class Image;
} // namespace platform::gfx

// A layer that paints an axial gradient over its frame: the colours spread evenly (or at the given
// locations, 0 to 1) along the line from the start point to the end point, both in unit coordinates
// of the frame ((0, 0) top left, (1, 1) bottom right); beyond the ends the end colours continue. A
// view shows it by rendering it in its drawing; the layer keeps no link to a view.
class KVGradientLayer {
public:
    static std::shared_ptr<KVGradientLayer> layer() { return std::make_shared<KVGradientLayer>(); }

    platform::gfx::Rect frame() const { return frame_; }
    void setFrame(const platform::gfx::Rect& frame) { frame_ = frame; }
    const std::vector<platform::gfx::Color>& colors() const { return colors_; }
    void setColors(std::vector<platform::gfx::Color> colors) { colors_ = std::move(colors); }
    // Empty: the colours are spread evenly.
    const std::vector<double>& locations() const { return locations_; }
    void setLocations(std::vector<double> locations) { locations_ = std::move(locations); }
    platform::gfx::Point startPoint() const { return startPoint_; }
    void setStartPoint(platform::gfx::Point point) { startPoint_ = point; }
    platform::gfx::Point endPoint() const { return endPoint_; }
    void setEndPoint(platform::gfx::Point point) { endPoint_ = point; }

    // Paints the gradient over the layer's bounds ((0, 0) and the frame's size) in the context's
    // coordinates. No colours paint nothing; one colour fills the bounds.
    void renderInContext(platform::gfx::DrawingContext& context) const;
    // The layer rendered into an image of the frame's size at the scale; none for an empty frame.
    std::shared_ptr<platform::gfx::Image> image(double scale = 1.0) const;

private:
    platform::gfx::Rect frame_ {};
    std::vector<platform::gfx::Color> colors_;
    std::vector<double> locations_;
    platform::gfx::Point startPoint_ { 0.5, 0 }; // the platform's default: top centre to bottom centre
    platform::gfx::Point endPoint_ { 0.5, 1 };
};
