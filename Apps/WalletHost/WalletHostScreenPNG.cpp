/*
 * Writes a picture to a PNG file row by row through libpng. The pixels are scanned once to decide
 * between RGB and RGBA, and each row is then converted into one reused buffer and handed to
 * libpng. Failures inside libpng come back through setjmp, where the file is closed and removed.
 */
#include "Apps/WalletHost/WalletHostScreenPNG.h"

#include "Platform/Graphics/Image.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Stops at the first pixel whose top byte is not 0xFF, so a translucent screen is usually settled
// early, while an opaque one is read to its end.
bool opaque(const std::uint8_t* pixels, int width, int height, int bytesPerRow)
{
    for (int y = 0; y < height; ++y) {
        // Rows are bytesPerRow apart, which may be more than width * 4. The cast comes before the
        // multiplication so that the offset is not worked out in int.
        const auto* row
            = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * bytesPerRow);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) != 0xFF)
                return false;
        }
    }
    return true;
}

// One stored row (premultiplied 0xAARRGGBB) as PNG bytes: RGB, or straight-alpha RGBA.
void convertRow(const std::uint32_t* in, int width, bool withAlpha, std::uint8_t* out)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = in[x];
        std::uint32_t alpha = pixel >> 24;
        std::uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        // Undoes the premultiplication, with alpha / 2 added to round to nearest: a stored red of
        // 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 is left out because it would
        // divide by zero, and alpha 255 because nothing would change.
        if (withAlpha && alpha != 0xFF && alpha != 0) {
            red = (red * 255 + alpha / 2) / alpha;
            green = (green * 255 + alpha / 2) / alpha;
            blue = (blue * 255 + alpha / 2) / alpha;
        }
        *out++ = static_cast<std::uint8_t>(red);
        *out++ = static_cast<std::uint8_t>(green);
        *out++ = static_cast<std::uint8_t>(blue);
        if (withAlpha)
            *out++ = static_cast<std::uint8_t>(alpha);
    }
}

} // namespace

bool writeWalletHostScreenPNG(const platform::gfx::Image& picture, const std::string& path)
{
    const int width = picture.pixelWidth();
    const int height = picture.pixelHeight();
    const std::uint8_t* pixels = picture.pixelBytes();
    const int bytesPerRow = picture.bytesPerRow();
    if (width <= 0 || height <= 0 || !pixels)
        return false;
    const bool withAlpha = !opaque(pixels, width, height, bytesPerRow);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    // Declared before setjmp so that the buffer already exists when libpng jumps back, and is
    // freed by the ordinary return there.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * (withAlpha ? 4 : 3));
    // libpng reports an error by jumping back to this point with a value that is not zero. The
    // half-written file is removed, so a false answer from here leaves no broken picture behind.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(path.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
        withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        convertRow(
            reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * bytesPerRow),
            width, withAlpha, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // fclose writes out what is still buffered, so a full disk may show up no earlier than here;
    // its result decides the answer.
    return std::fclose(file) == 0;
}
