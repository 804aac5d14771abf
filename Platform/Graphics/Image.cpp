/*
 * Holds a picture as a Cairo ARGB32 surface plus drawing settings, and loads, draws, transforms
 * and encodes such pictures. File or memory bytes pass through ImageDecodeAhead or
 * ImageBridge::decode and end in a surface that an Image owns. Methods that change settings alone
 * copy the Impl and share the surface, while those that change pixels fill a new surface, several
 * of them through ImageBridge::draw. Because surfaces are shared between images, their pixels must
 * not be written once an image wraps them. Encoders call normalized() first so that the
 * orientation is baked into the pixels. The cache of named images and the list of names not found
 * are process-wide and share one mutex.
 */
#include "Platform/Graphics/Image.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/ImageBridge.h"
#include "Platform/Graphics/ImageCodec.h"
#include "Platform/Graphics/ImageDecodeAhead.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::gfx {

// State behind an Image. The setters-by-copy clone this struct, change the clone and wrap it, so
// an Impl is altered just while its new image is still being built.
struct Image::Impl {
    cairo_surface_t* surface = nullptr; // ARGB32, one reference held
    // Pixels per point. fromSurface and imageWithScale replace values that are not above zero with
    // 1, because size() divides by it.
    double scale = 1;
    ImageOrientation orientation = ImageOrientation::Up;
    bool resizable = false;
    // In points, measured on the picture as shown, not in stored pixels.
    EdgeInsets caps;
    ResizingMode mode = ResizingMode::Tile;
    // Whole points, set by stretchableImageWithLeftCapWidth and reset to 0 by
    // resizableImageWithCapInsets.
    long leftCap = 0;
    long topCap = 0;
    // Empty for a still picture; otherwise delays holds one entry in seconds per frame, at the
    // same index.
    std::vector<std::shared_ptr<Image>> frames;
    std::vector<double> delays;
    double duration = 0;

    Impl() = default;
    // A clone takes its own reference to the same surface, so copying costs no pixels. The frames
    // are shared too, as pointers to the same Image objects. A new field must be added to this
    // list or clones lose it.
    Impl(const Impl& other)
        : surface(cairo_surface_reference(other.surface))
        , scale(other.scale)
        , orientation(other.orientation)
        , resizable(other.resizable)
        , caps(other.caps)
        , mode(other.mode)
        , leftCap(other.leftCap)
        , topCap(other.topCap)
        , frames(other.frames)
        , delays(other.delays)
        , duration(other.duration)
    {
    }
    // A memberwise assignment would drop the old surface reference without releasing it and then
    // release the new one twice.
    Impl& operator=(const Impl&) = delete;
    ~Impl()
    {
        if (surface)
            cairo_surface_destroy(surface);
    }

    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
};

namespace {

int pixelsFor(double points, double scale)
{
    double pixels = points * scale;
    // Written as a negated test so that NaN also gives 0.
    if (!(pixels > 0))
        return 0;
    // Rounds up so a partly covered pixel still gets room, but forgives rounding noise:
    // 30.0000000004 gives 30, while 30.2 gives 31.
    return static_cast<int>(std::ceil(pixels - 1e-6));
}

cairo_surface_t* newSurface(int width, int height)
{
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0), std::max(height, 0));
}

// True for the quarter turns, where the stored width is shown as the height.
bool swapsSides(ImageOrientation orientation)
{
    switch (orientation) {
    case ImageOrientation::Left:
    case ImageOrientation::Right:
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored:
        return true;
    default:
        return false;
    }
}

// Where the stored picture's unit square lands in the shown one: U = xx u + xy v + x0,
// V = yx u + yy v + y0.
cairo_matrix_t orientationMatrix(ImageOrientation orientation)
{
    cairo_matrix_t m;
    switch (orientation) {
    case ImageOrientation::Up:
        // Cairo takes the values column by column, as xx, yx, xy, yy, x0, y0, not row by row.
        cairo_matrix_init(&m, 1, 0, 0, 1, 0, 0);
        break;
    case ImageOrientation::Down:
        cairo_matrix_init(&m, -1, 0, 0, -1, 1, 1);
        break;
    case ImageOrientation::Left:
        // U = v and V = 1 - u: the stored top left (0, 0) lands at the bottom left (0, 1), and the
        // stored top right (1, 0) at the top left (0, 0).
        cairo_matrix_init(&m, 0, -1, 1, 0, 0, 1);
        break;
    case ImageOrientation::Right:
        cairo_matrix_init(&m, 0, 1, -1, 0, 1, 0);
        break;
    case ImageOrientation::UpMirrored:
        cairo_matrix_init(&m, -1, 0, 0, 1, 1, 0);
        break;
    case ImageOrientation::DownMirrored:
        cairo_matrix_init(&m, 1, 0, 0, -1, 0, 1);
        break;
    case ImageOrientation::LeftMirrored:
        cairo_matrix_init(&m, 0, -1, -1, 0, 1, 1);
        break;
    case ImageOrientation::RightMirrored:
        // U = v and V = u, which swaps rows and columns without any offset.
        cairo_matrix_init(&m, 0, 1, 1, 0, 0, 0);
        break;
    }
    return m;
}

