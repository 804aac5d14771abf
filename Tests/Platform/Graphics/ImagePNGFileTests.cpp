#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageCodec.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct ReadBack {
    int width = 0;
    int height = 0;
    int colorType = -1;
    std::vector<std::uint8_t> bytes; // rows of RGB or RGBA as stored
};

// The bytes as libpng stores them, not through the project's own decoder: their colour type and bytes.
ReadBack readPNG(const platform::Data& data)
{
    ReadBack back;
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        back.width = static_cast<int>(image.width);
        back.height = static_cast<int>(image.height);
        back.colorType
            = (image.format & PNG_FORMAT_FLAG_ALPHA) ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
        image.format = (image.format & PNG_FORMAT_FLAG_ALPHA) ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
        back.bytes.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, back.bytes.data(), 0, nullptr))
            back.bytes.clear();
    }
    png_image_free(&image);
    return back;
}

// The same of a file.
ReadBack readPNG(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {};
    platform::Data data;
    unsigned char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        data.insert(data.end(), chunk, chunk + n);
    std::fclose(file);
    return readPNG(data);
}

} // namespace

// The screenshot is lossless: an opaque screen comes back as the same RGB bytes (no alpha channel
// stored), one with see-through pixels as straight-alpha RGBA; every pixel differs from its neighbours,
// so a row filtered against the wrong row, or a channel out of place, shows.
TEST(ImagePNGFileTest, TheFileHoldsExactlyThePixelsWithAlphaOnlyWhereThereIsSome)
{
    const int width = 37, height = 23;
    struct Case {
        const char* what;
        std::uint32_t alphaOfPixel7; // the rest opaque
        int colorType;
    };
    for (const Case& c : { Case { "opaque", 0xFF, PNG_COLOR_TYPE_RGB },
             Case { "half see-through pixel", 0x80, PNG_COLOR_TYPE_RGB_ALPHA },
             Case { "clear pixel", 0x00, PNG_COLOR_TYPE_RGB_ALPHA } }) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        std::uint32_t state = 12345;
        for (auto& pixel : pixels) {
            state = state * 1664525u + 1013904223u;
            pixel = 0xFF000000u | (state >> 8);
        }
        // Premultiplied: a see-through pixel's channels are at most its alpha.
        const std::uint32_t alpha = c.alphaOfPixel7;
        pixels[7] = (alpha << 24) | ((0xC0 * alpha / 255) << 16) | ((0x40 * alpha / 255) << 8)
            | (0x20 * alpha / 255);
        auto picture = platform::gfx::Image::fromPixels(width, height, pixels.data());
        ASSERT_TRUE(picture);
        const std::string path = ::testing::TempDir() + "/screen-png-" + std::to_string(::getpid()) + ".png";
        ASSERT_TRUE(picture->writePNG(path)) << c.what;
        const ReadBack back = readPNG(path);
        std::remove(path.c_str());
        ASSERT_EQ(back.width, width) << c.what;
        ASSERT_EQ(back.height, height) << c.what;
        EXPECT_EQ(back.colorType, c.colorType) << c.what;
        const std::size_t channels = c.colorType == PNG_COLOR_TYPE_RGB ? 3 : 4;
        ASSERT_EQ(back.bytes.size(), pixels.size() * channels) << c.what;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::uint8_t* got = back.bytes.data() + i * channels;
            const std::uint32_t pixel = pixels[i];
            const std::uint32_t a = pixel >> 24;
            if (channels == 4) {
                ASSERT_EQ(got[3], a) << c.what << ", pixel " << i;
            }
            if (a == 0)
                continue; // a clear pixel's colour is not kept
            if (a == 0xFF) {
                ASSERT_EQ(got[0], (pixel >> 16) & 0xFF) << c.what << ", pixel " << i;
                ASSERT_EQ(got[1], (pixel >> 8) & 0xFF) << c.what << ", pixel " << i;
                ASSERT_EQ(got[2], pixel & 0xFF) << c.what << ", pixel " << i;
            } else {
                // Straight alpha: the colour before premultiplying, to within its rounding.
                EXPECT_NEAR(got[0], 0xC0, 2) << c.what;
                EXPECT_NEAR(got[1], 0x40, 2) << c.what;
                EXPECT_NEAR(got[2], 0x20, 2) << c.what;
            }
        }
    }
}

TEST(ImagePNGFileTest, AFolderThatIsNotThereFailsAndLeavesNoFile)
{
    const std::uint32_t pixel = 0xFF336699u;
    auto picture = platform::gfx::Image::fromPixels(1, 1, &pixel);
    ASSERT_TRUE(picture);
    const std::string path
        = ::testing::TempDir() + "/no-such-folder-" + std::to_string(::getpid()) + "/s.png";
    EXPECT_FALSE(picture->writePNG(path));
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr);
}

// A large picture is deflated in bands of rows, each band filtered against the row above its first and
// the bands' checksums combined: every pixel of every row, the bands' first and last rows too, comes
// back as it was, whether the picture is written to a file or to memory, opaque or not. Widths that are
// no multiple of eight bytes leave a tail to each row's filter; few rows make fewer bands than rows.
TEST(ImagePNGFileTest, APictureWrittenInBandsComesBackPixelForPixel)
{
    struct Case {
        const char* what;
        int width;
        int height;
        bool clearPixels; // some pixels clear (alpha 0), so the file keeps alpha
    };
    for (const Case& c : { Case { "a phone's screen, opaque", 640, 1136, false },
             Case { "an odd size with clear pixels", 333, 777, true },
             Case { "wide and three rows", 9001, 3, false }, Case { "one tall column", 1, 5000, true } }) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * c.height);
        std::uint32_t state = 987654321u;
        for (auto& pixel : pixels) {
            state = state * 1664525u + 1013904223u;
            // Mostly runs of one colour, as a screen has, with noise between, so the rows above differ.
            const bool clear = c.clearPixels && (state >> 29) == 0;
            pixel = clear ? 0 : 0xFF000000u | ((state >> 28) < 10 ? 0x3366CCu : (state >> 8));
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels.data());
        const std::string path = ::testing::TempDir() + "/bands-" + std::to_string(::getpid()) + ".png";
        ASSERT_TRUE(platform::gfx::ImageCodec::writePNGFile(c.width, c.height, c.width * 4, bytes, path))
            << c.what;
        const ReadBack fromFile = readPNG(path);
        std::remove(path.c_str());
        const ReadBack fromMemory
            = readPNG(platform::gfx::ImageCodec::encodeQuickPNG(c.width, c.height, c.width * 4, bytes));
        for (const ReadBack* back : { &fromFile, &fromMemory }) {
            ASSERT_EQ(back->width, c.width) << c.what;
            ASSERT_EQ(back->height, c.height) << c.what;
            ASSERT_EQ(back->colorType, c.clearPixels ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB)
                << c.what;
            const std::size_t channels = c.clearPixels ? 4 : 3;
            ASSERT_EQ(back->bytes.size(), pixels.size() * channels) << c.what;
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const std::uint8_t* got = back->bytes.data() + i * channels;
                const std::uint32_t pixel = pixels[i];
                if (channels == 4) {
                    ASSERT_EQ(got[3], pixel >> 24) << c.what << ", pixel " << i;
                }
                if (pixel == 0)
                    continue;
                ASSERT_EQ(got[0], (pixel >> 16) & 0xFF) << c.what << ", pixel " << i;
                ASSERT_EQ(got[1], (pixel >> 8) & 0xFF) << c.what << ", pixel " << i;
                ASSERT_EQ(got[2], pixel & 0xFF) << c.what << ", pixel " << i;
            }
        }
    }
}
