/*
 * Loads images from the bundle, makes new ones from colours, views and pixel buffers, and scales,
 * crops, blurs or rotates existing ones. The scaling functions work out a canvas size and a
 * rectangle, then share one helper that draws the image there; whatever falls outside the canvas
 * is cut off. Bitmaps drawn or filled here use scale 1. Failure is reported as a null image, and
 * some functions hand back the very image they were given when there is nothing to do.
 */
#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/View.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

using platform::gfx::DrawingContext;
using platform::gfx::Image;
using platform::gfx::Rect;
using platform::gfx::Size;

std::string kvCommonImagePath(const std::string& name)
{
    return "KVCommonLibs.bundle/Images/" + name;
}

std::shared_ptr<Image> kvCommonImage(const std::string& name)
{
    if (name.empty())
        return nullptr;
    return Image::imageNamed(kvCommonImagePath(name));
}

std::shared_ptr<Image> streImageNamed(const std::string& name)
{
    if (name.empty())
        return nullptr;
    auto image = kvCommonImage(name);
    if (!image)
        return nullptr;
    // The cast drops fractions, so a 21 x 15 image gets caps of 10 and 7.
    return image->stretchableImageWithLeftCapWidth(
        static_cast<long>(image->size().width / 2), static_cast<long>(image->size().height / 2));
}

std::shared_ptr<Image> streImageNamed(const std::string& name, double capX, double capY)
{
    if (name.empty())
        return nullptr;
    auto image = kvCommonImage(name);
    if (!image)
        return nullptr;
    return image->stretchableImageWithLeftCapWidth(static_cast<long>(capX), static_cast<long>(capY));
}

std::shared_ptr<Image> resizeImage(const std::string& name)
{
    auto image = kvCommonImage(name);
    return image ? resizeImage(*image) : nullptr;
}

std::shared_ptr<Image> resizeImage(const Image& image)
{
    return image.stretchableImageWithLeftCapWidth(
        static_cast<long>(image.size().width / 2), static_cast<long>(image.size().height / 2));
}

std::optional<std::string> typeForImageData(const platform::Data& data)
{
    if (data.empty())
        return std::nullopt;
    // Only the first byte is compared. 0x4D is the "M" of big-endian TIFF; the little-endian form
    // starts with "I" and gets no type.
    switch (static_cast<unsigned char>(data[0])) {
    case 0x42:
        return "bmp";
    case 0x47:
        return "gif";
    case 0x4D:
        return "tiff";
    case 0x89:
        return "png";
    case 0xFF:
        return "jpg";
    default:
        return std::nullopt;
    }
}

std::shared_ptr<Image> newImageFromResource(const std::string& name)
{
    std::string folder = platform::Bundle::main().resourcePath();
    // Any name containing ".." is refused, even "a..b", so a name cannot climb to a parent folder.
    // Without the empty-folder test the path would start at the root.
    if (folder.empty() || name.empty() || name.find("..") != std::string::npos)
        return nullptr;
    return Image::imageWithContentsOfFile(folder + "/" + name);
}

std::shared_ptr<Image> imageWithColor(platform::gfx::Color color, Size size)
{
    // Fractions are cut before the test, so 10.9 x 0.5 becomes 10 x 0 and gives no image.
    Size pixels { std::trunc(size.width), std::trunc(size.height) };
    if (pixels.width <= 0 || pixels.height <= 0)
        return nullptr;
    return Image::imageWithColor(color, pixels, 1.0);
}

std::shared_ptr<Image> imageWithUIView(platform::ui::View& view)
{
    Size size = view.bounds().size;
    if (size.width <= 0 || size.height <= 0)
        return nullptr;
    DrawingContext context(size, false, 1.0);
    view.drawRect(context, view.bounds());
    return context.makeImage();
}

