/*
 * Turns font names into installed families and measures fonts through Pango. A lookup by name goes
 * from the normalized spelling to the family table, then to the style suffix after the last dash,
 * and last to FontRegistry. A Font itself only carries a family, size, weight and italic flag, so
 * constructing one does not involve the text engine. Metrics are taken anew on each call, using
 * the calling thread's context from FontRegistry.
 */
#include "Platform/Graphics/Font.h"

#include "Platform/Graphics/FontRegistry.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace platform::gfx {

namespace {

constexpr const char* kMonoFamily = "DejaVu Sans Mono";
constexpr const char* kSerifFamily = "Noto Serif CJK SC";

// The platform's font family names (without style suffix), lower-cased with spaces removed,
// mapped to an installed family.
constexpr std::array<std::pair<const char*, const char*>, 22> kFamilyMap { {
    { "helvetica", Font::systemFamily },
    { "helveticaneue", Font::systemFamily },
    { "arial", Font::systemFamily },
    { "arialmt", Font::systemFamily },
    { "pingfangsc", Font::systemFamily },
    { "pingfangtc", Font::systemFamily },
    { "stheitisc", Font::systemFamily },
    { "stheititc", Font::systemFamily },
    { "heitisc", Font::systemFamily },
    { "hiraginosansgb", Font::systemFamily },
    { ".sfuitext", Font::systemFamily },
    { ".sfuidisplay", Font::systemFamily },
    { "system", Font::systemFamily },
    { "courier", kMonoFamily },
    { "couriernew", kMonoFamily },
    { "couriernewpsmt", kMonoFamily },
    { "menlo", kMonoFamily },
    { "timesnewroman", kSerifFamily },
    { "timesnewromanpsmt", kSerifFamily },
    { "times", kSerifFamily },
    { "georgia", kSerifFamily },
    { "stsong", kSerifFamily },
} };

// One style word in normalized spelling. It is compared as a whole, so "bold" does not catch
// "bolditalic" and the table's order does not matter.
struct StyleSuffix {
    const char* suffix;
    FontWeight weight;
    bool italic;
};

// Style parts of PostScript names ("HelveticaNeue-BoldItalic", "Arial-BoldMT", "HiraginoSansGB-W6").
constexpr std::array<StyleSuffix, 20> kSuffixes { {
    { "regular", FontWeight::Regular, false },
    { "roman", FontWeight::Regular, false },
    { "w3", FontWeight::Regular, false },
    { "w6", FontWeight::Bold, false },
    { "ultralight", FontWeight::UltraLight, false },
    { "thin", FontWeight::Thin, false },
    { "light", FontWeight::Light, false },
    { "medium", FontWeight::Medium, false },
    { "semibold", FontWeight::Semibold, false },
    { "bold", FontWeight::Bold, false },
    { "boldmt", FontWeight::Bold, false },
    { "heavy", FontWeight::Heavy, false },
    { "black", FontWeight::Black, false },
    { "italic", FontWeight::Regular, true },
    { "italicmt", FontWeight::Regular, true },
    { "oblique", FontWeight::Regular, true },
    { "bolditalic", FontWeight::Bold, true },
    { "bolditalicmt", FontWeight::Bold, true },
    { "boldoblique", FontWeight::Bold, true },
    { "lightitalic", FontWeight::Light, true },
} };

// Dashes and dots are kept: "Helvetica Neue-Bold" becomes "helveticaneue-bold", which can still be
// split at the dash.
std::string normalized(std::string_view text)
{
    std::string out;
    for (char ch : text) {
        // std::tolower is undefined for negative values other than EOF, which the bytes of a
        // non-ASCII name can be where char is signed.
        if (ch != ' ')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return out;
}

// The key must already be normalized, since the comparison is exact. A null result tells the
// caller to try its next lookup.
const char* mappedFamily(const std::string& key)
{
    for (const auto& [name, family] : kFamilyMap) {
        if (key == name)
            return family;
    }
    return nullptr;
}

// Measurements in points. The descent is held as Pango gives it, a positive distance below the
// baseline.
struct Metrics {
    double ascent = 0;
    double descent = 0;
    double height = 0;
};

Metrics metricsOf(const Font& font)
{
    PangoContext* context = FontRegistry::threadContext();
    PangoFontDescription* description = FontRegistry::newDescription(font);
    PangoFontMetrics* metrics = pango_context_get_metrics(context, description, nullptr);
    Metrics result;
    // Pango counts in whole units of 1/PANGO_SCALE, with PANGO_SCALE being 1024, so 15360 becomes
    // 15.
    result.ascent = static_cast<double>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
    result.descent = static_cast<double>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
    double height = static_cast<double>(pango_font_metrics_get_height(metrics)) / PANGO_SCALE;
    // Pango reports a height of 0 when the line height is not known. The sum then stands in: 15 up
    // and 4 down give 19.
    result.height = height > 0 ? height : result.ascent + result.descent;
    // The metrics and the description are released here, but the context belongs to the thread and
    // must be left alone.
    pango_font_metrics_unref(metrics);
    pango_font_description_free(description);
    return result;
}

} // namespace

Font::Font()
    : family_(systemFamily)
{
}

Font::Font(std::string family, double size, FontWeight weight, bool italic)
    : family_(std::move(family))
    , size_(size)
    , weight_(weight)
    , italic_(italic)
{
}

Font Font::systemFontOfSize(double size)
{
    return { systemFamily, size };
}

Font Font::boldSystemFontOfSize(double size)
{
    return { systemFamily, size, FontWeight::Bold };
}

Font Font::systemFontOfSize(double size, FontWeight weight)
{
    return { systemFamily, size, weight };
}

Font Font::italicSystemFontOfSize(double size)
{
    return { systemFamily, size, FontWeight::Regular, true };
}

std::optional<Font> Font::fontWithName(std::string_view name, double size)
{
    if (name.empty())
        return std::nullopt;
    // The table holds no size, so this default applies to whichever lookup succeeds below.
    if (size <= 0)
        size = defaultSize;
    std::string key = normalized(name);
    if (const char* family = mappedFamily(key))
        return Font(family, size);
    // The last dash is used, so a family may contain dashes itself: "a-b-bold" gives "a-b" and
    // "bold".
    size_t dash = key.rfind('-');
    if (dash != std::string::npos) {
        std::string base = key.substr(0, dash);
        std::string style = key.substr(dash + 1);
        // An unknown style, or a known one whose family is not found, does not end the search; the
        // full name is still tried after the loop.
        for (const StyleSuffix& suffix : kSuffixes) {
            if (style != suffix.suffix)
                continue;
            if (const char* family = mappedFamily(base))
                return Font(family, size, suffix.weight, suffix.italic);
            if (auto installed = FontRegistry::installedFamily(name.substr(0, dash)))
                return Font(*installed, size, suffix.weight, suffix.italic);
        }
    }
    // The name goes in as the caller spelled it, because the registry compares registered names
    // exactly and would miss the lower-cased key.
    if (auto installed = FontRegistry::installedFamily(name))
        return Font(*installed, size);
    return std::nullopt;
}

std::vector<std::string> Font::registerFontFile(const std::string& path)
{
    return FontRegistry::registerFile(path);
}

Font Font::fontWithSize(double size) const
{
    return { family_, size, weight_, italic_ };
}

// Each metric getter runs a full measurement, so a caller needing a value repeatedly should keep
// it.
double Font::ascender() const
{
    return metricsOf(*this).ascent;
}

double Font::descender() const
{
    // The sign is flipped here alone: a measured descent of 4 is returned as -4.
    return -metricsOf(*this).descent;
}

double Font::lineHeight() const
{
    return metricsOf(*this).height;
}

} // namespace platform::gfx
