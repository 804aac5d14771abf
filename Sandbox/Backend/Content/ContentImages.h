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
    // What a promotional picture shows: a small drawing on a band going from one colour to another
    // and, for a picture that stands alone (no text beside it in the app), its title and offer.
    enum class Motif { Coins, Gift, Card, Phone, Shield, Ticket, Cap, Drop, Star };
    struct Poster {
        std::uint32_t from = 0xFF9A3D;
        std::uint32_t to = 0xF0573C;
        Motif motif = Motif::Star;
        std::string title;
        std::string offer;
    };
    // The poster as an opaque PNG of the size: with a title, the text takes the left (a wide
    // picture) or the top (a squarish one) and the drawing the rest; without one the drawing is in
    // the middle, so a picture cropped to fill its frame keeps it.
    static platform::Data posterPNG(int width, int height, const Poster& poster);
    // A rounded badge of one colour with a word in white ("HOT", "NEW") and clear corners.
    static platform::Data badgePNG(int width, int height, std::uint32_t rgb, const std::string& word);
    // A red packet, an envelope with its flap and a gold seal, on clear ground.
    static platform::Data redPacketPNG(int side);
    // An animated GIF whose frame i is filled with colours[i] and shows for delays[i] hundredths of a
    // second (0 allowed, as files have it).
    static platform::Data animatedGif(
        int width, int height, const std::vector<std::uint32_t>& colours, const std::vector<int>& delays);
};

} // namespace sandbox
