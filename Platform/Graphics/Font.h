#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gfx {

enum class FontWeight {
    UltraLight = 100,
    Thin = 200,
    Light = 300,
    Regular = 400,
    Medium = 500,
    Semibold = 600,
    Bold = 700,
    Heavy = 800,
    Black = 900,
};

// A font description: an installed family, a size in points and a weight. The system font is a
// CJK-capable sans so Chinese and Latin text render alike; the platform's named fonts (Helvetica,
// Arial, PingFang, STHeiti, Courier ...) map to installed families.
class Font {
public:
    static constexpr const char* systemFamily = "Noto Sans CJK SC";
    static constexpr double defaultSize = 17;

    Font(); // the system font at the default size
    Font(std::string family, double size, FontWeight weight = FontWeight::Regular, bool italic = false);

    static Font systemFontOfSize(double size);
    static Font boldSystemFontOfSize(double size);
    static Font systemFontOfSize(double size, FontWeight weight);
    static Font italicSystemFontOfSize(double size);
    // A font by the platform's name ("HelveticaNeue-Bold", "ArialMT", a registered font's family or
    // full name ...); absent when the name maps to nothing installed or registered.
    static std::optional<Font> fontWithName(std::string_view name, double size);
    // Makes a font file (e.g. an icon font in the bundle) known to the text engine for the whole
    // process. Returns the family names it provides; empty when the file cannot be used.
    static std::vector<std::string> registerFontFile(const std::string& path);

    const std::string& family() const { return family_; }
    double pointSize() const { return size_; }
    FontWeight weight() const { return weight_; }
    bool isItalic() const { return italic_; }
    bool isBold() const { return weight_ >= FontWeight::Semibold; }
    Font fontWithSize(double size) const;

    // Metrics in points, measured from the installed face.
    double ascender() const;
    double descender() const; // negative, as the platform reports it
    double lineHeight() const;

    friend bool operator==(const Font&, const Font&) = default;

private:
    std::string family_;
    double size_ = defaultSize;
    FontWeight weight_ = FontWeight::Regular;
    bool italic_ = false;
};

} // namespace platform::gfx
