/*
 * Turns raw URL text into decoded values for the router. The dictionary helper splits at "&", then
 * at "=", and passes each value to the decoder, which reads the shared plus setting once per call.
 * A failed decode becomes an empty text in the dictionary, while a direct caller of the decoder
 * can see the failure.
 */
#include "Src/Application/Routes/NSString+ZtRoutes.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Text.h"
#include "Src/Application/Routes/ZtRoutes.h"

#include <vector>

namespace {

// Gives one piece more than there are separators, so the result is never empty: "a&&b" gives "a",
// "" and "b". The pieces are views into the text, which must outlive them.
std::vector<std::string_view> ztRoutesSplit(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        pieces.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return pieces;
        start = at + 1;
    }
}

} // namespace

std::optional<std::string> ZtRoutes_URLDecodedString(std::string_view text)
{
    const bool plusIsBlank = ZtRoutes::shouldDecodePlusSymbols();
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsBlank) {
            decoded += ' ';
            continue;
        }
        if (c != '%') {
            decoded += c;
            continue;
        }
        const int high = i + 1 < text.size() ? platform::DataEncoding::hexDigitValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? platform::DataEncoding::hexDigitValue(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, the letter A.
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Checked on the whole result, since one character may span several escapes.
    if (!platform::Text::isValidUTF8(decoded))
        return std::nullopt;
    return decoded;
}

platform::Value ZtRoutes_URLParameterDictionary(std::string_view text)
{
    auto parameters = platform::Value::dictionary();
    if (text.empty() || text.find('=') == std::string_view::npos)
        return parameters;
    for (const auto piece : ztRoutesSplit(text, '&')) {
        const auto parts = ztRoutesSplit(piece, '=');
        std::string value;
        // "a=b=c" splits into three parts and "a" into one, so both store an empty text under "a".
        if (parts.size() == 2)
            value = ZtRoutes_URLDecodedString(parts[1]).value_or(std::string());
        parameters.set(std::string(parts[0]), platform::Value(std::move(value)));
    }
    return parameters;
}