// Draws the src part (pixels) of a surface into dst (user space), stretched or tiled at the
// image's own scale.
void drawPiece(cairo_t* cr, cairo_surface_t* surface, const Rect& src, const Rect& dst, double alpha,
    bool tile, double scale)
{
    // Zero caps give empty strips, which end here. Going on would set a zero scale, and Cairo then
    // puts the whole context into an error state that stops all later drawing.
    if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0)
        return;
    // A view of just this part, so that repeating or padding below uses the piece's own pixels and
    // not its neighbours in the picture.
    cairo_surface_t* piece
        = cairo_surface_create_for_rectangle(surface, src.minX(), src.minY(), src.width(), src.height());
    cairo_save(cr);
    cairo_rectangle(cr, dst.minX(), dst.minY(), dst.width(), dst.height());
    cairo_clip(cr);
    cairo_translate(cr, dst.minX(), dst.minY());
    // A tile keeps its natural size: at scale 2 a piece of 20 pixels covers 10 units and then
    // repeats. Otherwise the piece is stretched to fill dst on each axis separately.
    if (tile)
        cairo_scale(cr, 1 / scale, 1 / scale);
    else
        cairo_scale(cr, dst.width() / src.width(), dst.height() / src.height());
    cairo_set_source_surface(cr, piece, 0, 0);
    // Padding repeats the border pixels, so filtering at the rim does not mix in transparency and
    // leave faint seams between pieces.
    cairo_pattern_set_extend(cairo_get_source(cr), tile ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(piece);
}

// One pass of a box blur of the given radius along rows (horizontal) or columns, with edges
// extended, over premultiplied pixels.
void boxBlur(const std::vector<std::uint32_t>& in, std::vector<std::uint32_t>& out, int width, int height,
    int radius, bool horizontal)
{
    // The same loop serves both directions: a line is a row or a column, and step is the distance
    // in the array between neighbours along it.
    int lines = horizontal ? height : width;
    int length = horizontal ? width : height;
    long step = horizontal ? 1 : width;
    double window = 2.0 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        long base = horizontal ? static_cast<long>(line) * width : line;
        // Positions beyond either end read the nearest end pixel, so the window always holds 2 *
        // radius + 1 samples and edges do not darken.
        auto at = [&](int i) { return in[static_cast<size_t>(base + std::clamp(i, 0, length - 1) * step)]; };
        // Running sums, one for each byte of the pixel, first filled with the window around
        // position 0. Moving the window then costs one subtraction and one addition, whatever the
        // radius. With radius 1 and values 10, 40, 70 the sums are 60, 120 and 180, which gives
        // 20, 40 and 60.
        long sums[4] = { 0, 0, 0, 0 };
        for (int i = -radius; i <= radius; ++i) {
            std::uint32_t p = at(i);
            for (int c = 0; c < 4; ++c)
                sums[c] += (p >> (c * 8)) & 0xFF;
        }
        for (int i = 0; i < length; ++i) {
            std::uint32_t value = 0;
            // Alpha is averaged like the colours. As the input is premultiplied, no colour can
            // come out above its alpha.
            for (int c = 0; c < 4; ++c)
                value |= static_cast<std::uint32_t>(std::lround(sums[c] / window)) << (c * 8);
            // The output must be another buffer than the input, since the pixel leaving the window
            // is read again after its place has been written.
            out[static_cast<size_t>(base + i * step)] = value;
            std::uint32_t leaving = at(i - radius);
            std::uint32_t entering = at(i + radius + 1);
            for (int c = 0; c < 4; ++c)
                sums[c] += static_cast<long>((entering >> (c * 8)) & 0xFF)
                    - static_cast<long>((leaving >> (c * 8)) & 0xFF);
        }
    }
}

// Gives empty data both for a file that cannot be opened and for one without content; the caller
// treats the two alike.
Data readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// ---- Bridge

