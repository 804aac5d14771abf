/*
 * Checks that a frame encoder turns 32-bit pixels into an image file that decodes to the same
 * pixels, and that it does no more compression than the changes call for. Generated noise goes
 * through the encoder, is read back by the platform's image decoder and compared pixel by pixel.
 * The encoder keeps its bands between calls, so the order of the encodes within a test matters:
 * the first frame sets the state that later counts and changed ranges are measured against.
 */
#include "Apps/WalletHost/WalletHostFrameEncoder.h"

#include "Platform/Foundation/Data.h"
#include "Platform/Graphics/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// An opaque picture with something different in every pixel, so a misplaced row or byte shows.
std::vector<std::uint32_t> noisyPixels(int width, int height, std::uint32_t seed)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    // Unsigned arithmetic wraps modulo 2^32, so the sequence is well defined and the same seed
    // gives the same picture on every run.
    std::uint32_t state = seed * 2654435761u + 1;
    for (auto& pixel : pixels) {
        state = state * 1664525u + 1013904223u;
        // The shift takes the upper 24 bits of the state for the colour and leaves the top byte
        // clear for the full alpha.
        pixel = 0xFF000000u | (state >> 8);
    }
    return pixels;
}

std::vector<std::uint32_t> decoded(const std::string& png, int width, int height)
{
    auto image = platform::gfx::Image::imageWithData(platform::Data(png.begin(), png.end()));
    // A file that does not decode, or decodes to another size, gives an empty vector, which cannot
    // equal the non-empty pixels the tests expect, so the comparison fails instead of reading out
    // of bounds.
    if (!image || image->pixelWidth() != width || image->pixelHeight() != height)
        return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Rows are found by the image's own stride, since a decoded row may take more bytes than
        // width * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            image->pixelBytes() + static_cast<std::ptrdiff_t>(y) * image->bytesPerRow());
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] = row[x];
    }
    return pixels;
}

std::string encode(
    WalletHostFrameEncoder& encoder, const std::vector<std::uint32_t>& pixels, int width, int height)
{
    return encoder.encode(reinterpret_cast<const std::uint8_t*>(pixels.data()), width, height,
        static_cast<std::size_t>(width) * 4);
}

TEST(WalletHostFrameEncoderTest, AFrameReadsBackAsTheSamePixelsAtAnySize)
{
    struct Case {
        int width, height, bandRows;
    };
    // The sizes cover a picture smaller than one band, a short last band (53 rows leave 5 after
    // three bands of 16), an exact fit, a last band of one row (9 rows in bands of 4) and bands of
    // a single row.
    for (const Case c : { Case { 1, 1, 16 }, Case { 37, 53, 16 }, Case { 64, 16, 16 }, Case { 20, 9, 4 },
             Case { 13, 40, 1 } }) {
        WalletHostFrameEncoder encoder(c.bandRows);
        const auto pixels = noisyPixels(c.width, c.height, static_cast<std::uint32_t>(c.width));
        const std::string png = encode(encoder, pixels, c.width, c.height);
        EXPECT_EQ(decoded(png, c.width, c.height), pixels)
            << c.width << "x" << c.height << " in bands of " << c.bandRows;
        // Division rounded up, so a short last band counts: (53 + 15) / 16 = 4.
        EXPECT_EQ(encoder.bandCount(), static_cast<std::size_t>((c.height + c.bandRows - 1) / c.bandRows));
        EXPECT_EQ(encoder.compressedBands(), encoder.bandCount()) << "a first frame compresses every band";
    }
}

TEST(WalletHostFrameEncoderTest, OnlyTheBandsThatChangedAreCompressedAgain)
{
    const int width = 30, height = 64; // four bands of 16 rows
    WalletHostFrameEncoder encoder(16);
    auto pixels = noisyPixels(width, height, 7);
    const std::string first = encode(encoder, pixels, width, height);

    EXPECT_EQ(encode(encoder, pixels, width, height), first) << "an unchanged frame is the same file";
    // The count covers the latest encode alone: it falls from four to zero here.
    EXPECT_EQ(encoder.compressedBands(), 0u);

    // The last row of the second band and the first of the fourth: the rows on either side of a band's
    // edge are filtered apart, so the bands below them stay as they were.
    pixels[static_cast<std::size_t>(31) * width + 5] = 0xFF123456u;
    // Row 31 is in band 31 / 16 = 1 and row 48 in band 48 / 16 = 3, hence two compressed bands
    // below.
    pixels[static_cast<std::size_t>(48) * width + 0] = 0xFF654321u;
    const std::string second = encode(encoder, pixels, width, height);
    EXPECT_EQ(encoder.compressedBands(), 2u);
    EXPECT_EQ(decoded(second, width, height), pixels);

    // A fresh encoder on the same pixels writes the same picture.
    WalletHostFrameEncoder fresh(16);
    EXPECT_EQ(decoded(encode(fresh, pixels, width, height), width, height), pixels);
}

