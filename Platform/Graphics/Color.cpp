/*
 * Makes colours from components, packed integers and hex text, and packs them back to 0xAARRGGBB.
 * Hex text is trimmed, loses its prefix and becomes one integer, which fromHex then splits.
 * Components are kept as given, outside 0 to 1 too, until argb() clamps them.
 */
#include "Platform/Graphics/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace platform::gfx {

namespace {

double component(std::uint32_t value, int shift)
{
    return static_cast<double>((value >> shift) & 0xFF) / 255.0;
}

int toByte(double v)
{
    // Rounds to the nearest byte: 0.5 gives 127.5 and so 128.
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

} // namespace

Color Color::colorWithRed(double red, double green, double blue, double alpha)
{
    return { red, green, blue, alpha };
}

Color Color::colorWithWhite(double white, double alpha)
{
    return { white, white, white, alpha };
}

Color Color::fromHex(std::uint32_t rgb, double alpha)
{
    return { component(rgb, 16), component(rgb, 8), component(rgb, 0), alpha };
}

std::optional<Color> Color::fromHexString(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char ch : text) {
        if (!std::isxdigit(static_cast<unsigned char>(ch)))
            return std::nullopt;
        // At four bits a digit, the eight digits allowed above just fill the 32 bits.
        value = value * 16 + static_cast<std::uint32_t>(std::stoi(std::string(1, ch), nullptr, 16));
    }
    if (text.size() == 3) {
        // Times 17 repeats a digit: 0xF becomes 0xFF and 0x8 becomes 0x88 (136).
        std::uint32_t r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
        return fromHex((r * 17) << 16 | (g * 17) << 8 | (b * 17));
    }
    // The low byte is the alpha: FF000080 is red with alpha 128/255.
    if (text.size() == 8)
        return fromHex(value >> 8, component(value, 0));
    return fromHex(value);
}

Color Color::colorWithPatternImage(std::shared_ptr<const Image> image)
{
    Color color(0, 0, 0, 1);
    color.pattern_ = std::move(image);
    return color;
}

Color Color::colorWithAlphaComponent(double alpha) const
{
    // The copy keeps the pattern, so only the alpha changes.
    Color color = *this;
    color.alpha_ = alpha;
    return color;
}

std::uint32_t Color::argb() const
{
    return static_cast<std::uint32_t>(toByte(alpha_)) << 24 | static_cast<std::uint32_t>(toByte(red_)) << 16
        | static_cast<std::uint32_t>(toByte(green_)) << 8 | static_cast<std::uint32_t>(toByte(blue_));
}

} // namespace platform::gfx
