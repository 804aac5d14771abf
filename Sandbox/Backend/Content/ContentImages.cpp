#include "Sandbox/Backend/Content/ContentImages.h"

#include "Sandbox/SandboxServer.h"

#include <array>

namespace sandbox {

namespace {

void put32(platform::Data& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put16le(platform::Data& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t {};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void chunk(platform::Data& out, const char* kind, const platform::Data& body)
{
    put32(out, static_cast<std::uint32_t>(body.size()));
    platform::Data typed(kind, kind + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, crc32(typed.data(), typed.size()));
}

// A zlib stream of stored (uncompressed) blocks: valid for every reader, and needs no library.
platform::Data storedZlib(const platform::Data& raw)
{
    platform::Data out { 0x78, 0x01 };
    std::size_t pos = 0;
    do {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        out.push_back(last ? 1 : 0);
        put16le(out, static_cast<unsigned>(n));
        put16le(out, static_cast<unsigned>(~n & 0xFFFF));
        out.insert(out.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, (b << 16) | a);
    return out;
}

} // namespace

platform::Data ContentImages::png(int width, int height, std::uint32_t rgb)
{
    platform::Data raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            bool middle = x >= width / 4 && x < width * 3 / 4 && y >= height / 4 && y < height * 3 / 4;
            for (int shift : { 16, 8, 0 }) {
                unsigned c = (rgb >> shift) & 0xFF;
                raw.push_back(static_cast<std::uint8_t>(middle ? (c + 255) / 2 : c));
            }
        }
    }
    platform::Data out { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    platform::Data header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), { 8, 2, 0, 0, 0 });
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", storedZlib(raw));
    chunk(out, "IEND", {});
    return out;
}

platform::Data ContentImages::animatedGif(
    int width, int height, const std::vector<std::uint32_t>& colours, const std::vector<int>& delays)
{
    platform::Data out { 'G', 'I', 'F', '8', '9', 'a' };
    put16le(out, static_cast<unsigned>(width));
    put16le(out, static_cast<unsigned>(height));
    // A global table of 4 colours: the frames' colours in order (up to 4).
    out.insert(out.end(), { 0xF1, 0, 0 });
    for (std::size_t i = 0; i < 4; ++i) {
        std::uint32_t c = i < colours.size() ? colours[i] : 0;
        out.insert(out.end(),
            { static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                static_cast<std::uint8_t>(c) });
    }
    // Loop for ever.
    out.insert(out.end(),
        { 0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x03, 0x01, 0, 0, 0 });
    for (std::size_t f = 0; f < colours.size() && f < 4; ++f) {
        int delay = f < delays.size() ? delays[f] : 0;
        out.insert(out.end(), { 0x21, 0xF9, 0x04, 0x00 });
        put16le(out, static_cast<unsigned>(delay));
        out.insert(out.end(), { 0x00, 0x00 });
        out.push_back(0x2C);
        put16le(out, 0);
        put16le(out, 0);
        put16le(out, static_cast<unsigned>(width));
        put16le(out, static_cast<unsigned>(height));
        out.push_back(0x00);
        // LZW with a minimum code size of 2: a clear code before every two pixels keeps every code
        // 3 bits wide, so the pixels go out uncompressed and the table never grows.
        const unsigned clear = 4, end = 5, bits = 3;
        platform::Data codes;
        std::uint32_t buffer = 0;
        unsigned filled = 0;
        auto emit = [&](unsigned code) {
            buffer |= code << filled;
            filled += bits;
            while (filled >= 8) {
                codes.push_back(static_cast<std::uint8_t>(buffer & 0xFF));
                buffer >>= 8;
                filled -= 8;
            }
        };
        long pixels = static_cast<long>(width) * height;
        for (long p = 0; p < pixels; ++p) {
            if (p % 2 == 0)
                emit(clear);
            emit(static_cast<unsigned>(f));
        }
        emit(end);
        if (filled > 0)
            codes.push_back(static_cast<std::uint8_t>(buffer & 0xFF));
        out.push_back(2);
        for (std::size_t pos = 0; pos < codes.size(); pos += 255) {
            std::size_t n = std::min<std::size_t>(255, codes.size() - pos);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), codes.begin() + static_cast<long>(pos),
                codes.begin() + static_cast<long>(pos + n));
        }
        out.push_back(0);
    }
    out.push_back(0x3B);
    return out;
}

void ContentImages::install(SandboxServer& server)
{
    auto serve = [&server](const char* path, platform::Data data, const char* type) {
        std::string body(data.begin(), data.end());
        std::string contentType = type;
        server.handle(HostRole::ContentHost, "GET", path,
            [body, contentType](const SandboxRequest&) { return SandboxReply::text(body, contentType); });
    };
    serve(kLogoPath, png(60, 60, 0x1E6FD9), "image/png");
    serve(kBannerPath, png(300, 120, 0xE8503C), "image/png");
    serve(kReloadGifPath, animatedGif(20, 20, { 0x1E6FD9, 0xE8503C, 0x2EAD5B }, { 10, 20, 10 }), "image/gif");
}

} // namespace sandbox
