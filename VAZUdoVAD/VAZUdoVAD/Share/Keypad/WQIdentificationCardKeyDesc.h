#pragma once

#include "Platform/Graphics/Color.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
class Image;
}

// What one key of the component's keypads shows: a title (also what the key sends) with an optional
// smaller second line, images for rest and press, and which of its edges get a hairline.
class WQIdentificationCardKeyDesc {
public:
    // Hairline bits of `direction`.
    static constexpr std::uint64_t LineTop = 1;
    static constexpr std::uint64_t LineRight = 2;
    static constexpr std::uint64_t LineLeft = 4;
    static constexpr std::uint64_t LineBottom = 8;

    // The backgrounds default to the component's "wq_keyboardgray" (pressed) and "wq_keyboardwhite" (at
    // rest).
    WQIdentificationCardKeyDesc();

    std::optional<std::string> title;
    std::optional<std::string> subTitle;
    std::shared_ptr<platform::gfx::Image> image;
    std::shared_ptr<platform::gfx::Image> highlightImage;
    std::shared_ptr<platform::gfx::Image> highlightBgImage;
    std::shared_ptr<platform::gfx::Image> normalBgImage;
    std::uint64_t direction = 0;
    std::optional<platform::gfx::Color> bgColor;
};
