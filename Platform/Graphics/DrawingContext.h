#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gfx {

class AttributedString;
class Font;
class Image;

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
enum class BlendMode { Normal, Multiply, Screen, Overlay, Clear, Copy, SourceIn, SourceAtop, DestinationOut };

// Colours at positions from 0 to 1 (evenly spread when no locations are given).
struct Gradient {
    std::vector<Color> colors;
    std::vector<double> locations;
};

// What a context asked to record was asked to paint: each painting call with the device geometry
// and the state that decide its pixels, so two records are equal only when they paint the same.
// A call whose pixels cannot be told from its record (text) marks the record as changing.
struct DrawingRecord {
    std::string ops;
    // The images the calls named, held so that their addresses name the same pixels while kept.
    std::vector<std::shared_ptr<const void>> kept;
    // The texts laid out, compared by value.
    std::vector<std::shared_ptr<const AttributedString>> texts;
    Rect ink = Rect::null(); // device pixels the calls may have touched, within the clip
    bool changing = false;

    void clear()
    {
        ops.clear();
        kept.clear();
        texts.clear();
        ink = Rect::null();
        changing = false;
    }
    bool sameAs(const DrawingRecord& other) const;
};

// A drawing context on a bitmap, in points with y downwards; the scale maps points to pixels.
// It keeps one current path, a stack of graphics states (colours, line style, alpha, clip and
// transform) and turns into an image at any moment. The image shares the bitmap until the context
// draws again while the image is still held (then the context goes on in a copy), so a context
// kept from frame to frame reuses one bitmap. Use it from one thread at a time.
class DrawingContext {
public:
    // A bitmap of size * scale pixels (rounded up); an opaque context starts black, else clear.
    DrawingContext(Size size, bool opaque = false, double scale = 1.0);
    ~DrawingContext();
    DrawingContext(const DrawingContext&) = delete;
    DrawingContext& operator=(const DrawingContext&) = delete;

    // The platform's image-context calls: begin pushes a new context that current() returns until
    // end; makeImageFromCurrentContext snapshots it. current() is null when no context is open.
    static void beginImageContext(Size size, bool opaque = false, double scale = 1.0);
    static DrawingContext* current();
    static std::shared_ptr<Image> imageFromCurrentImageContext();
    static void endImageContext();
    // Makes an existing context current while a view draws into it.
    static void pushContext(DrawingContext& context);
    static void popContext();

    Size size() const;
    double scale() const;
    // The bitmap as it is now; later drawing does not change the image.
    std::shared_ptr<Image> makeImage() const;
    // Starts again on a clear bitmap (black when opaque) of the same size, with the first graphics
    // state and no path; images made before keep what they showed. A caller that paints every pixel
    // of the new frame with opaque colour may skip the clearing (the bitmap then holds leftovers).
    enum class Clearing { Clear, Skip };
    void reset(bool opaque = false, Clearing clearing = Clearing::Clear);

    void save();
    void restore();
    // Saves open now (restores that would close them).
    std::size_t saveDepth() const;

    // What drawing a view's box changes around it when it neither clips nor fades: the transform,
    // the colours, the blend and the line's width, caps and joins. Taken and set back without
    // cairo's whole save (the
    // clip, source and font copied per view); any save left open since is closed first.
    struct Mark {
        double matrix[6] = {};
        Color fill;
        Color stroke;
        double alpha = 1;
        double lineWidth = 1;
        LineCap lineCap = LineCap::Butt;
        LineJoin lineJoin = LineJoin::Miter;
        BlendMode blend = BlendMode::Normal;
        std::size_t depth = 0;

