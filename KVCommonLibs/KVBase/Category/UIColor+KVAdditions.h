#pragma once

#include "Platform/Graphics/Color.h"

#include <cstdint>
#include <optional>
#include <string>

// Colours from numbers, hexadecimal texts and CSS names, and the app's fixed named colours
// (the colour groups KVAdditions and UIColor_Helper). The app's pages read colour texts with the
// login kit's reader (UIColor+KVFoundationsdk.h); this one keeps the platform scanner's rules.
struct UIColorKVAdditions {
    // red = bits 16-23, green = 8-15, blue = 0-7, alpha 1; higher bits ignored.
    static platform::gfx::Color colorWithRGBHex(std::uint32_t hex);
    // Leading white space, an optional "0x" and at least one hexadecimal digit; no "#".
    static std::optional<platform::gfx::Color> colorWithHexString(const std::string& text);
    // A CSS Color Module Level 3 keyword, case-sensitive.
    static std::optional<platform::gfx::Color> colorWithCssName(const std::string& name);
    // The table of those keywords, ",name#rrggbb" for each, alphabetical.
    static const std::string& cssColorTable();

    static platform::gfx::Color uiviewBackGroundColor();
    static platform::gfx::Color navTintColor();
    static platform::gfx::Color skyBlueColor();
    static platform::gfx::Color darkRedColor();
    static platform::gfx::Color darkBlueColor();
};
