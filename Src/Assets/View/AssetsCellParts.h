#pragma once

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class View;
} // namespace platform::ui

// The small pieces the asset cells are built of.
namespace AssetsCellParts {

std::shared_ptr<platform::ui::Label> label(
    double fontSize, const platform::gfx::Color& color, const std::shared_ptr<platform::ui::View>& parent);
std::shared_ptr<platform::ui::ImageView> line(const std::shared_ptr<platform::ui::View>& parent);
std::shared_ptr<platform::ui::ImageView> icon(const std::shared_ptr<platform::ui::View>& parent);
// A copy of the text, grey at `size` points over the UTF-16 range, the rest in `size` and colour given.
platform::gfx::AttributedString styled(const std::string& text, long start, long length, double greySize,
    double restSize, const platform::gfx::Color& restColor);
// The text's length in UTF-16 units.
long length(const std::string& text);
// The two centred lines in the hole of a ring chart, placed by the ring view's size and added to it:
// the caption (#BEBEBE at 14) above the figure (#222222 at 18).
struct RingCaption {
    std::shared_ptr<platform::ui::Label> title;
    std::shared_ptr<platform::ui::Label> subTitle;
};
RingCaption ringCaption(platform::ui::View& ring);

} // namespace AssetsCellParts
