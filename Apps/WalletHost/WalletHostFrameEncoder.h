#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::gfx {
class Image;
}

// The compressed bands of one encoded frame, shared and never changed once made: any run of them
// makes a PNG of its rows on its own (a frame's changed rows, for a page that has the rest).
struct WalletHostFrameBands {
    int width = 0;
    int height = 0;
    int bandRows = 0;
    std::vector<std::shared_ptr<const std::string>> deflated;
    std::vector<unsigned long> adler; // of each band's filtered bytes
    std::vector<std::size_t> filteredBytes;

    std::size_t count() const { return deflated.size(); }
    // The rows of bands [first, last) as a PNG file; the whole frame for all bands.
    std::string png(std::size_t first, std::size_t last) const;
};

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
    // As encode, told that only rows [firstRow, endRow) may differ from the frame encoded last (the
    // rows a renderer drew again): the bands outside them are kept without comparing their rows.
    std::string encodeChangedRows(const platform::gfx::Image& image, int firstRow, int endRow);

    // Of the last encode: its bands, and the run of them made anew (first == last: none).
    const std::shared_ptr<const WalletHostFrameBands>& bands() const { return frameBands_; }
    std::size_t firstChangedBand() const { return firstChanged_; }
    std::size_t lastChangedBand() const { return lastChanged_; }
    // Whether the last encode's size differed from the one before.
    bool resized() const { return resized_; }

    // Of the last encode: the bands compressed anew and all bands of the frame.
    std::size_t compressedBands() const { return compressedBands_; }
    std::size_t bandCount() const { return bandCount_; }

private:
    struct State;
    const int bandRows_;
    std::unique_ptr<State> state_;
    std::string encodeRows(
        const std::uint8_t* pixels, int width, int height, std::size_t rowBytes, int firstRow, int endRow);

    std::size_t compressedBands_ = 0;
    std::size_t bandCount_ = 0;
    std::shared_ptr<const WalletHostFrameBands> frameBands_;
    std::size_t firstChanged_ = 0;
    std::size_t lastChanged_ = 0;
    bool resized_ = false;
};
