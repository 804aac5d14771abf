#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

#include <memory>

namespace platform::gfx {
class Image;
}
class KVGradientLayer;

// Solid and two-colour images for backgrounds.
class KVGraphics {
public:
    // An image of the frame's size at the screen's scale with the frame (at its own origin) filled;
    // a non-zero origin leaves the uncovered part transparent.
    static std::shared_ptr<platform::gfx::Image> colorImage(
        platform::gfx::Color color, const platform::gfx::Rect& frame);
    // A gradient layer with the frame and the colours top then bottom, from the top centre (0.5, 0) to
    // the bottom centre (0.5, 1).
    static std::shared_ptr<KVGradientLayer> gradientLayerWithTop(
        platform::gfx::Color top, platform::gfx::Color bottom, const platform::gfx::Rect& frame);
    // That layer rendered into an image of the frame's size at scale 1.
    static std::shared_ptr<platform::gfx::Image> gradientImageWithTop(
        platform::gfx::Color top, platform::gfx::Color bottom, const platform::gfx::Rect& frame);
};

// The frame drawing of images (ImageManipulator).
class ImageManipulator {
public:
    // Clipped to a rounded rectangle whose corners are quarter ellipses cornerWidth x cornerHeight;
    // a zero size keeps the plain rectangle. One pixel per point.
    static std::shared_ptr<platform::gfx::Image> makeRoundCornerImage(
        const std::shared_ptr<platform::gfx::Image>& image, int cornerWidth, int cornerHeight);
    // The image at scale 1 with a 1-point rectangle stroked around it in (1, 0.5, 1).
    static std::shared_ptr<platform::gfx::Image> imageWithBorderFromImage(
        const std::shared_ptr<platform::gfx::Image>& image);
};