TEST(WalletHostFrameEncoderTest, ANewSizeStartsOverAndRowPaddingIsIgnored)
{
    WalletHostFrameEncoder encoder(8);
    const auto small = noisyPixels(10, 10, 1);
    (void)encode(encoder, small, 10, 10);
    // Rows 12 pixels apart, of which 11 are the picture: the padding changes, the picture does not.
    std::vector<std::uint32_t> padded(static_cast<std::size_t>(12) * 20, 0);
    const auto big = noisyPixels(11, 20, 2);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 11; ++x)
            padded[static_cast<std::size_t>(y) * 12 + x] = big[static_cast<std::size_t>(y) * 11 + x];
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(padded.data());
    // The stride is in bytes: 12 pixels of 4 bytes make 48, while the picture uses 44 of them.
    const std::string png = encoder.encode(bytes, 11, 20, 48);
    // 20 rows in bands of 8 make bands of 8, 8 and 4 rows; all are compressed because the earlier
    // 10 by 10 frame cannot be reused.
    EXPECT_EQ(encoder.compressedBands(), 3u);
    EXPECT_EQ(decoded(png, 11, 20), big);
    for (int y = 0; y < 20; ++y)
        padded[static_cast<std::size_t>(y) * 12 + 11] = 0xFFFFFFFFu;
    // `bytes` still points into `padded`, which was written in place and never resized, so this
    // call sees the new padding.
    EXPECT_EQ(encoder.encode(bytes, 11, 20, 48), png);
    EXPECT_EQ(encoder.compressedBands(), 0u);
}

TEST(WalletHostFrameEncoderTest, NoPixelsGiveNoFile)
{
    WalletHostFrameEncoder encoder;
    const std::uint32_t pixel = 0xFF000000u;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&pixel);
    EXPECT_TRUE(encoder.encode(nullptr, 1, 1, 4).empty());
    EXPECT_TRUE(encoder.encode(bytes, 0, 1, 4).empty());
    EXPECT_TRUE(encoder.encode(bytes, 1, 0, 4).empty());
    // Two pixels need 8 bytes a row and the stride gives 4.
    EXPECT_TRUE(encoder.encode(bytes, 2, 1, 4).empty()) << "rows shorter than the width";
    // The same buffer with fitting dimensions gives a file, so the empty results above come from
    // the arguments.
    EXPECT_FALSE(encoder.encode(bytes, 1, 1, 4).empty());
}

TEST(WalletHostFrameEncoderTest, TheChangedBandsMakeAPictureOfTheRowsThatChanged)
{
    // 100 rows in bands of 8 make 13 bands, the last holding only rows 96 to 99.
    const int width = 24, height = 100;
    WalletHostFrameEncoder encoder(8);
    auto before = noisyPixels(width, height, 3);
    encode(encoder, before, width, height);
    ASSERT_NE(encoder.bands(), nullptr);

    // Rows 30 to 44 change: bands 3 to 5 (rows 24 to 47) are the changed run.
    auto after = before;
    const auto fresh = noisyPixels(width, 15, 9);
    std::copy(fresh.begin(), fresh.end(), after.begin() + 30 * width);
    const std::string whole = encode(encoder, after, width, height);
    EXPECT_EQ(encoder.firstChangedBand(), 3u);
    // The end is exclusive: bands 3, 4 and 5 changed, so the run is [3, 6), the same form png()
    // takes.
    EXPECT_EQ(encoder.lastChangedBand(), 6u);
    EXPECT_FALSE(encoder.resized());
    const auto& bands = *encoder.bands();
    const std::string rows = bands.png(encoder.firstChangedBand(), encoder.lastChangedBand());
    // Whole bands are cut out, so the picture also holds the unchanged rows 24 to 29 and 45 to 47:
    // (6 - 3) * 8 = 24 rows.
    const std::vector<std::uint32_t> expected(after.begin() + 24 * width, after.begin() + 48 * width);
    EXPECT_EQ(decoded(rows, width, 24), expected);
    EXPECT_EQ(bands.png(0, bands.count()), whole);
    // The last band stands alone too, short as it is.
    const std::vector<std::uint32_t> last(after.begin() + 96 * width, after.end());
    EXPECT_EQ(decoded(bands.png(12, 13), width, 4), last);
}

TEST(WalletHostFrameEncoderTest, RowsSaidToBeUnchangedAreNotLookedAtButTheOthersAre)
{
    const int width = 16, height = 64;
    const auto before = noisyPixels(width, height, 5);
    const auto after = noisyPixels(width, height, 6); // every row differs
    WalletHostFrameEncoder helper(16);
    const std::string afterPNG = encode(helper, after, width, height);
    const auto afterImage
        = platform::gfx::Image::imageWithData(platform::Data(afterPNG.begin(), afterPNG.end()));
    ASSERT_NE(afterImage, nullptr);

    // Told that only rows 20 to 40 may differ, it makes bands 1 and 2 again and keeps 0 and 3.
    WalletHostFrameEncoder encoder(16);
    encode(encoder, before, width, height);
    // Bands 0 and 3 differ in this image too; that they keep the old picture shows the encoder
    // relied on the stated range.
    const std::string png = encoder.encodeChangedRows(*afterImage, 20, 40);
    EXPECT_EQ(encoder.compressedBands(), 2u);
    std::vector<std::uint32_t> mixed = before;
    // Rows 16 to 47 are taken, not just 20 to 40, because a band is made again as a whole.
    std::copy(after.begin() + 16 * width, after.begin() + 48 * width, mixed.begin() + 16 * width);
    EXPECT_EQ(decoded(png, width, height), mixed);

    // Told that every row may differ, it looks at every band.
    WalletHostFrameEncoder whole(16);
    encode(whole, before, width, height);
    EXPECT_EQ(decoded(whole.encodeChangedRows(*afterImage, 0, height), width, height), after);
    EXPECT_EQ(whole.compressedBands(), 4u);
}

} // namespace
