/*
 * Checks gzip packing and unpacking on repeatable sample data. Good streams must come back byte
 * for byte, while damaged, shortened, extended or too large ones must give an empty result and not
 * partial data.
 */
#include "Platform/Foundation/Compression.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Compression;
using platform::Data;

Data compressionSample(std::size_t size)
{
    Data bytes(size);
    // A fixed seed and wrapping 32-bit arithmetic give the same bytes on each run. The first step
    // yields state 3554416254; its upper half, 54236, divides by 4, so the first byte is taken
    // from bits 8 to 15 and is 0x16.
    std::uint32_t state = 12345;
    for (auto& byte : bytes) {
        state = state * 1103515245u + 12345u;
        // Half text-like, half noise, so both the fast and the tight levels have work to do.
        byte = static_cast<std::uint8_t>((state >> 16) % 4 == 0 ? state >> 8 : 'a' + (state >> 20) % 6);
    }
    return bytes;
}

TEST(CompressionTest, GzipRoundTripsAtEveryLevelAndSize)
{
    for (std::size_t size : { std::size_t(1), std::size_t(100), std::size_t(70000), std::size_t(1 << 20) }) {
        const Data original = compressionSample(size);
        for (int level : { 0, 1, 9 }) {
            auto packed = Compression::gzip(original, level);
            ASSERT_TRUE(packed) << size << " at " << level;
            // A gzip stream has at least a 10-byte header and an 8-byte trailer, and starts with
            // the two bytes checked below.
            ASSERT_GE(packed->size(), 18u);
            EXPECT_EQ((*packed)[0], 0x1f);
            EXPECT_EQ((*packed)[1], 0x8b);
            auto unpacked = Compression::gunzip(*packed);
            ASSERT_TRUE(unpacked) << size << " at " << level;
            EXPECT_EQ(*unpacked, original);
        }
    }
    // Levels end at 9, so 10 is refused.
    EXPECT_FALSE(Compression::gzip(compressionSample(10), 10));
}

TEST(CompressionTest, DamagedCutOrOversizedStreamsGiveNothing)
{
    const Data original = compressionSample(50000);
    const Data packed = *Compression::gzip(original, 1);

    Data cut(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
    EXPECT_FALSE(Compression::gunzip(cut));
    Data noTrailer(packed.begin(), packed.end() - 4);
    EXPECT_FALSE(Compression::gunzip(noTrailer)) << "the length trailer is part of the stream";
    Data flipped = packed;
    // Hits the compressed body: either decoding fails or the checksum no longer matches.
    flipped[packed.size() / 2] ^= 0x55;
    EXPECT_FALSE(Compression::gunzip(flipped));
    Data badCrc = packed;
    // The last four bytes hold the length and the four before them the checksum, so this offset
    // changes the checksum alone.
    badCrc[packed.size() - 6] ^= 0x01;
    EXPECT_FALSE(Compression::gunzip(badCrc));
    Data trailing = packed;
    trailing.push_back('x');
    EXPECT_FALSE(Compression::gunzip(trailing));
    EXPECT_FALSE(Compression::gunzip(platform::dataFromString("plain text, no gzip")));
    EXPECT_FALSE(Compression::gunzip({}));
    // The second argument caps the unpacked size, inclusively: 49999 is too small for 50000 bytes,
    // and 50000 is enough.
    EXPECT_FALSE(Compression::gunzip(packed, original.size() - 1));
    EXPECT_TRUE(Compression::gunzip(packed, original.size()));
}

} // namespace
