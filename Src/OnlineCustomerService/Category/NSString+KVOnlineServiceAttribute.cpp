/*
 * Styles chat text and measures it for display. onlineServiceStyle splits a robot answer into
 * lines, styles each, tags the later ones with their own text and finally colours the addresses;
 * simpleStyle gives the user's text a single font. The size functions pick one of these styles, or
 * take a styled text, and lay it out. Positions are counted in UTF-16 units throughout, not in the
 * bytes of the std::string.
 */
#include "Src/OnlineCustomerService/Category/NSString+KVOnlineServiceAttribute.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Src/OnlineCustomerService/Category/NSString+MutableAttributedString.h"

#include <algorithm>
#include <cmath>

using platform::gfx::TextRange;

// Clamps the range to the text and drops it if nothing is left: on a text of length 5, location 3
// with length 10 is stored as location 3, length 2. Runs are appended, never merged, and their
// order matters to attribute().
void OnlineServiceAttributedString::addAttribute(
    const std::string& name, const std::string& value, TextRange range)
{
    const long start = std::clamp(range.location, 0L, text_.length());
    const long end = std::clamp(range.end(), start, text_.length());
    if (end > start)
        named_.push_back({ { start, end - start }, name, value });
}

std::optional<std::string> OnlineServiceAttributedString::attribute(const std::string& name, long index) const
{
    // The latest setting over an index wins, as setting an attribute again replaces it.
    for (auto run = named_.rbegin(); run != named_.rend(); ++run)
        if (run->name == name && index >= run->range.location && index < run->range.end())
            return run->value;
    return std::nullopt;
}

std::optional<OnlineServiceAttributedString> onlineServiceStyle(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    OnlineServiceAttributedString styled { platform::gfx::AttributedString(text) };
    // Searching the UTF-16 form yields offsets that can be used directly as text ranges; a Chinese
    // character is three bytes in UTF-8 but one unit here.
    const std::u16string units = platform::Text::toUTF16(text);
    std::vector<std::u16string> lines;
    for (std::size_t start = 0;;) {
        const auto at = units.find(u'\n', start);
        // Empty lines are kept, and even a text without a line break gives one entry, so
        // lines.front() below is valid.
        lines.push_back(units.substr(start, at == std::u16string::npos ? std::u16string::npos : at - start));
        if (at == std::u16string::npos)
            break;
        start = at + 1;
    }
    platform::gfx::TextAttributes answer;
    answer.font = platform::gfx::Font::systemFontOfSize(15);
    platform::gfx::TextAttributes question;
    question.font = platform::gfx::Font::systemFontOfSize(14);
    question.foregroundColor = onlineServiceQuestionColor();
    // The first line is found from the start; each later one after the end of the one before.
    std::size_t p = units.find(lines.front());
    std::size_t n = lines.front().size();
    styled.text().addAttributes(answer, { static_cast<long>(p), static_cast<long>(n) });
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // In "a\nb\nb" the first "b" is searched from 1 and found at 2, the second from 3 and
        // found at 4; searching from 0 would give both the same place.
        const auto found = units.find(lines[i], p + n);
        if (found == std::u16string::npos)
            continue;
        p = found;
        n = lines[i].size();
        // An empty line matches right at the search start. It gets no style or tag, and the next
        // search goes on from there.
        if (n == 0)
            continue;
        const TextRange range { static_cast<long>(p), static_cast<long>(n) };
        styled.text().addAttributes(question, range);
        styled.addAttribute(
            OnlineServiceAttributedString::kQuestionAttribute, platform::Text::fromUTF16(lines[i]), range);
    }
    // Comes last, so an address inside an already styled line gets the address style; the named
    // attributes are not touched.
    styleAddressPieces(styled.text());
    return styled;
}

std::optional<OnlineServiceAttributedString> simpleStyle(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    platform::gfx::TextAttributes own;
    own.font = platform::gfx::Font::systemFontOfSize(15);
    return OnlineServiceAttributedString { platform::gfx::AttributedString(text, own) };
}

platform::gfx::Size sizeThatFitsAttributedString(
    const std::string& text, platform::gfx::Size limit, bool isfromSelf, unsigned long numberOfLines)
{
    return sizeThatFitsStyledString(
        isfromSelf ? simpleStyle(text) : onlineServiceStyle(text), limit, numberOfLines);
}

platform::gfx::Size sizeThatFitsStyledString(const std::optional<OnlineServiceAttributedString>& styled,
    platform::gfx::Size limit, unsigned long numberOfLines)
{
    // Both style functions give nothing for an empty text, which becomes a zero size here.
    if (!styled)
        return {};
    platform::gfx::TextLayout layout(styled->text());
    // One line: the width is not limited (the text's own line breaks still count).
    layout.setMaxWidth(numberOfLines == 1 ? 0 : limit.width);
    // 0 sets no line limit but keeps the width limit; 1 is handled by the width alone.
    if (numberOfLines >= 2)
        layout.setNumberOfLines(static_cast<long>(numberOfLines));
    const auto size = layout.size();
    // Rounded up so that the text is not cut by a fraction: 41.2 by 17.9 becomes 42 by 18.
    return { std::ceil(size.width), std::ceil(size.height) };
}
