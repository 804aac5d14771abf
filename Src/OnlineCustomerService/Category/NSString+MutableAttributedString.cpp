/*
 * Colours a robot answer by splitting its text, finding each piece again in the whole and setting
 * attributes on that range. mutableString works line by line and then calls styleAddressPieces,
 * which works on "$" pieces and can also be used alone on a text styled elsewhere.
 */
#include "Src/OnlineCustomerService/Category/NSString+MutableAttributedString.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"

#include <vector>

namespace {

// Keeps empty pieces, so "a$$b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> styleSplit(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return pieces;
        start = at + 1;
    }
}

long styleUnits(const std::string& text)
{
    return static_cast<long>(platform::Text::toUTF16(text).size());
}

// The UTF-16 range of the first occurrence of `piece` in `text`.
std::optional<platform::gfx::TextRange> styleRangeOf(const std::string& text, const std::string& piece)
{
    // The match is a byte offset, so the text before it is converted to count its units: in "你a"
    // the "a" is at byte 3 but at unit 1.
    const auto at = text.find(piece);
    if (piece.empty() || at == std::string::npos)
        return std::nullopt;
    return platform::gfx::TextRange { styleUnits(text.substr(0, at)), styleUnits(piece) };
}

} // namespace

platform::gfx::Color onlineServiceQuestionColor()
{
    return platform::gfx::Color(0, 0, 1);
}

std::optional<platform::gfx::AttributedString> mutableString(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    platform::gfx::AttributedString styled(text);
    platform::gfx::TextAttributes question;
    question.font = platform::gfx::Font::systemFontOfSize(14);
    question.foregroundColor = onlineServiceQuestionColor();
    platform::gfx::TextAttributes plain;
    plain.font = platform::gfx::Font::systemFontOfSize(15);
    // Once set it stays set: in "Hi\n1 Bill\nBye", "Hi" is plain while "1 Bill" and "Bye" are both
    // blue.
    bool menu = false;
    for (const auto& line : styleSplit(text, '\n')) {
        if (!line.empty() && line.front() == '1')
            menu = true;
        const auto range = styleRangeOf(text, line);
        if (!range)
            continue;
        styled.addAttributes(menu || (!line.empty() && line.front() == '[') ? question : plain, *range);
    }
    // Runs after the lines so that the address style is set over theirs.
    styleAddressPieces(styled);
    return styled;
}

void styleAddressPieces(platform::gfx::AttributedString& styled)
{
    platform::gfx::TextAttributes address;
    address.font = platform::gfx::Font::systemFontOfSize(14);
    address.foregroundColor = onlineServiceQuestionColor();
    const std::string& text = styled.string();
    for (const auto& piece : styleSplit(text, '$')) {
        if (piece.rfind("url=http://", 0) != 0)
            continue;
        auto range = styleRangeOf(text, piece);
        if (!range)
            continue;
        range->location += 4;
        range->length -= 4;
        styled.addAttributes(address, *range);
    }
}
