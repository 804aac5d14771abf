#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Graphics/Image.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::gfx {

// Decoders and encoders of the picture formats, on plain pixel buffers (premultiplied ARGB32 as
// uint32 values, rows packed) so that images stay independent of the codec libraries.
class ImageCodec {
public:
    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        double delay = 0; // seconds; 0 for stills
        double fileDelay = 0; // the delay as the file states it (a GIF's may be 0), seconds
    };

    // Where a decoded picture's rows go, asked once its size is known: the first row's address, with
    // the distance between rows set; null to give up.
    using RowsFor = std::function<std::uint8_t*(int width, int height, int& bytesPerRow)>;

    static ImageFormat detect(const Data& data);
    // A PNG decoded straight into the rows `rowsFor` gives, as premultiplied ARGB32; false when the data
    // is not a readable PNG (the rows may then hold part of it).
    static bool decodePNGInto(const Data& data, const RowsFor& rowsFor);
    // Every frame, composed to full size; empty when the data cannot be read.
    static std::vector<Frame> decode(const Data& data);
    // Rows bytesPerRow apart of premultiplied ARGB32 pixels; empty data on failure.
    static Data encodePNG(int width, int height, int bytesPerRow, const std::uint8_t* pixels);
    // The pixels as a PNG file, lossless and written for speed: a picture that is opaque everywhere is
    // stored without its alpha channel; rows are filtered against the row above and deflated at zlib's
    // fastest level, which for a screen of flat fills and text makes a file within a few percent of the
    // default settings' size in a quarter of the time. A large picture is deflated in bands of rows on
    // threads of their own (the file a few hundred bytes larger), so a phone's screen takes a fraction
    // of the time one thread would. False (and no file) when it cannot be written.
    static bool writePNGFile(
        int width, int height, int bytesPerRow, const std::uint8_t* pixels, const std::string& path);
    // The same file as writePNGFile writes, in memory: for pictures made on demand, where the time
    // to answer counts more than the bytes.
    static Data encodeQuickPNG(int width, int height, int bytesPerRow, const std::uint8_t* pixels);
    static Data encodeJPEG(
        int width, int height, int bytesPerRow, const std::uint8_t* pixels, double quality);

private:
    static std::vector<Frame> decodePNG(const Data& data);
    static std::vector<Frame> decodeJPEG(const Data& data);
    static std::vector<Frame> decodeGIF(const Data& data);
    static std::vector<Frame> decodeWebP(const Data& data);
};

} // namespace platform::gfx