std::shared_ptr<Image> blurryImage(const Image& image, double level)
{
    int b = (level > 1 || level < 0) ? 50 : static_cast<int>(level * 100);
    // Taking off the remainder and then 1 makes k odd, so the window has a centre pixel with k / 2
    // pixels on each side. Level 0.5 gives b = 50, k = 49 and r = 24; level 0 gives k = -1, which
    // the test below catches.
    int k = b - (b % 2) - 1;
    int w = image.pixelWidth();
    int h = image.pixelHeight();
    const std::uint8_t* bytes = image.pixelBytes();
    int stride = image.bytesPerRow();
    std::vector<std::uint32_t> source(static_cast<std::size_t>(w) * h);
    // Rows are copied one by one because a row in the image may take more than w x 4 bytes, while
    // this buffer has no gaps.
    for (int y = 0; y < h; ++y)
        std::memcpy(&source[static_cast<std::size_t>(y) * w], bytes + static_cast<std::size_t>(y) * stride,
            static_cast<std::size_t>(w) * 4);
    if (k < 1 || w == 0 || h == 0) {
        // No kernel to run: hand back the picture unchanged rather than nothing.
        return Image::fromPixels(w, h, source.data(), 1.0);
    }
    int r = k / 2;
    auto channel = [](std::uint32_t p, int c) { return static_cast<int>((p >> (c * 8)) & 0xFF); };
    std::vector<std::uint32_t> pass(source.size());
    std::vector<std::uint32_t> out(source.size());
    // The box is separable: rows then columns, edges extended, each pass rounding to bytes.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum[4] = { 0, 0, 0, 0 };
            for (int dx = -r; dx <= r; ++dx) {
                // A position past an edge reads the edge pixel: with x = 0 and r = 2 the columns
                // are 0, 0, 0, 1, 2. The sum thus always has k samples and the divisor can stay k.
                int sx = std::clamp(x + dx, 0, w - 1);
                std::uint32_t p = source[static_cast<std::size_t>(y) * w + sx];
                for (int c = 0; c < 4; ++c)
                    sum[c] += channel(p, c);
            }
            std::uint32_t v = 0;
            // Adding k / 2 first rounds to nearest: for k = 3 a sum of 5 gives (5 + 1) / 3 = 2,
            // not 1. The result cannot exceed 255, so no channel spills into its neighbour.
            for (int c = 0; c < 4; ++c)
                v |= static_cast<std::uint32_t>((sum[c] + k / 2) / k) << (c * 8);
            pass[static_cast<std::size_t>(y) * w + x] = v;
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum[4] = { 0, 0, 0, 0 };
            // This pass sums the row-blurred buffer and writes to another one, so finished pixels
            // do not feed into later sums.
            for (int dy = -r; dy <= r; ++dy) {
                int sy = std::clamp(y + dy, 0, h - 1);
                std::uint32_t p = pass[static_cast<std::size_t>(sy) * w + x];
                for (int c = 0; c < 4; ++c)
                    sum[c] += channel(p, c);
            }
            std::uint32_t v = 0;
            for (int c = 0; c < 4; ++c)
                v |= static_cast<std::uint32_t>((sum[c] + k / 2) / k) << (c * 8);
            out[static_cast<std::size_t>(y) * w + x] = v;
        }
    }
    return Image::fromPixels(w, h, out.data(), 1.0);
}

namespace {

std::shared_ptr<Image> drawInto(const Image& image, Size context, const Rect& rect)
{
    // Guards all the scaling functions: a canvas without area gives no image.
    if (context.width <= 0 || context.height <= 0)
        return nullptr;
    DrawingContext drawing(context, false, 1.0);
    drawing.drawImage(image, rect);
    auto result = drawing.makeImage();
    if (!result)
        PLATFORM_LOG_VERBOSE("could not scale image");
    return result;
}

} // namespace

std::shared_ptr<Image> imageByScalingProportionallyToMinimumSize(
    const std::shared_ptr<Image>& image, Size target)
{
    if (!image)
        return nullptr;
    Size s = image->size();
    if (s == target)
        return drawInto(*image, target, { 0, 0, target.width, target.height });
    double wf = target.width / s.width;
    double hf = target.height / s.height;
    // The larger factor covers the whole target, and the excess is centred outside it. For 200 x
    // 100 into 100 x 100 the factors are 0.5 and 1, so the image is drawn at 200 x 100 from x =
    // -50 and loses 50 on each side.
    double f = std::max(wf, hf);
    Size scaled { s.width * f, s.height * f };
    platform::gfx::Point at;
    if (wf < hf)
        at.x = (target.width - scaled.width) / 2;
    else if (wf > hf)
        at.y = (target.height - scaled.height) / 2;
    return drawInto(*image, target, { at, scaled });
}

std::shared_ptr<Image> imageByScalingProportionallyToSize(const std::shared_ptr<Image>& image, Size target)
{
    if (!image)
        return nullptr;
    Size s = image->size();
    double wf = target.width / s.width;
    double hf = target.height / s.height;
    // The smaller factor keeps the whole image visible. For 200 x 100 into 100 x 100 it is 0.5, so
    // the image is drawn at 100 x 50 from y = 25, with empty bands above and below.
    double f = std::min(wf, hf);
    Size scaled { s.width * f, s.height * f };
    platform::gfx::Point at;
    if (wf > hf)
        at.x = (target.width - scaled.width) / 2;
    else if (wf < hf)
        at.y = (target.height - scaled.height) / 2;
    return drawInto(*image, target, { at, scaled });
}

