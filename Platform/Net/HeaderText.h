#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace platform::net {

// ASCII helpers for protocol tokens (header names, cookie attributes, schemes and hosts), which are
// compared without regard to case and with surrounding blanks ignored; not for user-visible text.
// The blanks of the C locale (space, tab, line feed, vertical tab, form feed, carriage return).
constexpr bool isBlankASCII(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr std::string_view trimmedASCIIView(std::string_view text)
{
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && isBlankASCII(text[start]))
        ++start;
    while (end > start && isBlankASCII(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

inline std::string trimmedASCII(std::string_view text)
{
    return std::string(trimmedASCIIView(text));
}

// A-Z to a-z and nothing else, without the C library's locale look-up (header names are compared
// several times for every reply).
constexpr char lowercaseASCIIChar(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string lowercaseASCII(std::string text)
{
    for (char& c : text)
        c = lowercaseASCIIChar(c);
    return text;
}

} // namespace platform::net
