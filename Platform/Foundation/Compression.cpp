#include "Platform/Foundation/Compression.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace platform {

namespace {
// 15 window bits plus 16 selects the gzip wrapper.
constexpr int kGzipWindowBits = 15 + 16;
} // namespace

std::optional<Data> Compression::gzip(const Data& bytes, int level)
{
    if (level < 0 || level > 9 || bytes.size() > UINT_MAX)
        return std::nullopt;
    z_stream stream {};
    if (deflateInit2(&stream, level, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    Data out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const auto written = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return std::nullopt;
    out.resize(written);
    return out;
}

std::optional<Data> Compression::gunzip(const Data& input, std::size_t maxBytes)
{
    if (input.empty() || input.size() > UINT_MAX)
        return std::nullopt;
    z_stream stream {};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK)
        return std::nullopt;
    Data out;
    out.resize(std::min<std::size_t>(maxBytes, std::max<std::size_t>(input.size() * 4, 4096)));
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    int result = Z_OK;
    while (true) {
        if (stream.total_out == out.size()) {
            if (out.size() >= maxBytes) {
                result = Z_BUF_ERROR;
                break;
            }
            out.resize(std::min<std::size_t>(maxBytes, out.size() * 2));
        }
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END)
            break;
        if (result != Z_OK)
            break;
        if (stream.avail_in == 0 && stream.avail_out != 0) {
            // The input ended before the stream did: a cut download.
            result = Z_DATA_ERROR;
            break;
        }
    }
    const auto produced = stream.total_out;
    const bool trailing = stream.avail_in != 0;
    inflateEnd(&stream);
    if (result != Z_STREAM_END || trailing)
        return std::nullopt;
    out.resize(produced);
    return out;
}

} // namespace platform
