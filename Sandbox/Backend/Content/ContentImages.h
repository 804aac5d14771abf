#pragma once

#include "Platform/Foundation/Data.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sandbox {

class SandboxServer;

// The pictures the content host serves: bank logos and banners as PNG and a small animated "reload"
// GIF, made in code (no picture files), under "/images/...". The makers are public so tests can
// build the same kind of files.
class ContentImages {
public:
    static constexpr const char* kLogoPath = "/images/bank_logo.png";
    static constexpr const char* kBannerPath = "/images/reward_banner.png";
    static constexpr const char* kReloadGifPath = "/images/reload.gif";

    // Registers the image handlers on the content host.
    static void install(SandboxServer& server);

    // A PNG of the size filled with one colour (0xRRGGBB) with a lighter square in its middle.
    static platform::Data png(int width, int height, std::uint32_t rgb);
    // A PNG of a square of the side with a disc of one colour (0xRRGGBB) filling it, its edge smoothed,
    // a lighter disc of half the side in its middle, and clear corners: an app icon's picture.
    static platform::Data discPNG(int side, std::uint32_t rgb);
    // An animated GIF whose frame i is filled with colours[i] and shows for delays[i] hundredths of a
    // second (0 allowed, as files have it).
    static platform::Data animatedGif(
        int width, int height, const std::vector<std::uint32_t>& colours, const std::vector<int>& delays);
};

} // namespace sandbox
