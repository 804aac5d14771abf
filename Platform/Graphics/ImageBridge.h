#pragma once

#include "Platform/Graphics/Geometry.h"

#include <memory>

struct _cairo;
struct _cairo_surface;

namespace platform::gfx {

class DrawingContext;
class Image;

// How images, drawing contexts and text layouts reach each other's drawing state inside the
// library. Only the library's sources use it.
struct ImageBridge {
    // Wraps an ARGB32 image surface, taking over the caller's reference.
    static std::shared_ptr<Image> fromSurface(_cairo_surface* surface, double scale);
    // The image's pixels, borrowed.
    static _cairo_surface* surface(const Image& image);
    // Draws the image (caps, tiling and orientation honoured) into a rect of the user space.
    static void draw(_cairo* cr, const Image& image, const Rect& rect, double alpha);
    static void drawTiled(_cairo* cr, const Image& image, const Rect& rect, double alpha);

    static _cairo* cairo(DrawingContext& context);
    static double alpha(const DrawingContext& context);
};

} // namespace platform::gfx
