#include "Sandbox/Backend/Content/ContentImages.h"

#include "Platform/Graphics/ImageCodec.h"
#include "Sandbox/SandboxServer.h"

#include <gif_lib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace sandbox {

namespace {

// giflib writes through this into the Data it is handed.
int appendToData(GifFileType* file, const GifByteType* bytes, int length)
{
    auto* out = static_cast<platform::Data*>(file->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

} // namespace

platform::Data ContentImages::png(int width, int height, std::uint32_t rgb)
{
    // Opaque pixels, so premultiplied ARGB32 is the colour as it is.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    std::uint32_t light = 0;
    for (int shift : { 16, 8, 0 })
        light |= ((((rgb >> shift) & 0xFF) + 255) / 2) << shift;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool middle = x >= width / 4 && x < width * 3 / 4 && y >= height / 4 && y < height * 3 / 4;
            pixels[static_cast<std::size_t>(y) * width + x] = 0xFF000000u | (middle ? light : rgb);
        }
    }
    return platform::gfx::ImageCodec::encodePNG(
        width, height, width * 4, reinterpret_cast<const std::uint8_t*>(pixels.data()));
}

platform::Data ContentImages::discPNG(int side, std::uint32_t rgb)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
    const double centre = side / 2.0;
    // Each pixel takes the share of it that lies inside the disc, from 4x4 samples.
    auto cover = [&](int x, int y, double radius) {
        int inside = 0;
        for (int sy = 0; sy < 4; ++sy)
            for (int sx = 0; sx < 4; ++sx) {
                const double dx = x + (sx + 0.5) / 4 - centre, dy = y + (sy + 0.5) / 4 - centre;
                inside += dx * dx + dy * dy <= radius * radius ? 1 : 0;
            }
        return inside / 16.0;
    };
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double outer = cover(x, y, centre), inner = cover(x, y, side / 4.0);
            std::uint32_t pixel = 0;
            for (int shift : { 16, 8, 0 }) {
                const double c = ((rgb >> shift) & 0xFF);
                const double light = (c + 255) / 2;
                // Premultiplied: the colour scaled by the disc's cover.
                const double value = (c * (1 - inner) + light * inner) * outer;
                pixel |= static_cast<std::uint32_t>(value + 0.5) << shift;
            }
            pixels[static_cast<std::size_t>(y) * side + x]
                = (static_cast<std::uint32_t>(outer * 255 + 0.5) << 24) | pixel;
        }
    }
    return platform::gfx::ImageCodec::encodePNG(
        side, side, side * 4, reinterpret_cast<const std::uint8_t*>(pixels.data()));
}

platform::Data ContentImages::animatedGif(
    int width, int height, const std::vector<std::uint32_t>& colours, const std::vector<int>& delays)
{
    platform::Data out;
    int error = 0;
    GifFileType* file = EGifOpen(&out, appendToData, &error);
    if (!file)
        return {};
    // A global table of 4 colours: the frames' colours in order (up to 4).
    GifColorType table[4] = {};
    for (std::size_t i = 0; i < 4 && i < colours.size(); ++i)
        table[i] = { static_cast<GifByteType>(colours[i] >> 16), static_cast<GifByteType>(colours[i] >> 8),
            static_cast<GifByteType>(colours[i]) };
    ColorMapObject* map = GifMakeMapObject(4, table);
    EGifSetGifVersion(file, true);
    bool ok = map && EGifPutScreenDesc(file, width, height, 2, 0, map) == GIF_OK;
    // Loop for ever.
    static const GifByteType netscape[] = { 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0' };
    static const GifByteType loop[] = { 0x01, 0x00, 0x00 };
    ok = ok && EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_OK
        && EGifPutExtensionBlock(file, sizeof netscape, netscape) == GIF_OK
        && EGifPutExtensionBlock(file, sizeof loop, loop) == GIF_OK
        && EGifPutExtensionTrailer(file) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (std::size_t f = 0; ok && f < colours.size() && f < 4; ++f) {
        GraphicsControlBlock control {};
        control.DelayTime = f < delays.size() ? delays[f] : 0;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK
            && EGifPutImageDesc(file, 0, 0, width, height, false, nullptr) == GIF_OK;
        std::fill(line.begin(), line.end(), static_cast<GifPixelType>(f));
        for (int y = 0; ok && y < height; ++y)
            ok = EGifPutLine(file, line.data(), width) == GIF_OK;
    }
    GifFreeMapObject(map);
    if (EGifCloseFile(file, &error) != GIF_OK || !ok)
        return {};
    return out;
}

void ContentImages::install(SandboxServer& server)
{
    // Each picture is drawn at its first request, once: a server that is never asked for it (most
    // launches ask for none) does not draw it while it starts.
    auto serve = [&server](const char* path, std::function<platform::Data()> make, const char* type) {
        struct Picture {
            std::once_flag once;
            std::string body;
        };
        auto picture = std::make_shared<Picture>();
        std::string contentType = type;
        server.handle(HostRole::ContentHost, "GET", path,
            [picture, make = std::move(make), contentType](const SandboxRequest&) {
                std::call_once(picture->once, [&] {
                    const platform::Data data = make();
                    picture->body.assign(data.begin(), data.end());
                });
                return SandboxReply::text(picture->body, contentType);
            });
    };
    serve(
        kLogoPath, [] { return png(60, 60, 0x1E6FD9); }, "image/png");
    serve(
        kBannerPath, [] { return png(300, 120, 0xE8503C); }, "image/png");
    serve(
        kReloadGifPath,
        [] {
            return animatedGif(20, 20, { 0x1E6FD9, 0xE8503C, 0x2EAD5B }, { 10, 20, 10 });
        },
        "image/gif");
}

} // namespace sandbox
