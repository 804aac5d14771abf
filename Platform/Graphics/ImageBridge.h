#pragma once

#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <span>
#include <vector>

struct _cairo;
struct _cairo_surface;

namespace platform::gfx {

class AttributedString;
class DrawingContext;
class Image;
struct DrawingRecord;

// How images, drawing contexts and text layouts reach each other's drawing state inside the
// library. Only the library's sources use it.
struct ImageBridge {
    // Decodes the bytes (every format Image::imageWithData reads) without asking ImageDecodeAhead.
    static std::shared_ptr<Image> decode(const std::vector<unsigned char>& data, double scale);
    // Another image object with the same pixels and properties.
    static std::shared_ptr<Image> copy(const Image& image);
    // Wraps an ARGB32 image surface, taking over the caller's reference.
    static std::shared_ptr<Image> fromSurface(_cairo_surface* surface, double scale);
    // The image's pixels, borrowed.
    static _cairo_surface* surface(const Image& image);
    // Draws the image (caps, tiling and orientation honoured) into a rect of the user space.
    static void draw(_cairo* cr, const Image& image, const Rect& rect, double alpha);
    static void drawTiled(_cairo* cr, const Image& image, const Rect& rect, double alpha);

    static _cairo* cairo(DrawingContext& context);
    // The context's record while it records, else null.
    static DrawingRecord* record(DrawingContext& context);
    // Records a text laid out with the given limits and place (compared by value), which may paint
    // within the rectangle of the user space.
    static void recordText(DrawingContext& context, char kind, const AttributedString& text,
        std::span<const double> geometry, const Rect& userInk);
    // Marks the record as changing (its drawing cannot be compared) and adds where it may paint:
    // the rectangle of the user space, or the whole clip when none is given.
    static void recordChangingInk(DrawingContext& context, const Rect* userRect);
    static double alpha(const DrawingContext& context);
};

} // namespace platform::gfx
