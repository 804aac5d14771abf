/*
 * Turns icon codes written in text into glyphs of the icon font and supplies that font.
 * getIconFontStr cuts the text into pieces and covertString finds the code in each. Font
 * registration is separate, and its result decides whether iconFont may try the named font.
 */
#include "Src/HomePage/Model/KVIconFontModel.h"

#include "Platform/Foundation/Bundle.h"

#include <array>

namespace {

constexpr std::array<const char*, 11> kIconFontCodes { "e68f", "e690", "e691", "e692", "e693", "e694", "e695",
    "e696", "e697", "e698", "e699" };

// The UTF-8 text of one code point of the private-use area.
std::string iconFontGlyph(unsigned codePoint)
{
    // Three-byte UTF-8 form: U+E690 splits into 0xE, 0x1A and 0x10, which gives the bytes EE 9A
    // 90.
    std::string out;
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
    return out;
}

bool iconFontRegistered()
{
    // Runs once per process and a failure is remembered too, so the file is not tried again.
    static const bool registered = [] {
        const std::string path = platform::Bundle::main().pathForResource("iconFont", "ttf", "Fonts");
        return !path.empty() && !platform::gfx::Font::registerFontFile(path).empty();
    }();
    return registered;
}

} // namespace

std::optional<std::string> KVIconFontModel::covertString(const std::string& text)
{
    for (std::size_t i = 0; i < kIconFontCodes.size(); ++i) {
        // Relies on the table being consecutive and in order: "e692" has index 3, and 0xE68F + 3
        // is 0xE692.
        if (text.find(kIconFontCodes[i]) != std::string::npos)
            return iconFontGlyph(0xE68F + static_cast<unsigned>(i));
    }
    return std::nullopt;
}

std::string KVIconFontModel::getIconFontStr(const std::string& text)
{
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t at = text.find("\\u", start);
        const std::string piece
            = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!piece.empty()) {
            if (auto glyph = covertString(piece))
                out += *glyph + " ";
        }
        if (at == std::string::npos)
            break;
        start = at + 2;
    }
    return out;
}

bool KVIconFontModel::isIconFontAvailable()
{
    return iconFontRegistered();
}

platform::gfx::Font KVIconFontModel::iconFont(double size)
{
    if (iconFontRegistered()) {
        if (auto font = platform::gfx::Font::fontWithName(kFontName, size))
            return *font;
    }
    return platform::gfx::Font::systemFontOfSize(size);
}
