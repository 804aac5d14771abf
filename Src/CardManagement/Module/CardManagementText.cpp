/*
 * Stateless text helpers that return new values and leave their input alone. The filters work byte
 * by byte; the space and separator filters remove only ASCII characters, so UTF-8 text around them
 * stays intact.
 */
#include "Src/CardManagement/Module/CardManagementText.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"

#include <cctype>

using platform::Text;
using platform::Value;

bool CardManagementText::isNullLike(std::string_view text)
{
    // The match is exact, so "NULL" or " null" counts as real text.
    return text.empty() || text == "null" || text == "(null)";
}

std::string CardManagementText::replyText(const Value& dictionary, std::string_view key)
{
    return platform::withoutNullWord(platform::textOrNumber(dictionary, key));
}

std::string CardManagementText::lastFour(std::string_view text)
{
    const long length = Text::length(text);
    // The length test keeps the start index from going negative.
    return length <= 4 ? std::string(text) : Text::substringFrom(text, length - 4);
}

std::string CardManagementText::maskedPhone(std::string_view text)
{
    if (Text::length(text) != 11)
        return std::string(text);
    // "12345678901" becomes "123******01".
    return Text::substringTo(text, 3) + "******" + Text::substringFrom(text, 9);
}

std::string CardManagementText::digitsOnly(std::string_view text)
{
    std::string digits;
    // std::isdigit is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits.push_back(c);
    return digits;
}

std::string CardManagementText::withoutSpaces(std::string_view text)
{
    std::string kept;
    for (char c : text)
        if (c != ' ')
            kept.push_back(c);
    return kept;
}

std::string CardManagementText::pairSafeText(std::string_view text)
{
    std::string safe;
    // "a=b&c" becomes "abc".
    for (char c : text)
        if (c != '&' && c != '=')
            safe.push_back(c);
    return safe;
}

bool CardManagementText::containsPairSeparator(std::string_view text)
{
    return text.find('&') != std::string_view::npos || text.find('=') != std::string_view::npos;
}
