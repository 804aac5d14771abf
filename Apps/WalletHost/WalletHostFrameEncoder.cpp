#include "Apps/WalletHost/WalletHostFrameEncoder.h"

#include "Platform/Graphics/Image.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// One band of rows: whether it holds what its rows of the last frame made, and its compressed bytes,
// a run of deflate blocks that ends on a byte boundary and refers to nothing before it.
struct Band {
    bool made = false;
    std::shared_ptr<const std::string> deflated;
    uLong adler = 0; // of the band's filtered bytes
    std::size_t filteredBytes = 0;
};

void appendBigEndian(std::string& out, std::uint32_t value)
{
    const char bytes[4] = { static_cast<char>(value >> 24), static_cast<char>(value >> 16),
        static_cast<char>(value >> 8), static_cast<char>(value) };
    out.append(bytes, 4);
}

// A chunk's length, type and data, then the CRC of type and data.
void appendChunk(std::string& out, const char* type, const std::string& data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    const auto* from = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    appendBigEndian(out, static_cast<std::uint32_t>(crc32(0, from, static_cast<uInt>(out.size() - typeAt))));
}

} // namespace

struct WalletHostFrameEncoder::State {
    z_stream stream {};
    bool ready = false;
    int width = 0;
    int height = 0;
    std::vector<Band> bands;
    std::vector<std::uint8_t> previous; // the last frame's pixels, rows packed
    std::vector<std::uint8_t> filtered; // one band's rows, each a filter byte and RGB
    std::vector<std::uint8_t> output; // the compressor's output for one band, kept for the next
    std::vector<std::uint8_t> rgb; // the current and the previous row as RGB
    std::vector<std::uint8_t> above;

    State()
    {
        // Raw deflate (the zlib wrapper is written around the bands), the fastest level, and run
        // lengths only, which suit flat screen areas and filtered text.
        ready = deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_RLE) == Z_OK;
    }
    ~State()
    {
        if (ready)
            deflateEnd(&stream);
    }

    // Filters and compresses rows [first, first + count) into `band`.
    bool compress(const std::uint8_t* pixels, std::size_t rowBytes, int first, int count, Band& band);
};

bool WalletHostFrameEncoder::State::compress(
    const std::uint8_t* pixels, std::size_t rowBytes, int first, int count, Band& band)
{
    const std::size_t line = static_cast<std::size_t>(width) * 3;
    filtered.resize((line + 1) * static_cast<std::size_t>(count));
    rgb.resize(line);
    above.resize(line);
    std::uint8_t* out = filtered.data();
    for (int y = 0; y < count; ++y) {
        const std::uint8_t* source = pixels + static_cast<std::size_t>(first + y) * rowBytes;
        // Native ARGB32 is B, G, R, A in memory: the alpha byte is dropped, red and blue swapped.
        std::uint8_t* to = rgb.data();
        for (int x = 0; x < width; ++x, source += 4, to += 3) {
            to[0] = source[2];
            to[1] = source[1];
            to[2] = source[0];
        }
        // The band's first row may not depend on the band above it (that one may change alone): it is
        // filtered against its left neighbour; the others against the row above.
        if (y == 0) {
            *out++ = 1; // Sub
            for (std::size_t i = 0; i < line; ++i)
                out[i] = static_cast<std::uint8_t>(rgb[i] - (i >= 3 ? rgb[i - 3] : 0));
        } else {
            *out++ = 2; // Up
            for (std::size_t i = 0; i < line; ++i)
                out[i] = static_cast<std::uint8_t>(rgb[i] - above[i]);
        }
        out += line;
        rgb.swap(above);
    }
    band.filteredBytes = filtered.size();
    band.adler = adler32(adler32(0, nullptr, 0), filtered.data(), static_cast<uInt>(filtered.size()));

    if (deflateReset(&stream) != Z_OK)
        return false;
    output.resize(std::max<std::size_t>(
        output.size(), deflateBound(&stream, static_cast<uLong>(filtered.size())) + 16));
    stream.next_in = filtered.data();
    stream.avail_in = static_cast<uInt>(filtered.size());
    std::size_t written = 0;
    for (;;) {
        stream.next_out = output.data() + written;
        stream.avail_out = static_cast<uInt>(output.size() - written);
        // A sync flush ends the band on a byte boundary with every block closed but none final, so
        // bands can be laid one after another.
        const int result = deflate(&stream, Z_SYNC_FLUSH);
        if (result != Z_OK && result != Z_BUF_ERROR)
            return false;
        written = output.size() - stream.avail_out;
        if (stream.avail_in == 0 && stream.avail_out > 0)
            break;
        output.resize(output.size() * 2);
    }
    band.deflated
        = std::make_shared<const std::string>(reinterpret_cast<const char*>(output.data()), written);
    band.made = true;
    return true;
}

