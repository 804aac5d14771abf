/*
 * Draws paths, images, gradients, text and shadows into a bitmap through cairo, or, while
 * recording, writes the calls down with the area they may touch and leaves the bitmap alone.
 * Colours, alpha and a copy of the pen settings live in a GraphicsState beside cairo's own state,
 * and the two are saved and restored together. Drawing goes through writable(), which first moves
 * to a copy of the bitmap if an image still shares it. Paths are built up in cairo and used up by
 * the fill, stroke or clip that follows. A stack for each thread holds the current context.
 */
#include "Platform/Graphics/DrawingContext.h"

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageBridge.h"
#include "Platform/Graphics/TextLayout.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <type_traits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform::gfx {

namespace {

// What cairo does not keep for the context (colours, alpha), with copies of some things it does.
// save() pushes it along with a cairo_save and restore() pops both, so the two stacks have to stay
// in step.
struct GraphicsState {
    Color fill = Color::blackColor();
    Color stroke = Color::blackColor();
    double alpha = 1;
    BlendMode blend = BlendMode::Normal;
    // As cairo holds them, so that a mark can take and set them back without asking cairo.
    double lineWidth = 1;
    LineCap lineCap = LineCap::Butt;
    LineJoin lineJoin = LineJoin::Miter;
    std::uint64_t clip = 0; // names the clip (see clipIdentity)
};

cairo_line_cap_t capFor(LineCap cap)
{
    return cap == LineCap::Round ? CAIRO_LINE_CAP_ROUND
        : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                 : CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t joinFor(LineJoin join)
{
    return join == LineJoin::Round ? CAIRO_LINE_JOIN_ROUND
        : join == LineJoin::Bevel  ? CAIRO_LINE_JOIN_BEVEL
                                   : CAIRO_LINE_JOIN_MITER;
}

cairo_operator_t operatorFor(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Normal:
        return CAIRO_OPERATOR_OVER;
    case BlendMode::Multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen:
        return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Overlay:
        return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::Clear:
        return CAIRO_OPERATOR_CLEAR;
    case BlendMode::Copy:
        return CAIRO_OPERATOR_SOURCE;
    case BlendMode::SourceIn:
        return CAIRO_OPERATOR_IN;
    case BlendMode::SourceAtop:
        return CAIRO_OPERATOR_ATOP;
    case BlendMode::DestinationOut:
        return CAIRO_OPERATOR_DEST_OUT;
    }
    // Reached by a value not listed above, which then draws as Normal.
    return CAIRO_OPERATOR_OVER;
}

// Adds the gradient's stops to a pattern the caller made and hands the same pattern back; the
// caller still has to destroy it. A colour without a location of its own is placed evenly by its
// index: three colours and no locations give 0, 0.5 and 1. A single colour sits at 0, which avoids
// dividing by count - 1.
cairo_pattern_t* gradientPattern(
    cairo_pattern_t* pattern, const Gradient& gradient, bool extendBefore, bool extendAfter)
{
    size_t count = gradient.colors.size();
    for (size_t i = 0; i < count; ++i) {
        double location = i < gradient.locations.size() ? gradient.locations[i]
            : count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1)
                        : 0;
        const Color& c = gradient.colors[i];
        cairo_pattern_add_color_stop_rgba(pattern, location, c.red(), c.green(), c.blue(), c.alpha());
    }
    // Cairo extends both ends or neither; one extended end counts as both.
    cairo_pattern_set_extend(pattern, extendBefore || extendAfter ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    return pattern;
}

// A place on the stack. `owned` is set for a context made by beginImageContext and empty for one
// lent to pushContext; the calls that end either kind use it to tell which is on top.
struct ContextEntry {
    DrawingContext* context;
    std::unique_ptr<DrawingContext> owned;
};

// One stack per thread: a context made current on one thread is not seen by another.
std::vector<ContextEntry>& contextStack()
{
    thread_local std::vector<ContextEntry> stack;
    return stack;
}

} // namespace