std::shared_ptr<Image> ImageBridge::fromSurface(cairo_surface_t* surface, double scale)
{
    auto impl = std::make_shared<Image::Impl>();
    // Finishes pending drawing, so that pixelBytes() can later read the memory directly.
    cairo_surface_flush(surface);
    // Takes over the caller's reference without adding one. The caller must not destroy the
    // surface afterwards.
    impl->surface = surface;
    impl->scale = scale > 0 ? scale : 1;
    return std::shared_ptr<Image>(new Image(std::move(impl)));
}

// The returned pointer is borrowed: no reference is added, so it must not be destroyed and is good
// while an image still holds the surface.
cairo_surface_t* ImageBridge::surface(const Image& image)
{
    return image.impl_->surface;
}

// Fills the whole rectangle with the upright picture, without keeping its proportions. A resizable
// picture goes piece by piece, any other through a single matrix.
void ImageBridge::draw(cairo_t* cr, const Image& image, const Rect& rawRect, double alpha)
{
    Rect rect = rawRect.standardized();
    if (rect.isEmpty() || alpha <= 0)
        return;
    const Image::Impl& impl = *image.impl_;
    int pw = impl.width();
    int ph = impl.height();
    if (pw <= 0 || ph <= 0)
        return;
    // Caps are laid out in shown directions while the pieces are cut from stored pixels. The two
    // agree just for Up; a turned picture is stretched whole below.
    if (impl.resizable && impl.orientation == ImageOrientation::Up) {
        // Nine pieces: corners at their own size, edges and middle stretched or tiled. Caps that do
        // not fit shrink in proportion.
        EdgeInsets caps = impl.caps;
        double s = impl.scale;
        double horizontal = caps.left + caps.right;
        double vertical = caps.top + caps.bottom;
        // Caps of 30 and 10 in a rectangle 20 wide get the factor 0.5 and are drawn 15 and 5 wide,
        // which leaves no middle.
        double fx = horizontal > rect.width() ? rect.width() / horizontal : 1;
        double fy = vertical > rect.height() ? rect.height() / vertical : 1;
        // Cut lines in the source are in pixels, those in the target in user units. A picture 20
        // pixels wide at scale 2 with side caps of 4 is cut at 0, 8, 12, 20 and lands in a
        // rectangle 100 wide at 0, 4, 96, 100.
        double srcX[4] = { 0, caps.left * s, pw - caps.right * s, static_cast<double>(pw) };
        double srcY[4] = { 0, caps.top * s, ph - caps.bottom * s, static_cast<double>(ph) };
        double dstX[4]
            = { rect.minX(), rect.minX() + caps.left * fx, rect.maxX() - caps.right * fx, rect.maxX() };
        double dstY[4]
            = { rect.minY(), rect.minY() + caps.top * fy, rect.maxY() - caps.bottom * fy, rect.maxY() };
        bool tile = impl.mode == ResizingMode::Tile;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                Rect src(srcX[column], srcY[row], srcX[column + 1] - srcX[column], srcY[row + 1] - srcY[row]);
                Rect dst(dstX[column], dstY[row], dstX[column + 1] - dstX[column], dstY[row + 1] - dstY[row]);
                // Corners are never tiled; they take the stretching path, which also shrinks them
                // when the caps were reduced.
                bool middle = row == 1 || column == 1;
                drawPiece(cr, impl.surface, src, dst, alpha, tile && middle, s);
            }
        }
        return;
    }
    cairo_matrix_t unit = orientationMatrix(impl.orientation);
    cairo_matrix_t m;
    // Joins three steps: pixels to the unit square, the orientation, and the unit square to the
    // rectangle. For 40 by 20 pixels turned Right into a 20 by 40 rectangle at the origin, x = 20
    // - py and y = px, so pixel corner (0, 0) lands at (20, 0) and (40, 20) at (0, 40).
    cairo_matrix_init(&m, rect.width() * unit.xx / pw, rect.height() * unit.yx / pw,
        rect.width() * unit.xy / ph, rect.height() * unit.yy / ph, rect.minX() + rect.width() * unit.x0,
        rect.minY() + rect.height() * unit.y0);
    cairo_save(cr);
    cairo_rectangle(cr, rect.minX(), rect.minY(), rect.width(), rect.height());
    // The padded source has no end and paint fills all that the clip allows, so without this the
    // edge pixels would smear over the whole target.
    cairo_clip(cr);
    cairo_transform(cr, &m);
    cairo_set_source_surface(cr, impl.surface, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Repeats the stored pixels at their natural size from the rectangle's top left corner.
// Orientation and caps play no part here.
void ImageBridge::drawTiled(cairo_t* cr, const Image& image, const Rect& rawRect, double alpha)
{
    Rect rect = rawRect.standardized();
    const Image::Impl& impl = *image.impl_;
    if (rect.isEmpty() || impl.width() <= 0 || impl.height() <= 0)
        return;
    drawPiece(cr, impl.surface, Rect(0, 0, impl.width(), impl.height()), rect, alpha, true, impl.scale);
}

// ---- Making images

Image::Image(std::shared_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}

Image::~Image() = default;

std::shared_ptr<Image> Image::fromPixels(
    int pixelWidth, int pixelHeight, const std::uint32_t* pixels, double scale)
{
    cairo_surface_t* surface = newSurface(pixelWidth, pixelHeight);
    // Cairo returns an error surface rather than null, for example for sizes beyond its limits. It
    // is released like any other.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Null pixels leave the new surface as Cairo made it, fully transparent.
    if (pixels) {
        // Copied row by row because the surface may pad its rows, while the input is tightly
        // packed.
        for (int y = 0; y < pixelHeight; ++y)
            std::memcpy(data + static_cast<long>(y) * stride, pixels + static_cast<long>(y) * pixelWidth,
                static_cast<size_t>(pixelWidth) * 4);
    }
    // Tells Cairo that the memory changed behind its back, so it drops anything it derived from
    // the earlier content.
    cairo_surface_mark_dirty(surface);
    return ImageBridge::fromSurface(surface, scale);
}

std::shared_ptr<Image> Image::imageWithColor(Color color, Size size, double scale)
{
    cairo_surface_t* surface = newSurface(pixelsFor(size.width, scale), pixelsFor(size.height, scale));
    cairo_t* cr = cairo_create(surface);
    // SOURCE replaces the pixels, alpha included, instead of blending over what is there.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
    cairo_paint(cr);
    cairo_destroy(cr);
    return ImageBridge::fromSurface(surface, scale);
}

std::shared_ptr<Image> Image::imageWithData(const Data& data, double scale)
{
    // A picture already decoded for these bytes and this scale is used if there is one; otherwise
    // the work is done now, on the calling thread.
    if (auto ahead = ImageDecodeAhead::take(data, scale))
        return ahead;
    return ImageBridge::decode(data, scale);
}

// A distinct Image object over the same surface and frames.
std::shared_ptr<Image> ImageBridge::copy(const Image& image)
{
    return std::shared_ptr<Image>(new Image(std::make_shared<Image::Impl>(*image.impl_)));
}

std::shared_ptr<Image> ImageBridge::decode(const Data& data, double scale)
{
    if (ImageCodec::detect(data) == ImageFormat::PNG) {
        // A PNG is a still: its rows go straight into the image's own surface.
        cairo_surface_t* surface = nullptr;
        // The callback creates the surface once the picture's size is known and hands out its
        // memory and row length. This spares a second pixel buffer and the copy that fromPixels
        // would make.
        const bool read
            = ImageCodec::decodePNGInto(data, [&surface](int width, int height, int& bytesPerRow) {
                  surface = newSurface(width, height);
                  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
                      return static_cast<std::uint8_t*>(nullptr);
                  cairo_surface_flush(surface);
                  bytesPerRow = cairo_image_surface_get_stride(surface);
                  return static_cast<std::uint8_t*>(cairo_image_surface_get_data(surface));
              });
        if (!read) {
            // Set if the callback ran before the failure. No image owns it yet, so it has to be
            // released here.
            if (surface)
                cairo_surface_destroy(surface);
            return nullptr;
        }
        cairo_surface_mark_dirty(surface);
        return ImageBridge::fromSurface(surface, scale);
    }
    std::vector<ImageCodec::Frame> frames = ImageCodec::decode(data);
    if (frames.empty())
        return nullptr;
    // A lone frame becomes a plain still, so images() stays empty for it.
    if (frames.size() == 1)
        return Image::fromPixels(frames[0].width, frames[0].height, frames[0].pixels.data(), scale);
    std::vector<std::shared_ptr<Image>> images;
    std::vector<double> delays;
    double total = 0;
    for (const ImageCodec::Frame& frame : frames) {
        images.push_back(Image::fromPixels(frame.width, frame.height, frame.pixels.data(), scale));
        delays.push_back(frame.delay);
        total += frame.delay;
    }
    // The animation itself carries the first frame's surface, so drawing, size() and encoding work
    // on that frame. The clone must be made before the vector is moved away below.
    auto impl = std::make_shared<Image::Impl>(*images.front()->impl_);
    impl->frames = std::move(images);
    impl->delays = std::move(delays);
    impl->duration = total;
    return std::shared_ptr<Image>(new Image(std::move(impl)));
}

std::shared_ptr<Image> Image::imageWithContentsOfFile(const std::string& path)
{
    Data data = readFile(path);
    if (data.empty())
        return nullptr;
    // Reported once the bytes are read but before they are decoded, so a file that turns out not
    // to be a picture is noted too.
    ImageDecodeAhead::noteDecodedFile(path);
    return imageWithData(data, scaleForFileName(path));
}

namespace {

// Guards the list below and also the cache inside imageNamed.
std::mutex gNamedMutex;
std::vector<std::string> gNamesNotFound;

void noteNameNotFound(const std::string& name)
{
    std::lock_guard lock(gNamedMutex);
    // A linear search keeps the names unique and in the order they were first missed, which a
    // sorted set would not.
    if (std::find(gNamesNotFound.begin(), gNamesNotFound.end(), name) == gNamesNotFound.end())
        gNamesNotFound.push_back(name);
}

} // namespace

std::shared_ptr<Image> Image::imageNamed(const std::string& name)
{
    if (name.empty())
        return nullptr;
    // Holds successes alone, and nothing here removes them, so a found picture lives as long as
    // the process. A missing name is looked up again on each call.
    static std::map<std::string, std::shared_ptr<Image>> cache;
    {
        // The lock is released before the file is read and decoded, so a slow picture does not
        // hold up other names. noteNameNotFound takes this same non-recursive mutex, so keeping it
        // locked would deadlock there.
        std::lock_guard lock(gNamedMutex);
        auto it = cache.find(name);
        if (it != cache.end())
            return it->second;
    }
    // "Images/icon.png" splits into the folder "Images" and the file "icon.png". Any dot in the
    // file part counts as a type, so "icon" is looked up as a PNG but "v1.2" is not.
    size_t slash = name.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : name.substr(0, slash);
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    bool typed = file.find('.') != std::string::npos;
    std::string path = Bundle::main().pathForResource(file, typed ? "" : "png", folder);
    auto image = path.empty() ? nullptr : imageWithContentsOfFile(path);
    if (!image) {
        noteNameNotFound(name);
        return nullptr;
    }
    std::lock_guard lock(gNamedMutex);
    // Two threads may both have decoded the same name. emplace keeps the entry that came first and
    // returns it, so both callers get the same object.
    return cache.emplace(name, image).first->second;
}

std::vector<std::string> Image::takeNamesNotFound()
{
    std::lock_guard lock(gNamedMutex);
    // Returns and empties the list under one lock, so a name noted meanwhile is neither lost nor
    // reported twice.
    return std::exchange(gNamesNotFound, {});
}

ImageFormat Image::formatOfData(const Data& data)
{
    return ImageCodec::detect(data);
}

double Image::scaleForFileName(std::string_view path)
{
    // The folder goes first, so that a dot or "@2x" in a directory name cannot be mistaken for the
    // file's own.
    size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
    // "icon@2x" and the device-suffixed "icon@2x~iphone".
    size_t tilde = stem.find('~');
    // "icon@2x~iphone.png" has by now lost its extension; cutting at the tilde leaves "icon@2x",
    // whose last three characters give 2.
    if (tilde != std::string_view::npos)
        stem = stem.substr(0, tilde);
    // The length test comes first because size() - 3 is unsigned and would wrap around for shorter
    // names.
    if (stem.size() >= 3 && stem[stem.size() - 3] == '@' && stem.back() == 'x') {
        char digit = stem[stem.size() - 2];
        if (digit == '2' || digit == '3')
            return digit - '0';
    }
    return 1;
}

std::shared_ptr<Image> Image::animatedImageWithImages(
    std::vector<std::shared_ptr<Image>> images, double duration)
{
    // Missing frames are dropped before the time is shared out: three entries, one of them null,
    // over 1.2 seconds give two frames of 0.6 each.
    images.erase(std::remove(images.begin(), images.end(), nullptr), images.end());
    if (images.empty())
        return nullptr;
    auto impl = std::make_shared<Impl>(*images.front()->impl_);
    // The first picture may be an animation itself, and its clone would otherwise bring those
    // frames along.
    impl->frames.clear();
    impl->delays.assign(images.size(), duration / static_cast<double>(images.size()));
    impl->duration = duration;
    // Moved last, since the lines above still need the first image and the count.
    impl->frames = std::move(images);
    return std::shared_ptr<Image>(new Image(std::move(impl)));
}

// ---- Properties

Size Image::size() const
{
    // 40 by 20 stored pixels at scale 2 are 20 by 10 points, reported as 10 by 20 when the
    // orientation is a quarter turn.
    double w = impl_->width() / impl_->scale;
    double h = impl_->height() / impl_->scale;
    return swapsSides(impl_->orientation) ? Size(h, w) : Size(w, h);
}

double Image::scale() const
{
    return impl_->scale;
}
int Image::pixelWidth() const
{
    return impl_->width();
}
int Image::pixelHeight() const
{
    return impl_->height();
}
ImageOrientation Image::imageOrientation() const
{
    return impl_->orientation;
}
// The reference points into this image's Impl, so the image must be kept alive while it is in use.
// The same holds for frameDelays().
const std::vector<std::shared_ptr<Image>>& Image::images() const
{
    return impl_->frames;
}
const std::vector<double>& Image::frameDelays() const
{
    return impl_->delays;
}
double Image::duration() const
{
    return impl_->duration;
}
EdgeInsets Image::capInsets() const
{
    return impl_->caps;
}
ResizingMode Image::resizingMode() const
{
    return impl_->mode;
}
bool Image::isResizable() const
{
    return impl_->resizable;
}
long Image::leftCapWidth() const
{
    return impl_->leftCap;
}
long Image::topCapHeight() const
{
    return impl_->topCap;
}

std::shared_ptr<Image> Image::resizableImageWithCapInsets(EdgeInsets insets, ResizingMode mode) const
{
    auto impl = std::make_shared<Impl>(*impl_);
    Size s = size();
    // Each inset is limited by itself to the shown size in points; negative ones become 0.
    impl->caps = EdgeInsets(std::clamp(insets.top, 0.0, s.height), std::clamp(insets.left, 0.0, s.width),
        std::clamp(insets.bottom, 0.0, s.height), std::clamp(insets.right, 0.0, s.width));
    impl->mode = mode;
    impl->resizable = true;
    impl->leftCap = 0;
    impl->topCap = 0;
    return std::shared_ptr<Image>(new Image(std::move(impl)));
}

std::shared_ptr<Image> Image::stretchableImageWithLeftCapWidth(long leftCapWidth, long topCapHeight) const
{
    Size s = size();
    // The limit is the size cut to whole points, so a picture 10.5 wide allows a left cap of at
    // most 10.
    leftCapWidth = std::clamp<long>(leftCapWidth, 0, static_cast<long>(s.width));
    topCapHeight = std::clamp<long>(topCapHeight, 0, static_cast<long>(s.height));
    // Leaves exactly one point between the caps: 21 wide with a left cap of 10 gives a right cap
    // of 10. A left cap of 0 gives a right cap of 0, so the full width stretches.
    double right = leftCapWidth > 0 ? std::max(0.0, s.width - static_cast<double>(leftCapWidth) - 1) : 0;
    double bottom = topCapHeight > 0 ? std::max(0.0, s.height - static_cast<double>(topCapHeight) - 1) : 0;
    auto result = resizableImageWithCapInsets(
        EdgeInsets(static_cast<double>(topCapHeight), static_cast<double>(leftCapWidth), bottom, right),
        ResizingMode::Stretch);
    // Must follow the call above, which resets both fields. Writing to the result is allowed
    // because nobody else holds it yet.
    result->impl_->leftCap = leftCapWidth;
    result->impl_->topCap = topCapHeight;
    return result;
}

std::shared_ptr<Image> Image::imageWithScale(double scale) const
{
    // Shares the pixels; size() changes because it divides by the new scale. Frames of an
    // animation are shared as they are and keep their own scale.
    auto impl = std::make_shared<Impl>(*impl_);
    impl->scale = scale > 0 ? scale : 1;
    return std::shared_ptr<Image>(new Image(std::move(impl)));
}

std::shared_ptr<Image> Image::imageWithOrientation(ImageOrientation orientation) const
{
    auto impl = std::make_shared<Impl>(*impl_);
    // Replaces the old orientation rather than adding to it, and leaves the pixels alone;
    // normalized() is what turns them.
    impl->orientation = orientation;
    return std::shared_ptr<Image>(new Image(std::move(impl)));
}

// ---- Operations that make new pixels

std::shared_ptr<Image> Image::imageFilledWithColor(Color color) const
{
    cairo_surface_t* surface = newSurface(impl_->width(), impl_->height());
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
    // The picture serves as a stencil: its alpha is multiplied by the colour's, so a pixel of
    // alpha 0.5 under a colour of alpha 0.5 ends at 0.25. Its own colours are ignored.
    cairo_mask_surface(cr, impl_->surface, 0, 0);
    cairo_destroy(cr);
    auto result = ImageBridge::fromSurface(surface, impl_->scale);
    // The mask used stored pixels, so the orientation and cap settings still fit and are carried
    // over by hand; fromSurface starts from defaults. Frames are not carried, so the result is a
    // still.
    result->impl_->orientation = impl_->orientation;
    result->impl_->resizable = impl_->resizable;
    result->impl_->caps = impl_->caps;
    result->impl_->mode = impl_->mode;
    return result;
}

std::shared_ptr<Image> Image::scaledToSize(Size target, double scale) const
{
    // Needed before the surface is made: fromSurface would correct the scale too late, after
    // pixelsFor had already given 0 pixels.
    if (scale <= 0)
        scale = 1;
    cairo_surface_t* surface = newSurface(pixelsFor(target.width, scale), pixelsFor(target.height, scale));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    // draw applies the orientation, so the result is stored upright. A resizable source keeps its
    // corners; others are stretched to the target.
    ImageBridge::draw(cr, *this, Rect(0, 0, target.width, target.height), 1);
    cairo_destroy(cr);
    return ImageBridge::fromSurface(surface, scale);
}

std::shared_ptr<Image> Image::croppedToPixelRect(const Rect& pixelRect) const
{
    // Works in stored pixels, before any orientation, and limits the area to the bitmap so that no
    // empty border is copied.
    Rect area = pixelRect.integral().intersection(Rect(0, 0, impl_->width(), impl_->height()));
    if (area.isEmpty())
        return nullptr;
    cairo_surface_t* surface = newSurface(static_cast<int>(area.width()), static_cast<int>(area.height()));
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The negative offset moves the area's top left corner to the new surface's origin.
    cairo_set_source_surface(cr, impl_->surface, -area.minX(), -area.minY());
    cairo_paint(cr);
    cairo_destroy(cr);
    auto result = ImageBridge::fromSurface(surface, impl_->scale);
    // The pixels are still stored the old way round, so the orientation must go with them. Caps
    // are left behind, as they described the uncut picture.
    result->impl_->orientation = impl_->orientation;
    return result;
}

std::shared_ptr<Image> Image::rotatedByDegrees(double degrees) const
{
    double radians = degrees * M_PI / 180.0;
    Size s = size();
    // The box size is what counts here, not its position: 20 by 10 turned by 90 degrees needs 10
    // by 20.
    Rect box = AffineTransform::makeRotation(radians).apply(Rect(0, 0, s.width, s.height));
    // Remove the rounding noise of sin and cos so quarter turns keep exact sizes.
    double bw = std::round(box.width() * 1e6) / 1e6;
    double bh = std::round(box.height() * 1e6) / 1e6;
    double scale = impl_->scale;
    cairo_surface_t* surface = newSurface(pixelsFor(bw, scale), pixelsFor(bh, scale));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    // Cairo applies the latest call to the coordinates first: the picture, centred on the origin,
    // is turned, moved to the middle of the box and then scaled to pixels. Another order would
    // swing it out of the box.
    cairo_translate(cr, bw / 2, bh / 2);
    cairo_rotate(cr, radians);
    ImageBridge::draw(cr, *this, Rect(-s.width / 2, -s.height / 2, s.width, s.height), 1);
    cairo_destroy(cr);
    return ImageBridge::fromSurface(surface, scale);
}

std::shared_ptr<Image> Image::roundedCornerImage(double cornerWidth, double cornerHeight) const
{
    Size s = size();
    double scale = impl_->scale;
    cairo_surface_t* surface = newSurface(pixelsFor(s.width, scale), pixelsFor(s.height, scale));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    // A radius stops at half the side, so opposite corners meet but never overlap: 80 on a width
    // of 100 becomes 50.
    double rw = std::clamp(cornerWidth, 0.0, s.width / 2);
    double rh = std::clamp(cornerHeight, 0.0, s.height / 2);
    // Either radius at 0 means square corners. It also keeps a zero scale, which would break the
    // context, out of the helper below.
    if (rw > 0 && rh > 0) {
        // Draws a unit circle's arc under a stretched transform to get an ellipse. The path keeps
        // its points when the transform is restored, so the pieces still join up.
        auto corner = [&](double cx, double cy, double from, double to) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, rw, rh);
            cairo_arc(cr, 0, 0, 1, from, to);
            cairo_restore(cr);
        };
        cairo_new_path(cr);
        // Clockwise from the top edge, with y pointing down. cairo_arc links each arc to the
        // previous point by a straight line, which supplies the sides.
        corner(s.width - rw, rh, -M_PI / 2, 0);
        corner(s.width - rw, s.height - rh, 0, M_PI / 2);
        corner(rw, s.height - rh, M_PI / 2, M_PI);
        corner(rw, rh, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, 0, 0, s.width, s.height);
    }
    // The clip limits what is painted after it, so it has to come before the draw.
    cairo_clip(cr);
    ImageBridge::draw(cr, *this, Rect(0, 0, s.width, s.height), 1);
    cairo_destroy(cr);
    return ImageBridge::fromSurface(surface, scale);
}

