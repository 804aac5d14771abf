#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform::gfx {
class Image;
}

// Writes the live page's frames as PNG files (opaque RGB, compressed for speed rather than size) and
// keeps, from one frame to the next, what it compressed: the rows go into the file's data in bands,
// each band's compressed bytes standing on their own, so a band whose pixels did not change since the
// last frame is copied as it was instead of compressed again. A tap that changes a button then costs
// the compression of the few bands around it, and every frame is still one whole PNG that any reader
// opens. Not thread-safe: one encoder per producing thread.
class WalletHostFrameEncoder {
public:
    // Rows per band: fewer make a small change cheaper and the file a little larger.
    static constexpr int kDefaultBandRows = 16;

    explicit WalletHostFrameEncoder(int bandRows = kDefaultBandRows);
    ~WalletHostFrameEncoder();
    WalletHostFrameEncoder(const WalletHostFrameEncoder&) = delete;
    WalletHostFrameEncoder& operator=(const WalletHostFrameEncoder&) = delete;

    // The image (premultiplied native ARGB32, taken as opaque) as a PNG file; empty when it has no
    // pixels or the compressor fails.
    std::string encode(const platform::gfx::Image& image);
    // The same for pixels in memory: `rowBytes` apart, each pixel 32-bit native ARGB.
    std::string encode(const std::uint8_t* pixels, int width, int height, std::size_t rowBytes);

    // Of the last encode: the bands compressed anew and all bands of the frame.
    std::size_t compressedBands() const { return compressedBands_; }
    std::size_t bandCount() const { return bandCount_; }

private:
    struct State;
    const int bandRows_;
    std::unique_ptr<State> state_;
    std::size_t compressedBands_ = 0;
    std::size_t bandCount_ = 0;
};