// Holds one reference to the bitmap and one to the cairo context on it. While recording,
// transforms, clips, paths and pen settings are still applied to cairo, because the record reads
// them back from there; painting is what is held off.
struct DrawingContext::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // The size asked for, in points; the bitmap is rounded up to whole pixels.
    Size size;
    double scale = 1;
    GraphicsState state;
    std::vector<GraphicsState> saved;
    std::vector<GraphicsState> layers; // state at each open transparency layer
    // makeImage handed the bitmap to an image without copying it; the next change copies it first
    // if that image (or one made from it) still holds it, which shows as references to the bitmap
    // beyond those the context itself held when it handed it over (its own and its cairo state's).
    bool handedOver = false;
    unsigned ownReferences = 0;
    // While recording: where painting calls go instead of the bitmap, and the clip (device pixels)
    // they are seen through.
    DrawingRecord* record = nullptr;
    Rect recordClip;
    // A recorded line of text answers no size, so what is drawn after it may lie elsewhere than
    // recorded: from then on the whole clip counts as touched.
    bool inkAnywhere = false;
    // Only where the calls may paint is recorded (see Recorded::InkOnly).
    bool inkOnly = false;
    std::uint64_t clips = 0; // clips set so far, each named by its count

    // Appends the raw bytes of a value to the record. Records are compared byte by byte, so a type
    // with unset padding must be written field by field, as putPath() does. Nothing is written
    // when only the ink is wanted.
    template <typename T> void put(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!inkOnly)
            record->ops.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // A pattern is written as the address of its image. The record also keeps the image alive, so
    // the address cannot pass to another image while the record exists, and equal addresses mean
    // the same image.
    void putColor(const Color& color)
    {
        put(color.red());
        put(color.green());
        put(color.blue());
        put(color.alpha());
        const void* pattern = color.patternImage().get();
        put(pattern);
        if (pattern)
            record->kept.push_back(color.patternImage());
    }
    // The matrix includes the pixel scale and the position, so the same call made elsewhere or at
    // another scale gives other bytes.
    void putMatrix()
    {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        put(m);
    }
    // The path in device pixels, so the transforms it was built under are in it.
    int putPath()
    {
        // Cairo hands a path out through the current matrix, so the matrix is the identity just
        // for the copy and is then put back.
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        cairo_identity_matrix(cr);
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_set_matrix(cr, &m);
        // Written ahead of the elements, so that paths of different lengths cannot run into the
        // bytes of the next call.
        put(path->num_data);
        // Field by field: a header leaves part of its slot unset, which would make two records of
        // the same path differ.
        for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
            // The points follow their header, and the length counts both: 2 for a move or a line,
            // 4 for a curve, 1 for a close.
            const cairo_path_data_t& header = path->data[i];
            put(header.header.type);
            put(header.header.length);
            for (int j = 1; j < header.header.length; ++j) {
                put(path->data[i + j].point.x);
                put(path->data[i + j].point.y);
            }
            // A length of zero would keep the loop on the same element for ever.
            if (header.header.length <= 0)
                break;
        }
        const int parts = path->num_data;
        cairo_path_destroy(path);
        return parts;
    }
    // The part shared by the painting calls. Those that do not paint with the context's own
    // colours pass the clear colour here. The operator and antialiasing are read from cairo
    // itself, so a change made directly on the cairo context shows in the record too.
    void putPaintState(const Color& source)
    {
        putColor(source);
        put(state.alpha);
        put(cairo_get_operator(cr));
        put(cairo_get_antialias(cr));
    }
    // The bounding box of the clip in device pixels. Cairo answers in user space, hence the
    // identity matrix for the question. A clip that is not one rectangle may cover less than this
    // box.
    Rect deviceClip()
    {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        cairo_identity_matrix(cr);
        double x1, y1, x2, y2;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        cairo_set_matrix(cr, &m);
        return { x1, y1, x2 - x1, y2 - y1 };
    }
    // Adds a rectangle of the user space (as the whole device pixels its bounding box touches:
    // antialiasing stays within them) to what the record may have touched.
    void inkUser(double x1, double y1, double x2, double y2)
    {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        inkDevice(devicePixelsOf(x1, y1, x2, y2, { m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 }));
    }
    void inkUser(const Rect& r) { inkUser(r.minX(), r.minY(), r.maxX(), r.maxY()); }
    // Grows the ink by the part of the rectangle that shows inside both cairo's clip and the
    // recording's clip. The ink is a single rectangle, so two small marks in opposite corners
    // count what lies between them as touched as well. Infinite or NaN bounds cannot be
    // intersected, so they count as the whole clip.
    void inkDevice(const Rect& r)
    {
        if (inkAnywhere || !std::isfinite(r.origin.x) || !std::isfinite(r.origin.y)
            || !std::isfinite(r.size.width) || !std::isfinite(r.size.height)) {
            inkClip();
            return;
        }
        Rect shown = r.intersection(deviceClip()).intersection(recordClip);
        if (!shown.isNull() && !shown.isEmpty())
            record->ink = record->ink.unionWith(shown);
    }
    // The two lists are written with their lengths in front, so a colour cannot be read as a
    // location. A gradient is painted over the whole clip rather than inside a shape, hence
    // inkClip() at the end.
    void recordGradient(char kind, const Gradient& gradient, const std::array<double, 6>& geometry,
        bool extendBefore, bool extendAfter)
    {
        put(kind);
        putPaintState(Color::clearColor());
        putMatrix();
        put(geometry);
        put(extendBefore || extendAfter);
        put(gradient.colors.size());
        for (const Color& c : gradient.colors)
            putColor(c);
        put(gradient.locations.size());
        for (double l : gradient.locations)
            put(l);
        inkClip();
    }
    // Writes an image down by identity rather than by its pixels: the address of its surface, with
    // the size, scale, insets and orientation it is shown with.
    void recordImage(char kind, const Image& image, const Rect& rect, double alpha)
    {
        put(kind);
        putPaintState(Color::clearColor());
        put(alpha);
        putMatrix();
        put(rect.standardized());
        const void* address = &image;
        put(address);
        cairo_surface_t* pixels = ImageBridge::surface(image);
        put(pixels);
        put(image.size());
        put(image.scale());
        put(image.capInsets());
        put(image.imageOrientation());
        // Holding the surface keeps its address from passing to another one while the record
        // exists. The reference also counts in imagesHoldBitmap(): a context that handed this
        // bitmap over moves to a copy before it draws again, so the recorded pixels stay as they
        // were. The deleter gives the reference back when the record lets go.
        if (pixels)
            record->kept.push_back(
                std::shared_ptr<const void>(cairo_surface_reference(pixels), [](const void* s) {
                    cairo_surface_destroy(static_cast<cairo_surface_t*>(const_cast<void*>(s)));
                }));
        inkUser(rect.standardized());
    }
    // The padding must match the one in drawBlurredShape(), or the ink would miss part of the
    // blur. A blur of 4 pads by ceil(6) + 1 = 7 units on each side of the moved rectangle.
    void recordShadow(char kind, const Rect& rect, Size offset, double blur, const Color& color)
    {
        put(kind);
        putPaintState(Color::clearColor());
        putMatrix();
        put(rect);
        put(offset);
        put(blur);
        putColor(color);
        double pad = std::ceil(std::max(0.0, blur) * 1.5) + 1;
        inkUser(rect.offsetBy(offset.width, offset.height).insetBy(-pad, -pad));
    }
    // For calls that may paint anywhere the clip lets them, or whose place is not known.
    void inkClip()
    {
        Rect clip = deviceClip().intersection(recordClip);
        if (!clip.isNull() && !clip.isEmpty())
            record->ink = record->ink.unionWith(clip);
    }

    // Compares with the count taken at the hand-over: if that was 3, a count of 4 means that one
    // image or record still holds the bitmap.
    bool imagesHoldBitmap() const { return cairo_surface_get_reference_count(surface) > ownReferences; }

    ~Impl()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }

    // A fresh cairo context on the surface: the pixel scale, a one-point line, nothing else.
    void startContext()
    {
        // The old cairo context takes its clip, open saves and groups with it, so nothing has to
        // be undone first.
        if (cr)
            cairo_destroy(cr);
        cr = cairo_create(surface);
        cairo_scale(cr, scale, scale);
        cairo_set_line_width(cr, 1);
    }

    // Whether the context can later move to a copy of its bitmap with its state intact: cairo's
    // state can be read back only outside saved states and layers, with a rectangular clip.
    bool canHandOver() const
    {
        if (!saved.empty() || !layers.empty())
            return false;
        // For a clip that is not made of rectangles, such as an ellipse, cairo gives a list with
        // an error status.
        cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
        bool rectangular = clip->status == CAIRO_STATUS_SUCCESS;
        cairo_rectangle_list_destroy(clip);
        return rectangular;
    }

    // Called before anything changes the bitmap or the cairo state. While the handed-over bitmap
    // is still held by an image, drawing goes on in a copy with the same state, so the image never
    // changes; once the images are gone the bitmap is the context's own again.
    cairo_t* writable()
    {
        // The flag is cleared whether or not a copy is needed, so references are counted once for
        // each hand-over and other calls cost one test. Since `cr` may be replaced here, a pointer
        // to it taken before the hand-over must not be used afterwards.
        if (handedOver) {
            handedOver = false;
            if (imagesHoldBitmap())
                moveToCopy();
        }
        return cr;
    }

    // Replaces both the bitmap and the cairo context, carrying the state over piece by piece. Any
    // further cairo setting the context starts to use must be added here, or it is lost after
    // makeImage(). The source is not carried over, as fill() and stroke() set it before they
    // paint.
    void moveToCopy()
    {
        cairo_surface_flush(surface);
        int width = cairo_image_surface_get_width(surface);
        int height = cairo_image_surface_get_height(surface);
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        int stride = cairo_image_surface_get_stride(surface);
        // One block copy is right only when the rows of both bitmaps are equally long in memory.
        if (cairo_image_surface_get_stride(copy) == stride && height > 0)
            std::memcpy(cairo_image_surface_get_data(copy), cairo_image_surface_get_data(surface),
                static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
        // Cairo must be told that the bytes were written without it.
        cairo_surface_mark_dirty(copy);

        cairo_t* next = cairo_create(copy);
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        // The clip, read and set again in device pixels (both contexts at the identity).
        cairo_identity_matrix(cr);
        cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
        if (clip->status == CAIRO_STATUS_SUCCESS) {
            for (int i = 0; i < clip->num_rectangles; ++i) {
                const cairo_rectangle_t& r = clip->rectangles[i];
                cairo_rectangle(next, r.x, r.y, r.width, r.height);
            }
            cairo_clip(next);
        }
        cairo_rectangle_list_destroy(clip);
        cairo_set_matrix(cr, &matrix);
        // Both contexts need the same matrix before the path is copied, as it is read and added in
        // user space. The clip had to be set earlier, while the new context was still at the
        // identity.
        cairo_set_matrix(next, &matrix);
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_new_path(next);
        cairo_append_path(next, path);
        cairo_path_destroy(path);
        cairo_set_line_width(next, cairo_get_line_width(cr));
        cairo_set_line_cap(next, cairo_get_line_cap(cr));
        cairo_set_line_join(next, cairo_get_line_join(cr));
        cairo_set_miter_limit(next, cairo_get_miter_limit(cr));
        cairo_set_fill_rule(next, cairo_get_fill_rule(cr));
        cairo_set_operator(next, cairo_get_operator(cr));
        cairo_set_tolerance(next, cairo_get_tolerance(cr));
        cairo_set_antialias(next, cairo_get_antialias(cr));
        int dashes = cairo_get_dash_count(cr);
        if (dashes > 0) {
            std::vector<double> lengths(static_cast<std::size_t>(dashes));
            double offset = 0;
            cairo_get_dash(cr, lengths.data(), &offset);
            cairo_set_dash(next, lengths.data(), dashes, offset);
        }
        // The old context goes last because the settings above are read from it. The old bitmap
        // lives on through the references of the images that hold it.
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        surface = copy;
        cr = next;
    }

    // Sets the colour as the source. A pattern's alpha is not in its source: fill() applies the
    // context's alpha by painting through the path instead.
    void setSource(const Color& color)
    {
        if (color.isPattern() && color.patternImage()) {
            const Image& image = *color.patternImage();
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(ImageBridge::surface(image));
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            cairo_matrix_t m;
            // A pattern's matrix leads from user space to the pixels of the image. At image scale
            // 2, point 10 reads pixel 20, so a tile covers the image's size in points.
            cairo_matrix_init_scale(&m, image.scale(), image.scale());
            cairo_pattern_set_matrix(pattern, &m);
            cairo_set_source(cr, pattern);
            // cairo_set_source holds a reference of its own, so this one can go.
            cairo_pattern_destroy(pattern);
            return;
        }
        cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha() * state.alpha);
    }

    // Paints or records the current path with the fill colour, and leaves the path empty in either
    // case. writable() has to come first because it may replace `cr`.
    void fill(bool evenOdd)
    {
        writable();
        cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        if (record) {
            put('f');
            put(evenOdd);
            putPaintState(state.fill);
            const int parts = putPath();
            // The path's own extents hold every pixel its fill can reach (and cost no filling).
            double x1, y1, x2, y2;
            cairo_path_extents(cr, &x1, &y1, &x2, &y2);
            // The extents of an empty path are all zero and say nothing about where it lies, so it
            // adds no ink.
            if (parts > 0)
                inkUser(x1, y1, x2, y2);
            cairo_new_path(cr);
            return;
        }
        setSource(state.fill);
        // Cairo can fill only with the alpha the source has, and a pattern source has no place for
        // the context's alpha. So the path becomes a clip and the pattern is painted through it.
        // cairo_clip uses the path up and cairo_restore does not bring it back, as a path is not
        // part of the saved state.
        if (state.fill.isPattern() && state.alpha < 1) {
            cairo_save(cr);
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, state.alpha);
            cairo_restore(cr);
            return;
        }
        cairo_fill(cr);
    }

    // Follows the course of fill() for the outline. A record also takes the pen settings, which
    // decide the pixels as much as the path does.
    void stroke()
    {
        writable();
        if (record) {
            put('s');
            putPaintState(state.stroke);
            putMatrix(); // the pen's width and dashes are in the user space
            put(cairo_get_line_width(cr));
            put(cairo_get_line_cap(cr));
            put(cairo_get_line_join(cr));
            put(cairo_get_miter_limit(cr));
            int dashes = cairo_get_dash_count(cr);
            // Always written, so a solid line and a dashed one differ here; the offset and lengths
            // follow only when there are dashes.
            put(dashes);
            if (dashes > 0) {
                std::vector<double> lengths(static_cast<std::size_t>(dashes));
                double offset = 0;
                cairo_get_dash(cr, lengths.data(), &offset);
                put(offset);
                for (double l : lengths)
                    put(l);
            }
            const int parts = putPath();
            // The path's extents widened by the pen, as far as a mitred corner can reach.
            double x1, y1, x2, y2;
            cairo_path_extents(cr, &x1, &y1, &x2, &y2);
            // Half the line width times the farthest reach: 1 for a plain edge, the square root of
            // 2 for the corner of a square cap, the mitre limit for a sharp corner. Width 4 with a
            // mitre limit of 10 gives 2 * 10 = 20 units on each side; with round joins it gives
            // about 2.83.
            const double pen = cairo_get_line_width(cr) / 2
                * std::max({ 1.0, std::sqrt(2.0),
                    cairo_get_line_join(cr) == CAIRO_LINE_JOIN_MITER ? cairo_get_miter_limit(cr) : 1.0 });
            if (parts > 0)
                inkUser(x1 - pen, y1 - pen, x2 + pen, y2 + pen);
            cairo_new_path(cr);
            return;
        }
        setSource(state.stroke);
        cairo_stroke(cr);
    }
};

