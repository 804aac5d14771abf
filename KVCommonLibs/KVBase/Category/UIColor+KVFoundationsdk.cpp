/*
 * Reads a colour text by cleaning it up, demanding exactly six characters and converting the
 * number to an opaque colour. Callers must tell two failures apart: a wrong length gives the clear
 * colour, while six characters without a leading hexadecimal digit give no value.
 */
#include "KVCommonLibs/KVBase/Category/UIColor+KVFoundationsdk.h"

#include <cctype>

platform::gfx::Color UIColorKVFoundationsdk::colorWithRGBHex(std::uint32_t hex)
{
    return { ((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, 1.0 };
}

std::optional<platform::gfx::Color> UIColorKVFoundationsdk::colorWithHexString(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    std::string s = text.substr(begin, end - begin);
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (s.size() < 6)
        return platform::gfx::Color::clearColor();
    if (s.rfind("0X", 0) == 0)
        s = s.substr(2);
    // The order matters: "0x#a9a9a9" loses both prefixes, while "#0xa9a9a9" loses only the "#" and
    // then fails the length check.
    if (!s.empty() && s[0] == '#')
        s = s.substr(1);
    if (s.size() != 6)
        return platform::gfx::Color::clearColor();
    std::uint32_t value = 0;
    std::size_t digits = 0;
    // A bad character ends the number without rejecting it, so "12zzzz" reads as 0x12.
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        value = value * 16 + static_cast<std::uint32_t>(d);
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return colorWithRGBHex(value);
}
