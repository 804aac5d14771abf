#pragma once

#include "Platform/Device/Camera.h"
#include "Platform/Device/Camera/CameraSources.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"
#include "Src/KVQRCodeScan/Model/BarCodeCreate.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// The legacy cashier shows its success this long before telling the paying page.
inline constexpr double kCashierSuccessMoment = 2.0;

// A 640 × 480 camera picture: a white scene with the code's QR image in the middle of the part the
// page reads (its rect of interest, in the picture's unit axes), or at another place when given.
inline platform::device::VideoFrame cameraPictureOf(const std::string& text,
    platform::gfx::Rect interest = { 0, 0, 1, 1 }, std::optional<platform::gfx::Point> centre = std::nullopt)
{
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    std::vector<std::uint8_t> rgb(kWidth * kHeight * 3, 0xEE);
    auto code = BarCodeCreate::createQRCodeImageWithString(text, { 36, 36 });
    const double cx = centre ? centre->x : (interest.origin.x + interest.size.width / 2) * kWidth;
    const double cy = centre ? centre->y : (interest.origin.y + interest.size.height / 2) * kHeight;
    const int left = static_cast<int>(cx) - code->pixelWidth() / 2;
    const int top = static_cast<int>(cy) - code->pixelHeight() / 2;
    for (int y = 0; y < code->pixelHeight(); ++y)
        for (int x = 0; x < code->pixelWidth(); ++x) {
            if (top + y < 0 || top + y >= kHeight || left + x < 0 || left + x >= kWidth)
                continue;
            const auto colour = code->colorAtPixel(x, y);
            const auto value = static_cast<std::uint8_t>(colour.red() * 255 + 0.5);
            std::memset(&rgb[((top + y) * kWidth + left + x) * 3], value, 3);
        }
    return platform::device::VideoFrame::fromRGB(rgb.data(), kWidth, kHeight, kWidth * 3, 3);
}

// A folder the camera plays: the frames written as PNG pictures named in their order.
inline std::string writeCameraFolder(
    const std::string& folder, const std::vector<platform::device::VideoFrame>& frames)
{
    if (!platform::FileManager::createDirectory(folder, true).ok)
        return {};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        auto picture = platform::device::imageOfFrame(frames[i]);
        if (!picture || !picture->writePNG(folder + "/frame-" + std::to_string(10 + i) + ".png"))
            return {};
    }
    return folder;
}