DrawingContext::DrawingContext(Size size, bool opaque, double scale)
    : impl_(std::make_unique<Impl>())
{
    // Written as a negation so that NaN also becomes 1, along with zero and negative scales.
    if (!(scale > 0))
        scale = 1;
    auto pixels = [&](double points) {
        // Rounds up so that a partly covered pixel is kept, but forgives a tiny rounding error:
        // 100.0000001 gives 100 pixels, while 100.2 gives 101. Zero, negative and NaN sizes give
        // 0.
        double p = points * scale;
        return p > 0 ? static_cast<int>(std::ceil(p - 1e-6)) : 0;
    };
    impl_->size = size;
    impl_->scale = scale;
    impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels(size.width), pixels(size.height));
    impl_->cr = cairo_create(impl_->surface);
    // A new cairo bitmap is transparent already, so only an opaque context needs painting.
    if (opaque) {
        cairo_set_source_rgb(impl_->cr, 0, 0, 0);
        cairo_paint(impl_->cr);
    }
    cairo_scale(impl_->cr, scale, scale);
    cairo_set_line_width(impl_->cr, 1);
}

// Makes the context ready for another drawing of the same size, reusing the bitmap unless an image
// still holds it. With Clearing::Skip a reused bitmap keeps its old pixels, so the caller has to
// paint over all of it. A replaced bitmap starts transparent, or black when opaque, whatever
// `clearing` says.
void DrawingContext::reset(bool opaque, Clearing clearing)
{
    Impl& impl = *impl_;
    if (impl.handedOver && impl.imagesHoldBitmap()) {
        // The image keeps the old bitmap; nothing of it is needed here.
        int width = cairo_image_surface_get_width(impl.surface);
        int height = cairo_image_surface_get_height(impl.surface);
        cairo_surface_destroy(impl.surface);
        impl.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        impl.startContext();
        if (opaque) {
            cairo_set_source_rgb(impl.cr, 0, 0, 0);
            cairo_paint(impl.cr);
        }
    } else if (clearing == Clearing::Skip) {
        impl.startContext();
    } else {
        impl.startContext();
        // The saved state limits the clearing operator and the black source to this one paint.
        cairo_save(impl.cr);
        if (opaque) {
            cairo_set_source_rgb(impl.cr, 0, 0, 0);
        } else {
            cairo_set_operator(impl.cr, CAIRO_OPERATOR_CLEAR);
        }
        cairo_paint(impl.cr);
        cairo_restore(impl.cr);
    }
    impl.handedOver = false;
    // The state starts afresh, but `clips` goes on counting, so a name given to a clip before the
    // reset is not given again.
    impl.state = GraphicsState {};
    impl.saved.clear();
    impl.layers.clear();
}

