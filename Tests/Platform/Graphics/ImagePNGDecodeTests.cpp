#include "Platform/Graphics/Image.h"

#include "GraphicsTestSupport.h"

#include "Platform/Graphics/ImageCodec.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using platform::Data;
using platform::gfx::Image;
using platform::gfx::ImageCodec;

namespace {

// How a test picture is stored: libpng writes it with these settings from random samples.
struct Stored {
    const char* what;
    int colorType;
    int depth;
    bool interlaced = false;
    bool transparentColour = false; // a tRNS chunk: a palette's alphas, or one grey or RGB value
};

void appendToData(png_structp png, png_bytep bytes, png_size_t length)
{
    auto* out = static_cast<Data*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + length);
}

void flushNothing(png_structp) { }

// Random samples of every channel at the depth asked for; a palette of 2^depth random entries.
Data writePNG(const Stored& stored, int width, int height, std::uint32_t seed)
{
    Data out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToData, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), stored.depth,
        stored.colorType, stored.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::uint32_t state = seed;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    const int entries = 1 << std::min(stored.depth, 8);
    std::vector<png_color> palette(static_cast<std::size_t>(entries));
    std::vector<png_byte> alphas(static_cast<std::size_t>(entries));
    if (stored.colorType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < entries; ++i) {
            palette[i] = { static_cast<png_byte>(next()), static_cast<png_byte>(next()),
                static_cast<png_byte>(next()) };
            // Clear, opaque and see-through entries alike.
            alphas[i] = static_cast<png_byte>(i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : next());
        }
        png_set_PLTE(png, info, palette.data(), entries);
    }
    if (stored.transparentColour) {
        if (stored.colorType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, alphas.data(), entries, nullptr);
        } else {
            // Sample value 1 of every channel is the transparent colour, which random samples hit.
            png_color_16 colour {};
            colour.gray = colour.red = colour.green = colour.blue = 1;
            png_set_tRNS(png, info, nullptr, 0, &colour);
        }
    }
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<std::uint8_t> whole(rowBytes * static_cast<std::size_t>(height));
    const int maximum = (1 << stored.depth) - 1;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = whole.data() + rowBytes * static_cast<std::size_t>(y);
        for (int sample = 0; sample < width * channels; ++sample) {
            // Small values often, so the transparent colour (1) comes up; the rest anywhere.
            const int value = static_cast<int>(next() % 4 == 0 ? next() % 2 : next() % (maximum + 1));
            if (stored.depth == 16) {
                row[sample * 2] = static_cast<std::uint8_t>(value >> 8);
                row[sample * 2 + 1] = static_cast<std::uint8_t>(value);
            } else if (stored.depth == 8) {
                row[sample] = static_cast<std::uint8_t>(value);
            } else {
                const int perByte = 8 / stored.depth;
                const int shift = 8 - stored.depth * (sample % perByte + 1);
                row[sample / perByte] |= static_cast<std::uint8_t>(value << shift);
            }
        }
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = whole.data() + rowBytes * static_cast<std::size_t>(y);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

struct Cursor {
    const Data* data;
    std::size_t offset = 0;
};

cairo_status_t readFromCursor(void* closure, unsigned char* out, unsigned int length)
{
    auto* cursor = static_cast<Cursor*>(closure);
    if (length > cursor->data->size() - cursor->offset)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, cursor->data->data() + cursor->offset, length);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// What cairo's own PNG reader makes of the data, as premultiplied 0xAARRGGBB (opaque where cairo
// keeps no alpha); empty when it cannot read it.
std::vector<std::uint32_t> cairoPixels(const Data& data, int& width, int& height)
{
    Cursor cursor { &data };
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readFromCursor, &cursor);
    std::vector<std::uint32_t> pixels;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        width = cairo_image_surface_get_width(surface);
        height = cairo_image_surface_get_height(surface);
        const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
        const unsigned char* bytes = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(bytes + y * stride)[x];
                pixels.push_back(opaque ? pixel | 0xFF000000u : pixel);
            }
    }
    cairo_surface_destroy(surface);
    return pixels;
}

} // namespace