        // Moves its transform as translate() moves the context's, by the same arithmetic.
        void translate(double tx, double ty);
        AffineTransform deviceTransform() const
        {
            return { matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5] };
        }
    };
    Mark mark() const;
    void restoreMark(const Mark& mark);

    // Until stopRecording, painting calls add to the record and leave the bitmap alone; the user
    // space starts at `transform` (points, before the pixel scale) clipped to `clip` (device pixels).
    // A record of the ink alone keeps where the calls may paint and nothing of what they paint but
    // the images they name (held as a whole record holds them: a bitmap an image shares is copied
    // before it is drawn on again while held); it is marked as changing, so it never passes for the
    // same as another.
    enum class Recorded { Everything, InkOnly };
    void startRecording(DrawingRecord& record, const AffineTransform& transform, const Rect& clip,
        Recorded recorded = Recorded::Everything);
    void stopRecording();
    bool isRecording() const;
    // The whole device pixels a rectangle of user space (its corners, left, top, right and bottom)
    // touches under the transform to device pixels, as a record counts what a call may paint:
    // antialiasing stays within them.
    static Rect devicePixelsOf(
        double left, double top, double right, double bottom, const AffineTransform& toDevice);

    // Path
    void beginPath();
    void moveTo(Point point);
    void lineTo(Point point);
    void curveTo(Point control1, Point control2, Point end);
    void quadCurveTo(Point control, Point end);
    // Angles in radians, 0 along +x, growing clockwise on screen; clockwise chooses the direction.
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void addArcToPoint(Point through, Point end, double radius);
    void addRect(const Rect& rect);
    void addRoundedRect(const Rect& rect, double cornerRadius);
    void addEllipseInRect(const Rect& rect);
    void closePath();
    bool isPathEmpty() const;

    void fillPath(bool evenOdd = false);
    void strokePath();
    // Clips to the current path (intersecting the clip) and clears the path.
    void clip(bool evenOdd = false);
    void clipToRect(const Rect& rect);
    // Names the clip: the same number while the same clip holds (a restore sets back the one saved,
    // a mark keeps it), another after each clip.
    std::uint64_t clipIdentity() const;
    // The clip as rectangles of whole device pixels, when it is that (none: a shape, or edges off the
    // pixel grid); with no clip, the bitmap's rectangle.
    std::optional<std::vector<Rect>> clipRegion() const;
    // The clip replaced by rectangles of device pixels, as clipRegion gave them (the path is kept).
    void setClipRegion(const std::vector<Rect>& region);

    void fillRect(const Rect& rect);
    // Rectangles of device pixels filled one by one, each with its colour, as fillRect fills them
    // at their place, in the current clip, alpha and blend; the path is cleared and nothing else of
    // the state changes. For painting a run of backgrounds in one stretch.
    struct DeviceFill {
        Rect rect;
        Color color;
    };
    void fillDeviceRects(const std::vector<DeviceFill>& fills);
    void strokeRect(const Rect& rect);
    void clearRect(const Rect& rect);
    void fillEllipseInRect(const Rect& rect);
    void strokeEllipseInRect(const Rect& rect);

    // State
    void setFillColor(const Color& color);
    void setStrokeColor(const Color& color);
    void setLineWidth(double width);
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    void setMiterLimit(double limit);
    void setLineDash(double phase, const std::vector<double>& lengths); // empty = solid
    void setAlpha(double alpha);
    void setBlendMode(BlendMode mode);
    BlendMode blendMode() const;
    double alpha() const;

    // Transforms of the user space (applied before the current one).
    void translate(double tx, double ty);
    void scaleBy(double sx, double sy);
    void rotate(double radians);
    void concat(const AffineTransform& transform);
    AffineTransform currentTransform() const; // in points, without the pixel scale

    // Gradients paint within the current clip.
    void drawLinearGradient(
        const Gradient& gradient, Point start, Point end, bool extendBefore = true, bool extendAfter = true);
    void drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius, Point endCenter,
        double endRadius, bool extendBefore = true, bool extendAfter = true);

    // Everything drawn between begin and end is composed first and then painted with the alpha
    // in force at begin (how a translucent view draws its content as a whole).
    void beginTransparencyLayer();
    void endTransparencyLayer();

    // Shadows, drawn under what casts them (draw the shadow first, then the content). The blur is
    // the shadow's softness in points (about twice its spread); the colour's alpha is the opacity.
    void drawRectShadow(const Rect& rect, double cornerRadius, Size offset, double blur, const Color& color);
    // The shadow of an image's opaque parts, as if the image were drawn in rect.
    void drawImageShadow(const Image& image, const Rect& rect, Size offset, double blur, const Color& color);

    // Images: drawn to fill the rectangle; a resizable image keeps its caps; the context's alpha
    // multiplies the given one.
    void drawImage(const Image& image, const Rect& rect, double alpha = 1.0);
    // Tiles the image from the rectangle's origin over the rectangle.
    void drawTiledImage(const Image& image, const Rect& rect);

    // Text: the attributed text laid out within the rectangle (wrapping at its width, clipped to
    // its height); returns the size used.
    Size drawText(const AttributedString& text, const Rect& rect);
    Size drawString(const std::string& text, Point origin, const Font& font, const Color& color);

    // Unpremultiplied colour of a pixel of the bitmap (pixel coordinates); for tests and pickers.
    Color colorAtPixel(int x, int y) const;

private:
    friend struct ImageBridge;
    friend class TextLayout;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::gfx