DrawingContext::~DrawingContext() = default;

// Opens a bitmap context that the stack owns and makes it current. It is destroyed by the matching
// endImageContext(), so the image has to be taken before that.
void DrawingContext::beginImageContext(Size size, bool opaque, double scale)
{
    auto context = std::make_unique<DrawingContext>(size, opaque, scale);
    DrawingContext* raw = context.get();
    contextStack().push_back({ raw, std::move(context) });
}

// The innermost context on this thread, or null when none is open. The pointer stays the stack's
// or the lender's to free.
DrawingContext* DrawingContext::current()
{
    auto& stack = contextStack();
    return stack.empty() ? nullptr : stack.back().context;
}

// Gives an image only when the innermost context came from beginImageContext; for a pushed
// context, or none, the result is null.
std::shared_ptr<Image> DrawingContext::imageFromCurrentImageContext()
{
    auto& stack = contextStack();
    if (stack.empty() || !stack.back().owned)
        return nullptr;
    return stack.back().context->makeImage();
}

// Leaves a pushed context alone, so a call out of order does nothing rather than closing someone
// else's context.
void DrawingContext::endImageContext()
{
    auto& stack = contextStack();
    if (!stack.empty() && stack.back().owned)
        stack.pop_back();
}

// The context is lent, not owned: it has to outlive its place on the stack, until popContext().
void DrawingContext::pushContext(DrawingContext& context)
{
    contextStack().push_back({ &context, nullptr });
}

// The counterpart of endImageContext(): it does nothing while a context the stack owns is on top.
void DrawingContext::popContext()
{
    auto& stack = contextStack();
    if (!stack.empty() && !stack.back().owned)
        stack.pop_back();
}

Size DrawingContext::size() const
{
    return impl_->size;
}
double DrawingContext::scale() const
{
    return impl_->scale;
}

// Shares the bitmap with the image when it can, which costs no copying unless the context is drawn
// into again while the image lives. Otherwise the pixels are copied at once. The content of a
// transparency layer still open is not in the image, since cairo draws it into a bitmap of its own
// until the layer ends.
std::shared_ptr<Image> DrawingContext::makeImage() const
{
    cairo_surface_flush(impl_->surface);
    if (impl_->handedOver || impl_->canHandOver()) {
        // The count is taken at the first hand-over, when the references are the context's own. A
        // second image made without a change in between must not take it again, or the first
        // image's reference would pass for the context's.
        if (!impl_->handedOver)
            impl_->ownReferences = cairo_surface_get_reference_count(impl_->surface);
        impl_->handedOver = true;
        return ImageBridge::fromSurface(cairo_surface_reference(impl_->surface), impl_->scale);
    }
    int width = cairo_image_surface_get_width(impl_->surface);
    int height = cairo_image_surface_get_height(impl_->surface);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(copy);
    // Source replaces the pixels with their alpha as they are.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, impl_->surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return ImageBridge::fromSurface(copy, impl_->scale);
}

// Pushes cairo's state and ours together. The path being built belongs to neither, so restore()
// does not bring it back.
void DrawingContext::save()
{
    cairo_save(impl_->writable());
    impl_->saved.push_back(impl_->state);
    if (impl_->record)
        impl_->put('(');
}

// Without a matching save() it does nothing, and writes nothing to the record either, since a
// cairo_restore too many would put the cairo context in error.
void DrawingContext::restore()
{
    if (impl_->saved.empty())
        return;
    if (impl_->record)
        impl_->put(')');
    cairo_restore(impl_->writable());
    impl_->state = impl_->saved.back();
    impl_->saved.pop_back();
}

// Moves the marked origin as translate() would, in the mark's own user space, without touching a
// context. With a matrix that scales by 2, a shift of 10 adds 20 to the device offset.
void DrawingContext::Mark::translate(double tx, double ty)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]);
    cairo_matrix_translate(&m, tx, ty);
    matrix[0] = m.xx;
    matrix[1] = m.yx;
    matrix[2] = m.xy;
    matrix[3] = m.yy;
    matrix[4] = m.x0;
    matrix[5] = m.y0;
}

std::size_t DrawingContext::saveDepth() const
{
    return impl_->saved.size();
}

DrawingContext::Mark DrawingContext::mark() const
{
    Mark mark;
    cairo_matrix_t m;
    cairo_get_matrix(impl_->cr, &m);
    mark.matrix[0] = m.xx;
    mark.matrix[1] = m.yx;
    mark.matrix[2] = m.xy;
    mark.matrix[3] = m.yy;
    mark.matrix[4] = m.x0;
    mark.matrix[5] = m.y0;
    mark.fill = impl_->state.fill;
    mark.stroke = impl_->state.stroke;
    mark.alpha = impl_->state.alpha;
    mark.blend = impl_->state.blend;
    mark.lineCap = impl_->state.lineCap;
    mark.lineJoin = impl_->state.lineJoin;
    mark.lineWidth = impl_->state.lineWidth;
    mark.depth = impl_->saved.size();
    return mark;
}

// Goes back to a mark taken on this context. Saves opened since are restored first, which also
// undoes the clips set inside them; then the marked values are put back on top. A mark taken at a
// depth that has since been left cannot reopen those saves.
void DrawingContext::restoreMark(const Mark& mark)
{
    while (impl_->saved.size() > mark.depth)
        restore();
    cairo_t* cr = impl_->writable();
    cairo_matrix_t m;
    cairo_matrix_init(
        &m, mark.matrix[0], mark.matrix[1], mark.matrix[2], mark.matrix[3], mark.matrix[4], mark.matrix[5]);
    cairo_set_matrix(cr, &m);
    impl_->state.fill = mark.fill;
    impl_->state.stroke = mark.stroke;
    impl_->state.alpha = mark.alpha;
    // Cairo is called only where a value differs from the copy in the state. That relies on the
    // setters keeping both equal: a line width or operator changed directly on the cairo context
    // goes unnoticed here.
    if (impl_->state.blend != mark.blend) {
        impl_->state.blend = mark.blend;
        cairo_set_operator(cr, operatorFor(mark.blend));
    }
    if (impl_->state.lineWidth != mark.lineWidth) {
        impl_->state.lineWidth = mark.lineWidth;
        cairo_set_line_width(cr, mark.lineWidth);
    }
    if (impl_->state.lineCap != mark.lineCap) {
        impl_->state.lineCap = mark.lineCap;
        cairo_set_line_cap(cr, capFor(mark.lineCap));
    }
    if (impl_->state.lineJoin != mark.lineJoin) {
        impl_->state.lineJoin = mark.lineJoin;
        cairo_set_line_join(cr, joinFor(mark.lineJoin));
    }
}

void DrawingContext::beginPath()
{
    cairo_new_path(impl_->writable());
}
void DrawingContext::moveTo(Point p)
{
    cairo_move_to(impl_->writable(), p.x, p.y);
}

