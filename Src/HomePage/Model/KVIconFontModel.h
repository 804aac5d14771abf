#pragma once

#include "Platform/Graphics/Font.h"

#include <optional>
#include <string>

// Icon codes in floor titles ("\ue690") become glyphs of the app's icon font "iconFont", whose eleven
// glyphs stand at U+E68F to U+E699. Main thread.
class KVIconFontModel {
public:
    static constexpr const char* kFontName = "iconFont";

    // Splits the text at every "\u"; for each non-empty piece appends the glyph of its first code
    // (in table order, case-sensitive) and a blank. A piece without a known code adds nothing.
    static std::string getIconFontStr(const std::string& text);
    // The glyph of the first table code found anywhere in the text, or none.
    static std::optional<std::string> covertString(const std::string& text);
    // The icon font at the size (registered from the app's resources on first use); the system font
    // when the font file is missing, so text still shows.
    static platform::gfx::Font iconFont(double size);
    static bool isIconFontAvailable();
};