std::shared_ptr<Image> Image::blurred(double radius) const
{
    // The negated test sends NaN here as well. The copy shares the pixels and keeps caps and
    // frames, unlike the blurred result below.
    if (!(radius >= 1))
        return std::shared_ptr<Image>(new Image(std::make_shared<Impl>(*impl_)));
    int width = impl_->width();
    int height = impl_->height();
    // Tightly packed working copy: boxBlur expects rows without padding, and the shared surface
    // must stay untouched.
    std::vector<std::uint32_t> a(static_cast<size_t>(width) * static_cast<size_t>(height));
    const unsigned char* data = pixelBytes();
    int stride = bytesPerRow();
    for (int y = 0; y < height; ++y)
        std::memcpy(a.data() + static_cast<long>(y) * width, data + static_cast<long>(y) * stride,
            static_cast<size_t>(width) * 4);
    std::vector<std::uint32_t> b(a.size());
    // Three box passes each way approach a Gaussian whose spread is about the radius.
    int box = std::max(1, static_cast<int>(std::lround(radius / 2)));
    // Each round goes from a to b along rows and back to a along columns, so the result ends in a.
    // A radius of 4 gives a box of 2, an average over 5 pixels.
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(a, b, width, height, box, true);
        boxBlur(b, a, width, height, box, false);
    }
    auto result = fromPixels(width, height, a.data(), impl_->scale);
    // The blur ran on stored pixels and treats both axes alike, so the old orientation still
    // applies.
    result->impl_->orientation = impl_->orientation;
    return result;
}