// With no current point a line has nowhere to start, so its end becomes the start of the path.
void DrawingContext::lineTo(Point p)
{
    if (!cairo_has_current_point(impl_->writable()))
        cairo_move_to(impl_->writable(), p.x, p.y);
    else
        cairo_line_to(impl_->writable(), p.x, p.y);
}

// With no current point the curve starts at its first control point.
void DrawingContext::curveTo(Point c1, Point c2, Point end)
{
    if (!cairo_has_current_point(impl_->writable()))
        cairo_move_to(impl_->writable(), c1.x, c1.y);
    cairo_curve_to(impl_->writable(), c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}

void DrawingContext::quadCurveTo(Point control, Point end)
{
    // Without a current point the control point serves as the start, and the first third of the
    // formula below then adds nothing.
    double x0 = control.x, y0 = control.y;
    if (cairo_has_current_point(impl_->writable()))
        cairo_get_current_point(impl_->writable(), &x0, &y0);
    else
        cairo_move_to(impl_->writable(), x0, y0);
    // The cubic with the same curve: controls two thirds of the way to the quadratic's control.
    cairo_curve_to(impl_->writable(), x0 + 2.0 / 3 * (control.x - x0), y0 + 2.0 / 3 * (control.y - y0),
        end.x + 2.0 / 3 * (control.x - end.x), end.y + 2.0 / 3 * (control.y - end.y), end.x, end.y);
}

// The y axis points down, so growing angles turn clockwise on the screen, which is the way
// cairo_arc goes. If there is a current point, cairo joins it to the start of the arc with a line.
void DrawingContext::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    if (clockwise)
        cairo_arc(impl_->writable(), center.x, center.y, radius, startAngle, endAngle);
    else
        cairo_arc_negative(impl_->writable(), center.x, center.y, radius, startAngle, endAngle);
}

// Rounds the corner at p1 between the line from the current point and the line to p2. From (0,0)
// with p1 (10,0), p2 (10,10) and radius 5, the tangent length is 5, so the line runs to (5,0) and
// the arc, centred on (5,5), ends at (10,5).
void DrawingContext::addArcToPoint(Point p1, Point p2, double radius)
{
    cairo_t* cr = impl_->writable();
    if (!cairo_has_current_point(cr)) {
        cairo_move_to(cr, p1.x, p1.y);
        return;
    }
    double x0, y0;
    cairo_get_current_point(cr, &x0, &y0);
    double ax = x0 - p1.x, ay = y0 - p1.y;
    double bx = p2.x - p1.x, by = p2.y - p1.y;
    double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    double cross = ax * by - ay * bx;
    // No arc fits when a side has no length, the radius is not positive or the three points lie on
    // one line. The last case would also divide by zero further down, so the path goes straight to
    // the corner.
    if (la == 0 || lb == 0 || radius <= 0 || std::fabs(cross) < 1e-12) {
        cairo_line_to(cr, p1.x, p1.y);
        return;
    }
    ax /= la;
    ay /= la;
    bx /= lb;
    by /= lb;
    // Rounding can take the product slightly past 1 or -1, where acos gives NaN.
    double angle = std::acos(std::clamp(ax * bx + ay * by, -1.0, 1.0));
    double tangent = radius / std::tan(angle / 2);
    Point t1 { p1.x + ax * tangent, p1.y + ay * tangent };
    Point t2 { p1.x + bx * tangent, p1.y + by * tangent };
    // The centre lies along the bisector, radius away from both lines.
    double mx = ax + bx, my = ay + by;
    double lm = std::hypot(mx, my);
    double distance = radius / std::sin(angle / 2);
    Point c { p1.x + mx / lm * distance, p1.y + my / lm * distance };
    double a1 = std::atan2(t1.y - c.y, t1.x - c.x);
    double a2 = std::atan2(t2.y - c.y, t2.x - c.x);
    cairo_line_to(cr, t1.x, t1.y);
    // The sign tells which way the corner turns, and the arc must take the short way round. In the
    // example above cross is -100, so cairo_arc goes from -90 degrees up to 0.
    if (cross > 0)
        cairo_arc_negative(cr, c.x, c.y, radius, a1, a2);
    else
        cairo_arc(cr, c.x, c.y, radius, a1, a2);
}

void DrawingContext::addRect(const Rect& rect)
{
    Rect r = rect.standardized();
    cairo_rectangle(impl_->writable(), r.minX(), r.minY(), r.width(), r.height());
}

