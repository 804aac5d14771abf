#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace platform::gfx {

class Image;

// An RGBA colour with components from 0 to 1 (not premultiplied), or a pattern that tiles an
// image. A pattern colour reports the components of opaque black.
class Color {
public:
    Color() = default; // clear
    Color(double red, double green, double blue, double alpha = 1.0)
        : red_(red)
        , green_(green)
        , blue_(blue)
        , alpha_(alpha)
    {
    }

    static Color colorWithRed(double red, double green, double blue, double alpha = 1.0);
    static Color colorWithWhite(double white, double alpha = 1.0);
    // 0xRRGGBB; bits above 24 are ignored.
    static Color fromHex(std::uint32_t rgb, double alpha = 1.0);
    // "RGB", "RRGGBB" or "RRGGBBAA", with or without a leading "#" or "0x"; absent otherwise.
    static std::optional<Color> fromHexString(std::string_view text);
    static Color colorWithPatternImage(std::shared_ptr<const Image> image);

    static Color clearColor() { return { 0, 0, 0, 0 }; }
    static Color blackColor() { return { 0, 0, 0, 1 }; }
    static Color whiteColor() { return { 1, 1, 1, 1 }; }
    static Color darkGrayColor() { return { 1.0 / 3, 1.0 / 3, 1.0 / 3, 1 }; }
    static Color grayColor() { return { 0.5, 0.5, 0.5, 1 }; }
    static Color lightGrayColor() { return { 2.0 / 3, 2.0 / 3, 2.0 / 3, 1 }; }
    static Color redColor() { return { 1, 0, 0, 1 }; }
    static Color greenColor() { return { 0, 1, 0, 1 }; }
    static Color blueColor() { return { 0, 0, 1, 1 }; }
    static Color cyanColor() { return { 0, 1, 1, 1 }; }
    static Color yellowColor() { return { 1, 1, 0, 1 }; }
    static Color magentaColor() { return { 1, 0, 1, 1 }; }
    static Color orangeColor() { return { 1, 0.5, 0, 1 }; }
    static Color purpleColor() { return { 0.5, 0, 0.5, 1 }; }
    static Color brownColor() { return { 0.6, 0.4, 0.2, 1 }; }

    double red() const { return red_; }
    double green() const { return green_; }
    double blue() const { return blue_; }
    double alpha() const { return alpha_; }
    Color colorWithAlphaComponent(double alpha) const;
    bool isClear() const { return !pattern_ && alpha_ <= 0; }

    bool isPattern() const { return pattern_ != nullptr; }
    const std::shared_ptr<const Image>& patternImage() const { return pattern_; }

    // 0xAARRGGBB rounded to bytes, not premultiplied.
    std::uint32_t argb() const;

    friend bool operator==(const Color& a, const Color& b)
    {
        return a.red_ == b.red_ && a.green_ == b.green_ && a.blue_ == b.blue_ && a.alpha_ == b.alpha_
            && a.pattern_ == b.pattern_;
    }

private:
    double red_ = 0;
    double green_ = 0;
    double blue_ = 0;
    double alpha_ = 0;
    std::shared_ptr<const Image> pattern_;
};

} // namespace platform::gfx
