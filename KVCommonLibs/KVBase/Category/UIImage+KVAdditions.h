#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
class Image;
}
namespace platform::ui {
class View;
}

// The image groups of the app foundation (Fit, KVAdditions, CS_Extensions, ImageWithUIView):
// stretchable bundle images, the type of image data, solid and drawn images, blurring and scaling.
// Bundle names are looked up in the common library's image folder. Every operation returns a new
// image, or none where the input does not allow one.

// The common library's image folder, "KVCommonLibs.bundle/Images", joined with the name.
std::string kvCommonImagePath(const std::string& name);
// The image of that name in the common library's folder (through the image cache); none when missing.
std::shared_ptr<platform::gfx::Image> kvCommonImage(const std::string& name);

// Stretchable with caps at half the width and height (whole numbers); none for an empty name.
std::shared_ptr<platform::gfx::Image> streImageNamed(const std::string& name);
std::shared_ptr<platform::gfx::Image> streImageNamed(const std::string& name, double capX, double capY);
std::shared_ptr<platform::gfx::Image> resizeImage(const std::string& name);
std::shared_ptr<platform::gfx::Image> resizeImage(const platform::gfx::Image& image);

// "bmp", "gif", "tiff" (big-endian only), "png" or "jpg" by the first byte; none otherwise.
std::optional<std::string> typeForImageData(const platform::Data& data);
// Read from "<resource folder>/<name>" each time, bypassing the image cache.
std::shared_ptr<platform::gfx::Image> newImageFromResource(const std::string& name);
// A bitmap of the size (whole pixels, scale 1) filled with the colour.
std::shared_ptr<platform::gfx::Image> imageWithColor(platform::gfx::Color color, platform::gfx::Size size);
// The view's own drawing (no subviews), at scale 1.
std::shared_ptr<platform::gfx::Image> imageWithUIView(platform::ui::View& view);
// A k x k box blur with k = b - b % 2 - 1, b = level x 100 (50 outside 0...1). A kernel below one
// pixel leaves the picture as it is: the result is then an unblurred copy.
std::shared_ptr<platform::gfx::Image> blurryImage(const platform::gfx::Image& image, double level);

// Scalings (drawn at scale 1; margins transparent).
std::shared_ptr<platform::gfx::Image> imageByScalingProportionallyToMinimumSize(
    const std::shared_ptr<platform::gfx::Image>& image, platform::gfx::Size target);
std::shared_ptr<platform::gfx::Image> imageByScalingProportionallyToSize(
    const std::shared_ptr<platform::gfx::Image>& image, platform::gfx::Size target);
// Shrinks only; the image itself when it already fits.
std::shared_ptr<platform::gfx::Image> imageByScalingToSize(
    const std::shared_ptr<platform::gfx::Image>& image, platform::gfx::Size target);
// Shrinks only, into a square of the target's width.
std::shared_ptr<platform::gfx::Image> resizeImage(
    const std::shared_ptr<platform::gfx::Image>& image, platform::gfx::Size target);
std::shared_ptr<platform::gfx::Image> imageByScalingToSize23(
    const std::shared_ptr<platform::gfx::Image>& image, platform::gfx::Size target);
// Shrink-only aspect fill with a centre crop (UIImageTransformation).
std::shared_ptr<platform::gfx::Image> imageByScalingAndCroppingForSize(
    platform::gfx::Size target, const std::shared_ptr<platform::gfx::Image>& image);
std::shared_ptr<platform::gfx::Image> imageAtRect(
    const platform::gfx::Image& image, const platform::gfx::Rect& rect);
std::shared_ptr<platform::gfx::Image> imageRotatedByDegrees(
    const platform::gfx::Image& image, double degrees);
std::shared_ptr<platform::gfx::Image> imageRotatedByRadians(
    const platform::gfx::Image& image, double radians);
std::shared_ptr<platform::gfx::Image> normalizedImage(const std::shared_ptr<platform::gfx::Image>& image);