void DrawingContext::addRoundedRect(const Rect& rect, double cornerRadius)
{
    Rect r = rect.standardized();
    // Limits the radius to half the shorter side, so that arcs cannot overlap: a 100 by 20
    // rectangle with radius 50 gets 10 and round ends.
    double radius = std::clamp(cornerRadius, 0.0, std::min(r.width(), r.height()) / 2);
    if (radius <= 0) {
        addRect(r);
        return;
    }
    cairo_t* cr = impl_->writable();
    // Starts a new piece, so that cairo draws no line from the current point to the first arc. The
    // straight sides need no calls, as each arc is joined to the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.maxX() - radius, r.minY() + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, r.maxX() - radius, r.maxY() - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, r.minX() + radius, r.maxY() - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, r.minX() + radius, r.minY() + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void DrawingContext::addEllipseInRect(const Rect& rect)
{
    Rect r = rect.standardized();
    // A side of zero would make the scale below impossible to invert, which puts the cairo context
    // in error.
    if (r.isEmpty())
        return;
    cairo_t* cr = impl_->writable();
    cairo_new_sub_path(cr);
    // A unit circle is drawn under a stretched matrix. The matrix is put back before anything is
    // stroked, so the pen keeps an even width, while the path stays, as it is not part of the
    // saved state.
    cairo_save(cr);
    cairo_translate(cr, r.midX(), r.midY());
    cairo_scale(cr, r.width() / 2, r.height() / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void DrawingContext::closePath()
{
    cairo_close_path(impl_->writable());
}

bool DrawingContext::isPathEmpty() const
{
    // Only reads, so it uses `cr` directly and does not set off a copy of a shared bitmap.
    cairo_path_t* path = cairo_copy_path(impl_->cr);
    bool empty = path->num_data == 0;
    cairo_path_destroy(path);
    return empty;
}

void DrawingContext::fillPath(bool evenOdd)
{
    impl_->fill(evenOdd);
}
void DrawingContext::strokePath()
{
    impl_->stroke();
}

// Narrows the clip to the current path and uses the path up. While recording, the clip is both
// written down and applied, so that the ink of later calls is cut to it.
void DrawingContext::clip(bool evenOdd)
{
    if (impl_->record) {
        impl_->put('c');
        impl_->put(evenOdd);
        impl_->putPath();
    }
    cairo_set_fill_rule(impl_->writable(), evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(impl_->writable());
    // A new name for each clip, even if the shape is the same. The name is part of the saved
    // state: clip 1, save, clip 2, restore gives 1 again, and the next clip is named 3.
    impl_->state.clip = ++impl_->clips;
}

void DrawingContext::clipToRect(const Rect& rect)
{
    // Clipping to a rectangle leaves the path being built alone.
    cairo_t* cr = impl_->writable();
    // cairo_clip would use up the path being built, so it is set aside and added back at the end,
    // under the same matrix.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    Rect r = rect.standardized();
    cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
    if (impl_->record) {
        // The same form as in clip(), so a rectangle clip and an equal path clip with the winding
        // rule are recorded alike.
        impl_->put('c');
        impl_->put(false);
        impl_->putPath();
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
    impl_->state.clip = ++impl_->clips;
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

std::uint64_t DrawingContext::clipIdentity() const
{
    return impl_->state.clip;
}

// The clip as rectangles in device pixels, the form setClipRegion() takes. Absent when the clip is
// curved or cuts through pixels; an empty list means that nothing shows.
std::optional<std::vector<Rect>> DrawingContext::clipRegion() const
{
    cairo_t* cr = impl_->cr;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    cairo_set_matrix(cr, &m);
    std::optional<std::vector<Rect>> region;
    if (list->status == CAIRO_STATUS_SUCCESS) {
        region.emplace();
        for (int i = 0; i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& r = list->rectangles[i];
            // A region's rectangles lie on whole pixels; any other clip is not one.
            if (r.x != std::floor(r.x) || r.y != std::floor(r.y) || r.width != std::floor(r.width)
                || r.height != std::floor(r.height)) {
                region.reset();
                break;
            }
            region->push_back({ r.x, r.y, r.width, r.height });
        }
    }
    cairo_rectangle_list_destroy(list);
    return region;
}

// Replaces the clip instead of narrowing it, so it can also make it larger; restore() brings back
// the one from before the save(). An empty region hides everything that follows.
void DrawingContext::setClipRegion(const std::vector<Rect>& region)
{
    cairo_t* cr = impl_->writable();
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_new_path(cr);
    for (const Rect& r : region)
        cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
    impl_->state.clip = ++impl_->clips;
    // The path was copied in user space, so the matrix has to be back before it is added.
    cairo_set_matrix(cr, &m);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

void DrawingContext::fillRect(const Rect& rect)
{
    // Drops any path being built, since filling it along with the rectangle would be wrong.
    cairo_new_path(impl_->writable());
    addRect(rect);
    impl_->fill(false);
}

// Fills rectangles given in device pixels, one after another, whatever the current transform. Each
// goes through fill(), so alpha, blend mode, clip and recording apply as usual. A path being built
// is lost.
void DrawingContext::fillDeviceRects(const std::vector<DeviceFill>& fills)
{
    if (fills.empty())
        return;
    cairo_t* cr = impl_->writable();
    // A cairo save keeps the transform exactly as it was (its inverse too).
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // fill() takes its colour from the state, so the context's own is kept here and put back after
    // the loop.
    const Color fill = impl_->state.fill;
    for (const DeviceFill& f : fills) {
        impl_->state.fill = f.color;
        cairo_new_path(cr);
        const Rect r = f.rect.standardized();
        cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
        impl_->fill(false);
    }
    impl_->state.fill = fill;
    cairo_restore(cr);
}

void DrawingContext::strokeRect(const Rect& rect)
{
    cairo_new_path(impl_->writable());
    addRect(rect);
    impl_->stroke();
}

// Makes the rectangle transparent whatever the fill colour, alpha and blend mode are; the clip
// still holds.
void DrawingContext::clearRect(const Rect& rect)
{
    cairo_t* cr = impl_->writable();
    if (impl_->record) {
        impl_->put('x');
        impl_->putMatrix();
        Rect r = rect.standardized();
        impl_->put(r);
        impl_->inkUser(r);
        return;
    }
    // Keeps the clearing operator from staying on the context, where it would no longer match the
    // blend mode in the state.
    cairo_save(cr);
    cairo_new_path(cr);
    addRect(rect);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawingContext::fillEllipseInRect(const Rect& rect)
{
    cairo_new_path(impl_->writable());
    addEllipseInRect(rect);
    impl_->fill(false);
}

void DrawingContext::strokeEllipseInRect(const Rect& rect)
{
    cairo_new_path(impl_->writable());
    addEllipseInRect(rect);
    impl_->stroke();
}

void DrawingContext::setFillColor(const Color& color)
{
    // Colours stay out of cairo until fill() or stroke() sets them as the source, so a shared
    // bitmap need not be copied yet.
    impl_->state.fill = color;
}
void DrawingContext::setStrokeColor(const Color& color)
{
    impl_->state.stroke = color;
}
void DrawingContext::setLineWidth(double width)
{
    // Negative widths count as 0. The state and cairo must get the same value, or restoreMark()
    // would compare with the wrong one.
    impl_->state.lineWidth = std::max(0.0, width);
    cairo_set_line_width(impl_->writable(), impl_->state.lineWidth);
}

void DrawingContext::setLineCap(LineCap cap)
{
    cairo_set_line_cap(impl_->writable(), capFor(cap));
    impl_->state.lineCap = cap;
}

void DrawingContext::setLineJoin(LineJoin join)
{
    cairo_set_line_join(impl_->writable(), joinFor(join));
    impl_->state.lineJoin = join;
}

void DrawingContext::setMiterLimit(double limit)
{
    cairo_set_miter_limit(impl_->writable(), limit);
}

void DrawingContext::setLineDash(double phase, const std::vector<double>& lengths)
{
    // Dashes that are all zero would put the cairo context in error, after which it draws nothing
    // more, so they mean a solid line, as an empty list does.
    bool allZero = std::all_of(lengths.begin(), lengths.end(), [](double v) { return v <= 0; });
    if (lengths.empty() || allZero)
        cairo_set_dash(impl_->writable(), nullptr, 0, 0);
    else
        cairo_set_dash(impl_->writable(), lengths.data(), static_cast<int>(lengths.size()), phase);
}

void DrawingContext::setAlpha(double alpha)
{
    // Kept out of cairo: each painting call works it in, through the source colour or by painting
    // with alpha.
    impl_->state.alpha = std::clamp(alpha, 0.0, 1.0);
}
double DrawingContext::alpha() const
{
    return impl_->state.alpha;
}

BlendMode DrawingContext::blendMode() const
{
    return impl_->state.blend;
}

void DrawingContext::setBlendMode(BlendMode mode)
{
    // Set in both places: restoreMark() compares the one in the state, while painting uses cairo's
    // operator.
    impl_->state.blend = mode;
    cairo_set_operator(impl_->writable(), operatorFor(mode));
}

void DrawingContext::translate(double tx, double ty)
{
    cairo_translate(impl_->writable(), tx, ty);
}
void DrawingContext::scaleBy(double sx, double sy)
{
    cairo_scale(impl_->writable(), sx, sy);
}
void DrawingContext::rotate(double radians)
{
    cairo_rotate(impl_->writable(), radians);
}

// Applies the transform ahead of the current one: points go through `t` first and then through
// what was already set.
void DrawingContext::concat(const AffineTransform& t)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(impl_->writable(), &m);
}

AffineTransform DrawingContext::currentTransform() const
{
    cairo_matrix_t m;
    cairo_get_matrix(impl_->cr, &m);
    // Takes the pixel scale out, so a fresh context at scale 2 reports the identity, and after a
    // move by 10 points the device offset of 20 comes back as 10.
    double s = impl_->scale;
    return { m.xx / s, m.yx / s, m.xy / s, m.yy / s, m.x0 / s, m.y0 / s };
}

// Paints the gradient over the whole clip; to fill a shape, clip to it first. Without extension
// the area beyond the two ends is left transparent. No colours means nothing is drawn or recorded.
void DrawingContext::drawLinearGradient(
    const Gradient& gradient, Point start, Point end, bool extendBefore, bool extendAfter)
{
    if (gradient.colors.empty())
        return;
    if (impl_->record) {
        impl_->recordGradient(
            'l', gradient, { start.x, start.y, end.x, end.y, 0, 0 }, extendBefore, extendAfter);
        return;
    }
    cairo_pattern_t* pattern = gradientPattern(
        cairo_pattern_create_linear(start.x, start.y, end.x, end.y), gradient, extendBefore, extendAfter);
    cairo_set_source(impl_->writable(), pattern);
    // The stops hold the colours' own alpha, so the context's alpha is added here.
    cairo_paint_with_alpha(impl_->writable(), impl_->state.alpha);
    cairo_pattern_destroy(pattern);
}

void DrawingContext::drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius,
    Point endCenter, double endRadius, bool extendBefore, bool extendAfter)
{
    if (gradient.colors.empty())
        return;
    if (impl_->record) {
        impl_->recordGradient('r', gradient,
            { startCenter.x, startCenter.y, startRadius, endCenter.x, endCenter.y, endRadius }, extendBefore,
            extendAfter);
        return;
    }
    // Blends from the start circle to the end circle, and like the linear kind is limited by the
    // clip alone.
    cairo_pattern_t* pattern = gradientPattern(cairo_pattern_create_radial(startCenter.x, startCenter.y,
                                                   startRadius, endCenter.x, endCenter.y, endRadius),
        gradient, extendBefore, extendAfter);
    cairo_set_source(impl_->writable(), pattern);
    cairo_paint_with_alpha(impl_->writable(), impl_->state.alpha);
    cairo_pattern_destroy(pattern);
}

// Sends the drawing that follows to a bitmap of its own, to be laid down as one by
// endTransparencyLayer(). Alpha becomes 1 inside, as the outer alpha is applied once at the end:
// two overlapping shapes in a layer at 0.5 do not show through each other.
void DrawingContext::beginTransparencyLayer()
{
    impl_->layers.push_back(impl_->state);
    if (impl_->record) {
        impl_->put('[');
        impl_->put(impl_->state.alpha);
        // Stands in for the group, so that changes made to cairo inside the layer are undone at
        // its end just as they are when painting.
        cairo_save(impl_->cr);
        impl_->state.alpha = 1;
        return;
    }
    cairo_push_group(impl_->writable());
    impl_->state.alpha = 1;
}

// Without an open layer it does nothing. Saves opened inside the layer must be restored before,
// since cairo keeps groups and saves on one stack.
void DrawingContext::endTransparencyLayer()
{
    if (impl_->layers.empty())
        return;
    GraphicsState outer = impl_->layers.back();
    impl_->layers.pop_back();
    if (impl_->record) {
        impl_->put(']');
        cairo_restore(impl_->cr);
        impl_->state = outer;
        return;
    }
    // Popping the group also brings back cairo's state from before the layer, including the
    // operator the result is painted with.
    cairo_pop_group_to_source(impl_->writable());
    cairo_paint_with_alpha(impl_->writable(), outer.alpha);
    impl_->state = outer;
}

void DrawingContext::drawImage(const Image& image, const Rect& rect, double alpha)
{
    if (impl_->record) {
        // The context's alpha is left out of this one, as putPaintState() writes it separately.
        impl_->recordImage('i', image, rect, std::clamp(alpha, 0.0, 1.0));
        return;
    }
    ImageBridge::draw(impl_->writable(), image, rect, std::clamp(alpha, 0.0, 1.0) * impl_->state.alpha);
}

namespace {

// Draws `shape` (drawn at the pad offset into a scratch context) blurred at rect + offset.
template <typename DrawShape>
void drawBlurredShape(
    DrawingContext& target, const Rect& rect, Size offset, double blur, DrawShape&& drawShape)
{
    // The padding leaves room for the blur to spread beyond the shape without being cut off at the
    // edge of the scratch bitmap.
    double scale = target.scale();
    double pad = std::ceil(std::max(0.0, blur) * 1.5) + 1;
    DrawingContext scratch(Size(rect.width() + 2 * pad, rect.height() + 2 * pad), false, scale);
    drawShape(scratch, Rect(pad, pad, rect.width(), rect.height()));
    // The blur is given in units of the target, while the scratch bitmap has `scale` pixels to
    // each of them.
    auto shadow = scratch.makeImage()->blurred(blur * scale);
    // Shifts back by the padding so that the shape lands on rect + offset. With x 10, offset 3 and
    // padding 7 the scratch image starts at 6 and its shape at 13. drawImage() then applies the
    // target's alpha.
    target.drawImage(*shadow,
        Rect(rect.minX() + offset.width - pad, rect.minY() + offset.height - pad, rect.width() + 2 * pad,
            rect.height() + 2 * pad));
}

} // namespace

// Draws the shadow alone, without the rectangle that casts it. An empty rectangle or a fully
// transparent colour draws nothing.
void DrawingContext::drawRectShadow(
    const Rect& rawRect, double cornerRadius, Size offset, double blur, const Color& color)
{
    Rect rect = rawRect.standardized();
    if (rect.isEmpty() || color.alpha() <= 0)
        return;
    if (impl_->record) {
        impl_->recordShadow('h', rect, offset, blur, color);
        // Written after the shared part, as an image's shadow has no corner radius.
        impl_->put(cornerRadius);
        return;
    }
    drawBlurredShape(*this, rect, offset, blur, [&](DrawingContext& scratch, const Rect& at) {
        scratch.setFillColor(color);
        scratch.beginPath();
        scratch.addRoundedRect(at, cornerRadius);
        scratch.fillPath();
    });
}

// The image filled with the shadow colour is what gets blurred, so the shadow follows the shape of
// the image and not its rectangle.
void DrawingContext::drawImageShadow(
    const Image& image, const Rect& rawRect, Size offset, double blur, const Color& color)
{
    Rect rect = rawRect.standardized();
    if (rect.isEmpty() || color.alpha() <= 0)
        return;
    if (impl_->record) {
        impl_->recordShadow('H', rect, offset, blur, color);
        // Adds the identity of the image, which the shadow's own entry lacks. The ink also grows
        // by the image's rectangle, though the shadow may lie elsewhere.
        impl_->recordImage('i', image, rect, 1);
        return;
    }
    auto tinted = image.imageFilledWithColor(color);
    drawBlurredShape(*this, rect, offset, blur,
        [&](DrawingContext& scratch, const Rect& at) { scratch.drawImage(*tinted, at); });
}

void DrawingContext::drawTiledImage(const Image& image, const Rect& rect)
{
    if (impl_->record) {
        impl_->recordImage('t', image, rect, 1);
        return;
    }
    ImageBridge::drawTiled(impl_->writable(), image, rect, impl_->state.alpha);
}

Size DrawingContext::drawText(const AttributedString& text, const Rect& rect)
{
    TextLayout layout(text);
    // The text is laid out within the rectangle, and the size returned is that of the layout, not
    // of the rectangle.
    layout.setMaxWidth(rect.width());
    layout.setMaxHeight(rect.height());
    layout.drawInRect(*this, rect);
    return layout.size();
}

Size DrawingContext::drawString(const std::string& text, Point origin, const Font& font, const Color& color)
{
    if (impl_->record) {
        // A line of plain text is told apart by what it is asked to show; where it shows is left to
        // the clip, so nothing is laid out.
        Impl& impl = *impl_;
        impl.put('S');
        impl.putPaintState(color);
        impl.putMatrix();
        impl.put(origin);
        impl.put(font.pointSize());
        impl.put(font.weight());
        impl.put(font.isItalic());
        // Lengths stand before the characters, so a family name and the text after it cannot run
        // together into the same bytes as another pair.
        impl.put(font.family().size());
        if (!impl.inkOnly)
            impl.record->ops += font.family();
        impl.put(text.size());
        if (!impl.inkOnly)
            impl.record->ops += text;
        impl.inkClip();
        // The caller gets an empty size below and may place its next marks by it, so from here on
        // inkDevice() stops trusting positions.
        impl.inkAnywhere = true;
        return {};
    }
    TextLayout layout(text, font, color);
    layout.draw(*this, origin);
    return layout.size();
}

// Reads one pixel by its place in the bitmap, not in points. Outside the bitmap, and where nothing
// was drawn, the answer is clear.
Color DrawingContext::colorAtPixel(int x, int y) const
{
    // Makes sure that drawing cairo still holds back has reached the memory read below.
    cairo_surface_flush(impl_->surface);
    int width = cairo_image_surface_get_width(impl_->surface);
    int height = cairo_image_surface_get_height(impl_->surface);
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Color::clearColor();
    const unsigned char* data = cairo_image_surface_get_data(impl_->surface);
    // Cairo stores a pixel as one 32-bit number in the machine's own byte order, so reading it
    // whole puts alpha in the top byte on any machine.
    std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(
        data + static_cast<long>(y) * cairo_image_surface_get_stride(impl_->surface) + x * 4);
    // Cairo's colours are multiplied by alpha, and Color's are not, so each is divided by it: red
    // 64 with alpha 128 gives 0.5. Zero alpha has to leave first, as it cannot be divided by.
    double a = ((p >> 24) & 0xFF) / 255.0;
    if (a <= 0)
        return Color::clearColor();
    return { ((p >> 16) & 0xFF) / 255.0 / a, ((p >> 8) & 0xFF) / 255.0 / a, (p & 0xFF) / 255.0 / a, a };
}

// True when both records stand for the same drawing. One marked as changing equals nothing, not
// even itself. The bytes are compared first, and the texts, which are not in the bytes, by value.
bool DrawingRecord::sameAs(const DrawingRecord& other) const
{
    if (changing || other.changing || ops != other.ops || texts.size() != other.texts.size())
        return false;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!(*texts[i] == *other.texts[i]))
            return false;
    }
    return true;
}

// From here to stopRecording() painting calls are written to the record, which must outlive that
// time. Drawing starts from default colours, pen and blend mode, so that equal calls give equal
// bytes. The record is added to and not emptied, so a fresh one should be passed.
void DrawingContext::startRecording(
    DrawingRecord& record, const AffineTransform& transform, const Rect& clip, Recorded recorded)
{
    Impl& impl = *impl_;
    // Closes a recording still running, so that its saves are not left on the cairo context.
    stopRecording();
    impl.saved.clear();
    impl.layers.clear();
    impl.state = GraphicsState {};
    // Paired with the last cairo_restore in stopRecording(), which brings back the matrix, clip
    // and pen from before.
    cairo_save(impl.cr);
    cairo_new_path(impl.cr);
    cairo_matrix_t m;
    // The transform is in points and cairo's matrix in pixels, the reverse of currentTransform():
    // a shift of 10 at scale 2 becomes 20.
    cairo_matrix_init(&m, transform.a * impl.scale, transform.b * impl.scale, transform.c * impl.scale,
        transform.d * impl.scale, transform.tx * impl.scale, transform.ty * impl.scale);
    cairo_set_matrix(impl.cr, &m);
    impl.recordClip = clip.standardized();
    impl.inkAnywhere = false;
    cairo_set_line_width(impl.cr, 1);
    cairo_set_line_cap(impl.cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(impl.cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_operator(impl.cr, CAIRO_OPERATOR_OVER);
    cairo_set_dash(impl.cr, nullptr, 0, 0);
    impl.record = &record;
    impl.inkOnly = recorded == Recorded::InkOnly;
    // Without the calls in it, such a record could look equal to a different drawing; marking it
    // as changing rules that out.
    if (impl.inkOnly)
        record.changing = true;
}

// Ends the recording and goes back to painting; without one it does nothing. While recording, a
// save and a layer each put one cairo_save on the stack, so the number to undo is the sum of both
// lists.
void DrawingContext::stopRecording()
{
    Impl& impl = *impl_;
    if (!impl.record)
        return;
    // What the recorded drawing left open is closed with it.
    for (std::size_t i = 0; i < impl.saved.size() + impl.layers.size(); ++i)
        cairo_restore(impl.cr);
    impl.saved.clear();
    impl.layers.clear();
    // Undoes the save from startRecording(). The path is not covered by it and is emptied
    // separately.
    cairo_restore(impl.cr);
    cairo_new_path(impl.cr);
    // Colours and alpha go back to the defaults, not to what was set before the recording.
    impl.state = GraphicsState {};
    impl.record = nullptr;
}

// Takes the four corners to device space and returns the whole pixels around them. All four are
// needed, as under a rotation any of them can be the outermost. A box from 0.5 to 2.5 at scale 1
// becomes 0 to 3.
Rect DrawingContext::devicePixelsOf(
    double left, double top, double right, double bottom, const AffineTransform& toDevice)
{
    const double xs[4] = { left, right, left, right }, ys[4] = { top, top, bottom, bottom };
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        // As cairo takes a point to device space.
        double x = toDevice.a * xs[i] + toDevice.c * ys[i];
        double y = toDevice.b * xs[i] + toDevice.d * ys[i];
        x += toDevice.tx;
        y += toDevice.ty;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY).integral();
}

bool DrawingContext::isRecording() const
{
    return impl_->record != nullptr;
}

// The record being written, or null while the context paints.
DrawingRecord* ImageBridge::record(DrawingContext& context)
{
    return context.impl_->record;
}

// Lets the text code record a call that paints text. `geometry` holds the numbers that place it,
// and `userInk` is the area in user space it may cover. Nothing happens when no recording runs.
void ImageBridge::recordText(DrawingContext& context, char kind, const AttributedString& text,
    std::span<const double> geometry, const Rect& userInk)
{
    DrawingContext::Impl& impl = *context.impl_;
    if (!impl.record)
        return;
    impl.put(kind);
    impl.putPaintState(Color::clearColor());
    impl.putMatrix();
    impl.put(geometry.size());
    for (double g : geometry)
        impl.put(g);
    if (!impl.inkOnly)
        impl.record->texts.push_back(std::make_shared<const AttributedString>(text));
    impl.inkUser(userInk);
}

void ImageBridge::recordChangingInk(DrawingContext& context, const Rect* userRect)
{
    DrawingContext::Impl& impl = *context.impl_;
    if (!impl.record)
        return;
    // For content that may look different next time though the calls are the same: the record will
    // then match no other. The ink is still noted, as the given rectangle or, when that is null,
    // as the whole clip.
    impl.record->changing = true;
    if (userRect)
        impl.inkUser(*userRect);
    else
        impl.inkClip();
}

// Gives direct access to cairo, after moving off a bitmap an image still holds. The pointer should
// be fetched anew after makeImage() or reset(), which can lead to another cairo context.
cairo_t* ImageBridge::cairo(DrawingContext& context)
{
    return context.impl_->writable();
}

// Cairo knows nothing of this alpha, so code that paints directly on the cairo context has to
// apply it itself.
double ImageBridge::alpha(const DrawingContext& context)
{
    return context.impl_->state.alpha;
}

} // namespace platform::gfx