WalletHostFrameEncoder::WalletHostFrameEncoder(int bandRows)
    : bandRows_(std::max(1, bandRows))
    , state_(std::make_unique<State>())
{
}

WalletHostFrameEncoder::~WalletHostFrameEncoder() = default;

std::string WalletHostFrameEncoder::encode(const platform::gfx::Image& image)
{
    return encode(image.pixelBytes(), image.pixelWidth(), image.pixelHeight(),
        static_cast<std::size_t>(image.bytesPerRow()));
}

std::string WalletHostFrameEncoder::encodeChangedRows(
    const platform::gfx::Image& image, int firstRow, int endRow)
{
    return encodeRows(image.pixelBytes(), image.pixelWidth(), image.pixelHeight(),
        static_cast<std::size_t>(image.bytesPerRow()), firstRow, endRow);
}

std::string WalletHostFrameEncoder::encode(
    const std::uint8_t* pixels, int width, int height, std::size_t rowBytes)
{
    return encodeRows(pixels, width, height, rowBytes, 0, height);
}

std::string WalletHostFrameBands::png(std::size_t first, std::size_t last) const
{
    last = std::min(last, count());
    if (first >= last || width <= 0)
        return {};
    uLong sum = adler32(0, nullptr, 0);
    std::size_t deflatedBytes = 0;
    for (std::size_t b = first; b < last; ++b) {
        sum = adler32_combine(sum, adler[b], static_cast<z_off_t>(filteredBytes[b]));
        deflatedBytes += deflated[b]->size();
    }
    const int top = static_cast<int>(first) * bandRows;
    const int rows = std::min(height, static_cast<int>(last) * bandRows) - top;
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(rows));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, standard filters, no interlace
    std::string data;
    data.reserve(deflatedBytes + 11);
    data += "\x78\x01"; // zlib: deflate with a 32 KiB window, the fastest level
    for (std::size_t b = first; b < last; ++b)
        data += *deflated[b];
    data += std::string("\x01\x00\x00\xff\xff", 5); // an empty stored block, the final one
    appendBigEndian(data, static_cast<std::uint32_t>(sum));

    std::string png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(8 + 25 + data.size() + 12 + 12);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", data);
    appendChunk(png, "IEND", {});
    return png;
}

std::string WalletHostFrameEncoder::encodeRows(
    const std::uint8_t* pixels, int width, int height, std::size_t rowBytes, int firstRow, int endRow)
{
    compressedBands_ = 0;
    bandCount_ = 0;
    firstChanged_ = lastChanged_ = 0;
    resized_ = false;
    auto& state = *state_;
    if (!pixels || width <= 0 || height <= 0 || rowBytes < static_cast<std::size_t>(width) * 4
        || !state.ready)
        return {};
    const std::size_t usedRowBytes = static_cast<std::size_t>(width) * 4;
    if (width != state.width || height != state.height) {
        state.width = width;
        state.height = height;
        state.bands.assign(static_cast<std::size_t>((height + bandRows_ - 1) / bandRows_), Band {});
        state.previous.resize(usedRowBytes * static_cast<std::size_t>(height));
        resized_ = true;
    }
    bandCount_ = state.bands.size();
    auto made = std::make_shared<WalletHostFrameBands>();
    made->width = width;
    made->height = height;
    made->bandRows = bandRows_;
    made->deflated.reserve(state.bands.size());
    for (std::size_t b = 0; b < state.bands.size(); ++b) {
        Band& band = state.bands[b];
        const int first = static_cast<int>(b) * bandRows_;
        const int count = std::min(bandRows_, height - first);
        // A band is made again only when one of its rows changed since the frame it was made from;
        // rows the caller says did not change are not even compared.
        std::uint8_t* kept = state.previous.data() + usedRowBytes * static_cast<std::size_t>(first);
        const bool untouched = first + count <= firstRow || first >= endRow;
        bool same = band.made;
        for (int y = 0; same && !untouched && y < count; ++y)
            same = std::memcmp(kept + usedRowBytes * static_cast<std::size_t>(y),
                       pixels + rowBytes * static_cast<std::size_t>(first + y), usedRowBytes)
                == 0;
        if (!same) {
            for (int y = 0; y < count; ++y)
                std::memcpy(kept + usedRowBytes * static_cast<std::size_t>(y),
                    pixels + rowBytes * static_cast<std::size_t>(first + y), usedRowBytes);
            band.made = false;
            if (!state.compress(pixels, rowBytes, first, count, band)) {
                // Nothing half-made is kept: the next frame starts over.
                state.width = state.height = 0;
                return {};
            }
            if (compressedBands_ == 0)
                firstChanged_ = b;
            lastChanged_ = b + 1;
            ++compressedBands_;
        }
        made->deflated.push_back(band.deflated);
        made->adler.push_back(band.adler);
        made->filteredBytes.push_back(band.filteredBytes);
    }
    frameBands_ = made;
    return made->png(0, made->count());
}