// The platform reads PNG with libpng itself, into the image's own pixels: every kind of file a PNG can
// be (palettes, grey, 1- to 16-bit samples, a transparent colour, interlacing) gives exactly the pixels
// cairo's reader gives, premultiplied and rounded alike, through an image and through the codec's frames.
TEST(ImagePNGDecodeTest, EveryKindOfPNGGivesThePixelsCairosReaderGives)
{
    const Stored cases[] = {
        { "grey, 1 bit", PNG_COLOR_TYPE_GRAY, 1 },
        { "grey, 2 bits", PNG_COLOR_TYPE_GRAY, 2 },
        { "grey, 4 bits, a transparent grey", PNG_COLOR_TYPE_GRAY, 4, false, true },
        { "grey, 8 bits", PNG_COLOR_TYPE_GRAY, 8 },
        { "grey, 16 bits, a transparent grey", PNG_COLOR_TYPE_GRAY, 16, false, true },
        { "grey and alpha, 8 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 8 },
        { "grey and alpha, 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16 },
        { "RGB, 8 bits", PNG_COLOR_TYPE_RGB, 8 },
        { "RGB, 8 bits, a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true },
        { "RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16 },
        { "RGBA, 8 bits", PNG_COLOR_TYPE_RGB_ALPHA, 8 },
        { "RGBA, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16 },
        { "palette, 1 bit", PNG_COLOR_TYPE_PALETTE, 1 },
        { "palette, 4 bits, with alphas", PNG_COLOR_TYPE_PALETTE, 4, false, true },
        { "palette, 8 bits, with alphas", PNG_COLOR_TYPE_PALETTE, 8, false, true },
        { "RGBA, 8 bits, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true },
        { "RGB, 8 bits, interlaced", PNG_COLOR_TYPE_RGB, 8, true },
        { "palette, 2 bits, interlaced, with alphas", PNG_COLOR_TYPE_PALETTE, 2, true, true },
        { "grey, 1 bit, interlaced", PNG_COLOR_TYPE_GRAY, 1, true },
    };
    const int width = 37, height = 29;
    std::uint32_t seed = 7;
    for (const Stored& stored : cases) {
        const Data data = writePNG(stored, width, height, seed++);
        ASSERT_FALSE(data.empty()) << stored.what;
        int expectedWidth = 0, expectedHeight = 0;
        const auto expected = cairoPixels(data, expectedWidth, expectedHeight);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(width) * height) << stored.what;

        const auto image = Image::imageWithData(data, 2);
        ASSERT_TRUE(image) << stored.what;
        EXPECT_EQ(image->pixelWidth(), expectedWidth) << stored.what;
        EXPECT_EQ(image->pixelHeight(), expectedHeight) << stored.what;
        EXPECT_EQ(image->scale(), 2) << stored.what;
        EXPECT_EQ(graphics_test::pixelsOf(*image), expected) << stored.what;

        const auto frames = ImageCodec::decode(data);
        ASSERT_EQ(frames.size(), 1u) << stored.what;
        EXPECT_EQ(frames[0].width, expectedWidth) << stored.what;
        EXPECT_EQ(frames[0].pixels, expected) << stored.what;
    }
}

// A PNG cut short anywhere, or with a damaged byte in its picture data, is no picture, as with
// cairo's reader; the signature alone is none either.
TEST(ImagePNGDecodeTest, ACutOrDamagedPNGGivesNoImage)
{
    const Data whole = writePNG({ "RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8 }, 40, 30, 99);
    ASSERT_TRUE(Image::imageWithData(whole));
    for (const std::size_t length :
        { std::size_t(8), std::size_t(33), whole.size() / 2, whole.size() - 13 }) {
        const Data cut(whole.begin(), whole.begin() + static_cast<long>(length));
        int width = 0, height = 0;
        EXPECT_TRUE(cairoPixels(cut, width, height).empty()) << length;
        EXPECT_FALSE(Image::imageWithData(cut)) << length;
        EXPECT_TRUE(ImageCodec::decode(cut).empty()) << length;
    }
    Data damaged = whole;
    damaged[damaged.size() / 2] ^= 0x5A; // inside the picture data: its chunk's CRC no longer holds
    EXPECT_FALSE(Image::imageWithData(damaged));
    EXPECT_TRUE(ImageCodec::decode(damaged).empty());
}