std::shared_ptr<Image> Image::normalized() const
{
    // Nothing to turn, so the pixels are shared and caps and frames stay. A turned picture is
    // redrawn below and comes back as a plain still.
    if (impl_->orientation == ImageOrientation::Up)
        return std::shared_ptr<Image>(new Image(std::make_shared<Impl>(*impl_)));
    Size s = size();
    double scale = impl_->scale;
    cairo_surface_t* surface = newSurface(pixelsFor(s.width, scale), pixelsFor(s.height, scale));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    ImageBridge::draw(cr, *this, Rect(0, 0, s.width, s.height), 1);
    cairo_destroy(cr);
    return ImageBridge::fromSurface(surface, scale);
}

// ---- Encoding and pixels

Data Image::pngData() const
{
    // Keeps the upright picture alive until the encoder is done with its pixel pointer.
    auto upright = normalized();
    return ImageCodec::encodePNG(
        upright->pixelWidth(), upright->pixelHeight(), upright->bytesPerRow(), upright->pixelBytes());
}

Data Image::jpegData(double quality) const
{
    auto upright = normalized();
    return ImageCodec::encodeJPEG(upright->pixelWidth(), upright->pixelHeight(), upright->bytesPerRow(),
        upright->pixelBytes(), std::clamp(quality, 0.0, 1.0));
}