std::shared_ptr<Image> imageByScalingToSize(const std::shared_ptr<Image>& image, Size target)
{
    if (!image)
        return nullptr;
    float w = static_cast<float>(image->size().width);
    float h = static_cast<float>(image->size().height);
    float tw = static_cast<float>(target.width);
    float th = static_cast<float>(target.height);
    if (h <= th && w <= tw) {
        PLATFORM_LOG_VERBOSE("old image !\n ");
        return image;
    }
    // The canvas takes the image's own proportions, so there are no margins: 400 x 200 into 100 x
    // 100 gives 100 x 50.
    Size context = (w / h >= tw / th) ? Size(tw, h * tw / w) : Size(w * th / h, th);
    PLATFORM_LOG_VERBOSE("resize image !\n ");
    return drawInto(*image, context, { 0, 0, context.width, context.height });
}

std::shared_ptr<Image> resizeImage(const std::shared_ptr<Image>& image, Size target)
{
    if (!image)
        return nullptr;
    float w = static_cast<float>(image->size().width);
    float h = static_cast<float>(image->size().height);
    float tw = static_cast<float>(target.width);
    // Only the target's width counts, as the side of a square; its height is not read. An image
    // that already fits, or has an empty side, comes back as the same object.
    if (w == 0 || h == 0 || (w <= tw && h <= tw))
        return image;
    // The longer side becomes tw: 200 x 100 with tw = 100 is drawn at 100 x 50 from y = 25.
    Size drawn = w <= h ? Size(w * tw / h, tw) : Size(tw, h * tw / w);
    return drawInto(
        *image, { tw, tw }, { (tw - drawn.width) / 2, (tw - drawn.height) / 2, drawn.width, drawn.height });
}

std::shared_ptr<Image> imageByScalingToSize23(const std::shared_ptr<Image>& image, Size target)
{
    if (!image)
        return nullptr;
    return drawInto(*image, target, { 0, 0, target.width, target.height });
}

std::shared_ptr<Image> imageByScalingAndCroppingForSize(Size target, const std::shared_ptr<Image>& image)
{
    if (!image)
        return nullptr;
    Size s = image->size();
    // Testing for empty sides here keeps the scaling below from dividing by zero. Scaling goes
    // ahead only if the target is smaller on at least one side.
    if ((target.width >= s.width && target.height >= s.height) || s.width == 0 || s.height == 0)
        return image;
    auto result = imageByScalingProportionallyToMinimumSize(image, target);
    if (result) {
        PLATFORM_LOG_VERBOSE("new  width is :%f", result->size().width);
        PLATFORM_LOG_VERBOSE("new height is :%f", result->size().height);
    }
    return result;
}

std::shared_ptr<Image> imageAtRect(const Image& image, const Rect& rect)
{
    auto part = image.croppedToPixelRect(rect);
    return part ? part->imageWithScale(1.0) : nullptr;
}

std::shared_ptr<Image> imageRotatedByDegrees(const Image& image, double degrees)
{
    // Sized from the point size, drawn from the stored pixels: rotate an upright, one-to-one copy.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.pixelWidth()) * image.pixelHeight());
    for (int y = 0; y < image.pixelHeight(); ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * image.pixelWidth()],
            image.pixelBytes() + static_cast<std::size_t>(y) * image.bytesPerRow(),
            static_cast<std::size_t>(image.pixelWidth()) * 4);
    auto stored = Image::fromPixels(image.pixelWidth(), image.pixelHeight(), pixels.data(), 1.0);
    Size points = image.size();
    auto sized = stored->scaledToSize(points, 1.0);
    return sized ? sized->rotatedByDegrees(degrees) : nullptr;
}

std::shared_ptr<Image> imageRotatedByRadians(const Image& image, double radians)
{
    return imageRotatedByDegrees(image, radians * 180 / std::numbers::pi);
}

std::shared_ptr<Image> normalizedImage(const std::shared_ptr<Image>& image)
{
    // Null and upright images are passed straight back, so the result may be the caller's own
    // object.
    if (!image || image->imageOrientation() == platform::gfx::ImageOrientation::Up)
        return image;
    return image->normalized();
}
