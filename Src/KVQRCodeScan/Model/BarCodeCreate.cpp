/*
 * Turns a text into a code image by letting the platform encoder draw the modules and then fitting
 * them to the asked size. The QR path encodes small and enlarges through resizeImage; the bar code
 * path encodes twice, first to count modules and then at the module width that fits, and centres
 * the bars on white. No state is kept between calls, and a failed step gives a null image.
 */
#include "Src/KVQRCodeScan/Model/BarCodeCreate.h"

#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using platform::gfx::Codes;
using platform::gfx::Image;

namespace {

// Nearest-pixel redraw into exactly width × height pixels.
std::shared_ptr<Image> nearestResize(const Image& image, int width, int height)
{
    const int sourceWidth = image.pixelWidth();
    const int sourceHeight = image.pixelHeight();
    // Also keeps the divisions by width and height below from dividing by zero.
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return nullptr;
    const std::uint8_t* bytes = image.pixelBytes();
    const int stride = image.bytesPerRow();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    std::vector<int> columns(width);
    // Source columns are worked out once for all rows, rounding down so they stay inside the
    // source. From 21 to 105 pixels, x 0 to 4 take column 0 and x 5 takes column 1. The 64-bit
    // product cannot overflow.
    for (int x = 0; x < width; ++x)
        columns[x] = static_cast<int>(static_cast<long long>(x) * sourceWidth / width);
    int lastSource = -1;
    for (int y = 0; y < height; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * sourceHeight / height);
        std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * width;
        // Rows drawn from the same source row are copies of the first.
        if (sy == lastSource) {
            // sy never falls as y grows, so the row to copy is directly above. Row 0 never gets
            // here, since lastSource starts at -1.
            std::memcpy(out, out - width, static_cast<std::size_t>(width) * 4);
            continue;
        }
        lastSource = sy;
        const std::uint8_t* row = bytes + static_cast<std::size_t>(sy) * stride;
        for (int x = 0; x < width; ++x)
            std::memcpy(&out[x], row + static_cast<std::size_t>(columns[x]) * 4, 4);
    }
    return Image::fromPixels(width, height, pixels.data(), 1.0);
}

} // namespace

std::shared_ptr<Image> BarCodeCreate::createQRCodeImageWithString(
    const std::optional<std::string>& text, platform::gfx::Size size)
{
    if (!text)
        return nullptr;
    auto modules = Codes::qrCodeImage(*text, platform::gfx::QRErrorCorrection::Low, 1, 1);
    if (!modules)
        return nullptr;
    // Quality 1 selects the nearest-pixel path; a size of 100 × 100 gives 500 × 500 pixels.
    return resizeImage(modules, 1, kQRRate, size);
}

std::shared_ptr<Image> BarCodeCreate::createBarCodeImageWithString(
    const std::optional<std::string>& text, platform::gfx::Size size)
{
    if (!text)
        return nullptr;
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    if (width <= 0 || height <= 0)
        return nullptr;
    // Whole pixels per module keep every bar even, so any scanner reads it; the quiet zones take what
    // is left of the width.
    auto plain = Codes::code128Image(*text, 1, 1, 0);
    if (!plain)
        return nullptr;
    const int modules = plain->pixelWidth();
    // Ten modules of width are set aside for the quiet zones: 90 modules in 300 pixels give 300 /
    // 100 = 3 pixels each, so the bars take 270 and 15 stay white on either side.
    const int moduleWidth = std::max(1, width / (modules + 10));
    auto bars = Codes::code128Image(*text, moduleWidth, height, 0);
    if (!bars)
        return nullptr;
    // Reached when even one pixel per module is too wide; the bars are then squeezed into the full
    // width.
    if (bars->pixelWidth() > width)
        return nearestResize(*bars, width, height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFFFFFFFFu);
    const int left = (width - bars->pixelWidth()) / 2;
    // Copied row by row because the source rows are bytesPerRow() apart, which need not equal the
    // target's row length.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width + left,
            bars->pixelBytes() + static_cast<std::size_t>(y) * bars->bytesPerRow(),
            static_cast<std::size_t>(bars->pixelWidth()) * 4);
    return Image::fromPixels(width, height, pixels.data(), 1.0);
}

std::shared_ptr<Image> BarCodeCreate::resizeImage(
    const std::shared_ptr<Image>& image, int quality, double rate, platform::gfx::Size size)
{
    if (!image)
        return nullptr;
    const int width = static_cast<int>(std::lround(size.width * rate));
    const int height = static_cast<int>(std::lround(size.height * rate));
    if (quality <= 1)
        return nearestResize(*image, width, height);
    return image->scaledToSize(
        platform::gfx::Size { static_cast<double>(width), static_cast<double>(height) }, 1.0);
}