bool Image::writePNG(const std::string& path) const
{
    auto upright = normalized();
    return ImageCodec::writePNGFile(
        upright->pixelWidth(), upright->pixelHeight(), upright->bytesPerRow(), upright->pixelBytes(), path);
}

Color Image::colorAtPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= impl_->width() || y >= impl_->height())
        return Color::clearColor();
    // Coordinates count stored pixels from the top left, without orientation. Rows are found by
    // the surface's stride, which can be longer than four bytes per pixel.
    std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(
        pixelBytes() + static_cast<long>(y) * bytesPerRow() + x * 4);
    double a = ((p >> 24) & 0xFF) / 255.0;
    // A fully transparent pixel has no colour to recover, and the division below would be by zero.
    if (a <= 0)
        return Color::clearColor();
    // Undoes the premultiplication: 0x80400000 has alpha 128/255 and red 64/255, which gives red
    // 0.5 at alpha about 0.502.
    return { ((p >> 16) & 0xFF) / 255.0 / a, ((p >> 8) & 0xFF) / 255.0 / a, (p & 0xFF) / 255.0 / a, a };
}

// Points straight into the surface that copies share, so it is for reading, and just while an
// image still holds that surface.
const std::uint8_t* Image::pixelBytes() const
{
    return cairo_image_surface_get_data(impl_->surface);
}

int Image::bytesPerRow() const
{
    return cairo_image_surface_get_stride(impl_->surface);
}

} // namespace platform::gfx
