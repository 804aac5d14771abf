#pragma once

#include "Platform/Graphics/Color.h"

#include <cstdint>
#include <optional>
#include <string>

// The app's one colour reader for texts that come from layouts and code ("#2e8ffd", "a9a9a9"):
// trimmed and upper-cased, an optional "0X" and then "#", exactly six characters. Malformed lengths
// give the clear colour; no leading hexadecimal digit gives no colour.
struct UIColorKVFoundationsdk {
    static platform::gfx::Color colorWithRGBHex(std::uint32_t hex);
    static std::optional<platform::gfx::Color> colorWithHexString(const std::string& text);
};
