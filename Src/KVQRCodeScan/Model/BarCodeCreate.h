#pragma once

#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
class Image;
}

// Draws a text as a QR code (error correction L, redrawn at five times the asked size without
// smoothing, so the modules stay sharp) or as a Code 128 bar code of the asked size. Absent for an
// absent text or one the code cannot carry. Any thread.
class BarCodeCreate {
public:
    BarCodeCreate() = delete;

    static constexpr double kQRRate = 5;

    static std::shared_ptr<platform::gfx::Image> createQRCodeImageWithString(
        const std::optional<std::string>& text, platform::gfx::Size size);
    static std::shared_ptr<platform::gfx::Image> createBarCodeImageWithString(
        const std::optional<std::string>& text, platform::gfx::Size size);
    // The image redrawn at size × rate pixels; quality 0 or 1 takes the nearest pixel (no smoothing),
    // anything higher smooths.
    static std::shared_ptr<platform::gfx::Image> resizeImage(
        const std::shared_ptr<platform::gfx::Image>& image, int quality, double rate,
        platform::gfx::Size size);
};
