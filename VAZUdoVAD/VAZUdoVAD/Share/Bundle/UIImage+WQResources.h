#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <string>

namespace platform::gfx {
class Image;
}

// The payment component's images: its own, from "KVMPay.bundle/images" of the main bundle through
// the platform's named-image cache, and plain made ones. Missing images come back null.
std::shared_ptr<platform::gfx::Image> kvmpImageForName(const std::string& name);
// The named image, stretchable at its centre.
std::shared_ptr<platform::gfx::Image> wqresizeImage(const std::string& name);
// A stretchable copy: left cap = whole part of half the width, top cap = whole part of half the
// height (a 25 x 15 image gets caps 12 and 7).
std::shared_ptr<platform::gfx::Image> wqresizeImage(const platform::gfx::Image& image);
// A new image of the size in points at the main screen's scale, filled with the colour.
std::shared_ptr<platform::gfx::Image> wqImageWithSize(platform::gfx::Size size, platform::gfx::Color color);
